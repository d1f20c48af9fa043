// The player's health, obstacle hits with their cool-down, and pedestrians that fail the level.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Image.h"
#include "play/Charecterhittofail.h"
#include "play/PlayComponents.h"
#include "play/PlayerHitObstacles.h"
#include "play/playerHealthbar.h"

namespace rockhaul {
namespace {

constexpr double kFrame = 1.0 / 60;
constexpr const char* kCollided = "YOU COLLIDED VEHICLES MANY TIMES..!!";
constexpr const char* kKilled = "You Killed Humans..!!";

// Remembers every clip started and the volume it was asked to play at.
class RecordingBackend : public rh::AudioBackend {
 public:
  struct Played {
    std::string clip;
    float volume;
  };
  explicit RecordingBackend(std::vector<Played>& out) : out_(out) {}
  int Play(const std::string& clip, float volume, bool) override {
    out_.push_back({clip, volume});
    return static_cast<int>(out_.size());
  }
  void Stop(int) override {}
  bool IsPlaying(int) const override { return false; }
  void SetMasterVolume(float) override {}

 private:
  std::vector<Played>& out_;
};

// A level in miniature: a health bar, the player's machine, and whatever the test adds.
class HealthLevel : public ::testing::Test {
 protected:
  void SetUp() override {
    rh::Log::SetEcho(false);
    RegisterPlayComponents();
    rh::Audio::SetBackend(std::make_unique<RecordingBackend>(played));
    e.AddScene("LevelFail", [](rh::Scene&, std::string&) { return true; });
    e.prefs().SetWriteObserver([this](const std::string& key, const std::string&) {
      if (key == "FailedReason") reasons.push_back(e.prefs().GetString(key));
    });
    e.SetTraceSink([this](std::string_view event) { events.emplace_back(event); });
    playerHealthbar::Health = 0.0f;

    rh::GameObject& hud = e.CreateObject("HealthBar");
    bar = &hud.AddComponent<rh::Image>();
    hud.SetActive(false);
    hud.AddComponent<playerHealthbar>().HealthBar = bar;
    hud.SetActive(true);
    player = &e.CreateObject("Truck");
    player->setTag("Player");
    e.Frame(0);
  }
  void TearDown() override { rh::Audio::SetBackend(nullptr); }

  rh::GameObject& Obstacle(const std::string& name) {
    rh::GameObject& o = e.CreateObject(name);
    o.setTag("obstacle");
    o.AddComponent<PlayerHitObstacles>();
    return o;
  }
  rh::GameObject& Pedestrian(const std::string& name) {
    rh::GameObject& o = e.CreateObject(name);
    o.AddComponent<Charecterhittofail>();
    return o;
  }
  static void Hit(rh::GameObject& self, rh::GameObject& other) {
    rh::DeliverContact(rh::ContactKind::CollisionEnter, self, other);
  }
  // Frames until scaled time reaches t, stopping early if the level fails.
  void RunUntil(double t) {
    while (!failed() && e.time().time() + 1e-9 < t) e.Frame(kFrame);
  }
  double now() const { return const_cast<rh::Engine&>(e).time().time(); }
  bool failed() const { return e.activeSceneName() == "LevelFail"; }

