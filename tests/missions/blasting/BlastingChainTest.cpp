// The timed mission chains: the mine blast with its help pause and short countdown, the
// level-2 bombs and the diamond swap, each step checked at its time with what it switches.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleEmitter.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "missions/MissionComponents.h"
#include "missions/blasting/BlastTime.h"
#include "missions/blasting/Level2Bombs.h"
#include "missions/blasting/dimondactivate.h"
#include "play/PlayComponents.h"
#include "play/level1timemanager.h"

namespace rockhaul {
namespace {

// Fine frames, so that a step lands within a millisecond of its due time and the checks can
// sit just before and just after each step.
constexpr double kFrame = 0.001;
constexpr double kBefore = 0.01;
constexpr double kAfter = 0.015;

// Records the order in which objects are switched off.
class OffJournal : public rh::Component {
 public:
  // Shared by all instances, since the engine builds the components and the test has no other way
  // in. Null turns recording off, and whoever sets it must clear it before the vector it points to
  // dies.
  static inline std::vector<std::string>* journal = nullptr;
  void OnDisable() override {
    if (journal) journal->push_back(gameObject().name());
  }
};

// Common ground for the three chains: one engine, helpers that step game time in fine frames, and
// a list of scene loads gathered from the trace. Each derived fixture builds its component on an
// inactive holder, fills its fields, then switches the holder on.
class BlastingChain : public ::testing::Test {
 protected:
  void SetUp() override {
    rh::Log::SetEcho(false);
    RegisterPlayComponents();
    RegisterBlastingComponents();
    // The loader does nothing but report success, so completing a level can be seen as a scene
    // load without real scene data.
    e.AddScene("LevelComplete", [](rh::Scene&, std::string&) { return true; });
    // Other trace events are dropped, so a test can compare the whole list and catch a second load
    // as well as a missing one.
    e.SetTraceSink([this](std::string_view event) {
      if (event.starts_with("scene ")) loads.emplace_back(event);
    });
  }

  rh::GameObject& Object(const std::string& name, bool active) {
    rh::GameObject& o = e.CreateObject(name);
    o.SetActive(active);
    return o;
  }
  // Takes an absolute game time, not a duration. The 1e-9 absorbs the rounding of many summed
  // 0.001 frames, which could otherwise cost one frame too many. With the time scale at 0 the
  // clock would never reach t, so the loop fails the test and returns instead of hanging.
  void RunTo(double t) {
    while (e.time().time() + 1e-9 < t) {
      if (e.time().timeScale() == 0.0) {
        ADD_FAILURE() << "game time stands at " << e.time().time() << " s, short of " << t;
        return;
      }
      e.Frame(kFrame);
    }
  }
  // Counts frames instead of game time, so unlike RunTo it also works while the game is paused.
  void RunFrames(int n) {
    for (int i = 0; i < n; ++i) e.Frame(kFrame);
  }
  // An empty reference gives '_', which is how the tests tell a destroyed object from a hidden
  // one. The active state is that of the hierarchy, so an object under a hidden parent counts as
  // hidden too.
  static char Look(const rh::Ref<rh::GameObject>& o) {
    if (!o) return '_';
    return o->activeInHierarchy() ? 'S' : 'h';
  }

