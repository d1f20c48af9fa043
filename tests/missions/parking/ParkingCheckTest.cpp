// The parking levels' vehicle: crashes that fail the level, the hand brake, the horn
// rotation, the gauge and the delayed switch; and the blinking marker.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/ParticleEmitter.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/CameraShake.h"
#include "engine/ui/Image.h"
#include "missions/MissionComponents.h"
#include "missions/parking/ParkingAnim.h"
#include "missions/parking/ParkingCheck.h"

namespace rockhaul {
namespace {

// Drives ParkingCheck by calling its methods and by handing the truck contacts directly, so no
// test has to steer it into anything. The results are read from outside: the active scene's name,
// the saves of FailedReason, the log lines, the audio events and the effects on the truck.
// RunUntil advances scaled time in whole frames, which is why the tests leave a deadline a frame
// or two of slack. The fixture builds the truck switched off, wires its gauge and sounds, and only
// then switches it on.
constexpr double kFrame = 1.0 / 60;
constexpr const char* kHill = "YOU CRASHED..!!";
constexpr const char* kWater = "YOU CRASHED IN WATER..!!";

// Keeps what sounds, clip by clip, and every start and stop in order.
class SoundingBackend : public rh::AudioBackend {
 public:
  // The containers belong to the fixture because the backend itself is given away to rh::Audio;
  // through the references a test can still read them.
  SoundingBackend(std::set<std::string>& sounding, std::vector<std::string>& events)
      : sounding_(sounding), events_(events) {}
  int Play(const std::string& clip, float, bool) override {
    // Voice numbers start at 1 and are not used again, so a late Stop for an old voice cannot hit
    // a newer sound.
    voices_[++next_] = clip;
    sounding_.insert(clip);
    events_.push_back("play " + clip);
    return next_;
  }
  void Stop(int voice) override {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    sounding_.erase(it->second);
    events_.push_back("stop " + it->second);
    voices_.erase(it);
  }
  bool IsPlaying(int voice) const override { return voices_.count(voice) > 0; }
  void SetMasterVolume(float) override {}

 private:
  std::set<std::string>& sounding_;
  std::vector<std::string>& events_;
  std::map<int, std::string> voices_;
  int next_ = 0;
};

// The player's vehicle with its parking check, its sounds and gauge, in a bare scene.
class ParkingLevel : public ::testing::Test {
 protected:
  void SetUp() override {
    rh::Log::SetEcho(false);
    RegisterParkingComponents();
    rh::Audio::SetBackend(std::make_unique<SoundingBackend>(sounding, sounds));
    logSink = rh::Log::AddSink([this](std::string_view line) { log.emplace_back(line); });
    // Empty builders that succeed, so that a change to either scene goes through and shows in
    // activeSceneName.
    e.AddScene("LevelFail", [](rh::Scene&, std::string&) { return true; });
    e.AddScene("LevelComplete", [](rh::Scene&, std::string&) { return true; });
    // Called for each write, so saving the same reason twice gives two entries; the HillTwice case
    // counts on that.
    e.prefs().SetWriteObserver([this](const std::string& key, const std::string&) {
      if (key == "FailedReason") reasons.push_back(e.prefs().GetString(key));
    });

    rh::GameObject& hud = e.CreateObject("Gauge");
    gauge = &hud.AddComponent<rh::Image>();
    gauge->setFillAmount(0.0f);
    rh::GameObject& sounds3d = e.CreateObject("Sounds");
    auto source = [&](const std::string& clip) {
      rh::AudioSource* s = &sounds3d.CreateChild(clip).AddComponent<rh::AudioSource>();
      s->clip = clip;
      return s;
    };

    truck = &e.CreateObject("Truck");
    truck->setTag("Player");
    // Switched off while it is put together, so that ParkingCheck does not start before its image
    // and sounds are set below.
    truck->SetActive(false);
    body = &truck->AddComponent<rh::Rigidbody>();
    // There is no ground in this scene; with gravity the truck would fall during the timed runs.
    body->useGravity = false;
    truck->AddComponent<rh::BoxCollider>().size = {2.0f, 1.5f, 4.0f};
    check = &truck->AddComponent<ParkingCheck>();
    check->FillImage = gauge;
    check->BrakeSound = source("brake");
    check->HornSound1 = source("horn1");
    check->HornSound2 = source("horn2");
    check->HornSound3 = source("horn3");
    check->HornSound4 = source("horn4");
    check->HornSound5 = source("horn5");
    truck->SetActive(true);
    e.Frame(0);
  }
  void TearDown() override {
    // The sink and the backend are global and write into members of this fixture. The engine is
    // declared first and so destroyed last, after those members, so both have to be let go here.
    rh::Log::RemoveSink(logSink);
    rh::Audio::SetBackend(nullptr);
  }

