/*
 * Tests the ad card alone and over a running game. The plain tests give a lone AdCard points and
 * clock times and check when it closes, what it counts and what it draws. The fixture tests put
 * real game buttons under the card, send mouse and finger events through RoutePointer, and read
 * from a journal which buttons were clicked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "desktop/AdCard.h"
#include "engine/EngineComponents.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiPointers.h"

namespace rockhaul {
namespace {

constexpr glm::vec2 kX = AdCard::kClosePosition;
constexpr glm::vec2 kMiddle{0.0f, 0.0f};
constexpr glm::vec2 kOffCard{-900.0f, -500.0f};  // on the dark overlay, off the panel

TEST(AdCard, AnInterstitialClosesOnlyWhenPressedAndReleasedOnTheX) {
  rh::Log::SetEcho(false);
  // The edge case presses one unit inside the X's corner: half its size from the centre, less 1,
  // on both axes.
  struct Case {
    const char* what;
    glm::vec2 press, release;
    bool closes;
  } cases[] = {
      {"on the X", kX, kX, true},
      {"on the X's edge", kX + AdCard::kCloseSize / 2.0f - 1.0f, kX, true},
      {"dragged off the X", kX, kMiddle, false},
      {"pressed elsewhere", kMiddle, kX, false},
      {"on the card", kMiddle, kMiddle, false},
      {"on the overlay", kOffCard, kOffCard, false},
  };
  for (const Case& c : cases) {
    AdCard card;
    card.Show(AdCard::Kind::kInterstitial, "LevelFail", 10.0);
    // Press and Release must return true in each case, even off the panel: an open card takes the
    // event whether or not it closes.
    EXPECT_TRUE(card.Press(c.press)) << c.what;
    EXPECT_TRUE(card.Release(c.release)) << c.what;
    EXPECT_EQ(!card.open(), c.closes) << c.what;
    // The card was shown at 10.0, so 990 seconds have passed, far more than a video's five.
    card.Update(1000.0);
    EXPECT_EQ(!card.open(), c.closes) << c.what << ": an interstitial has no timer";
  }
}

TEST(AdCard, AVideoCountsDownFiveSecondsAndClosesItself) {
  rh::Log::SetEcho(false);
  AdCard card;
  // Not zero, so that a count taken from the clock's start instead of from Show would fail. 7.25
  // is exact in binary, so the step at 5.0 meets the limit without a rounding error.
  const double shown = 7.25;
  card.Show(AdCard::Kind::kVideo, "GiftVideo", shown);
  struct Step {
    double after;
    bool open;
    int left;
  } steps[] = {{0.0, true, 5},  {0.01, true, 5}, {1.0, true, 4}, {2.5, true, 3},
               {4.99, true, 1}, {5.0, false, 0}, {9.0, false, 0}};
  // The seconds left are rounded up: after 2.5 s the remaining 2.5 reads 3, after 4.99 s the
  // remaining 0.01 reads 1, and at 5.0 the card is closed and reads 0.
  for (const Step& s : steps) {
    card.Update(shown + s.after);
    EXPECT_EQ(card.open(), s.open) << s.after;
    EXPECT_EQ(card.SecondsLeft(shown + s.after), s.left) << s.after;
  }

  // Its corner shows the countdown, not a way out.
  card.Show(AdCard::Kind::kVideo, "GiftVideo", 20.0);
  card.Press(kX);
  card.Release(kX);
  EXPECT_TRUE(card.open());
  // A fresh card starts its own count.
  card.Update(24.0);
  card.Show(AdCard::Kind::kVideo, "GiftVideo", 24.0);
  // The first count would have ended at 20 + 5 = 25; the new one runs to 24 + 5 = 29, which leaves
  // 2.
  card.Update(27.0);
  EXPECT_TRUE(card.open());
  EXPECT_EQ(card.SecondsLeft(27.0), 2);
}

TEST(AdCard, DrawsNothingClosedAndTheTitleWithTheXOrTheCountdownOpen) {
  rh::Log::SetEcho(false);
  AdCard card;
  EXPECT_TRUE(card.Drawing(0.0).empty());
  auto labels = [&](double now) {
    std::vector<std::string> out;
    for (const auto& item : card.Drawing(now))
      if (!item.text.empty()) out.push_back(item.text);
    return out;
  };
  auto has = [](const std::vector<std::string>& v, const std::string& text) {
    return std::find(v.begin(), v.end(), text) != v.end();
  };
  card.Show(AdCard::Kind::kInterstitial, "Menu", 0.0);
  std::vector<std::string> shown = labels(0.0);
  EXPECT_TRUE(has(shown, "ROCKHAUL PRO - dig deeper"));
  EXPECT_TRUE(has(shown, "X"));
  // The first thing drawn darkens the whole canvas.
  rh::gl::OverlayItem back = card.Drawing(0.0).front();
  EXPECT_TRUE(back.text.empty());
  EXPECT_GE(back.size.x, 1920.0f);
  EXPECT_GE(back.size.y, 1080.0f);
  EXPECT_GT(back.colour.a, 0.5f);

  card.Show(AdCard::Kind::kVideo, "GiftVideo", 0.0);
  // At 1.5 s the remaining 3.5 shows as 4; at 3.5 s the remaining 1.5 shows as 2.
  EXPECT_FALSE(has(labels(1.5), "X"));
  EXPECT_TRUE(has(labels(1.5), "4"));
  EXPECT_TRUE(has(labels(3.5), "2"));
}

// Records the game's button clicks.
class ClickProbe : public rh::Component {
 public:
  static constexpr std::string_view kName = "TestAdCardProbe";
  // Shared by the probes and set only between the fixture's SetUp and TearDown; Poke uses it
  // without a null check, so no click may arrive outside that span.
  static inline std::vector<std::string>* journal = nullptr;
  std::string label;
  void Poke() { journal->push_back(label); }
  static void Describe(rh::ClassBuilder<ClickProbe>& c) { c.method("Poke", &ClickProbe::Poke); }
};

class AdCardOverTheGame : public ::testing::Test {
 protected:
  void SetUp() override {
    rh::RegisterUiComponents();
    // Comes before the buttons are made, since AddButton looks up Poke through the probe's class
    // info.
    rh::Registry::Get().Add<ClickProbe>();
    ClickProbe::journal = &journal;
    rh::Log::SetEcho(false);
    engine.Frame(0);
    rh::GameObject& canvas = engine.CreateObject("Canvas");
    canvas.AddComponent<rh::Canvas>();
    // Game buttons right where the card has its X and its middle.
    AddButton(canvas, "UnderX", kX);
    AddButton(canvas, "UnderMiddle", kMiddle);
  }
  void TearDown() override { ClickProbe::journal = nullptr; }

  void AddButton(rh::GameObject& canvas, const std::string& label, glm::vec2 at) {
    rh::GameObject& o = canvas.CreateChild(label);
    o.transform().localPosition = {at, 0.0f};
    auto& b = o.AddComponent<rh::Button>();
    b.size = {200, 120};
    auto& p = engine.CreateObject(label + "Probe").AddComponent<ClickProbe>();
    p.label = label;
    b.onClick.push_back(rh::Handler{&p, p.classInfo()->FindMethod("Poke")});
  }
  // Sends a whole mouse click, runs one engine frame, and returns the labels clicked. The swap
  // leaves the journal empty, so each call reports only what is new.
  std::vector<std::string> Click(glm::vec2 at) {
    RoutePointer(card, pointers, PointerAction::kMove, at);
    RoutePointer(card, pointers, PointerAction::kPress, at);
    RoutePointer(card, pointers, PointerAction::kRelease, at);
    engine.Frame(1.0 / 60);
    std::vector<std::string> got;
    got.swap(journal);
    return got;
  }

  std::vector<std::string> journal;
  // The order of these members matters: pointers is built from engine, and pointer refers to the
  // mouse inside pointers.
  rh::Engine engine;
  rh::UiPointers pointers{engine};
  rh::UiPointer& pointer = pointers.mouse();
  AdCard card;
};

using Names = std::vector<std::string>;

TEST_F(AdCardOverTheGame, TheCardSwallowsEveryClickUntilItCloses) {
  EXPECT_EQ(Click(kMiddle), Names{"UnderMiddle"}) << "without a card the game gets the click";

  card.Show(AdCard::Kind::kInterstitial, "LevelFail", 0.0);
  EXPECT_EQ(Click(kMiddle), Names{});
  // Click has just moved the mouse over UnderMiddle, so a null here means that the game did not
  // keep a hover there.
  EXPECT_EQ(pointer.Hovered(), nullptr) << "the game's buttons light up under the card";
  EXPECT_EQ(Click(kX), Names{}) << "the click that closes the card went through it";
  EXPECT_FALSE(card.open());
  EXPECT_EQ(Click(kX), Names{"UnderX"});

  card.Show(AdCard::Kind::kVideo, "GiftVideo", 0.0);
  EXPECT_EQ(Click(kX), Names{});
  EXPECT_EQ(Click(kMiddle), Names{});
  // The card was shown at 0.0, so this is the very moment at which its countdown ends.
  card.Update(AdCard::kVideoSeconds);
  EXPECT_EQ(Click(kMiddle), Names{"UnderMiddle"});
}

TEST_F(AdCardOverTheGame, AGamePressHeldWhenTheCardAppearsClicksNothing) {
  // This press reaches the game, as no card is open yet; its release then comes with the card open
  // and must count for neither.
  RoutePointer(card, pointers, PointerAction::kPress, kMiddle);
  card.Show(AdCard::Kind::kInterstitial, "LevelFail", 0.0);
  RoutePointer(card, pointers, PointerAction::kRelease, kMiddle);
  EXPECT_EQ(pointer.pressed(), nullptr);
  EXPECT_TRUE(card.open());
  // Closed, and then let go over the same button: the old press is gone for good.
  Click(kX);
  ASSERT_FALSE(card.open());
  // A release with no new press before it: had the game kept the old one, this would click
  // UnderMiddle.
  RoutePointer(card, pointers, PointerAction::kRelease, kMiddle);
  engine.Frame(1.0 / 60);
  EXPECT_EQ(journal, Names{});
}

TEST_F(AdCardOverTheGame, FingersAreDroppedWhenTheCardComesAndOneClosesIt) {
  const rh::PointerId one = rh::PointerId::Finger(1);
  const rh::PointerId two = rh::PointerId::Finger(2);
  RoutePointer(card, pointers, PointerAction::kPress, kMiddle, one);
  RoutePointer(card, pointers, PointerAction::kPress, kX, two);
  ASSERT_EQ(pointers.fingersDown(), 2u);
  card.Show(AdCard::Kind::kInterstitial, "LevelFail", 0.0);
  // Finger one's move must drop both fingers, as finger two has sent nothing since the card came.
  RoutePointer(card, pointers, PointerAction::kMove, kMiddle, one);
  EXPECT_EQ(pointers.fingersDown(), 0u) << "a finger kept its hold under the card";
  RoutePointer(card, pointers, PointerAction::kRelease, kMiddle, one);
  // Finger two ends right on the X, but its press came before the card and it is cancelled, not
  // released.
  RoutePointer(card, pointers, PointerAction::kCancel, kX, two);
  EXPECT_TRUE(card.open()) << "a cancelled touch closed the card";
  // A tap on the X closes it, and the finger's next tap reaches the game.
  RoutePointer(card, pointers, PointerAction::kPress, kX, two);
  RoutePointer(card, pointers, PointerAction::kRelease, kX, two);
  EXPECT_FALSE(card.open());
  RoutePointer(card, pointers, PointerAction::kPress, kMiddle, two);
  RoutePointer(card, pointers, PointerAction::kRelease, kMiddle, two);
  engine.Frame(1.0 / 60);
  EXPECT_EQ(journal, Names{"UnderMiddle"});
}

// A finger held still sends no event that could make RoutePointer drop it, so LetGoOfFingersUnder
// is tested on its own, first with the card closed and then open.
TEST_F(AdCardOverTheGame, AFingerHeldStillLetsGoWhenTheCardComes) {
  const rh::PointerId one = rh::PointerId::Finger(1);
  RoutePointer(card, pointers, PointerAction::kPress, kMiddle, one);
  // Without an id the press is the mouse's, which is why only one finger is counted below.
  RoutePointer(card, pointers, PointerAction::kPress, kMiddle);
  LetGoOfFingersUnder(card, pointers);
  EXPECT_EQ(pointers.fingersDown(), 1u) << "no card, and the finger let go";
  card.Show(AdCard::Kind::kVideo, "GiftVideo", 0.0);
  LetGoOfFingersUnder(card, pointers);
  EXPECT_EQ(pointers.fingersDown(), 0u);
  EXPECT_NE(pointer.pressed(), nullptr) << "the mouse is dropped by its next event, as before";
}

}  // namespace
}  // namespace rockhaul