  rh::Engine e;
  std::vector<std::string> loads;
};

// ---- The mine blast ----

class BlastingMine : public BlastingChain {
 protected:
  void SetUp() override {
    BlastingChain::SetUp();
    // Set before the bombs are made, so that their OffJournal components find it as soon as one is
    // switched off.
    OffJournal::journal = &switchedOff;
    rh::GameObject& holder = Object("BlastTime", false);
    blast = &holder.AddComponent<BlastTime>();
    countdown = &holder.AddComponent<level1timemanager>();
    // The countdown starts disabled because the chain is expected to enable it, 2.5 s after the
    // press.
    countdown->setEnabled(false);

    // Keeps the address of the component's field, not of the object, so a snapshot follows what
    // the field refers to at that moment and shows '_' if the object has gone. The fields must
    // therefore stay where they are as long as the list is used.
    auto bind = [&](rh::Ref<rh::GameObject>& field, const std::string& name, bool active) {
      field = &Object(name, active);
      objects.emplace_back(name, &field);
    };
    bind(blast->Camera1, "Camera1", true);
    bind(blast->Camera2, "Camera2", false);
    rh::Ref<rh::GameObject>* bombs[] = {&blast->Bomb1, &blast->Bomb2, &blast->Bomb3,
                                        &blast->Bomb4, &blast->Bomb5, &blast->Bomb6,
                                        &blast->Bomb7, &blast->Bomb8, &blast->Bomb9};
    for (int i = 0; i < 9; ++i) {
      bind(*bombs[i], "Bomb" + std::to_string(i + 1), true);
      (*bombs[i])->AddComponent<OffJournal>();
    }
    rh::Ref<rh::GameObject>* effects[] = {&blast->bombexplo1, &blast->bombexplo2,
                                          &blast->bombexplo3, &blast->bombexplo4,
                                          &blast->bombexplo5, &blast->bombexplo6};
    for (int i = 0; i < 6; ++i) bind(*effects[i], "bombexplo" + std::to_string(i + 1), false);
    bind(blast->bombcylider1, "bombcylider1", true);
    bind(blast->bombcylider2, "bombcylider2", false);
    bind(blast->bombimage, "bombimage", false);
    bind(blast->BombHelp, "BombHelp", false);

    blast->mine = &Object("mine", true);
    mineMesh = &blast->mine->AddComponent<rh::MeshRenderer>();
    blast->CharecterAnim = &Object("Worker", true);
    sit = &blast->CharecterAnim->AddComponent<rh::Animation>();
    sit->clips = {"Idle", "Sit"};
    blast->Cylinder = &Object("Cylinder", true);
    cylinderAnimator = &blast->Cylinder->AddComponent<rh::Animator>();
    cylinderAnimator->setEnabled(false);
    // The text sits on the bomb picture itself, so hiding the picture hides the count with it.
    display = &blast->bombimage->AddComponent<rh::Text>();
    countdown->TimeText = display.get();

    // All fields are wired by now. The zero-length frame then starts the component at game time 0,
    // which is why the tests can expect the help panel at 6.0.
    holder.SetActive(true);
    e.Frame(0);  // the blast component starts
  }
  // The vector belongs to this class and dies before the engine in the base class, so an OnDisable
  // during the engine's destruction must not find the pointer still set.
  void TearDown() override { OffJournal::journal = nullptr; }

  // Everything the chain switches, by name: objects shown, plus the three component switches.
  std::map<std::string, char> Snapshot() const {
    // Comparing whole maps catches a switch that nobody expected as well as one that is missing. A
    // component that has gone leaves out its key, and that too makes two snapshots differ.
    std::map<std::string, char> s;
    for (const auto& [name, field] : objects) s[name] = Look(*field);
    auto flag = [](bool on) { return on ? 'S' : 'h'; };
    if (mineMesh) s["mine drawn"] = flag(mineMesh->enabled());
    if (sit) s["Sit playing"] = flag(sit->playing() == "Sit");
    if (cylinderAnimator) s["Cylinder animator"] = flag(cylinderAnimator->enabled());
    if (countdown) s["countdown"] = flag(countdown->enabled());
    return s;
  }

  // Runs until the help panel pauses the game, at most a little past its time.
  void UpToHelp() {
    while (e.time().timeScale() != 0.0 && e.time().time() < 6.0 + kAfter) e.Frame(kFrame);
    // The loop also ends at 6.015 s without a pause, so these two checks tell a panel that came up
    // from one that never did.
    EXPECT_TRUE(blast->BombHelp->activeInHierarchy());
    EXPECT_EQ(e.time().timeScale(), 0.0);
  }
  // Runs to the help panel and returns the time of the press that closes it.
  double Press() {
    UpToHelp();
    // Game time stands still while the panel is up, so this is also the moment from which the
    // chain's delays count.
    const double at = e.time().time();
    blast->Helpbombbtn();
    return at;
  }

