// A key or pad button stands for the on-screen button of its action while one is shown: the
// parking levels' horn and hand brake, the drill's switches, pause. Played in the game's own
// level scene.
#include "platform/vehicle/ButtonShortcuts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiFocus.h"
#include "engine/ui/UiLayout.h"
#include "game/Game.h"
#include "missions/parking/ParkingCheck.h"
#include "missions/stones/DrillBtnAction.h"
#include "platform/vehicle/Vehicle.h"

namespace rockhaul::vehicle {
namespace {

constexpr double kFrame = 1.0 / 60;

using rh::Key;
using rh::PadButton;

// What a press left behind, read after the frame that ran it.
struct Seen {
  int hornNum = 0;  // the parking horn the next press plays; 0 without a parking check
  bool kinematic = false;
  bool drillOn = false;
  bool paused = false;
  bool ownHorn = false, ownHandBrake = false;  // the vehicle's own controls, as fed to it
  bool operator==(const Seen&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Seen& s) {
  return os << "{horn " << s.hornNum << (s.kinematic ? ", held" : "")
            << (s.drillOn ? ", drilling" : "") << (s.paused ? ", paused" : "")
            << (s.ownHorn ? ", own horn" : "") << (s.ownHandBrake ? ", own hand brake" : "") << "}";
}

// A field the class keeps to itself, read as a scenario reads it.
rh::Value Field(const rh::Component& c, std::string_view name) {
  for (const rh::FieldInfo& f : c.classInfo()->fields)
    if (f.name == name) return f.get(&c);
  ADD_FAILURE() << "no field " << name;
  return {};
}

// The level's help panel, as it opens with the level: shown over the controls, or closed first.
enum class Help { kClosed, kOpen };

// Presses the back button of the top-most open panel, as a player closes it; false when no
// panel is open.
bool ClosePanel(rh::Engine& engine) {
  const std::vector<rh::UiEntry> list = rh::UiDrawList(engine);
  if (list.empty() || list.back().layer == 0) return false;
  rh::Button* back = rh::ButtonWithRole(rh::TopLayerButtons(engine), "back");
  if (!back) return false;
  back->Click();
  return true;
}

class LevelWithShortcuts {
 public:
  explicit LevelWithShortcuts(int level, Help help = Help::kClosed) {
    rh::Log::SetEcho(false);
    EXPECT_TRUE(game.Boot());
    for (int i = 0; i < 120 && game.engine().activeSceneName() != "Menu"; ++i) game.Frame(kFrame);
    game.engine().prefs().SetInt("CurrentLevel", level);
    EXPECT_TRUE(game.engine().LoadSceneNow("GameScene"));
    // The level holds its vehicle still while the help panel shows: let it go, as closing the
    // panel would, so that a hand brake's hold can be seen.
    game.engine().ForEachObject([](rh::GameObject& o) {
      if (auto* v = o.GetComponent<Vehicle>()) v->Release();
    });
    for (int i = 0; i < 5; ++i) game.Frame(kFrame);
    if (help == Help::kClosed) {
      // Some levels open two (level 10: its help and the fuel's).
      int closed = 0;
      for (; closed < 5 && ClosePanel(game.engine()); ++closed) game.Frame(kFrame);
      EXPECT_GT(closed, 0) << "level " << level << " opens no help panel";
    }
    if (ParkingCheck* p = parking())
      p->gameObject().GetComponent<rh::Rigidbody>()->isKinematic = false;
    game.Frame(kFrame);
  }

  // One frame of the desktop loop with these events.
  void Frame(const std::vector<rh::InputEvent>& events) {
    for (const rh::InputEvent& e : events) actions.Apply(e);
    keys = actions.keys();
    pad = actions.pad();
    shortcuts.Apply(game.engine(), actions, keys, pad);
    game.Frame(kFrame);
    actions.EndFrame();
  }

  ParkingCheck* parking() {
    ParkingCheck* found = nullptr;
    game.engine().ForEachObject([&](rh::GameObject& o) {
      auto* p = o.GetComponent<ParkingCheck>();
      if (!found && p && p->isActiveAndEnabled()) found = p;
    });
    return found;
  }

  Seen seen() {
    Seen s;
    if (ParkingCheck* p = parking()) {
      s.hornNum = static_cast<int>(rh::AsDouble(Field(*p, "HornNum")));
      s.kinematic = p->gameObject().GetComponent<rh::Rigidbody>()->isKinematic;
    }
    s.drillOn = DrillBtnAction::Instance && DrillBtnAction::Instance->Drillison;
    s.paused = game.engine().time().timeScale() == 0.0;
    s.ownHorn = keys.horn || pad.horn;
    s.ownHandBrake = keys.handBrake || pad.handBrake;
    return s;
  }

