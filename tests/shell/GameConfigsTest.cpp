/*
 * Checks when GameConfigs makes its first ad request and loads the menu, what ShowAd shows for a
 * placement in a given ad state, and whether a new request follows 45 s later. Most tests go
 * through Launch, which hooks the global ad services to its own lists and steps a bare engine
 * frame by frame, so long waits pass in simulated time. A test sets the ad behaviour before the
 * first request at half a second, runs to one second, clears the lists and then calls ShowAd. The
 * saved-progress test builds its own engine, because its keys must be written before GameConfigs
 * exists.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "shell/GameConfigs.h"
#include "shell/ShellComponents.h"

namespace rockhaul {
namespace {

constexpr double kFrame = 1.0 / 60;

// A launch with GameConfigs alone, the advertising services' events recorded.
class Launch {
 public:
  // The hooks are set before the first frame, so a request made during start-up would be recorded
  // too.
  Launch() {
    rh::Log::SetEcho(false);
    RegisterShellComponents();
    ads::Reset();
    auto& s = ads::Get();
    s.clock = [this] { return engine.time().unscaledTime(); };
    s.onShow = [this](const std::string& kind, const std::string& placement) {
      shown.push_back(kind + " " + placement);
    };
    s.onRequest = [this] { requests.push_back(engine.time().time()); };
    engine.AddScene("Menu", [](rh::Scene&, std::string&) { return true; });
    engine.CreateObject("GameConfigs").AddComponent<GameConfigs>();
    engine.Frame(0);
  }
  // The hooks capture this Launch, while the ad services outlive it. They are cleared before the
  // members are destroyed, so no later call can reach a dead engine or list.
  ~Launch() {
    auto& s = ads::Get();
    s.clock = nullptr;
    s.onShow = nullptr;
    s.onRequest = nullptr;
  }
  // The 1e-9 stops rounding in the summed frame times from adding a frame when the clock sits a
  // hair below t.
  void RunUntil(double t) {
    while (engine.time().time() + 1e-9 < t) engine.Frame(kFrame);
  }
  GameConfigs& configs() { return *GameConfigs::Instance; }

  rh::Engine engine;
  std::vector<std::string> shown;
  std::vector<double> requests;
};

TEST(StartUp, RequestAtHalfSecondMenuAtOneSecond) {
  Launch l;
  // 29 frames end at about 0.483 s, the last frame before the request is due at 0.5 s.
  l.RunUntil(29 * kFrame);
  EXPECT_TRUE(l.requests.empty());
  l.RunUntil(0.5);
  ASSERT_EQ(l.requests.size(), 1u);
  EXPECT_NEAR(l.requests[0], 0.5, 1e-6);
  l.RunUntil(59 * kFrame);
  EXPECT_NE(l.engine.activeSceneName(), "Menu");
  l.RunUntil(1.0);
  EXPECT_EQ(l.engine.activeSceneName(), "Menu");
  EXPECT_NE(l.engine.Find("GameConfigs"), nullptr);  // survived the load
}

enum class Ad { kLoaded, kLoading, kFailed, kAlreadyShown };

struct PlacementCase {
  std::string placement;
  Ad ad;
  bool videoReady;
  std::string expectShown;  // "" for nothing
  int requestsFrom45s;      // requests the pass schedules, made 45 s later
};

class Placements : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(Placements, ShowAndReRequest) {
  const PlacementCase& c = GetParam();
  Launch l;
  auto& s = ads::Get();
  using B = ads::InterstitialBehaviour;
  B behaviour;
  // kLoaded and kAlreadyShown both need an interstitial that loads, so both fall through to
  // kReady.
  behaviour.kind = c.ad == Ad::kLoading ? B::kNever : c.ad == Ad::kFailed ? B::kFail : B::kReady;
  s.interstitial.SetBehaviour(behaviour);
  s.video.SetState(c.videoReady ? ads::VideoService::State::kReady
                                : ads::VideoService::State::kNotReady);
  s.video.Initialise("game", false);
  l.RunUntil(1.0);
  // The interstitial is used up through a real ShowAd, which also schedules a request of its own;
  // the count at the end allows for it.
  if (c.ad == Ad::kAlreadyShown) {
    l.configs().ShowAd("levelcomplete");
    ASSERT_EQ(l.shown, std::vector<std::string>{"interstitial levelcomplete"});
  }
  l.shown.clear();
  l.requests.clear();
  // No frame runs between the two ShowAd calls, so their requests fall due at the same moment.
  double pressedAt = l.engine.time().time();

  l.configs().ShowAd(c.placement);
  if (c.expectShown.empty()) {
    EXPECT_TRUE(l.shown.empty()) << l.shown.front();
  } else {
    EXPECT_EQ(l.shown, std::vector<std::string>{c.expectShown + " " + c.placement});
  }
  l.RunUntil(pressedAt + 44.9);
  EXPECT_TRUE(l.requests.empty());
  l.RunUntil(pressedAt + 45.0);
  // The earlier show scheduled its own request at the same moment.
  int earlier = c.ad == Ad::kAlreadyShown ? 1 : 0;
  EXPECT_EQ(static_cast<int>(l.requests.size()), c.requestsFrom45s + earlier);
  // The shown flag must be down again once a new request has gone out, or the next interstitial
  // would stay blocked.
  if (!l.requests.empty()) {
    EXPECT_FALSE(GameConfigs::interstitialShown);
  }
}

// Gives 47 cases: 32 for the placements that use the interstitial, 12 for those that use video
// alone and 3 for names that match no placement.
std::vector<PlacementCase> AllCases() {
  std::vector<PlacementCase> out;
  for (const char* p : {"menu", "levelcomplete", "levelfail", "pause"}) {
    for (bool video : {true, false}) {
      out.push_back({p, Ad::kLoaded, video, "interstitial", 1});
      out.push_back({p, Ad::kLoading, video, video ? "video" : "", 1});
      out.push_back({p, Ad::kFailed, video, video ? "video" : "", 1});
      // Shown already: nothing at all, but another request is still scheduled.
      out.push_back({p, Ad::kAlreadyShown, video, "", 1});
    }
  }
  for (const char* p : {"levelselection", "busselection"}) {
    for (Ad ad : {Ad::kLoaded, Ad::kLoading, Ad::kAlreadyShown}) {
      out.push_back({p, ad, true, "video", 0});
      out.push_back({p, ad, false, "", 0});
    }
  }
  // "Menu" is here to show that matching is case-sensitive: it must show nothing, although "menu"
  // does.
  for (const char* p : {"shop", "", "Menu"}) {
    out.push_back({p, Ad::kLoaded, true, "", 0});
  }
  return out;
}

// The index keeps names unique where the other parts could coincide. The order of kAd must follow
// the Ad enum, since the enum value is the array index.
std::string CaseName(const ::testing::TestParamInfo<PlacementCase>& info) {
  static const char* kAd[] = {"loaded", "loading", "failed", "shown"};
  std::string place = info.param.placement.empty() ? "empty" : info.param.placement;
  return std::to_string(info.index) + "_" + place + "_" + kAd[static_cast<int>(info.param.ad)] +
         (info.param.videoReady ? "_video" : "_novideo");
}

INSTANTIATE_TEST_SUITE_P(Table, Placements, ::testing::ValuesIn(AllCases()), CaseName);

TEST(StartUp, TwoPlacementsTenSecondsApartRequestAt45And55) {
  Launch l;
  ads::Get().interstitial.SetBehaviour({ads::InterstitialBehaviour::kNever, 0});
  l.RunUntil(1.0);
  l.requests.clear();
  double t0 = l.engine.time().time();
  auto first = l.configs().interstitial;
  l.configs().ShowAd("pause");
  l.RunUntil(t0 + 10.0);
  l.configs().ShowAd("levelfail");
  l.RunUntil(t0 + 56.0);
  ASSERT_EQ(l.requests.size(), 2u);
  EXPECT_NEAR(l.requests[0], t0 + 45.0, 1e-6);
  EXPECT_NEAR(l.requests[1], t0 + 55.0, 1e-6);
  EXPECT_NE(l.configs().interstitial, first);  // each request replaces the interstitial
}

TEST(StartUp, ReRequestsKeepFiringAcrossSceneChanges) {
  Launch l;
  l.engine.AddScene("Other", [](rh::Scene& s, std::string&) {
    s.CreateRoot("Thing");
    return true;
  });
  l.RunUntil(1.0);
  l.requests.clear();
  double t0 = l.engine.time().time();
  l.configs().ShowAd("menu");
  l.engine.LoadScene("Other");
  l.RunUntil(t0 + 20);
  l.engine.LoadScene("Menu");
  // The request falls due at 45 s, after both scene changes, so a timer that died with either
  // scene would leave the list empty.
  l.RunUntil(t0 + 46);
  EXPECT_EQ(l.requests.size(), 1u);
}

TEST(StartUp, FirstTimeKeysOnlyWhenAbsent) {
  struct Case {
    int isFirstTimeBefore;  // 0: absent
    int currentLevelBefore;
    int isFirstTimeAfter;
    int currentLevelAfter;
  };
  // Absent keys both become 1. The other two cases hold existing progress, such as first-time 2
  // and level 7, which must come through unchanged.
  for (Case c : {Case{0, 0, 1, 1}, Case{2, 7, 2, 7}, Case{1, 21, 1, 21}}) {
    rh::Log::SetEcho(false);
    RegisterShellComponents();
    rh::Engine e;
    if (c.isFirstTimeBefore) e.prefs().SetInt("isFirstTime", c.isFirstTimeBefore);
    if (c.currentLevelBefore) e.prefs().SetInt("CurrentLevel", c.currentLevelBefore);
    e.CreateObject("GameConfigs").AddComponent<GameConfigs>();
    e.Frame(0);
    EXPECT_EQ(e.prefs().GetInt("isFirstTime"), c.isFirstTimeAfter);
    EXPECT_EQ(e.prefs().GetInt("CurrentLevel"), c.currentLevelAfter);
  }
}

}  // namespace
}  // namespace rockhaul