  BlastTime* blast = nullptr;
  rh::Ref<level1timemanager> countdown;
  rh::Ref<rh::MeshRenderer> mineMesh;
  rh::Ref<rh::Animation> sit;
  rh::Ref<rh::Animator> cylinderAnimator;
  rh::Ref<rh::Text> display;
  std::vector<std::pair<std::string, rh::Ref<rh::GameObject>*>> objects;
  std::vector<std::string> switchedOff;
};

TEST_F(BlastingMine, HelpPanelComesUpAfterSixSecondsAndFreezesTheGameUntilPressed) {
  RunTo(6.0 - kBefore);
  EXPECT_FALSE(blast->BombHelp->activeInHierarchy());
  EXPECT_EQ(e.time().timeScale(), 1.0);
  UpToHelp();
  EXPECT_NEAR(e.time().time(), 6.0, 0.002);

  // A minute of frames with the panel up: game time stands and nothing else moves.
  const double frozenAt = e.time().time();
  const auto before = Snapshot();
  // 60000 frames of 1 ms. Any delayed call that ran on real time would fire in here and change the
  // snapshot.
  RunFrames(60000);
  EXPECT_EQ(e.time().time(), frozenAt);
  EXPECT_EQ(Snapshot(), before);
  EXPECT_EQ(e.time().timeScale(), 0.0);

  blast->Helpbombbtn();
  // Checked before another frame runs: the press itself must restore the time scale and hide the
  // panel.
  EXPECT_EQ(e.time().timeScale(), 1.0);
  EXPECT_FALSE(blast->BombHelp->activeInHierarchy());
  RunFrames(10);
  EXPECT_GT(e.time().time(), frozenAt);
}

TEST_F(BlastingMine, EachStepSwitchesItsObjectsAtItsTimeFromThePress) {
  struct Step {
    double at;  // seconds after the press
    std::vector<std::pair<std::string, char>> switches;
  };
  // Times count from the press, not from the previous step. The empty entry at 6.70 states that
  // nothing in the snapshot changes around that time.
  const std::vector<Step> steps = {
      {0.0, {{"BombHelp", 'h'}, {"Sit playing", 'S'}, {"Cylinder animator", 'S'}}},
      {1.5, {{"bombcylider1", 'h'}, {"bombcylider2", 'S'}}},
      {2.5, {{"Camera2", 'S'}, {"bombimage", 'S'}, {"countdown", 'S'}}},
      {6.55, {{"bombimage", 'h'}, {"Camera1", 'h'}}},
      {6.65,
       {{"Bomb1", 'h'},
        {"Bomb2", 'h'},
        {"Bomb3", 'h'},
        {"Bomb4", 'h'},
        {"Bomb5", 'h'},
        {"Bomb6", 'h'},
        {"Bomb7", 'h'},
        {"Bomb8", 'h'},
        {"Bomb9", 'h'},
        {"bombexplo1", 'S'},
        {"bombexplo2", 'S'}}},
      {6.70, {}},
      {7.85, {{"bombexplo3", 'S'}, {"mine drawn", 'h'}, {"bombexplo4", 'S'}}},
      {9.35, {{"bombexplo5", 'S'}, {"bombexplo6", 'S'}}},
  };

  UpToHelp();
  RunFrames(20000);  // the panel stays up a while; the table counts from the press regardless
  auto expected = Snapshot();
  const double press = e.time().time();
  blast->Helpbombbtn();
  for (const Step& step : steps) {
    // The step at 0 has no "before" to look at and is checked right after the press, without a
    // frame in between.
    if (step.at > 0) {
      RunTo(press + step.at - kBefore);
      EXPECT_EQ(Snapshot(), expected) << "just before the step at " << step.at << " s";
      RunTo(press + step.at + kAfter);
    }
    for (const auto& [name, look] : step.switches) expected[name] = look;
    EXPECT_EQ(Snapshot(), expected) << "just after the step at " << step.at << " s";
  }
  const std::vector<std::string> order = {"Bomb1", "Bomb2", "Bomb3", "Bomb4", "Bomb5",
                                          "Bomb6", "Bomb7", "Bomb8", "Bomb9"};
  // The nine bombs go within one step, so snapshots can't show their order; the journal can.
  EXPECT_EQ(switchedOff, order);
  EXPECT_TRUE(blast->mine->activeInHierarchy()) << "the mine stays, undrawn";

  RunTo(press + 11.85 - kBefore);
  EXPECT_TRUE(loads.empty());
  RunTo(press + 11.85 + kAfter);
  EXPECT_EQ(loads, std::vector<std::string>{"scene LevelComplete"});
}

TEST_F(BlastingMine, ShortCountdownShowsFourToZeroWhileTheBombPictureIsUp) {
  // A marker text: as long as it stands, the countdown has not written to the display.
  display->text = "authored";
  const double press = Press();
  RunTo(press + 2.5 - kBefore);
  EXPECT_EQ(display->text, "authored");
  const char* shown[] = {"00 : 04", "00 : 03", "00 : 02", "00 : 01", "00 : 00"};
  // Each reading comes 15 ms after a full second of the count. The last is at 6.515 s after the
  // press, just before the picture is hidden at 6.55, so the picture must still be up in all five.
  for (int s = 0; s < 5; ++s) {
    RunTo(press + 2.5 + s + kAfter);
    EXPECT_EQ(display->text, shown[s]) << s << " s into the countdown";
    EXPECT_TRUE(blast->bombimage->activeInHierarchy()) << s;
  }
  RunTo(press + 6.55 + kAfter);
  EXPECT_FALSE(blast->bombimage->activeInHierarchy());
  EXPECT_EQ(display->text, "00 : 00") << "the picture goes before the count passes zero";
}

TEST_F(BlastingMine, TheFaceComesDownInItsLookAsItStopsBeingDrawn) {
  rh::Effect& chips = blast->mine->AddComponent<rh::Effect>();
  chips.effect = "chunks";
  // With this off, particles can only come from the chain playing the effect, not from the object
  // being active.
  chips.playOnEnable = false;
  chips.burstCount = 50;
  chips.lifetime = 2.0f;
  chips.spread = {4.0f, 2.0f, 1.0f};
  const double press = Press();
  RunTo(press + 7.85 - kBefore);
  EXPECT_TRUE(mineMesh->enabled());
  EXPECT_TRUE(chips.particles().empty()) << "the face stands until the second wave";
  RunTo(press + 7.85 + kAfter);
  EXPECT_FALSE(mineMesh->enabled());
  ASSERT_EQ(chips.particles().size(), 50u) << "it comes down as it stops being drawn";
  // One second into the fall. The mean is used because the chips start spread out, and single ones
  // may be higher than the rest.
  RunTo(press + 8.85);
  float meanY = 0.0f;
  for (const auto& p : chips.particles()) meanY += p.position.y;
  EXPECT_LT(meanY / static_cast<float>(chips.particles().size()), -1.0f) << "the chips fall";
  // The chips were born at 7.85 and live 2 s, so by 9.9 the last of them is 0.05 s past its end.
  RunTo(press + 9.9);
  EXPECT_TRUE(chips.particles().empty()) << "and are gone";
  EXPECT_TRUE(blast->mine->activeInHierarchy()) << "the mine itself stays";
}

// A double tap on the help button runs the chain twice over; the switches repeat, the short
// countdown is not restarted, and the level completes once.
class BlastingMineDoubleTap : public BlastingMine, public ::testing::WithParamInterface<double> {};

TEST_P(BlastingMineDoubleTap, RepeatsTheSwitchesAndCompletesOnce) {
  const double gap = GetParam();
  const double press = Press();
  // A gap of 0 puts both presses in the same frame, with no game time between them.
  if (gap > 0) RunTo(press + gap);
  blast->Helpbombbtn();
  EXPECT_EQ(e.time().timeScale(), 1.0);
  EXPECT_FALSE(blast->BombHelp->activeInHierarchy());

  const char* shown[] = {"00 : 04", "00 : 03", "00 : 02", "00 : 01", "00 : 00"};
  // The second chain reaches its own countdown step at 2.5 s plus the gap. With a gap of 0.2, a
  // count begun afresh at 2.7 would still show "00 : 04" at 3.515, where "00 : 03" is expected.
  for (int s = 0; s < 5; ++s) {
    RunTo(press + 2.5 + s + kAfter);
    EXPECT_EQ(display->text, shown[s]) << s << " s into the countdown";
  }
  // Waits for the last switch of the later chain, at 9.55 for a gap of 0.2, so that both chains
  // have run before the state is read. The first load is not due until 11.85.
  RunTo(press + 9.35 + gap + kAfter);
  auto after = Snapshot();
  for (const char* gone : {"Camera1", "bombimage", "Bomb1", "Bomb9", "mine drawn"})
    EXPECT_EQ(after[gone], 'h') << gone;
  for (const char* shownNow : {"Camera2", "bombcylider2", "bombexplo1", "bombexplo6"})
    EXPECT_EQ(after[shownNow], 'S') << shownNow;
  EXPECT_TRUE(loads.empty());

  RunTo(press + 11.85 + kAfter);
  EXPECT_EQ(loads, std::vector<std::string>{"scene LevelComplete"});
  // The second chain's own load would be due at 11.85 plus the gap. Running two seconds past that
  // shows that it adds nothing to the list.
  RunTo(press + 11.85 + gap + 2.0);
  EXPECT_EQ(loads, std::vector<std::string>{"scene LevelComplete"});
}

// The values contain a dot, which a test name may not, so each case gets a name by hand. A new gap
// needs a name of its own here, as every value other than 0 gets the second one.
INSTANTIATE_TEST_SUITE_P(Gaps, BlastingMineDoubleTap, ::testing::Values(0.0, 0.2),
                         [](const ::testing::TestParamInfo<double>& p) {
                           return p.param == 0.0 ? std::string("SameFrame")
                                                 : std::string("FifthOfASecondApart");
                         });

// ---- The level-2 bombs ----

class BlastingBombs : public BlastingChain {
 protected:
  void SetUp() override {
    BlastingChain::SetUp();
    rh::GameObject& holder = Object("Level2Bombs", false);
    bombs = &holder.AddComponent<Level2Bombs>();
    bombs->Bomb1 = &Object("Bomb1", false);
    bombs->Bomb2 = &Object("Bomb2", false);
    bombs->Bomb3 = &Object("Bomb3", false);
    // The bombs' delays count from this start at game time 0, so the table below can use absolute
    // times.
    holder.SetActive(true);
    e.Frame(0);
  }
  // One letter a bomb: S shown, h hidden, _ gone.
  std::string Looks() const { return {Look(bombs->Bomb1), Look(bombs->Bomb2), Look(bombs->Bomb3)}; }
  Level2Bombs* bombs = nullptr;
};

TEST_F(BlastingBombs, EachBombReplacesTheLastAndTheLastGoesAfterFiveSeconds) {
  struct Check {
    double at;
    const char* looks;
  };
  // The delays between steps are 5, 3, 8 and 5 seconds. At 8 s Bomb1 reads '_' and not 'h': it is
  // destroyed, not just hidden, as Bomb2 appears.
  const Check checks[] = {{5 - kBefore, "hhh"},  {5 + kAfter, "Shh"},   {8 - kBefore, "Shh"},
                          {8 + kAfter, "_Sh"},   {16 - kBefore, "_Sh"}, {16 + kAfter, "__S"},
                          {21 - kBefore, "__S"}, {21 + kAfter, "___"}};
  for (const Check& c : checks) {
    RunTo(c.at);
    EXPECT_EQ(Looks(), c.looks) << "at " << c.at << " s";
  }
  RunTo(40);
  EXPECT_TRUE(loads.empty()) << "the bombs do not end the level";
}

// ---- The diamonds ----

class BlastingDiamonds : public BlastingChain {
 protected:
  void SetUp() override {
    BlastingChain::SetUp();
    rh::GameObject& holder = Object("dimondactivate", false);
    swap = &holder.AddComponent<dimondactivate>();
    // Addresses of the fields, so that Looks reads '_' once a box has been destroyed and its
    // reference is empty.
    rh::Ref<rh::GameObject>* dimonds[] = {&swap->Dimond1, &swap->Dimond2, &swap->Dimond3,
                                          &swap->Dimond4, &swap->Dimond5};
    rh::Ref<rh::GameObject>* boxes[] = {&swap->box1, &swap->box2, &swap->box3, &swap->box4,
                                        &swap->box5};
    for (int i = 0; i < 5; ++i) {
      *dimonds[i] = &Object("Dimond" + std::to_string(i + 1), false);
      *boxes[i] = &Object("box" + std::to_string(i + 1), true);
      pairs.push_back({dimonds[i], boxes[i]});
    }
    holder.SetActive(true);
    e.Frame(0);
  }
  // Two letters a pair, diamond then box: S shown, h hidden, _ gone.
  std::string Looks() const {
    std::string s;
    for (const auto& [dimond, box] : pairs) {
      if (!s.empty()) s += ' ';
      s += {Look(*dimond), Look(*box)};
    }
    return s;
  }
  dimondactivate* swap = nullptr;
  std::vector<std::pair<rh::Ref<rh::GameObject>*, rh::Ref<rh::GameObject>*>> pairs;
};

TEST_F(BlastingDiamonds, OnePairASecondFromFifteenThenTheLevelCompletes) {
  struct Check {
    double at;
    const char* looks;
  };
  // A box goes in two stages: hidden when its diamond appears and destroyed a second later, as the
  // next pair swaps. The first pair thus reads "hS", then "Sh" from 15 s and "S_" from 16 s.
  const Check checks[] = {
      {15 - kBefore, "hS hS hS hS hS"},   {15 + kAfter, "Sh hS hS hS hS"},
      {16 - kBefore, "Sh hS hS hS hS"},   {16 + kAfter, "S_ Sh hS hS hS"},
      {17 - kBefore, "S_ Sh hS hS hS"},   {17 + kAfter, "S_ S_ Sh hS hS"},
      {18 - kBefore, "S_ S_ Sh hS hS"},   {18 + kAfter, "S_ S_ S_ Sh hS"},
      {19 - kBefore, "S_ S_ S_ Sh hS"},   {19 + kAfter, "S_ S_ S_ S_ Sh"},
      {19.5 - kBefore, "S_ S_ S_ S_ Sh"},
  };
  for (const Check& c : checks) {
    RunTo(c.at);
    EXPECT_EQ(Looks(), c.looks) << "at " << c.at << " s";
  }
  EXPECT_TRUE(loads.empty());
  RunTo(19.5 + kAfter);
  EXPECT_EQ(loads, std::vector<std::string>{"scene LevelComplete"});
}

// Steps are delayed calls in game time: a pause in the middle holds every later step back by
// its length, counted in real frames.
TEST_F(BlastingDiamonds, APauseHoldsTheRestOfTheChainBack) {
  RunTo(15 + kAfter);
  EXPECT_EQ(Looks(), "Sh hS hS hS hS");
  // The next step is due at 16 s, and the clock now stands at 15.015.
  e.time().SetTimeScale(0.0);
  RunFrames(3000);  // three seconds of real time
  EXPECT_EQ(Looks(), "Sh hS hS hS hS");
  e.time().SetTimeScale(1.0);
  // 1000 - 2 * 15 = 970 frames bring game time to 15.985, just short of the step. The 30 frames
  // after that carry it to 16.015, just past it.
  RunFrames(1000 - 2 * static_cast<int>(kAfter / kFrame));
  EXPECT_EQ(Looks(), "Sh hS hS hS hS");
  RunFrames(2 * static_cast<int>(kAfter / kFrame));
  EXPECT_EQ(Looks(), "S_ Sh hS hS hS");
}

}  // namespace
}  // namespace rockhaul
