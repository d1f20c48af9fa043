#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <vector>

#include "engine/EngineComponents.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiPointer.h"

namespace rh {
namespace {

struct BoxCase {
  int width, height;
  Letterbox expected;
};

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
  glm::vec2 p = b.ToCanvas({640.0f + 100.0f, 360.0f - 50.0f});  // right and up
  EXPECT_NEAR(p.x, 150.0f, 1e-3f);
  EXPECT_NEAR(p.y, 75.0f, 1e-3f);
}

// The mouse reports window units; the letterbox is in drawing pixels, which a high-density
// screen has more of.
TEST(Letterbox, PlacesMousePositionsOnTheCanvasWhateverTheScreensDensity) {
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

TEST(UiHitArea, FollowsTheObjectsPositionScaleAndRotation) {
  glm::mat4 moved = glm::translate(glm::mat4(1.0f), glm::vec3(300, 100, 0));
  glm::mat4 scaled = glm::scale(moved, glm::vec3(2, 2, 1));
  glm::mat4 turned = glm::rotate(moved, glm::radians(90.0f), glm::vec3(0, 0, 1));
  glm::mat4 flat = glm::scale(moved, glm::vec3(0, 1, 1));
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
  static inline std::vector<std::string>* journal = nullptr;
  std::string label;
  void Poke() { journal->push_back(label); }
  void Take(float v) { journal->push_back(label + " " + std::to_string(v)); }
  static void Describe(ClassBuilder<Probe>& c) {
    c.method("Poke", &Probe::Poke).method("Take", &Probe::Take);
  }
};

class UiInput : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterUiComponents();
    Registry::Get().Add<Probe>();
    Probe::journal = &journal;
    Log::SetEcho(false);
    engine.Frame(0);
  }
  void TearDown() override { Probe::journal = nullptr; }

  GameObject& NewCanvas(int sortOrder = 0) {
    GameObject& o = engine.CreateObject("Canvas");
    o.AddComponent<Canvas>().sortOrder = sortOrder;
    return o;
  }
  Handler To(const std::string& label, const char* method) {
    auto& p = engine.CreateObject(label + "Probe").AddComponent<Probe>();
    p.label = label;
    return Handler{&p, p.classInfo()->FindMethod(method)};
  }
  Button& AddButton(GameObject& parent, const std::string& label, glm::vec2 at,
                    glm::vec2 size = {200, 80}) {
    GameObject& o = parent.CreateChild(label);
    o.transform().localPosition = {at, 0.0f};
    auto& b = o.AddComponent<Button>();
    b.size = size;
    b.onClick.push_back(To(label, "Poke"));
    return b;
  }
  std::vector<std::string> Click(glm::vec2 press, glm::vec2 release) {
    pointer.Press(press);
    pointer.Release(release);
    engine.Frame(1.0 / 60);
    std::vector<std::string> got;
    got.swap(journal);
    return got;
  }

  std::vector<std::string> journal;
  Engine engine;
  UiPointer pointer{engine};
};

using Names = std::vector<std::string>;

TEST_F(UiInput, AClickRunsInTheNextFramesInputPhaseOnTheTopmostButton) {
  GameObject& canvas = NewCanvas();
  AddButton(canvas, "Under", {0, 0});
  AddButton(canvas, "Over", {100, 0});  // drawn later, so on top where they overlap
  pointer.Press({50, 0});
  pointer.Release({50, 0});
  EXPECT_TRUE(journal.empty()) << "ran before the frame";
  engine.Frame(1.0 / 60);
  EXPECT_EQ(journal, Names{"Over"});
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
  top.interactable = false;
  EXPECT_EQ(Click({0, 0}, {0, 0}), Names{});
  canvas.GetComponent<Canvas>()->setEnabled(false);
  top.interactable = true;
  EXPECT_EQ(Click({0, 0}, {0, 0}), Names{}) << "a switched-off canvas takes no clicks";
}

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
  AddButton(group, "Inner", {400, 0});
  EXPECT_EQ(Click({-1800, 300}, {-1800, 300}), Names{"Inner"});
  EXPECT_EQ(Click({-1740, 300}, {-1740, 300}), Names{}) << "past the half-size edge";
  group.transform().localPosition = {0, 300, 0};
  EXPECT_EQ(Click({200, 300}, {200, 300}), Names{"Inner"});
}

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
  EXPECT_EQ(journal, (Names{"V " + std::to_string(10.0f), "V " + std::to_string(17.5f),
                            "V " + std::to_string(20.0f)}));
}

TEST_F(UiInput, HoverIsTheTopmostButtonUnderAPointerInTheWindow) {
  GameObject& canvas = NewCanvas();
  Button& a = AddButton(canvas, "A", {0, 0});
  EXPECT_EQ(pointer.Hovered(), nullptr) << "no pointer seen yet";
  pointer.Move({10, 10});
  EXPECT_EQ(pointer.Hovered(), &a);
  pointer.Leave();
  EXPECT_EQ(pointer.Hovered(), nullptr);
  pointer.Press({10, 10});
  EXPECT_EQ(pointer.pressed(), &a);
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
  EXPECT_EQ(secondAsked, 1);
  // Pressed while taken, released after: still no click.
  pointer.Press({0, 0});
  taking = false;
  pointer.Release({0, 0});
  engine.Frame(1.0 / 60);
  EXPECT_EQ(journal, Names{});
  EXPECT_EQ(Click({0, 0}, {0, 0}), Names{"Play"});
  taking = true;
  engine.Destroy(first.gameObject());
  engine.Frame(1.0 / 60);
  EXPECT_EQ(Click({0, 0}, {0, 0}), Names{"Play"});
  EXPECT_EQ(firstAsked, 3);
  EXPECT_EQ(secondAsked, 4);
}

}  // namespace
}  // namespace rh