  rh::Engine e;
  rh::Image* bar = nullptr;
  rh::GameObject* player = nullptr;
  std::vector<std::string> reasons;  // every "FailedReason" write, in order
  std::vector<std::string> events;
  std::vector<RecordingBackend::Played> played;
};

TEST_F(HealthLevel, HealthBarStartsFullAndShowsWhatIsLeft) {
  EXPECT_EQ(playerHealthbar::Health, 100.0f);
  EXPECT_FLOAT_EQ(bar->fillAmount(), 1.0f);
  rh::GameObject& a = Obstacle("CarA");
  rh::GameObject& b = Obstacle("CarB");
  Hit(a, *player);
  Hit(b, *player);
  e.Frame(kFrame);
  EXPECT_EQ(playerHealthbar::Health, 60.0f);
  EXPECT_FLOAT_EQ(bar->fillAmount(), 0.6f);
  EXPECT_FALSE(failed());
}

TEST_F(HealthLevel, FiveObstaclesInOneSecondFailTheLevel) {
  std::vector<rh::GameObject*> cars;
  for (int i = 0; i < 5; ++i) cars.push_back(&Obstacle("Car" + std::to_string(i)));
  const double start = now();
  for (int i = 0; i < 4; ++i) {
    RunUntil(start + 0.2 * i);
    Hit(*cars[i], *player);
  }
  e.Frame(kFrame);
  EXPECT_EQ(playerHealthbar::Health, 20.0f);
  EXPECT_FALSE(failed()) << "four hits leave 20";
  EXPECT_TRUE(reasons.empty());

  RunUntil(start + 0.8);
  Hit(*cars[4], *player);
  EXPECT_LT(now() - start, 1.0);
  e.Frame(kFrame);
  EXPECT_TRUE(failed());
  EXPECT_EQ(e.prefs().GetString("FailedReason"), kCollided);
  EXPECT_EQ(playerHealthbar::Health, 0.0f) << "kept for the result screen";
}

TEST_F(HealthLevel, HealthBelowZeroFailsWithAnEmptyBar) {
  playerHealthbar::Health = -40.0f;
  // The bar goes with its scene at the end of this very frame: look at it as it is drawn.
  float drawnFill = -1.0f;
  e.SetRenderHook([&] { drawnFill = bar->fillAmount(); });
  e.Frame(kFrame);
  e.SetRenderHook(nullptr);
  EXPECT_FLOAT_EQ(drawnFill, 0.0f);
  e.Frame(kFrame);
  EXPECT_TRUE(failed());
  EXPECT_EQ(e.prefs().GetString("FailedReason"), kCollided);
}

TEST_F(HealthLevel, EachObstacleRestsFourAndAHalfSecondsAfterAHit) {
  struct Case {
    double gap;
    float health;  // after two contacts `gap` seconds apart
  };
  const Case cases[] = {{2.0, 80.0f}, {4.4, 80.0f}, {4.6, 60.0f}, {5.0, 60.0f}};
  for (const Case& c : cases) {
    playerHealthbar::Health = 100.0f;
    rh::GameObject& car = Obstacle("Car");
    const double first = now();
    Hit(car, *player);
    EXPECT_EQ(car.tag(), "Untagged") << c.gap;
    RunUntil(first + c.gap);
    EXPECT_EQ(car.tag(), c.gap > 4.5 ? "obstacle" : "Untagged") << c.gap;
    Hit(car, *player);
    EXPECT_EQ(playerHealthbar::Health, c.health) << c.gap << " s apart";
    EXPECT_EQ(car.tag(), "Untagged") << c.gap;
    e.Destroy(car);
    e.Frame(kFrame);
  }
}

TEST_F(HealthLevel, ObstaclesRestIndependently) {
  rh::GameObject& a = Obstacle("CarA");
  rh::GameObject& b = Obstacle("CarB");
  Hit(a, *player);
  RunUntil(now() + 1.0);
  Hit(b, *player);
  Hit(a, *player);
  EXPECT_EQ(playerHealthbar::Health, 60.0f);
}

TEST_F(HealthLevel, ContactsNotFromThePlayerChangeNothing) {
  rh::GameObject& car = Obstacle("Car");
  rh::GameObject& man = Pedestrian("Man");
  for (const char* tag : {"Untagged", "obstacle", "player", "Finish"}) {
    rh::GameObject& other = e.CreateObject(std::string("Other-") + tag);
    other.setTag(tag);
    Hit(car, other);
    Hit(man, other);
  }
  RunUntil(now() + 2.0);
  EXPECT_EQ(playerHealthbar::Health, 100.0f);
  EXPECT_EQ(car.tag(), "obstacle");
  EXPECT_EQ(man.components().size(), 1u) << "no audio source added";
  EXPECT_TRUE(played.empty());
  EXPECT_FALSE(failed());
  EXPECT_TRUE(reasons.empty());
}

TEST_F(HealthLevel, PedestrianCriesAtOnceAndTheLevelFailsOneSecondLater) {
  rh::GameObject& man = Pedestrian("Man");
  const double hit = now();
  Hit(man, *player);
  ASSERT_EQ(played.size(), 1u);
  EXPECT_EQ(played[0].clip, "cry");
  EXPECT_FLOAT_EQ(played[0].volume, 1.5f);
  EXPECT_NE(std::find(events.begin(), events.end(), "sound Man cry"), events.end());

  RunUntil(hit + 1.0 - 2 * kFrame);
  EXPECT_FALSE(failed());
  EXPECT_TRUE(reasons.empty()) << "the reason is saved when the second is up";
  RunUntil(hit + 1.0 + 2 * kFrame);
  EXPECT_TRUE(failed());
  EXPECT_EQ(reasons, std::vector<std::string>{kKilled});
}

TEST_F(HealthLevel, EveryPedestrianContactCriesThroughTheFirstSourceAgain) {
  rh::GameObject& man = Pedestrian("Man");
  man.AddComponent<rh::AudioSource>().volume = 0.4f;
  Hit(man, *player);
  RunUntil(now() + 0.5);
  Hit(man, *player);
  ASSERT_EQ(played.size(), 2u);
  for (const auto& p : played) EXPECT_FLOAT_EQ(p.volume, 0.4f * 1.5f);
  int sources = 0;
  for (const auto& c : man.components())
    sources += dynamic_cast<rh::AudioSource*>(c.get()) != nullptr;
  EXPECT_EQ(sources, 3);
  // The first of the two pending failures ends the level.
  RunUntil(now() + 0.6);
  EXPECT_TRUE(failed());
  EXPECT_EQ(e.prefs().GetString("FailedReason"), kKilled);
}

// A pedestrian hit and health running out overlap: the fail screen gets the reason saved last
// before the scene changed.
struct Overlap {
  double lastHitBeforeCry;  // seconds before the pedestrian's second is up
  std::vector<std::string> reasons;
};

class OverlappingFailures : public HealthLevel, public ::testing::WithParamInterface<Overlap> {};

TEST_P(OverlappingFailures, ShowTheReasonSavedLast) {
  const Overlap& c = GetParam();
  rh::GameObject& man = Pedestrian("Man");
  std::vector<rh::GameObject*> cars;
  for (int i = 0; i < 5; ++i) cars.push_back(&Obstacle("Car" + std::to_string(i)));
  for (int i = 0; i < 4; ++i) Hit(*cars[i], *player);
  const double due = now() + 1.0;
  Hit(man, *player);
  // Up to the frame before the one in which the last hit is to count.
  while (now() + kFrame < due - c.lastHitBeforeCry - 1e-6) e.Frame(kFrame);
  ASSERT_FALSE(failed());
  Hit(*cars[4], *player);
  e.Frame(kFrame);
  EXPECT_TRUE(failed());
  EXPECT_EQ(reasons, c.reasons);
}

INSTANTIATE_TEST_SUITE_P(
    HealthLevel, OverlappingFailures,
    ::testing::Values(
        // Health runs out half a second in: the level fails at once, the cry's failure never
        // comes.
        Overlap{0.5, {kCollided}},
        // In the very frame the cry's failure is due: the bar saves first, the pedestrian last.
        Overlap{0.0, {kCollided, kKilled}}));

}  // namespace
}  // namespace rockhaul