  Game game;
  InputActions actions;
  ButtonShortcuts shortcuts;
  Keys keys;
  Pad pad;
};

rh::KeyEvent Down(Key k) {
  return {k, true, false};
}
rh::PadButtonEvent Press(PadButton b) {
  return {b, true};
}

struct Case {
  const char* what;
  int level;
  std::vector<std::vector<rh::InputEvent>> frames;  // the events of each frame in turn
  Seen after;
};

TEST(ButtonShortcuts, KeysAndPadPressTheShownButtons) {
  const Seen parking{.hornNum = 1};
  const Case cases[] = {
      {"level 10: H sounds the horn button, not the tanker's own",
       10,
       {{Down(Key::kH)}},
       {.hornNum = 2}},
      {"level 10: pad Y does the same", 10, {{Press(PadButton::kY)}}, {.hornNum = 2}},
      {"level 10: each press is one press of the button",
       10,
       {{Down(Key::kH)}, {rh::KeyEvent{Key::kH, false, false}}, {Down(Key::kH)}},
       {.hornNum = 3}},
      {"level 10: a held H is one press", 10, {{Down(Key::kH)}, {}, {}}, {.hornNum = 2}},
      {"level 10: Space is the brake button's second's hold",
       10,
       {{Down(Key::kSpace)}},
       {.hornNum = 1, .kinematic = true}},
      {"level 10: pad A does the same",
       10,
       {{Press(PadButton::kA)}},
       {.hornNum = 1, .kinematic = true}},
      {"level 10: nothing pressed", 10, {{}}, parking},
      {"level 7, no such buttons: H is the truck's own horn",
       7,
       {{Down(Key::kH)}},
       {.ownHorn = true}},
      {"level 7: Space its own hand brake", 7, {{Down(Key::kSpace)}}, {.ownHandBrake = true}},
      {"level 5: E turns the drill on", 5, {{Down(Key::kE)}}, {.drillOn = true}},
      {"level 5: E again turns it off",
       5,
       {{Down(Key::kE)}, {rh::KeyEvent{Key::kE, false, false}}, {Down(Key::kE)}},
       {}},
      {"level 5: pad X switches it too", 5, {{Press(PadButton::kX)}}, {.drillOn = true}},
      {"level 7, no drill: E does nothing", 7, {{Down(Key::kE)}}, {}},
      {"Esc presses the pause button", 7, {{Down(Key::kEscape)}}, {.paused = true}},
      {"pad Start presses it too", 7, {{Press(PadButton::kStart)}}, {.paused = true}},
  };
  for (const Case& c : cases) {
    LevelWithShortcuts level(c.level);
    for (const auto& events : c.frames) level.Frame(events);
    EXPECT_EQ(level.seen(), c.after) << c.what;
  }
}

// An open panel takes the keys: nothing under it is pressed, and the vehicle keeps its own.
TEST(ButtonShortcuts, NothingUnderAnOpenPanelIsPressed) {
  const struct {
    const char* what;
    int level;
    rh::InputEvent event;
    Seen after;
  } cases[] = {
      {"level 10: H", 10, Down(Key::kH), {.hornNum = 1, .ownHorn = true}},
      {"level 10: Space", 10, Down(Key::kSpace), {.hornNum = 1, .ownHandBrake = true}},
      {"level 5: E", 5, Down(Key::kE), {}},
      {"level 7: Esc", 7, Down(Key::kEscape), {}},
      {"level 7: pad Start", 7, Press(PadButton::kStart), {}},
  };
  for (const auto& c : cases) {
    LevelWithShortcuts level(c.level, Help::kOpen);
    level.Frame({c.event});
    EXPECT_EQ(level.seen(), c.after) << c.what;
  }
}

// The button's own rules hold: a hidden button is no shortcut, and one that cannot be pressed
// swallows the key.
TEST(ButtonShortcuts, AHiddenButtonLeavesTheKeyToTheVehicle) {
  LevelWithShortcuts level(10);
  rh::GameObject* horn = level.game.engine().Find("TankerUI/HornButton");
  ASSERT_NE(horn, nullptr);
  horn->SetActive(false);
  level.Frame({Down(Key::kH)});
  EXPECT_EQ(level.seen(), (Seen{.hornNum = 1, .ownHorn = true}));
}

TEST(ButtonShortcuts, AButtonThatCannotBePressedSwallowsTheKey) {
  LevelWithShortcuts level(10);
  rh::GameObject* horn = level.game.engine().Find("TankerUI/HornButton");
  ASSERT_NE(horn, nullptr);
  horn->GetComponent<rh::Button>()->interactable = false;
  level.Frame({Down(Key::kH)});
  EXPECT_EQ(level.seen(), (Seen{.hornNum = 1}));
}

}  // namespace
}  // namespace rockhaul::vehicle
