// The main menu as the game ships it: sound on creation, the balance, the intro tweens, the
// explosion chain and the play button's first-press rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/tween/Easing.h"
#include "game/Game.h"
#include "platform/ads/AdServices.h"
#include "shell/GameConfigs.h"
#include "shell/Loading.h"
#include "shell/Menu.h"
#include "shell/Menuanim.h"
#include "shell/Menubtn.h"

namespace rockhaul {
namespace {

constexpr double kFrame = 1.0 / 60;

// The "Menu" scene loaded on its own, its first frame run; the trace recorded.
class MenuScene {
 public:
  // The sink is in place before Open, so events from the creation of the scene are in the trace as
  // well.
  MenuScene() {
    rh::Log::SetEcho(false);
    game.engine().SetTraceSink([this](std::string_view e) { trace.emplace_back(e); });
  }
  // Kept apart from construction so that a test can write saved progress, or add objects, before
  // the menu reads them.
  void Open() {
    EXPECT_TRUE(game.engine().LoadSceneNow("Menu"));
    game.Frame(0);
  }
  void RunUntil(double t) {
    while (game.engine().time().time() + 1e-9 < t) game.Frame(kFrame);
  }
  double now() { return game.engine().time().time(); }
  rh::Store& prefs() { return game.engine().prefs(); }
  bool Traced(const std::string& event) const {
    for (const std::string& e : trace)
      if (e == event) return true;
    return false;
  }

