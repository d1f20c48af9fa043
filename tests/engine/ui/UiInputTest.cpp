/*
 * Tests the way from a mouse or finger position to a button click or a slider change. Positions
 * are first mapped from the window through the letterbox to a 1920 by 1080 canvas with its origin
 * in the centre and y up, then matched against the hit areas of the UI objects. The fixtures build
 * small scenes whose handlers write to a shared journal, and the tests compare that journal after
 * a frame, because handlers run in the frame and not at the press or release. Single-pointer tests
 * drive a UiPointer; the multi-touch ones drive a UiPointers table that keeps a separate hold for
 * each pointer.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <vector>

#include "engine/EngineComponents.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputEvent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiPointer.h"
#include "engine/ui/UiPointers.h"

namespace rh {
namespace {

// A drawable size in pixels and the letterbox it should give: offset, size, and pixels per canvas
// unit.
struct BoxCase {
  int width, height;
  Letterbox expected;
};

// The scale is the smaller of width / 1920 and height / 1080, and the space left over is split
// evenly. For 960 by 960 that is min(0.5, 0.89) = 0.5, so the box is 960 by 540 and starts at y =
// (960 - 540) / 2 = 210.
TEST(Letterbox, KeepsTheCanvasAspectAndCentresIt) {
  const BoxCase cases[] = {
      {1280, 720, {0, 0, 1280, 720, 2.0f / 3.0f}},
      {1920, 1200, {0, 60, 1920, 1080, 1.0f}},   // bars above and below
      {2560, 1080, {320, 0, 1920, 1080, 1.0f}},  // bars at the sides
      {960, 960, {0, 210, 960, 540, 0.5f}},
  };
  for (const BoxCase& c : cases) {
    Letterbox b = Letterbox::Fit(c.width, c.height);
    EXPECT_EQ(b.x, c.expected.x) << c.width << "x" << c.height;
    EXPECT_EQ(b.y, c.expected.y) << c.width << "x" << c.height;
    EXPECT_EQ(b.width, c.expected.width) << c.width << "x" << c.height;
    EXPECT_EQ(b.height, c.expected.height) << c.width << "x" << c.height;
    EXPECT_FLOAT_EQ(b.scale, c.expected.scale) << c.width << "x" << c.height;
    // The canvas corners: top left of the box is (-960, 540), bottom right (960, -540).
    glm::vec2 tl = b.ToCanvas({static_cast<float>(b.x), static_cast<float>(b.y)});
    glm::vec2 br =
        b.ToCanvas({static_cast<float>(b.x + b.width), static_cast<float>(b.y + b.height)});
    EXPECT_NEAR(tl.x, -960.0f, 0.01f);
    EXPECT_NEAR(tl.y, 540.0f, 0.01f);
    EXPECT_NEAR(br.x, 960.0f, 0.01f);
    EXPECT_NEAR(br.y, -540.0f, 0.01f);
  }
}

TEST(Letterbox, MapsTheWindowCentreToTheCanvasOrigin) {
  Letterbox b = Letterbox::Fit(1280, 720);
  glm::vec2 c = b.ToCanvas({640.0f, 360.0f});
  EXPECT_NEAR(c.x, 0.0f, 1e-4f);
  EXPECT_NEAR(c.y, 0.0f, 1e-4f);
  // At 2/3 pixel per unit, 100 pixels are 150 units and 50 pixels are 75. Window y grows downwards
  // and canvas y upwards, so a smaller window y gives a positive result.
  glm::vec2 p = b.ToCanvas({640.0f + 100.0f, 360.0f - 50.0f});  // right and up
  EXPECT_NEAR(p.x, 150.0f, 1e-3f);
  EXPECT_NEAR(p.y, 75.0f, 1e-3f);
}

// The mouse reports window units; the letterbox is in drawing pixels, which a high-density
// screen has more of.
TEST(Letterbox, PlacesMousePositionsOnTheCanvasWhateverTheScreensDensity) {
  // In the dense cases a window unit is two pixels: (370, 155) becomes pixel (740, 310), which is
  // 100 right of and 50 above the centre (640, 360), so (150, 75) on the canvas.
  struct Case {
    const char* what;
    glm::ivec2 window, drawable;
    glm::vec2 point, want;
  } cases[] = {
      {"centre", {1280, 720}, {1280, 720}, {640, 360}, {0, 0}},
      {"top left", {1280, 720}, {1280, 720}, {0, 0}, {-960, 540}},
      {"dense: centre", {640, 360}, {1280, 720}, {320, 180}, {0, 0}},
      {"dense: bottom right", {640, 360}, {1280, 720}, {640, 360}, {960, -540}},
      {"dense: right and up", {640, 360}, {1280, 720}, {370, 155}, {150, 75}},
      {"bars above and below: the box's corner", {1920, 1200}, {1920, 1200}, {0, 60}, {-960, 540}},
      {"bars at the sides: the box's corner", {2560, 1080}, {2560, 1080}, {320, 0}, {-960, 540}},
      {"no window size yet: units taken as pixels", {0, 0}, {1280, 720}, {640, 360}, {0, 0}},
  };
  for (const Case& c : cases) {
    glm::vec2 got = WindowToCanvas(c.point, c.window, c.drawable);
    EXPECT_NEAR(got.x, c.want.x, 1e-3f) << c.what;
    EXPECT_NEAR(got.y, c.want.y, 1e-3f) << c.what;
  }
}

// A finger's place is a share of the window; on a phone's wide screen the canvas has bars at
// the sides, where a finger lands outside it.
TEST(Letterbox, PlacesFingersOnTheCanvasWhateverTheScreensShape) {
  // At 2340 by 1080 the scale is 1 and each side bar is (2340 - 1920) / 2 = 210 pixels wide. A
  // finger at the window's left edge is therefore at x = -960 - 210 = -1170: positions in the bars
  // are kept as they are, not clamped to the canvas.
  struct Case {
    const char* what;
    glm::ivec2 drawable;
    glm::vec2 place, want;
  } cases[] = {
      {"centre", {1280, 720}, {0.5f, 0.5f}, {0, 0}},
      {"a quarter across, three quarters down", {1280, 720}, {0.25f, 0.75f}, {-480, -270}},
      {"phone: centre", {2340, 1080}, {0.5f, 0.5f}, {0, 0}},
      {"phone: the canvas's left edge", {2340, 1080}, {210.0f / 2340, 0}, {-960, 540}},
      {"phone: in the bar", {2340, 1080}, {0, 1}, {-1170, -540}},
  };
  for (const Case& c : cases) {
    glm::vec2 got = TouchToCanvas(c.place, c.drawable);
    EXPECT_NEAR(got.x, c.want.x, 1e-2f) << c.what;
    EXPECT_NEAR(got.y, c.want.y, 1e-2f) << c.what;
  }
}

TEST(UiHitArea, FollowsTheObjectsPositionScaleAndRotation) {
  // Each further transform is multiplied on the right of the move, so it acts about the object's
  // own centre and leaves that centre at (300, 100).
  glm::mat4 moved = glm::translate(glm::mat4(1.0f), glm::vec3(300, 100, 0));
  glm::mat4 scaled = glm::scale(moved, glm::vec3(2, 2, 1));
  glm::mat4 turned = glm::rotate(moved, glm::radians(90.0f), glm::vec3(0, 0, 1));
  // A zero scale makes the matrix impossible to invert, so no point can be taken back into the
  // object's space. Such an object must miss even at its own centre.
  glm::mat4 flat = glm::scale(moved, glm::vec3(0, 1, 1));
  // The full size, centred on the object: unscaled it reaches from x 250 to 350 and y 80 to 120.
  // Scaled by two, the right edge is at 400 and the top at 140; turned by 90 degrees, it spans x
  // 280 to 320 and y 50 to 150.
  const glm::vec2 size{100, 40};
  struct Case {
    const char* what;
    glm::mat4 m;
    glm::vec2 point;
    bool inside;
  } cases[] = {
      {"centre", moved, {300, 100}, true},
      {"inside the right edge", moved, {349, 100}, true},
      {"past the right edge", moved, {351, 100}, false},
      {"past the top", moved, {300, 121}, false},
      {"scaled: twice as wide", scaled, {398, 100}, true},
      {"scaled: twice as high", scaled, {300, 139}, true},
      {"scaled: past the edge", scaled, {402, 100}, false},
      {"turned: now tall", turned, {300, 149}, true},
      {"turned: now narrow", turned, {321, 100}, false},
      {"squashed flat", flat, {300, 100}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(Contains(c.m, size, c.point), c.inside) << c.what;
}

// Records the clicks and slider values handed to it.
class Probe : public Component {
 public:
  static constexpr std::string_view kName = "TestRenderProbe";
  // Shared by all probes, so entries from different buttons and sliders stand in the order their
  // handlers ran. The fixture must set it before any handler runs, as Poke and Take use it
  // unchecked.
  static inline std::vector<std::string>* journal = nullptr;
  std::string label;
  void Poke() { journal->push_back(label); }
  // std::to_string writes a float with six decimals, so 0.5 is recorded as "Arm 0.500000". The
  // tests build the expected text with the same call.
  void Take(float v) { journal->push_back(label + " " + std::to_string(v)); }
  // Registers both methods by name, which is how To finds them to build a handler.
  static void Describe(ClassBuilder<Probe>& c) {
    c.method("Poke", &Probe::Poke).method("Take", &Probe::Take);
  }
};

// Gives each test a fresh engine, journal and pointer. Tests add canvases and controls through the
// helpers, act through the pointer, then run a frame and read the journal.
class UiInput : public ::testing::Test {
 protected:
  // The component types are registered before a test creates any object that uses them.
  void SetUp() override {
    RegisterUiComponents();
    Registry::Get().Add<Probe>();
    Probe::journal = &journal;
    Log::SetEcho(false);
    engine.Frame(0);
  }
  // The static pointer would otherwise outlive the journal it points to, which goes with the
  // fixture.
  void TearDown() override { Probe::journal = nullptr; }

  // Returns the object and not the Canvas component, since controls are added as children of the
  // object.
  GameObject& NewCanvas(int sortOrder = 0) {
    GameObject& o = engine.CreateObject("Canvas");
    o.AddComponent<Canvas>().sortOrder = sortOrder;
    return o;
  }
  // Each probe sits on a root object of its own, outside the canvas, so it adds nothing to the UI
  // hierarchy under test. The method name must be one that Probe::Describe registers.
  Handler To(const std::string& label, const char* method) {
    auto& p = engine.CreateObject(label + "Probe").AddComponent<Probe>();
    p.label = label;
    return Handler{&p, p.classInfo()->FindMethod(method)};
  }
  // The label names both the object and its journal entry. The position is that of the centre
  // relative to the parent, so the default size reaches 100 units to either side and 40 up and
  // down.
  Button& AddButton(GameObject& parent, const std::string& label, glm::vec2 at,
                    glm::vec2 size = {200, 80}) {
    GameObject& o = parent.CreateChild(label);
    o.transform().localPosition = {at, 0.0f};
    auto& b = o.AddComponent<Button>();
    b.size = size;
    b.onClick.push_back(To(label, "Poke"));
    return b;
  }
  // Presses, releases and runs one frame so that the handlers run, then returns what they
  // recorded.
  std::vector<std::string> Click(glm::vec2 press, glm::vec2 release) {
    pointer.Press(press);
    pointer.Release(release);
    engine.Frame(1.0 / 60);
    std::vector<std::string> got;
    // Swapping with an empty list also clears the journal, so the next call returns only its own
    // clicks.
    got.swap(journal);
    return got;
  }

  // The order matters: the pointer is built from the engine, so the engine comes first, and
  // members are destroyed in reverse, so the journal goes last.
  std::vector<std::string> journal;
  Engine engine;
  UiPointer pointer{engine};
};

// Several pointers at once: the mouse and a finger each on a touch screen.
class UiPointerTable : public UiInput {
 protected:
  // The second half of Click on its own: these tests press and release through the table
  // themselves, and read here what one frame ran.
  std::vector<std::string> Frame() {
    engine.Frame(1.0 / 60);
    std::vector<std::string> got;
    got.swap(journal);
    return got;
  }
  // The track is 400 units wide for values from -1 to 1, so 100 units along it change the value by
  // 0.5. The slider starts at its right end, which makes a press in the middle a real change, from
  // 1 to 0. The start value is set before the handler is attached and without notifying, so the
  // journal stays empty.
  Slider& AddSlider(GameObject& parent, const std::string& label, glm::vec2 at) {
    GameObject& o = parent.CreateChild(label);
    o.transform().localPosition = {at, 0.0f};
    auto& slider = o.AddComponent<Slider>();
    slider.minValue = -1;
    slider.maxValue = 1;
    slider.size = {400, 40};
    slider.setValueWithoutNotify(1);
    slider.onValueChanged.push_back(To(label, "Take"));
    return slider;
  }

  // A table of its own on the base fixture's engine; the single pointer inherited from UiInput is
  // left unused by these tests.
  UiPointers pointers{engine};
  const PointerId one = PointerId::Finger(1);
  const PointerId two = PointerId::Finger(2);
};

using Names = std::vector<std::string>;

// Under covers x from -100 to 100 and Over from 0 to 200. So x = 50 lies on both, -90 on Under
// only, and 500 on neither.
TEST_F(UiInput, AClickRunsInTheNextFramesInputPhaseOnTheTopmostButton) {
  GameObject& canvas = NewCanvas();
  AddButton(canvas, "Under", {0, 0});
  AddButton(canvas, "Over", {100, 0});  // drawn later, so on top where they overlap
  pointer.Press({50, 0});
  pointer.Release({50, 0});
  EXPECT_TRUE(journal.empty()) << "ran before the frame";
  engine.Frame(1.0 / 60);
  EXPECT_EQ(journal, Names{"Over"});
  // This part reads the journal directly, so it has to clear it before Click collects the next
  // entries.
  journal.clear();
  EXPECT_EQ(Click({-90, 0}, {-90, 0}), Names{"Under"});
  EXPECT_EQ(Click({500, 0}, {500, 0}), Names{});
}

TEST_F(UiInput, AButtonClicksOnlyWhenPressedAndReleasedOnIt) {
  GameObject& canvas = NewCanvas();
  AddButton(canvas, "A", {0, 0});
  AddButton(canvas, "B", {300, 0});
  struct Case {
    glm::vec2 press, release;
    Names clicked;
  } cases[] = {
      {{0, 0}, {90, 30}, {"A"}},  // moved, but still on it
      {{0, 0}, {300, 0}, {}},     // let go over another button
      {{0, 0}, {0, 200}, {}},     // dragged off
      {{0, 200}, {0, 0}, {}},     // pressed elsewhere
  };
  // All cases share one scene and one pointer, so a press left over from one case would show up in
  // the next.
  for (const Case& c : cases) EXPECT_EQ(Click(c.press, c.release), c.clicked);
}

TEST_F(UiInput, HiddenOrDisabledButtonsLetTheClickThroughAndUnusableOnesSwallowIt) {
  GameObject& canvas = NewCanvas();
  AddButton(canvas, "Below", {0, 0});
  Button& top = AddButton(canvas, "Top", {0, 0});
  top.gameObject().SetActive(false);
  EXPECT_EQ(Click({0, 0}, {0, 0}), Names{"Below"});
  top.gameObject().SetActive(true);
  top.setEnabled(false);
  EXPECT_EQ(Click({0, 0}, {0, 0}), Names{"Below"});
  top.setEnabled(true);
  // Unlike a disabled button, one that is not interactable still covers what lies beneath it: the
  // click stops here and runs nothing.
  top.interactable = false;
  EXPECT_EQ(Click({0, 0}, {0, 0}), Names{});
  canvas.GetComponent<Canvas>()->setEnabled(false);
  // Made usable again so that only the switched-off canvas can account for the missing click.
  top.interactable = true;
  EXPECT_EQ(Click({0, 0}, {0, 0}), Names{}) << "a switched-off canvas takes no clicks";
}

// The front canvas is created first, so by scene order alone Back would cover it. Only the sort
// order of 5 against 0 puts Front on top.
TEST_F(UiInput, AHigherSortOrderCanvasIsOnTopWhereverItIsInTheScene) {
  GameObject& front = NewCanvas(5);
  AddButton(front, "Front", {0, 0});
  GameObject& back = NewCanvas(0);
  AddButton(back, "Back", {0, 0});
  EXPECT_EQ(Click({0, 0}, {0, 0}), Names{"Front"});
}

TEST_F(UiInput, TheHitAreaMovesWithTheParents) {
  GameObject& canvas = NewCanvas();
  GameObject& group = canvas.CreateChild("Group");
  group.transform().localPosition = {-2000, 300, 0};  // off screen, sliding in
  group.transform().localScale = {0.5f, 0.5f, 1.0f};
  // The parent's scale applies to both offset and size: the centre is at -2000 + 400 * 0.5 = -1800
  // and the half width is 100 * 0.5 = 50. The right edge is then at -1750, so -1740 misses.
  AddButton(group, "Inner", {400, 0});
  EXPECT_EQ(Click({-1800, 300}, {-1800, 300}), Names{"Inner"});
  EXPECT_EQ(Click({-1740, 300}, {-1740, 300}), Names{}) << "past the half-size edge";
  // No frame runs between the move and the next press, so the hit area has to come from the
  // current transforms, not from ones stored in the last frame.
  group.transform().localPosition = {0, 300, 0};
  EXPECT_EQ(Click({200, 300}, {200, 300}), Names{"Inner"});
}

// The track is centred on x = 100 and 400 wide, so it runs from -100 to 300. At x = 200 the share
// is 300 / 400 = 0.75 and the value 10 + 0.75 * 10 = 17.5. Positions past an end are clamped to
// that end's value.
TEST_F(UiInput, DraggingASliderSetsItsValueAlongTheTrackAndRunsItsHandlers) {
  GameObject& canvas = NewCanvas();
  GameObject& o = canvas.CreateChild("Volume");
  o.transform().localPosition = {100, -200, 0};
  auto& slider = o.AddComponent<Slider>();
  slider.minValue = 10;
  slider.maxValue = 20;
  slider.size = {400, 40};
  slider.setValueWithoutNotify(15);
  slider.onValueChanged.push_back(To("V", "Take"));

  pointer.Press({-100, -200});  // the left end
  engine.Frame(1.0 / 60);
  EXPECT_FLOAT_EQ(slider.value(), 10.0f);
  pointer.Move({200, -260});  // three quarters along; off the track vertically still drags
  engine.Frame(1.0 / 60);
  EXPECT_FLOAT_EQ(slider.value(), 17.5f);
  pointer.Move({900, -200});  // past the end
  engine.Frame(1.0 / 60);
  EXPECT_FLOAT_EQ(slider.value(), 20.0f);
  pointer.Release({900, -200});
  pointer.Move({100, -200});
  engine.Frame(1.0 / 60);
  EXPECT_FLOAT_EQ(slider.value(), 20.0f) << "moved after the release";
  // Exactly three entries: neither the release at the end of the track nor the move after it
  // reports a value.
  EXPECT_EQ(journal, (Names{"V " + std::to_string(10.0f), "V " + std::to_string(17.5f),
                            "V " + std::to_string(20.0f)}));
}

// No frame runs after the button is added, so hover and press are answered at once from the scene
// as it stands.
TEST_F(UiInput, HoverIsTheTopmostButtonUnderAPointerInTheWindow) {
  GameObject& canvas = NewCanvas();
  Button& a = AddButton(canvas, "A", {0, 0});
  EXPECT_EQ(pointer.Hovered(), nullptr) << "no pointer seen yet";
  pointer.Move({10, 10});
  EXPECT_EQ(pointer.Hovered(), &a);
  pointer.Leave();
  EXPECT_EQ(pointer.Hovered(), nullptr);
  // A press brings its own position, so it finds the button even after Leave and with no move
  // before it.
  pointer.Press({10, 10});
  EXPECT_EQ(pointer.pressed(), &a);
}

// Each finger has its own entry in the table with its own pressed button. Holds asks whether some
// entry holds the button, while Find gives the entry of one finger, or null once that finger is
// lifted.
TEST_F(UiPointerTable, TwoFingersHoldTwoButtonsAndEachLetsGoOnlyOfItsOwn) {
  GameObject& canvas = NewCanvas();
  Button& gas = AddButton(canvas, "Gas", {600, -300});
  Button& left = AddButton(canvas, "Left", {-600, -300});
  pointers.Press(one, {600, -300});
  pointers.Press(two, {-600, -300});
  EXPECT_TRUE(pointers.Holds(&gas));
  EXPECT_TRUE(pointers.Holds(&left));
  EXPECT_EQ(pointers.fingersDown(), 2u);
  EXPECT_EQ(pointers.Find(one)->pressed(), &gas) << "the second finger took the first one's button";

  // The second finger wanders over the first one's button and lets go there: it pressed Left,
  // so nothing clicks, and Gas stays held by the first finger.
  pointers.Move(two, {600, -300});
  pointers.Release(two, {600, -300});
  EXPECT_EQ(Frame(), Names{});
  EXPECT_TRUE(pointers.Holds(&gas));
  EXPECT_FALSE(pointers.Holds(&left));
  EXPECT_EQ(pointers.Find(two), nullptr) << "a lifted finger stays in the table";

  // Gas covers x 500 to 700 and y -340 to -260, so a finger that slid to (610, -290) is still on
  // it and clicks.
  pointers.Release(one, {610, -290});
  EXPECT_EQ(Frame(), Names{"Gas"});
  EXPECT_FALSE(pointers.Holds(&gas));
  EXPECT_EQ(pointers.fingersDown(), 0u);
}

// The fingers count as separate presses: each release on the button is a click of its own, so
// Brake runs twice, while the hold ends only with the last finger.
TEST_F(UiPointerTable, BothFingersOnOneButtonKeepItHeldUntilTheLastLetsGo) {
  GameObject& canvas = NewCanvas();
  Button& brake = AddButton(canvas, "Brake", {0, 0});
  pointers.Press(one, {-50, 0});
  pointers.Press(two, {50, 0});
  pointers.Release(one, {-50, 0});
  EXPECT_EQ(Frame(), Names{"Brake"});
  EXPECT_TRUE(pointers.Holds(&brake));
  EXPECT_EQ(pointers.HeldButtons(), std::vector<const Button*>{&brake});
  pointers.Release(two, {50, 0});
  EXPECT_EQ(Frame(), Names{"Brake"});
  EXPECT_FALSE(pointers.Holds(&brake));
}

TEST_F(UiPointerTable, OneFingerDragsASliderWhileAnotherHoldsAButton) {
  GameObject& canvas = NewCanvas();
  Slider& arm = AddSlider(canvas, "Arm", {0, 200});
  Button& brake = AddButton(canvas, "Brake", {600, -300});
  pointers.Press(one, {0, 200});  // the middle of the track
  pointers.Press(two, {600, -300});
  EXPECT_EQ(Frame(), Names{"Arm " + std::to_string(0.0f)});
  // Only the finger that took the slider moves it; the other one's moves are its own.
  pointers.Move(two, {-200, 200});
  // (-200, 200) is the left end of Arm's track. Had the second finger been able to move the
  // slider, the journal would show -1.
  EXPECT_EQ(Frame(), Names{});
  // x = 100 is 300 / 400 = 0.75 along the track, so the value is -1 + 0.75 * 2 = 0.5.
  pointers.Move(one, {100, 180});
  EXPECT_EQ(Frame(), Names{"Arm " + std::to_string(0.5f)});
  EXPECT_TRUE(pointers.Drags(&arm));
  EXPECT_TRUE(pointers.Holds(&brake));
  EXPECT_EQ(pointers.DraggedSliders(), std::vector<const Slider*>{&arm});
  // Letting go of the slider leaves the button held.
  pointers.Release(one, {100, 180});
  EXPECT_FALSE(pointers.Drags(&arm));
  EXPECT_TRUE(pointers.Holds(&brake));
  // This finger had wandered off Brake without losing its hold. It has to be back on the button at
  // the release, or there would be no click.
  pointers.Move(two, {600, -300});
  pointers.Release(two, {600, -300});
  EXPECT_EQ(Frame(), Names{"Brake"});
  EXPECT_FLOAT_EQ(arm.value(), 0.5f);
}

TEST_F(UiPointerTable, AFingerLiftedOffItsButtonOrCancelledLetsGoWithoutAClick) {
  GameObject& canvas = NewCanvas();
  Button& a = AddButton(canvas, "A", {0, 0});
  Slider& arm = AddSlider(canvas, "Arm", {0, 300});
  // Every way a hold can end without a click. The lambdas capture nothing, so they convert to
  // plain function pointers and get the table and finger as arguments.
  struct Case {
    const char* what;
    glm::vec2 press;
    void (*end)(UiPointers&, PointerId);
  } cases[] = {
      {"lifted off the button",
       {0, 0},
       [](UiPointers& p, PointerId id) {
         p.Move(id, {0, -300});
         p.Release(id, {0, -300});
       }},
      {"cancelled on the button", {0, 0}, [](UiPointers& p, PointerId id) { p.Cancel(id); }},
      {"all cancelled (a card over the game)",
       {0, 0},
       [](UiPointers& p, PointerId) { p.CancelAll(); }},
      {"every finger cancelled (the window lost them)",
       {0, 0},
       [](UiPointers& p, PointerId) { p.CancelFingers(); }},
      {"slider cancelled", {0, 300}, [](UiPointers& p, PointerId id) { p.Cancel(id); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pointers.Press(one, c.press);
    // Runs and throws away what the press itself caused. In the slider case that is the change to
    // 0, which would otherwise turn up in the check after the cancel.
    Frame();
    c.end(pointers, one);
    EXPECT_EQ(Frame(), Names{});
    EXPECT_FALSE(pointers.Holds(&a));
    EXPECT_FALSE(pointers.Drags(&arm));
    EXPECT_EQ(pointers.Find(one), nullptr);
    // A late up for the same finger finds nothing to click.
    pointers.Release(one, {0, 0});
    EXPECT_EQ(Frame(), Names{});
  }
}

TEST_F(UiPointerTable, TheMouseKeepsItsPressWhileFingersComeAndGo) {
  GameObject& canvas = NewCanvas();
  Button& a = AddButton(canvas, "A", {0, 0});
  Button& b = AddButton(canvas, "B", {400, 0});
  pointers.Move(PointerId::Mouse(), {0, 0});
  pointers.Press(PointerId::Mouse(), {0, 0});
  pointers.Press(one, {400, 0});
  // Both fingers press B so that each kind of cancel has one to drop: the first goes by its id,
  // the second with CancelFingers. The mouse's press on A must survive both.
  pointers.Press(two, {400, 0});
  pointers.Cancel(one);
  pointers.CancelFingers();
  EXPECT_EQ(pointers.fingersDown(), 0u);
  EXPECT_EQ(pointers.mouse().pressed(), &a);
  EXPECT_EQ(pointers.mouse().Hovered(), &a);
  EXPECT_FALSE(pointers.Holds(&b));
  EXPECT_TRUE(pointers.ShowsPressed(&a));
  pointers.Release(PointerId::Mouse(), {0, 0});
  EXPECT_EQ(Frame(), Names{"A"});
  EXPECT_EQ(pointers.Find(PointerId::Mouse()), &pointers.mouse()) << "the mouse never leaves";
  // A cancel drops the mouse's press too; it is still the mouse.
  pointers.Press(PointerId::Mouse(), {0, 0});
  pointers.CancelAll();
  EXPECT_FALSE(pointers.Holds(&a));
  // The position goes with the press: the mouse was last over A, yet nothing is hovered now.
  EXPECT_EQ(pointers.mouse().Hovered(), nullptr);
  EXPECT_EQ(Frame(), Names{});
}

// The second press has to replace the finger's entry, not add one. Otherwise A would stay held
// with no finger left that could release it.
TEST_F(UiPointerTable, AFingerDownAgainWithoutItsUpDropsTheOldHold) {
  GameObject& canvas = NewCanvas();
  Button& a = AddButton(canvas, "A", {0, 0});
  Button& b = AddButton(canvas, "B", {400, 0});
  pointers.Press(one, {0, 0});
  pointers.Press(one, {400, 0});  // its up was lost
  EXPECT_FALSE(pointers.Holds(&a));
  EXPECT_TRUE(pointers.Holds(&b));
  EXPECT_EQ(pointers.fingersDown(), 1u);
}

TEST_F(UiPointerTable, TouchEventsReachTheFingerTheyName) {
  GameObject& canvas = NewCanvas();
  Button& a = AddButton(canvas, "A", {0, 0});
  AddButton(canvas, "B", {400, 0});
  // The same finger number on two touch devices is two fingers.
  pointers.Apply(TouchEvent{TouchPhase::kDown, 7, 1}, {0, 0});
  pointers.Apply(TouchEvent{TouchPhase::kDown, 8, 1}, {400, 0});
  EXPECT_EQ(pointers.fingersDown(), 2u);
  // The argument order differs: PointerId::Finger takes the finger number and then the device,
  // while TouchEvent lists the device first. This is finger 1 on device 7.
  EXPECT_EQ(pointers.Find(PointerId::Finger(1, 7))->pressed(), &a);
  pointers.Apply(TouchEvent{TouchPhase::kMove, 8, 1}, {0, 0});
  pointers.Apply(TouchEvent{TouchPhase::kUp, 8, 1}, {0, 0});
  EXPECT_EQ(Frame(), Names{}) << "pressed on B, let go on A";
  pointers.Apply(TouchEvent{TouchPhase::kCancel, 7, 1}, {0, 0});
  EXPECT_EQ(Frame(), Names{});
  EXPECT_EQ(pointers.fingersDown(), 0u);
  // The same device and finger number can press again after a cancel, and nothing of the cancelled
  // press blocks the new click.
  pointers.Apply(TouchEvent{TouchPhase::kDown, 7, 1}, {0, 0});
  pointers.Apply(TouchEvent{TouchPhase::kUp, 7, 1}, {0, 0});
  EXPECT_EQ(Frame(), Names{"A"});
}

// A screen with a button in the middle, a pop-up over it holding a button of its own and, inside
// the pop-up, a message with an OK button; a second canvas above them all with a corner button.
class ModalPanels : public UiInput {
 protected:
  // The base set-up comes first, since it registers the components used here. Panels are added
  // after Play, so they come later in the canvas's order, and each starts closed until a test
  // opens it.
  void SetUp() override {
    UiInput::SetUp();
    GameObject& screen = NewCanvas(0);
    AddButton(screen, "Play", {0, 0});
    popup = &Panel(screen, "Popup", {1000, 600});
    AddButton(*popup, "Close", {300, 0});
    message = &Panel(*popup, "Message", {400, 300});
    AddButton(*message, "Ok", {0, -100});
    // The sort order of 10 puts Corner above the first canvas, so the tests can tell whether an
    // open panel also beats a higher canvas.
    GameObject& top = NewCanvas(10);
    AddButton(top, "Corner", {-800, 450});
    top.CreateChild("Dummy");  // keeps the canvas from ending on a button
  }
  // The panel sits at its parent's centre. It is returned inactive, and buttons can still be added
  // to it in that state.
  GameObject& Panel(GameObject& parent, const std::string& name, glm::vec2 size) {
    GameObject& o = parent.CreateChild(name);
    auto& image = o.AddComponent<Image>();
    image.size = size;
    image.modal = Image::kModalDimmed;
    o.SetActive(false);
    return o;
  }
  // The names in drawing order, from back to front, so the last one is on top.
  std::vector<std::string> Drawn() {
    std::vector<std::string> names;
    for (const UiEntry& e : UiDrawList(engine)) names.push_back(e.object->name());
    return names;
  }
  GameObject* popup = nullptr;
  GameObject* message = nullptr;
};

// The pop-up covers x -500 to 500 and y -300 to 300, so Corner at (-800, 450) is outside it and
// still gets no click. The message is only 400 wide, so Close at x = 300 lies clear of it and is
// blocked all the same.
TEST_F(ModalPanels, TheTopOpenPanelTakesEveryClickWhereverItLands) {
  struct Case {
    const char* what;
    bool popupOn, messageOn;
    glm::vec2 at;
    Names clicked;
  } cases[] = {
      {"nothing open: the screen's button", false, false, {0, 0}, {"Play"}},
      {"nothing open: the higher canvas", false, false, {-800, 450}, {"Corner"}},
      {"pop-up open: its own button", true, false, {300, 0}, {"Close"}},
      {"pop-up open: the button under it", true, false, {0, 0}, {}},
      {"pop-up open: outside it, on a higher canvas", true, false, {-800, 450}, {}},
      {"message open: its button", true, true, {0, -100}, {"Ok"}},
      {"message open: the pop-up's button under it", true, true, {300, 0}, {}},
  };
  for (const Case& c : cases) {
    popup->SetActive(c.popupOn);
    message->SetActive(c.messageOn);
    EXPECT_EQ(Click(c.at, c.at), c.clicked) << c.what;
    // Hover must follow the same rule as clicks. The pointer stays where Click left it, and the
    // expected journal label can stand for the button's name because AddButton uses one string for
    // both.
    EXPECT_EQ(pointer.Hovered() ? pointer.Hovered()->gameObject().name() : "",
              c.clicked.empty() ? "" : c.clicked.front())
        << c.what;
  }
}

TEST_F(ModalPanels, AnOpenPanelDrawsAboveEveryCanvasAndACoveringOneHidesWhatIsUnder) {
  popup->SetActive(true);
  // The dimmed pop-up and its child are taken out of their place after Play and put at the end,
  // above the canvas with sort order 10.
  EXPECT_EQ(Drawn(), (Names{"Canvas", "Play", "Canvas", "Corner", "Dummy", "Popup", "Close"}));
  popup->GetComponent<Image>()->modal = Image::kModalCovering;
  // A covering panel starts the list: everything that would be drawn before it is left out.
  EXPECT_EQ(Drawn(), (Names{"Popup", "Close"}));
  message->SetActive(true);
  // The message is only dimmed, so it goes on top and keeps the covering pop-up beneath it in the
  // list.
  EXPECT_EQ(Drawn(), (Names{"Popup", "Close", "Message", "Ok"}));
  // A value that names no kind of panel is an ordinary image.
  popup->GetComponent<Image>()->modal = 7;
  message->SetActive(false);
  // With no modal kind the pop-up is back in its hierarchy place, after Play and below the second
  // canvas.
  EXPECT_EQ(Drawn(), (Names{"Canvas", "Play", "Popup", "Close", "Canvas", "Corner", "Dummy"}));
}

// A screen that takes presses (an opening that any press hurries) hears them before the buttons:
// every taker is asked, a press one of them takes clicks nothing, and a taker whose component
// is gone is asked no more.
TEST_F(UiInput, APressTheScreenTakesReachesNoButton) {
  GameObject& canvas = NewCanvas();
  AddButton(canvas, "Play", {0, 0});
  Probe& first = engine.CreateObject("Opening").AddComponent<Probe>();
  Probe& second = engine.CreateObject("Bombs").AddComponent<Probe>();
  bool taking = true;
  int firstAsked = 0, secondAsked = 0;
  // The takers capture by reference, so the test can change the answer between presses and read
  // the counts. The captured locals must last as long as presses are made.
  engine.AddPressTaker(first, [&] {
    ++firstAsked;
    return taking;
  });
  engine.AddPressTaker(second, [&] {
    ++secondAsked;
    return false;
  });
  EXPECT_EQ(Click({0, 0}, {0, 0}), Names{});
  EXPECT_EQ(firstAsked, 1);
  // The second taker is asked although the first has already taken the press.
  EXPECT_EQ(secondAsked, 1);
  // Pressed while taken, released after: still no click.
  pointer.Press({0, 0});
  // Whether a press is taken is settled when it happens: refusing from here on does not turn the
  // release into a click.
  taking = false;
  pointer.Release({0, 0});
  engine.Frame(1.0 / 60);
  EXPECT_EQ(journal, Names{});
  EXPECT_EQ(Click({0, 0}, {0, 0}), Names{"Play"});
  // Set back to true so that the first taker, if it were still asked after its object is
  // destroyed, would block the click on Play.
  taking = true;
  engine.Destroy(first.gameObject());
  engine.Frame(1.0 / 60);
  EXPECT_EQ(Click({0, 0}, {0, 0}), Names{"Play"});
  // Four presses were made in all. The first taker was gone for the last one, so it counts three
  // and the second counts four.
  EXPECT_EQ(firstAsked, 3);
  EXPECT_EQ(secondAsked, 4);
}

}  // namespace
}  // namespace rh
