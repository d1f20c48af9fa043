/*
 * Plays the game with random input and checks the results. RunMonkey builds a Monkey, whose
 * constructor seeds the random numbers and hooks the reward clock and the writes of saved
 * progress; Start then checks the progress already stored, and Run repeats Step. A Step acts, runs
 * a frame, notes a change of scene and inspects the world, while OnWrite checks values as they are
 * stored. Clicks are queued for the engine and name their handlers in clicking_ while they run,
 * which lets a coin change be traced to its cause. The first breach is kept and ends the run.
 */
#include "testing/Monkey.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiLayout.h"
#include "game/Game.h"
#include "missions/blasting/BlastTime.h"
#include "platform/rewards/DailyRewards.h"
#include "platform/rewards/RewardsClock.h"
#include "platform/rewards/TimedRewards.h"
#include "platform/vehicle/VehicleInput.h"
#include "play/LevelManager.h"
#include "play/playerHealthbar.h"
#include "selection/LevelNames.h"
#include "shell/GameConfigs.h"
#include "shell/PrefKeys.h"

namespace rockhaul {

namespace {

// A fixed step, independent of the wall clock, so that a replay from the same seed sees the same
// frame times.
constexpr double kFrame = 1.0 / 60.0;
// Reward days pass in minutes rather than days, so that a long run claims some.
constexpr double kRewardSecondsPerSecond = 600.0;

// CheckWorld reports an active scene that is not listed here, so a new scene has to be added.
const char* const kScenes[] = {"Startup",  "Loading",   "Menu",          "LevelSelection",
                               "Settings", "GameScene", "LevelComplete", "LevelFail"};

// What each key of saved progress may hold.
struct KeyRule {
  std::string key;
  // Decides which limits apply: texts for a string, lo and hi, both inclusive, for an integer.
  bool text;
  int64_t lo = INT32_MIN, hi = INT32_MAX;
  std::vector<std::string> texts = {};  // empty: any text
};

// Built once, on first use. CheckKey treats a key without a rule as a breach, so a newly saved key
// needs an entry here.
const std::vector<KeyRule>& Rules() {
  static const std::vector<KeyRule> rules = [] {
    std::vector<KeyRule> r = {
        {keys::kCurrentLevel, false, 1, 21},
        {keys::kTotalLevelsUnlocked, false, 1, 21},
        {keys::kTotalMycoins, false},
        {keys::kTotalCoins, false, 0, 0},  // nothing writes it
        {keys::kRewardTotal, false, 0, INT32_MAX},
        {keys::kTotalCarsUnlocked, false, 1, 4},
        {keys::kTotalVehiclesUnlocked, false, 1, 1},
        {keys::kCurrentVehicle, false, 1, 3},
        {keys::kFailedReason,
         true,
         0,
         0,
         {"TIME UP..!!", "YOU CRASHED..!!", "YOU CRASHED IN WATER..!!",
          "YOU COLLIDED VEHICLES MANY TIMES..!!", "You Killed Humans..!!"}},
        {keys::kIsFirstTime, false, 1, 2},
        {keys::kSound, true, 0, 0, {"On", "Off"}},
        {keys::kOneTimeSoundCheck, false, 0, 1},
        {keys::kControll, false, 1, 1},
        // The rewards' own records.
        {rewards::DailyRewards::kLastClaimDateKey, true},
        {rewards::DailyRewards::kLastDayKey, false, 1, INT32_MAX},
        {rewards::TimedRewards::kLastClaimKey, true},
        {rewards::TimedRewards::kNextIndexKey, false, 0, INT32_MAX},
    };
    // The level tiles' stars, one key a level.
    for (int level = 1; level <= kLevelCount; ++level)
      r.push_back({keys::LevelStars(level), false, 1, 3});
    return r;
  }();
  return rules;
}

// The store shows strings quoted, with backslash escapes.
std::string Unquoted(const std::string& shown) {
  std::string out;
  // Starts after the opening quote and stops before the closing one. A backslash is dropped and
  // the character after it taken as it stands, so a\"b between quotes gives a"b.
  for (size_t i = 1; i + 1 < shown.size(); ++i) {
    if (shown[i] == '\\' && i + 2 < shown.size()) ++i;
    out += shown[i];
  }
  return out;
}

// The complete screen's score for the health carried out of the level.
int64_t LevelScore(float health) {
  struct Row {
    float health;
    int64_t score;
  };
  static constexpr Row kRows[] = {{100, 250}, {80, 150}, {60, 80}, {40, 50}, {20, 10}};
  // The match is exact, with no rounding to a row: health 60 scores 80, health 70 scores 0.
  for (const Row& row : kRows)
    if (health == row.health) return row.score;
  return 0;
}

// Searches the joined text made by HandlersOf. The 0 at the end tells CheckCoins that the click
// was not a purchase.
int64_t PriceOf(const std::string& handlers) {
  if (handlers.find("LorrySelection.Buy1btn") != std::string::npos) return 1000;
  if (handlers.find("LorrySelection.Buy2btn") != std::string::npos) return 10000;
  if (handlers.find("LorrySelection.Buy3btn") != std::string::npos) return 20000;
  return 0;
}

// Handler names that change screen, before any has been seen to.
bool LooksLikeScreenChange(const std::string& method) {
  static const std::set<std::string> names = {"Playbtn",  "Home",         "Retry",     "Next",
                                              "Settings", "PlayBtnClick", "LoadLevel", "Backbtn",
                                              "Playbtn1", "Playbtn2",     "Playbtn3",  "Playbtn4"};
  if (names.count(method)) return true;
  // The size test keeps out a bare "Level", for which all_of would hold on an empty range;
  // "Level12" passes.
  return method.size() > 5 && method.rfind("Level", 0) == 0 &&
         std::all_of(method.begin() + 5, method.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool IsShopping(const std::string& method) {
  return method == "NextArrow" || method == "Prevarrow" || method.rfind("Buy", 0) == 0;
}

// The text serves as a button's identity in changers_ and clicking_, so buttons with the same
// handlers in the same order count as one.
std::string HandlersOf(const std::vector<rh::Handler>& handlers) {
  std::string out;
  for (const rh::Handler& h : handlers) {
    if (!out.empty()) out += ",";
    out += (h.target ? h.target->className() : std::string("?")) + "." +
           (h.method ? h.method->name : std::string("?"));
  }
  return out.empty() ? "(no handlers)" : out;
}

}  // namespace

// A control on screen that a tap may aim at; Tap sets either the button or the slider, not both.
struct Monkey::Target {
  rh::Button* button = nullptr;
  rh::Slider* slider = nullptr;
  glm::mat4 toCanvas{1.0f};
  glm::vec2 size{0.0f};
};

Monkey::Monkey(Game& game, uint64_t seed, std::ostream& trace)
    : game_(game), engine_(game.engine()), trace_(trace), services_(engine_), rng_(seed) {
  // The engine's random numbers follow the seed too; otherwise replaying a seed would not repeat
  // the run.
  engine_.random().Seed(static_cast<uint32_t>(seed));
  engine_.random().Force(std::nullopt);
  const rewards::LocalSeconds start = *rewards::ParseDateTime("2025-03-03T08:00");
  // Reward time is worked out from engine time, not the system clock. At 600 to 1, a day of 86400
  // seconds passes in 144.
  rewards::SetClock([this, start] {
    return start + static_cast<rewards::LocalSeconds>(engine_.time().unscaledTime() *
                                                      kRewardSecondsPerSecond);
  });
  vehicle::ResetInput();
  vehicle::SetHeldControls(nullptr, nullptr);
  // Integers already stored are noted before the observer is set, so that the first write of each
  // has a true earlier value to be compared with.
  for (const auto& [key, shown] : engine_.prefs().Dump())
    if (shown.empty() || shown[0] != '"') ints_[key] = std::stoll(shown);
  engine_.prefs().SetWriteObserver(
      [this](const std::string& key, const std::string& shown) { OnWrite(key, shown); });
  // The random draw is made only for empty progress, so repeating a run takes the same starting
  // progress as well as the same seed.
  if (engine_.prefs().Dump().empty() && Chance(2.0 / 3.0)) ReturningPlayer();
}

// Progress from earlier play, so that every level, the trucks and the shop get their turn.
void Monkey::ReturningPlayer() {
  // While this is set, OnWrite still traces, checks and remembers the values, but does not ask
  // where the coins came from.
  settingUp_ = true;
  rh::Store& prefs = engine_.prefs();
  prefs.SetInt(keys::kTotalLevelsUnlocked, 1 + Below(21));
  // Up to 40000 coins, where the three truck prices add up to 31000.
  prefs.SetInt(keys::kTotalMycoins, Below(40001));
  prefs.SetInt(keys::kTotalCarsUnlocked, 1 + Below(4));
  settingUp_ = false;
}

// The observer and the clock capture this object, so neither may stay in place after it.
Monkey::~Monkey() {
  engine_.prefs().SetWriteObserver(nullptr);
  rewards::SetClock(nullptr);
  vehicle::ResetInput();
  vehicle::SetHeldControls(nullptr, nullptr);
}

// Shifting out 11 bits leaves 53 of a 64-bit draw, as many as a double holds exactly. The standard
// distributions may give different numbers from one library to another; this sum does not.
double Monkey::Uniform(double lo, double hi) {
  return lo + (hi - lo) * (static_cast<double>(rng_() >> 11) * 0x1.0p-53);
}

// From 0 to n - 1; n must be above 0, as the remainder by 0 is undefined.
int Monkey::Below(int n) {
  return static_cast<int>(rng_() % static_cast<uint64_t>(n));
}

bool Monkey::Start() {
  if (!game_.booted() && !game_.Boot()) return false;
  // Progress left by an earlier run must already be well formed.
  for (const auto& [key, shown] : engine_.prefs().Dump()) CheckKey(key, shown);
  // Sets scene_ before the first Step, which would otherwise take the scene it starts in for a
  // change.
  EnteredScene(engine_.activeSceneName());
  CheckWorld();
  return breach_.empty();
}

// Returns 2 when the game does not boot, 1 on a breach and 0 when all frames ran. Booting is tried
// here first because a false from Start does not tell those two failures apart.
int Monkey::Run(int64_t frames) {
  if (!game_.booted() && !game_.Boot()) return 2;
  if (!Start()) return 1;
  for (int64_t i = 0; i < frames; ++i)
    if (!Step()) return 1;
  return 0;
}

bool Monkey::Step() {
  if (!breach_.empty()) return false;
  // Cleared each frame, so that a scene change is credited to a click released in that same frame
  // and not to an older one.
  lastClick_.clear();
  Act();
  game_.Frame(kFrame);
  ++framesRun_;
  // Without the scene no player could go on; tapping the screen left behind proves nothing.
  if (!engine_.loadFailure().empty()) {
    Breach("the game cannot go on: " + engine_.loadFailure());
    return false;
  }
  const std::string now = engine_.activeSceneName();
  if (now != scene_) {
    // Remembered for the rest of the run: Weight then treats the button as a way out of the
    // screen, whatever its handlers are called.
    if (!lastClick_.empty()) changers_.insert(lastClick_);
    EnteredScene(now);
  }
  CheckWorld();
  return breach_.empty();
}

// Acting.

void Monkey::Act() {
  // The rate is turned into a chance per frame: 3 taps a second give 0.05. No new tap starts while
  // a control is still pressed.
  if (!press_.button && !press_.slider && Chance(tapsPerSecond_ * kFrame)) Tap();
  if (press_.button || press_.slider) {
    HoldPress();
  } else {
    vehicle::SetHeldControls(nullptr, nullptr);
  }
  // On average the driving input changes every 45 frames, or 0.75 seconds.
  if (Chance(1.0 / 45.0)) Drive();
}

std::string Monkey::ButtonKey(const rh::Button& b) const {
  return HandlersOf(b.onClick);
}

// How likely a target is to be tapped, relative to the others. What was learned in changers_ comes
// before the guesses from names, and the first handler that fits a case decides. For an absorbed
// player choosing between Pause at 0.05 and a plain button at 1, Pause gets about one tap in 21.
double Monkey::Weight(const Target& t) const {
  if (!t.button) return 1.0;
  // While a level holds the player's interest, leaving it (or pausing, the way out) is rare.
  const bool absorbed = engine_.time().unscaledTime() < absorbedUntil_;
  const double leave = absorbed ? 0.05 : 4.0;
  if (changers_.count(ButtonKey(*t.button))) return leave;
  for (const rh::Handler& h : t.button->onClick) {
    if (!h.method) continue;
    if (h.method->name == "Pause") return absorbed ? 0.05 : 2.0;
    if (h.method->name == "Resume") return 2.0;
    if (LooksLikeScreenChange(h.method->name)) return leave;
    // A player in the truck shop with coins to spend looks through the trucks and buys one.
    if (IsShopping(h.method->name)) return 4.0;
  }
  return 1.0;
}

void Monkey::Tap() {
  std::vector<Target> targets;
  rh::ForEachUiObject(engine_, [&](rh::GameObject& o, const glm::mat4& toCanvas) {
    if (auto* b = o.GetComponent<rh::Button>(); b && b->interactable && b->isActiveAndEnabled())
      targets.push_back({b, nullptr, toCanvas, b->size});
    if (auto* s = o.GetComponent<rh::Slider>(); s && s->isActiveAndEnabled())
      targets.push_back({nullptr, s, toCanvas, s->size});
  });
  glm::vec2 point;
  if (targets.empty() || Chance(0.05)) {
    // A thumb that misses everything.
    point = {Uniform(-960.0, 960.0), Uniform(-540.0, 540.0)};
  } else {
    double total = 0.0;
    for (const Target& t : targets) total += Weight(t);
    // Walks the targets, taking each weight off the draw until it falls below 0. With weights 1
    // and 4 and a draw of 3, the first leaves 2 and the second -2, so the second is chosen. The
    // last target is the fallback should rounding leave the draw at 0 or above.
    double pick = Uniform(0.0, total);
    const Target* chosen = &targets.back();
    for (const Target& t : targets) {
      pick -= Weight(t);
      if (pick < 0.0) {
        chosen = &t;
        break;
      }
    }
    // Stays within the middle 90 percent of the control in each direction, in its own coordinates,
    // before being carried over to the canvas.
    const glm::vec4 local{Uniform(-0.45, 0.45) * chosen->size.x,
                          Uniform(-0.45, 0.45) * chosen->size.y, 0.0f, 1.0f};
    point = glm::vec2(chosen->toCanvas * local);
  }
  ++taps_;
  // The finger lands on whatever is on top there, which may be something else.
  rh::UiHit hit = rh::HitTest(engine_, point);
  // When nothing is hit the press stays without a control, and the next frame is free to tap
  // again.
  press_ = {};
  press_.point = point;
  press_.toCanvas = hit.toCanvas;
  if (hit.button) {
    press_.button = rh::Ref<rh::Button>(hit.button);
    // Mostly quick taps; now and then a long hold, as on a pedal.
    press_.framesLeft = Chance(0.2) ? 10 + Below(170) : 1 + Below(6);
  } else if (hit.slider) {
    press_.slider = rh::Ref<rh::Slider>(hit.slider);
    press_.framesLeft = 5 + Below(90);
    ++drags_;
  }
}

void Monkey::HoldPress() {
  if (rh::Slider* s = press_.slider.get()) {
    vehicle::SetHeldControls(nullptr, s);
    // The thumb drifts by up to 8 percent of the slider's width each frame, and the value follows
    // from the new point.
    press_.point.x += static_cast<float>(Uniform(-0.08, 0.08) * s->size.x);
    const float value = rh::SliderValueAt(*s, press_.toCanvas, press_.point);
    const std::string key = HandlersOf(s->onValueChanged);
    // The queued code runs later, when the slider may be gone or switched off, so it holds a
    // reference and looks again. clicking_ is set just around the call, so that writes made by the
    // handlers are put down to it.
    engine_.QueueInput([this, slider = press_.slider, value, key] {
      rh::Slider* target = slider.get();
      if (!target || !target->isActiveAndEnabled()) return;
      clicking_ = key;
      target->setValue(value);
      clicking_.clear();
    });
  } else if (rh::Button* b = press_.button.get()) {
    vehicle::SetHeldControls(b, nullptr);
  }
  if (--press_.framesLeft <= 0) Release();
}

void Monkey::Release() {
  rh::Button* b = press_.button.get();
  // A click counts only when the finger comes up over the button it went down on.
  if (b && rh::HitTest(engine_, press_.point).button == b) {
    const std::string key = ButtonKey(*b);
    lastClick_ = key;
    // Takes its own copy of the button reference, since press_ is cleared below before the queued
    // click runs.
    engine_.QueueInput([this, button = press_.button, key] {
      rh::Button* target = button.get();
      if (!target) return;
      ++clicks_;
      clicking_ = key;
      // Each click starts its own reward sum, which OnWrite adds to and CheckCoins compares with
      // the coins.
      rewardInClick_ = 0;
      target->Click();
      clicking_.clear();
    });
  }
  press_ = {};
}

void Monkey::Drive() {
  static constexpr float kThrottles[] = {1.0f, 1.0f, 1.0f, 0.5f, 0.0f, -0.5f, -1.0f};
  vehicle::InputState s;
  // The argument must match the length of the table. Full throttle fills three of the seven
  // places, so it is the commonest choice.
  s.throttle = kThrottles[Below(7)];
  s.steer = Chance(0.5) ? 0.0f : static_cast<float>(Uniform(-1.0, 1.0));
  if (Chance(0.1)) s.brake = static_cast<float>(Uniform(0.0, 1.0));
  s.handBrake = Chance(0.08);
  s.horn = Chance(0.05);
  vehicle::SetInput(vehicle::InputSource::kScriptDrive, s);
}

void Monkey::EnteredScene(const std::string& name) {
  scene_ = name;
  ++entered_[name];
  scoredThisVisit_ = false;
  // Each visit has its own pace, from a thumb resting to one hammering.
  tapsPerSecond_ = std::exp(Uniform(std::log(0.3), std::log(5.0)));
  // Outside GameScene the time is already up, so leaving is not held back. In GameScene the
  // interest lasts 3 to 700 seconds, with a middle value of about 46.
  absorbedUntil_ = engine_.time().unscaledTime();
  if (name == "GameScene") absorbedUntil_ += std::exp(Uniform(std::log(3.0), std::log(700.0)));
  // The pressed control belonged to the scene just left, so the finger is lifted without a click.
  press_ = {};
  vehicle::SetHeldControls(nullptr, nullptr);
}

// Checking.

void Monkey::Breach(const std::string& what) {
  // Later breaches may follow from the first, so they do not replace it. Nothing is interrupted
  // here; Step sees the text and stops the run.
  if (breach_.empty())
    breach_ = "frame " + std::to_string(engine_.time().frameCount()) + ": " + what;
}

void Monkey::OnWrite(const std::string& key, const std::string& shown) {
  // First of all: a killed run must have told of every write it finished.
  trace_ << "pref " << key << " = " << shown << '\n' << std::flush;
  CheckKey(key, shown);
  if (shown.empty() || shown[0] == '"') return;
  const int64_t after = std::stoll(shown);
  auto it = ints_.find(key);
  const bool had = it != ints_.end();
  const int64_t before = had ? it->second : 0;
  // Updated before the return for settingUp_, so that the amounts given to a returning player
  // become the starting point for later comparisons.
  ints_[key] = after;
  if (settingUp_) return;
  if (key == keys::kTotalMycoins) CheckCoins(before, after);
  // A claim has to store the reward total before the coins, because CheckCoins looks at this sum
  // at the moment the coins are written.
  if (key == keys::kRewardTotal && !clicking_.empty()) rewardInClick_ += after - before;
  // A first write has no earlier value to fall below, hence the test of had.
  if (key == keys::kTotalLevelsUnlocked && had && after < before)
    Breach("TotalLevelsUnlocked went down from " + std::to_string(before) + " to " +
           std::to_string(after) + " in " + engine_.activeSceneName());
}

// Checks in order that the key is known, that its type is right and that its value is allowed,
// stopping at the first that fails.
void Monkey::CheckKey(const std::string& key, const std::string& shown) {
  auto rule =
      std::find_if(Rules().begin(), Rules().end(), [&](const KeyRule& r) { return key == r.key; });
  if (rule == Rules().end()) {
    Breach("saved progress holds a key no part of the game owns: " + key + " = " + shown);
    return;
  }
  const bool text = !shown.empty() && shown[0] == '"';
  if (text != rule->text) {
    Breach(key + " holds " + (text ? "a string" : "an integer") + " (" + shown + "), not " +
           (rule->text ? "a string" : "an integer"));
    return;
  }
  if (text) {
    const std::string value = Unquoted(shown);
    if (!rule->texts.empty() &&
        std::find(rule->texts.begin(), rule->texts.end(), value) == rule->texts.end())
      Breach(key + " holds " + shown + ", which is none of the texts it may hold");
    return;
  }
  const int64_t value = std::stoll(shown);
  if (value < rule->lo || value > rule->hi)
    Breach(key + " = " + shown + " is outside " + std::to_string(rule->lo) + ".." +
           std::to_string(rule->hi));
}

// Looks for a cause for the change: inside a click, a purchase or a reward claim; outside one, the
// score on the complete screen. A change that fits none of them is a breach.
void Monkey::CheckCoins(int64_t before, int64_t after) {
  const int64_t change = after - before;
  if (change == 0) return;
  const std::string scene = engine_.activeSceneName();
  const std::string changed = "TotalMycoins changed by " + std::to_string(change) + " (" +
                              std::to_string(before) + " to " + std::to_string(after) + ")";
  if (!clicking_.empty()) {
    if (int64_t price = PriceOf(clicking_)) {
      // The change must be exactly the price, and the coins must have covered it: 2500 to 1500 is
      // right for a truck at 1000.
      if (change == -price && before >= price) {
        ++purchases_;
        return;
      }
      Breach(changed + " on a purchase costing " + std::to_string(price));
      return;
    }
    if (rewardInClick_ != 0) {
      if (change == rewardInClick_) {
        ++claims_;
        // The claim is used up, so a second coin change in the same click would need another
        // reward write.
        rewardInClick_ = 0;
        return;
      }
      Breach(changed + " on a reward claim of " + std::to_string(rewardInClick_));
      return;
    }
    Breach(changed + " on a click of " + clicking_ + " in " + scene +
           ", which is neither a purchase nor a reward claim");
    return;
  }
  if (scene == "LevelComplete" && !scoredThisVisit_) {
    // For example, health 80 with no level coins gives 150, so 500 coins must become 650.
    const int64_t expected =
        engine_.prefs().GetInt(keys::kTotalCoins) + LevelScore(playerHealthbar::Health);
    scoredThisVisit_ = true;
    if (change == expected) {
      ++scores_;
      return;
    }
    Breach(changed + " on the complete screen; the level's score with health " +
           std::to_string(playerHealthbar::Health) + " is " + std::to_string(expected));
    return;
  }
  Breach(changed + " in " + scene + " outside a level score, purchase or reward claim");
}

void Monkey::CheckWorld() {
  const std::string scene = engine_.activeSceneName();
  if (std::find(std::begin(kScenes), std::end(kScenes), scene) == std::end(kScenes))
    Breach("the active scene '" + scene + "' is none of the game's");
  const rh::Scene* active = engine_.activeScene();
  const rh::Scene* persistent = &engine_.persistentScene();
  bool paused = false, blastHelp = false;
  // True from the start when there is no instance to look for. Otherwise the walk below must meet
  // the component; it compares addresses and does not follow the pointer, which may be stale.
  bool levelManagerLive = LevelManager::Instance == nullptr;
  bool configsLive = GameConfigs::Instance == nullptr;
  engine_.ForEachObject([&](rh::GameObject& o) {
    if (o.scene() != active && o.scene() != persistent)
      Breach("'" + o.path() + "' belongs to neither the active scene '" + scene +
             "' nor the survivors");
    if (o.name() == "PausePage" && o.activeInHierarchy()) paused = true;
    for (const auto& c : o.components()) {
      if (c.get() == LevelManager::Instance) levelManagerLive = true;
      if (c.get() == GameConfigs::Instance) configsLive = true;
      if (auto* blast = dynamic_cast<BlastTime*>(c.get());
          blast && blast->BombHelp && blast->BombHelp->activeInHierarchy())
        blastHelp = true;
    }
  });
  if (!levelManagerLive) Breach("LevelManager::Instance points at a component that is gone");
  if (!configsLive) Breach("GameConfigs::Instance points at a component that is gone");
  // Time may stand still only behind one of the two pages noted during the walk; otherwise the
  // player would be stuck.
  if (engine_.time().timeScale() == 0.0 && !paused && !blastHelp)
    Breach("the time scale is 0 in " + scene +
           " with neither the pause page nor the blasting help shown");
}

std::string Monkey::Summary() const {
  std::string out = std::to_string(taps_) + " taps, " + std::to_string(clicks_) + " clicks, " +
                    std::to_string(drags_) + " drags, " + std::to_string(scores_) +
                    " levels scored, " + std::to_string(purchases_) + " purchases, " +
                    std::to_string(claims_) + " reward claims; scenes entered:";
  for (const auto& [name, count] : entered_) out += " " + name + " " + std::to_string(count);
  return out;
}

int RunMonkey(Game& game, int64_t frames, uint64_t seed, std::ostream& out, std::ostream& err) {
  // Passes on just the log lines that begin with "error: ". The sink refers to err, so it is
  // removed before returning.
  int sink = rh::Log::AddSink([&err](std::string_view line) {
    if (line.rfind("error: ", 0) == 0) err << line << '\n';
  });
  int status = 0;
  {
    // Destroyed at the end of the block, which takes its hooks off the game before the streams are
    // flushed.
    Monkey monkey(game, seed, out);
    const auto began = std::chrono::steady_clock::now();
    status = monkey.Run(frames);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    char rate[64];
    std::snprintf(rate, sizeof rate, "%.0f frames/s",
                  seconds > 0 ? monkey.framesRun() / seconds : 0.0);
    if (status == 2) {
      err << "rockhaul: the start-up scene '" << Game::kStartupScene << "' did not load\n";
    } else if (status == 1) {
      // Goes to both streams, so the trace ends with the reason too, while the replay command and
      // the summary go to err alone.
      const std::string line = "monkey: seed " + std::to_string(seed) + ", " + monkey.breach();
      out << line << '\n';
      err << line << "\nmonkey: replay with --headless --monkey " << frames << " --seed " << seed
          << "\nmonkey: " << monkey.Summary() << '\n';
    } else {
      out << "monkey: seed " << seed << ", " << monkey.framesRun() << " frames, every check held ("
          << rate << "); " << monkey.Summary() << '\n';
    }
  }
  out.flush();
  err.flush();
  rh::Log::RemoveSink(sink);
  return status;
}

}  // namespace rockhaul