  Game game;
  std::vector<std::string> trace;
};

TEST(MenuSound, AppliedWhenMenubtnIsCreated) {
  struct Case {
    const char* stored;  // nullptr: absent
    const char* after;
    float volume;
  };
  // Matching is exact: "on" is kept as stored but gives volume 0, because it is not "On".
  const Case cases[] = {
      {nullptr, "On", 1.0f}, {"On", "On", 1.0f}, {"Off", "Off", 0.0f}, {"on", "on", 0.0f}};
  for (const Case& c : cases) {
    rh::Engine engine;
    if (c.stored) engine.prefs().SetString("Sound", c.stored);
    // The listener volume is global, so it starts at the opposite of the expected value; otherwise
    // a leftover from the previous case could pass for the right result.
    rh::Audio::SetListenerVolume(c.volume == 1.0f ? 0.0f : 1.0f);
    // Creation alone: no frame runs, so nothing of the scene start is needed.
    engine.CreateObject("Menu").AddComponent<Menubtn>();
    EXPECT_EQ(engine.prefs().GetString("Sound"), c.after) << (c.stored ? c.stored : "absent");
    EXPECT_EQ(rh::Audio::ListenerVolume(), c.volume) << (c.stored ? c.stored : "absent");
  }
}

TEST(MenuBalance, MenubtnCopiesTheKeysAndLeavesTheBalance) {
  struct Case {
    int totalCoins;  // 0: absent
    int rewardTotal;
    int balance;
  };
  // The last case would expose any mixing of the keys: 40 and 300 are copied into the component,
  // while the balance stays at -75, in the store and on the display.
  for (const Case& c : {Case{0, 300, 1250}, Case{0, 0, 0}, Case{40, 300, -75}}) {
    MenuScene m;
    if (c.totalCoins != 0) m.prefs().SetInt("TotalCoins", c.totalCoins);
    m.prefs().SetInt("MY_REWARD_KEY", c.rewardTotal);
    m.prefs().SetInt("TotalMycoins", c.balance);
    m.Open();
    m.RunUntil(0.5);
    Menubtn& menu = *m.game.engine().FindComponent<Menubtn>();
    EXPECT_EQ(menu.TotalCoins, c.totalCoins);
    EXPECT_EQ(menu.RewardCoins, c.rewardTotal);
    EXPECT_EQ(m.prefs().GetInt("TotalMycoins"), c.balance);
    EXPECT_EQ(m.game.engine().FindComponent<Menuanim>()->TotalSCore->text,
              std::to_string(c.balance));
    EXPECT_EQ(m.prefs().GetInt("Controll"), 1);
  }
}

// One intro tween: which value of which object, from what to where, when, eased how.
struct IntroTween {
  std::string name;
  // Not owned: it points into the scene of one MenuScene and is redirected to the second run's
  // objects later in the test.
  rh::GameObject* object;
  char what;  // 'x', 'y': local position; 's': scale x and y
  float from, to, delay, time;
  rh::EaseType ease;
};

// For a scale tween both axes must agree, so that one returned number stands for the pair.
float Read(const IntroTween& t) {
  const rh::Transform& tr = t.object->transform();
  if (t.what == 'x') return tr.localPosition.x;
  if (t.what == 'y') return tr.localPosition.y;
  EXPECT_FLOAT_EQ(tr.localScale.x, tr.localScale.y) << t.name;
  return tr.localScale.x;
}

TEST(MenuIntro, EveryTweenWithItsValuesDelayAndEasing) {
  MenuScene m;
  m.Open();
  rh::Engine& e = m.game.engine();
  Menuanim& anim = *e.FindComponent<Menuanim>();
  Menubtn& btn = *e.FindComponent<Menubtn>();
  Menu& menu = *e.FindComponent<Menu>();
  auto pos = [](rh::GameObject& o, char axis) {
    return axis == 'x' ? o.transform().localPosition.x : o.transform().localPosition.y;
  };
  const rh::EaseType spring = rh::EaseType::Spring;
  // The 0 given as target in the x and y rows is a placeholder; the loop below replaces it with
  // NaN until the resting place is known.
  std::vector<IntroTween> tweens = {
      {"Menuanim.Tittle", anim.Tittle.get(), 's', 0, 1, 0.25f, 1.0f, spring},
      {"Menuanim.Moregames", anim.Moregames.get(), 's', 0, 1, 9.5f, 1.0f, spring},
      {"Menuanim.sound", anim.sound.get(), 's', 0, 1, 9.75f, 1.0f, spring},
      {"Menuanim.rateus", anim.rateus.get(), 's', 0, 1, 10.0f, 1.0f, spring},
      {"Menuanim.play", anim.play.get(), 's', 0, 1, 10.5f, 1.0f, spring},
      {"Menu.PlayBtn", menu.PlayBtn.get(), 'y', -2000, 0, 0.1f, 0.7f, spring},
      {"Menu.MoreBtn", menu.MoreBtn.get(), 'y', -2000, 0, 1.1f, 0.7f, spring},
      {"Menu.SettingsBtn", menu.SettingsBtn.get(), 'y', -2000, 0, 1.6f, 0.7f, spring},
      {"Menubtn.title", btn.title.get(), 'y', 1500, 0, 0.75f, 1.0f, spring},
      {"Menubtn.play", btn.play.get(), 'x', 5500, 0, 0.65f, 1.0f, spring},
      {"Menubtn.more", btn.more.get(), 'x', 5500, 0, 0.95f, 1.0f, spring},
      {"Menubtn.coins", btn.coins.get(), 's', 0, 1, 0.75f, 1.0f, spring},
      {"Menubtn.reward", btn.reward.get(), 'x', -5500, 0, 0.55f, 1.0f, spring},
  };
  for (IntroTween& t : tweens) {
    ASSERT_NE(t.object, nullptr) << t.name;
    if (t.what != 's') {
      // Move-from tweens go back to where the scene placed the object; read it from the
      // file's layout by looking at the object once its tween is over.
      t.to = std::nanf("");
    }
    EXPECT_NEAR(Read(t), t.from, 1e-3) << t.name << " is set at once";
  }
  // The last intro tween starts at 10.5 s and takes 1 s, so by 12 s the objects are at rest and
  // their positions can be read as targets.
  m.RunUntil(12.0);
  for (IntroTween& t : tweens) {
    if (std::isnan(t.to)) t.to = t.what == 'x' ? pos(*t.object, 'x') : pos(*t.object, 'y');
  }

  // A second run of the same scene, sampled at the moments that tell the tweens apart.
  MenuScene again;
  again.Open();
  rh::Engine& e2 = again.game.engine();
  Menuanim& anim2 = *e2.FindComponent<Menuanim>();
  Menubtn& btn2 = *e2.FindComponent<Menubtn>();
  Menu& menu2 = *e2.FindComponent<Menu>();
  // Must list the objects in the same order as `tweens`, since the two are matched by index.
  rh::GameObject* objects2[] = {anim2.Tittle.get(),  anim2.Moregames.get(),   anim2.sound.get(),
                                anim2.rateus.get(),  anim2.play.get(),        menu2.PlayBtn.get(),
                                menu2.MoreBtn.get(), menu2.SettingsBtn.get(), btn2.title.get(),
                                btn2.play.get(),     btn2.more.get(),         btn2.coins.get(),
                                btn2.reward.get()};
  for (size_t i = 0; i < tweens.size(); ++i) tweens[i].object = objects2[i];
  std::vector<double> samples;
  // Samples lie just before the start, at three points on the way and just after the end. For a
  // delay of 0.25 s and a time of 1 s they are 0.20, 0.50, 0.75, 1.05 and 1.30 s.
  for (const IntroTween& t : tweens)
    for (double f : {-0.05, 0.25, 0.5, 0.8, 1.05}) samples.push_back(t.delay + f * t.time);
  // Sorted because RunUntil cannot go back; an earlier moment after a later one would just read
  // the later state again.
  std::sort(samples.begin(), samples.end());
  for (double s : samples) {
    again.RunUntil(s);
    // The clock stops on a frame, which may lie past the requested moment, so the curve is
    // evaluated at the time actually reached.
    double elapsed = again.now();
    for (const IntroTween& t : tweens) {
      // A delay ends on a frame, so the tween may run up to a frame ahead of or behind the
      // exact curve: accept what the curve gives within one frame either way.
      float lo = std::numeric_limits<float>::max(), hi = std::numeric_limits<float>::lowest();
      for (double shift : {-kFrame, 0.0, kFrame}) {
        // Clamping holds the start value during the delay and the target after the end, so tweens
        // that are not running are checked too.
        double f = std::clamp((elapsed + shift - t.delay) / t.time, 0.0, 1.0);
        float v = t.from + (t.to - t.from) * rh::Ease(t.ease, static_cast<float>(f));
        lo = std::min(lo, v);
        hi = std::max(hi, v);
      }
      // Float rounding grows with the distance, so the tolerance does too: about 0.001 for a
      // scale, and about 0.056 for a move of 5500 units.
      float tol = 1e-3f + std::fabs(t.to - t.from) * 1e-5f;
      float got = Read(t);
      EXPECT_TRUE(got >= lo - tol && got <= hi + tol)
          << t.name << " at " << elapsed << ": " << got << " outside " << lo << ".." << hi;
    }
  }
}

TEST(MenuIntro, PlayButtonPulsesFromThreeSeconds) {
  MenuScene m;
  m.Open();
  rh::GameObject& play = *m.game.engine().FindComponent<Menu>()->PlayBtn;
  struct Sample {
    double at;
    float scale;
  };
  // Linear, 0.6 s each way, to 0.9 and back, without end.
  for (Sample s : {Sample{2.95, 1.0f},
                   {3.3, 0.95f},
                   {3.6, 0.9f},
                   {3.9, 0.95f},
                   {4.2, 1.0f},
                   {4.8, 0.9f},
                   {30.0, 0.9f},
                   {30.3, 0.95f}}) {
    m.RunUntil(s.at);
    // While pulsing, the scale changes by about 0.0028 a frame, so this tolerance does not let a
    // whole frame's slip through.
    EXPECT_NEAR(play.transform().localScale.x, s.scale, 0.002) << "at " << m.now();
    EXPECT_NEAR(play.transform().localScale.y, s.scale, 0.002) << "at " << m.now();
    EXPECT_FLOAT_EQ(play.transform().localScale.z, 1.0f);
  }
}

TEST(MenuBombs, ExplosionsEndWithTheMenu) {
  // Leaving at `leaveAt` seconds: the explosions heard, then nothing more for 20 s.
  struct Case {
    double leaveAt;
    std::vector<std::string> heard;
  };
  const Case cases[] = {
      {4.9, {}},
      {6.0, {"Bomb1"}},
      {10.0, {"Bomb1", "Bomb2"}},
      {20.0, {"Bomb1", "Bomb2", "Bomb3"}},
  };
  for (const Case& c : cases) {
    MenuScene m;
    m.Open();
    m.RunUntil(c.leaveAt);
    EXPECT_TRUE(m.game.engine().LoadSceneNow("Settings"));
    // Twenty more seconds reach past the last bomb's time even when leaving at 4.9 s. The trace
    // covers both scenes, so an explosion after leaving would add a name to the list.
    m.RunUntil(c.leaveAt + 20.0);
    std::vector<std::string> heard;
    for (const char* bomb : {"Bomb1", "Bomb2", "Bomb3"})
      if (m.Traced(std::string("sound ") + bomb + " explosion")) heard.push_back(bomb);
    EXPECT_EQ(heard, c.heard) << "left at " << c.leaveAt;
  }
}

TEST(MenuBombs, ChainAtFiveEightElevenAndSixteenSeconds) {
  MenuScene m;
  m.Open();
  // Walks the objects by name to tell a bomb that is switched off from one that has been removed.
  auto state = [&m](const char* name) -> char {
    rh::GameObject* found = nullptr;
    m.game.engine().ForEachObject([&](rh::GameObject& o) {
      if (o.name() == name) found = &o;
    });
    return !found ? 'x' : found->activeSelf() ? '+' : '-';
  };
  struct Sample {
    double at;
    const char* states;  // Bomb1..3: '+' on, '-' off, 'x' gone
  };
  // Samples sit 0.05 s, or three frames, either side of each change. A bomb is gone by the time
  // the next one is on, and the third goes at 16 s with no successor.
  for (Sample s : {Sample{4.95, "---"},
                   {5.05, "+--"},
                   {7.95, "+--"},
                   {8.05, "x+-"},
                   {10.95, "x+-"},
                   {11.05, "xx+"},
                   {15.95, "xx+"},
                   {16.05, "xxx"}}) {
    m.RunUntil(s.at);
    std::string got = {state("Bomb1"), state("Bomb2"), state("Bomb3")};
    EXPECT_EQ(got, s.states) << "at " << s.at;
  }
}

TEST(MenuPlay, FirstPressRule) {
  struct Case {
    int stored;  // "isFirstTime" before the press
    int after;
    bool ad;
  };
  // The first two presses count up without an ad. From 2 on the number stays as it is and the
  // press shows an ad.
  for (Case c : {Case{0, 1, false}, {1, 2, false}, {2, 2, true}, {7, 7, true}}) {
    MenuScene m;
    ads::Reset();
    std::vector<std::string> shown;
    ads::Get().onShow = [&shown](const std::string& kind, const std::string& placement) {
      shown.push_back(kind + " " + placement);
    };
    ads::Get().video.Initialise("game", false);
    // Stored before GameConfigs is created, which fills in the key only when it is absent. A
    // stored 0 therefore stays 0 until the press makes it 1.
    m.prefs().SetInt("isFirstTime", c.stored);
    m.game.engine().CreateObject("GameConfigs").AddComponent<GameConfigs>();
    m.Open();
    Loading::Levelname = "";
    m.game.engine().FindComponent<Menuanim>()->Playbtn();
    EXPECT_EQ(m.prefs().GetInt("isFirstTime"), c.after) << c.stored;
    EXPECT_EQ(!shown.empty(), c.ad) << c.stored;
    if (c.ad) {
      // Only the opening frame has run, and the first interstitial request comes at half a second,
      // so the menu placement falls back to video.
      EXPECT_EQ(shown.back(), "video menu");
    }
    EXPECT_EQ(Loading::Levelname, "LevelSelection");
    // The press sets the name of the next scene at once, but the active scene is checked only
    // after two frames, which give the load time to happen.
    m.game.Frame(kFrame);
    m.game.Frame(kFrame);
    EXPECT_EQ(m.game.engine().activeSceneName(), "LevelSelection");
    // The hook refers to this round's `shown`, which is about to go out of scope, while the ad
    // services live on.
    ads::Get().onShow = nullptr;
  }
}

}  // namespace
}  // namespace rockhaul