  rh::GameObject& Tagged(const std::string& tag) {
    rh::GameObject& o = e.CreateObject("Ground-" + tag);
    o.setTag(tag);
    return o;
  }
  void Crash(const std::string& tag) {
    rh::DeliverContact(rh::ContactKind::CollisionEnter, *truck, Tagged(tag));
  }
  // Frames until scaled time reaches t, stopping at the frame in which the level fails.
  void RunUntil(double t) {
    while (!failed() && now() + 1e-9 < t) e.Frame(kFrame);
  }
  double now() { return e.time().time(); }
  bool failed() const { return e.activeSceneName() == "LevelFail"; }
  int Count(const std::string& line) const {
    int n = 0;
    for (const auto& l : log) n += l == line;
    return n;
  }

  rh::Engine e;
  rh::GameObject* truck = nullptr;
  rh::Rigidbody* body = nullptr;
  ParkingCheck* check = nullptr;
  rh::Image* gauge = nullptr;
  std::set<std::string> sounding;
  std::vector<std::string> sounds;
  std::vector<std::string> log;
  std::vector<std::string> reasons;
  int logSink = 0;
};

TEST_F(ParkingLevel, HornPressesCycleThroughFiveSounds) {
  struct Press {
    std::vector<std::string> events;  // starts and stops of this press, in order
    std::set<std::string> sounding;   // after it
  };
  const Press presses[] = {
      {{"play horn1"}, {"horn1"}},
      {{"stop horn1", "play horn2"}, {"horn2"}},
      {{"stop horn2", "play horn3"}, {"horn3"}},
      {{"stop horn3", "play horn4"}, {"horn4"}},
      // The fifth sounds over the fourth.
      {{"play horn5"}, {"horn4", "horn5"}},
      // The sixth starts the round again, silencing both (in the order of the horns).
      {{"stop horn4", "stop horn5", "play horn1"}, {"horn1"}},
  };
  int n = 0;
  for (const Press& p : presses) {
    ++n;
    // Only the events are cleared; what still sounds carries over from press to press, as the
    // fifth and sixth rows need.
    sounds.clear();
    check->HornButton();
    EXPECT_EQ(sounds, p.events) << "press " << n;
    EXPECT_EQ(sounding, p.sounding) << "press " << n;
    RunUntil(now() + 0.25);
  }
}

TEST_F(ParkingLevel, EachHornPressAsksForAnOperationThatDoesNotExist) {
  const std::string unknown = "Invoke: ParkingCheck has no method named OffCollidersPassVeh";
  check->HornButton();
  check->HornButton();
  EXPECT_EQ(Count(unknown), 2);
  RunUntil(now() + 1.5);
  EXPECT_EQ(Count(unknown), 2) << "nothing more when the second is up";
  EXPECT_FALSE(failed());
}

TEST_F(ParkingLevel, TwoHandBrakePressesHalfASecondApartFreeAtOneSecond) {
  const double first = now();
  check->HandBrake();
  EXPECT_TRUE(body->isKinematic);
  EXPECT_EQ(sounds, std::vector<std::string>{"play brake"});
  RunUntil(first + 0.5);
  check->HandBrake();
  EXPECT_TRUE(body->isKinematic);
  EXPECT_EQ(sounds.back(), "play brake");
  EXPECT_EQ(sounds.size(), 3u) << "the brake sound starts over";

  RunUntil(first + 1.0 - kFrame);
  EXPECT_TRUE(body->isKinematic);
  RunUntil(first + 1.0 + 1.5 * kFrame);
  EXPECT_FALSE(body->isKinematic) << "the first press's release frees it";
  // Past 1.5 s, when the second press's own release is due, to show that it changes nothing more.
  RunUntil(first + 1.6);
  EXPECT_FALSE(body->isKinematic);
}

TEST_F(ParkingLevel, HandBrakeStopsTheVehicleWhereItStands) {
  body->setVelocity({0.0f, 0.0f, 6.0f});
  RunUntil(now() + 0.2);
  check->HandBrake();
  e.Frame(kFrame);
  // Taken a frame after the brake, so that the stop has reached the physics. The wait that follows
  // ends about 0.78 s after the press, still inside the one-second hold, and the 0.3 s after it
  // goes past the release.
  const glm::vec3 held = truck->transform().position();
  RunUntil(now() + 0.8 - 2 * kFrame);
  EXPECT_NEAR(truck->transform().position().z, held.z, 1e-4);
  RunUntil(now() + 0.3);
  EXPECT_FALSE(body->isKinematic);
  EXPECT_NEAR(body->velocity().z, 0.0f, 1e-4) << "freed at rest";
}

// Crashes, in order, and when the fail screen must come with which reason.
struct CrashCase {
  const char* name;
  std::vector<std::pair<double, std::string>> crashes;  // seconds from the start, tag
  double failAt;                                        // seconds from the start; < 0: never
  std::vector<std::string> reasons;
};

void PrintTo(const CrashCase& c, std::ostream* os) {
  *os << c.name;
}

class Crashes : public ParkingLevel, public ::testing::WithParamInterface<CrashCase> {};

TEST_P(Crashes, FailTheLevelWithTheReasonSavedLast) {
  const CrashCase& c = GetParam();
  const double start = now();
  for (const auto& [at, tag] : c.crashes) {
    RunUntil(start + at);
    ASSERT_FALSE(failed());
    Crash(tag);
  }
  // A case that must not fail is watched for 3 s, twice the longest delay, which is water's 1.5 s.
  const double limit = c.failAt < 0 ? 3.0 : c.failAt;
  RunUntil(start + limit - kFrame);
  EXPECT_FALSE(failed()) << "too early";
  RunUntil(start + limit + 1.5 * kFrame);
  EXPECT_EQ(failed(), c.failAt >= 0);
  EXPECT_EQ(reasons, c.reasons);
  EXPECT_EQ(Count("LevelFail"), c.failAt >= 0 ? 1 : 0);
}

// A hill fails the level 1 s after the crash, water after 1.5 s, and the earliest deadline wins:
// in WaterThenHill the water's is 1.5 and the hill's 0.2 + 1 = 1.2. A second hill does not move
// the first one's deadline. OtherTags has "Hill" to show that upper and lower case count in a tag.
// gtest builds test names from these names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    ParkingLevel, Crashes,
    ::testing::Values(
        CrashCase{"Hill", {{0.0, "hill"}}, 1.0, {kHill}},
        CrashCase{"Water", {{0.0, "water"}}, 1.5, {kWater}},
        // The hill's fail comes first, showing the water's reason.
        CrashCase{"HillThenWater", {{0.0, "hill"}, {0.6, "water"}}, 1.0, {kHill, kWater}},
        CrashCase{"WaterThenHill", {{0.0, "water"}, {0.2, "hill"}}, 1.2, {kWater, kHill}},
        CrashCase{"HillTwice", {{0.0, "hill"}, {0.5, "hill"}}, 1.0, {kHill, kHill}},
        CrashCase{"OtherTags",
                  {{0.0, "Untagged"}, {0.1, "Hill"}, {0.2, "obstacle"}, {0.3, "Finish"}},
                  -1.0,
                  {}}),
    [](const ::testing::TestParamInfo<CrashCase>& p) { return p.param.name; });

// Live particles of the effect of that name on the object.
size_t Live(const rh::GameObject& o, const std::string& effect) {
  size_t n = 0;
  for (const auto& c : o.components())
    if (auto* fx = dynamic_cast<const rh::Effect*>(c.get()); fx && fx->effect == effect)
      n += fx->particles().size();
  return n;
}

TEST_F(ParkingLevel, ACrashFlashesAndShakesTheViewAndWaterSplashes) {
  truck->transform().localPosition = {5.0f, 3.0f, 7.0f};
  const glm::vec3 start = truck->transform().localPosition;
  Crash("hill");
  e.Frame(kFrame);
  EXPECT_GT(Live(*truck, "flash"), 0u);
  EXPECT_GT(Live(*truck, "spark"), 0u);
  EXPECT_EQ(Live(*truck, "splash"), 0u) << "no water in a hill";
  const rh::CameraShake* shake = truck->GetComponent<rh::CameraShake>();
  ASSERT_NE(shake, nullptr);
  EXPECT_TRUE(shake->shaking());
  EXPECT_EQ(truck->transform().localPosition, start) << "the shake is only drawn";

  // Half a second lets the flash die out and is still short of the hill's fail at 1 s, so the
  // truck can hit water in the same level.
  RunUntil(now() + 0.5);
  EXPECT_EQ(Live(*truck, "flash"), 0u) << "a flash, not a glow";
  rh::GameObject& pond = Tagged("water");
  // The water lies far below the truck, which is at height 3, so a splash started at the truck's
  // own height would break the limit of 1.15 checked below.
  pond.transform().localPosition = {0.0f, 0.15f, 0.0f};
  rh::DeliverContact(rh::ContactKind::CollisionEnter, *truck, pond);
  e.Frame(kFrame);
  ASSERT_GT(Live(*truck, "splash"), 0u);
  for (const auto& c : truck->components())
    if (auto* fx = dynamic_cast<const rh::Effect*>(c.get()); fx && fx->effect == "splash")
      for (const auto& p : fx->particles()) {
        EXPECT_LT(p.position.y, 0.15f + 1.0f) << "from the water's surface";
        EXPECT_NEAR(p.position.x, 5.0f, 2.0f) << "where the truck went in";
      }
  EXPECT_FALSE(failed());
}

TEST_F(ParkingLevel, TheFlashAndTheSplashAreWhereTheNoseMeetsTheObstacleNotInsideTheMachine) {
  // The truck's box is 4 long, so its nose is at z 9; each obstacle's near face is at z 10.
  // The flash stands just over the roof (3.75), the splash on the water.
  const struct {
    const char* tag;
    glm::vec3 at, size;
    const char* effect;
    // Expected centre of the particles: 0.3 over the roof for the flash, 0.2 over the water's 0.15
    // for the splash.
    glm::vec3 impact;
  } cases[] = {
      {"hill", {5, 2, 20}, {10, 6, 20}, "flash", {5, 4.05f, 10}},
      {"water", {5, 0.15f, 14}, {14, 2.6f, 8}, "splash", {5, 0.35f, 10}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tag);
    truck->transform().localPosition = {5.0f, 3.0f, 7.0f};
    rh::GameObject& obstacle = Tagged(c.tag);
    obstacle.transform().localPosition = c.at;
    obstacle.AddComponent<rh::BoxCollider>().size = c.size;
    rh::DeliverContact(rh::ContactKind::CollisionEnter, *truck, obstacle);
    e.Frame(kFrame);
    // Single particles scatter, so their mean is compared. The truck's middle is at z 7, 3 away
    // from the expected 10 and far outside the 0.6 allowed.
    glm::vec3 sum(0.0f);
    size_t n = 0;
    for (const auto& comp : truck->components())
      if (auto* fx = dynamic_cast<const rh::Effect*>(comp.get()); fx && fx->effect == c.effect)
        for (const auto& p : fx->particles()) {
          sum += p.position;
          ++n;
        }
    ASSERT_GT(n, 0u);
    EXPECT_LT(glm::distance(sum / static_cast<float>(n), c.impact), 0.6f);
  }
}

TEST_F(ParkingLevel, APauseBetweenCrashAndFailHoldsTheFailBack) {
  const double crash = now();
  Crash("hill");
  RunUntil(crash + 0.5);
  e.time().SetTimeScale(0.0);
  // RunUntil cannot be used here: it waits for scaled time, which stands still at scale 0, and
  // would not return.
  for (int i = 0; i < 180; ++i) e.Frame(kFrame);  // three seconds of real time
  EXPECT_FALSE(failed());
  e.time().SetTimeScale(1.0);
  // Half of the hill's second had run before the pause, so 0.5 s must be left. The unscaled clock
  // measures it, and its limit of 2 s ends the loop if the fail does not come.
  const double resumedUnscaled = e.time().unscaledTime();
  while (!failed() && e.time().unscaledTime() < resumedUnscaled + 2.0) e.Frame(kFrame);
  EXPECT_TRUE(failed());
  EXPECT_NEAR(e.time().unscaledTime() - resumedUnscaled, 0.5, 2 * kFrame);
  EXPECT_EQ(e.prefs().GetString("FailedReason"), kHill);
}

TEST_F(ParkingLevel, GaugeFillsOverWaitTimeOnlyWhileAskedTo) {
  struct Case {
    bool filling;
    float waitTime;
    double seconds;
    float fill;
  };
  // The fill is seconds over waitTime, stopping at 1: 3 / 4 gives 0.75, and 5 / 2 would give 2.5
  // but ends at 1. Without filling it stays 0.
  const Case cases[] = {{false, 8.0f, 3.0, 0.0f},
                        {true, 8.0f, 2.0, 0.25f},
                        {true, 8.0f, 4.0, 0.5f},
                        {true, 4.0f, 3.0, 0.75f},
                        {true, 2.0f, 5.0, 1.0f}};
  for (const Case& c : cases) {
    gauge->setFillAmount(0.0f);
    check->gasFillingStart = c.filling;
    check->waitTime = c.waitTime;
    // The Update of the frame that reaches the time is the last one that counts.
    const double end = now() + c.seconds;
    while (now() + kFrame / 2 < end) e.Frame(kFrame);
    EXPECT_NEAR(gauge->fillAmount(), c.fill, 0.005) << c.waitTime << " s gauge after " << c.seconds;
  }
}

TEST_F(ParkingLevel, DelayedSwitchTurnsItsObjectOnWhenTheWaitIsOver) {
  rh::GameObject& triggers = e.CreateObject("ParkingTriggers");
  triggers.SetActive(false);
  const double start = now();
  check->StartRoutine(check->SetParkingTriggersOn(&triggers, 2.0f));
  RunUntil(start + 2.0 - kFrame);
  EXPECT_FALSE(triggers.activeSelf());
  EXPECT_EQ(Count("true done"), 0);
  RunUntil(start + 2.0 + 1.5 * kFrame);
  EXPECT_TRUE(triggers.activeSelf());
  EXPECT_EQ(Count("true done"), 1);
  RunUntil(now() + 2.0);
  EXPECT_EQ(Count("true done"), 1);
}

TEST_F(ParkingLevel, MarkerBlinksEverySecond) {
  rh::GameObject& marker = e.CreateObject("Marker");
  marker.AddComponent<ParkingAnim>();
  e.Frame(kFrame);  // its Start
  // Taken after the frame in which the marker starts, as its one-second rhythm counts from there.
  const double start = now();
  std::vector<std::pair<double, bool>> changes;
  bool shown = marker.activeSelf();
  EXPECT_TRUE(shown);
  while (now() < start + 6.5) {
    e.Frame(kFrame);
    if (marker.activeSelf() != shown) {
      shown = marker.activeSelf();
      changes.emplace_back(now() - start, shown);
    }
  }
  ASSERT_EQ(changes.size(), 6u);
  for (size_t i = 0; i < changes.size(); ++i) {
    // Each change is held against the common start, not the change before it, so a small delay per
    // blink would add up and fail.
    EXPECT_NEAR(changes[i].first, 1.0 + i, 1.5 * kFrame) << i;
    // Even entries hide and odd ones show, so the marker has to come back by itself: its timer
    // must go on while its own object is inactive.
    EXPECT_EQ(changes[i].second, i % 2 == 1) << i;
  }
}

}  // namespace
}  // namespace rockhaul
