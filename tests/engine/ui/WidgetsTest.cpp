/*
 * Drives Image, Slider and Button inside a real Engine and checks the values they keep and the
 * handlers they call. Values arrive by C++ setter, by JSON binding and by reflected field, and a
 * clamp has to hold on each route a test takes. Handlers point at probe components, which append
 * lines to one journal shared through a static pointer, so comparing that vector checks calls,
 * arguments and order together. The fixture must set the pointer before a handler runs and clear
 * it before the journal dies.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "../reflect/BindJson.h"
#include "engine/EngineComponents.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

namespace rh::test {
namespace {

constexpr double kFrame = 1.0 / 60;

// A handler target: records what each named method received, in call order.
class WidgetProbe : public Component {
 public:
  static constexpr std::string_view kName = "TestWidgetProbe";
  // Static because AddComponent creates probes without arguments; while it is null, Note drops
  // what it is given.
  static inline std::vector<std::string>* journal = nullptr;
  std::string label;

  void Take(float v) { Note("Take " + std::to_string(v)); }
  void Poke() { Note("Poke"); }

  static void Describe(ClassBuilder<WidgetProbe>& c) {
    c.method("Take", &WidgetProbe::Take).method("Poke", &WidgetProbe::Poke);
  }

 private:
  void Note(const std::string& what) {
    if (journal) journal->push_back(label + "." + what);
  }
};

// Scene-file binding without references.
class NoObjects : public BindContext {
 public:
  GameObject* ResolveObject(std::string_view) override { return nullptr; }
};

// Formats with std::to_string just as Take does, so the texts match exactly: Took("A", 7.0f) gives
// "A.Take 7.000000".
std::string Took(const std::string& label, float v) {
  return label + ".Take " + std::to_string(v);
}

class Widgets : public ::testing::Test {
 protected:
  void SetUp() override {
    // SetUp runs before each test, so these registrations can repeat within one process and have
    // to tolerate it.
    RegisterUiComponents();
    Registry::Get().Add<WidgetProbe>();
    WidgetProbe::journal = &journal;
    Log::SetEcho(false);
    engine.Frame(0);
  }
  // The journal is a fixture member, so the static pointer would dangle once the fixture is
  // destroyed.
  void TearDown() override { WidgetProbe::journal = nullptr; }

  WidgetProbe& Probe(const std::string& label) {
    auto& p = engine.CreateObject(label).AddComponent<WidgetProbe>();
    p.label = label;
    return p;
  }
  // A misspelt method name is reported as a non-fatal failure, since ASSERT cannot be used in a
  // function that returns a value; the handler then carries a null method.
  static Handler To(WidgetProbe& p, const char* method) {
    const MethodInfo* m = p.classInfo()->FindMethod(method);
    EXPECT_NE(m, nullptr) << method;
    return Handler{&p, m};
  }
  // Returns the binding's error text; the tests read an empty string as success.
  static std::string Bind(Component& widget, const char* field, std::string_view json) {
    NoObjects ctx;
    return BindJson(widget, field, json, ctx);
  }

  std::vector<std::string> journal;
  Engine engine;
};

TEST_F(Widgets, FillAmountIsClampedHoweverItIsSet) {
  Image& image = engine.CreateObject("Bar").AddComponent<Image>();
  const FieldInfo* field = image.classInfo()->FindField("fillAmount");
  ASSERT_NE(field, nullptr);
  struct Case {
    float in, out;
  };
  for (Case c : {Case{-1.0f, 0.0f}, Case{0.0f, 0.0f}, Case{0.5f, 0.5f}, Case{1.0f, 1.0f},
                 Case{2.0f, 1.0f}}) {
    // Each route starts again from 0.25, which no case expects as its result, so a write that did
    // nothing would fail the check.
    image.setFillAmount(0.25f);
    image.setFillAmount(c.in);
    EXPECT_FLOAT_EQ(image.fillAmount(), c.out) << "setter " << c.in;

    image.setFillAmount(0.25f);
    EXPECT_EQ(Bind(image, "fillAmount", std::to_string(c.in)), "");
    EXPECT_FLOAT_EQ(image.fillAmount(), c.out) << "scene file " << c.in;

    image.setFillAmount(0.25f);
    EXPECT_EQ(field->set(&image, Value(static_cast<double>(c.in))), "");
    EXPECT_FLOAT_EQ(image.fillAmount(), c.out) << "field write " << c.in;
    EXPECT_DOUBLE_EQ(AsDouble(field->get(&image)), c.out);
  }
  image.setFillAmount(0.25f);
  // The escaped quotes make this a JSON string rather than a number, so binding must return an
  // error.
  EXPECT_NE(Bind(image, "fillAmount", "\"full\""), "");
  EXPECT_FLOAT_EQ(image.fillAmount(), 0.25f) << "a bad value leaves the amount alone";
}

TEST_F(Widgets, SliderClampsAndNotifiesOnlyOnChange) {
  Slider& slider = engine.CreateObject("Volume").AddComponent<Slider>();
  slider.minValue = 2.0f;
  slider.maxValue = 10.0f;
  slider.setValueWithoutNotify(5.0f);
  WidgetProbe& a = Probe("A");
  WidgetProbe& b = Probe("B");
  // Mixes a handler that takes the new value with ones that take nothing, and names A twice with B
  // between, so calls grouped by target would fail.
  slider.onValueChanged = {To(a, "Take"), To(b, "Poke"), To(a, "Poke")};

  struct Case {
    float in, value;
    std::vector<std::string> calls;
  };
  // The cases form a chain, each starting from the value the last one left. From 5, 7 notifies and
  // a second 7 is silent; 20 becomes 10 and handlers receive 10, not 20; -3 becomes 2.
  const std::vector<Case> cases = {
      {7.0f, 7.0f, {Took("A", 7.0f), "B.Poke", "A.Poke"}},
      {7.0f, 7.0f, {}},
      {20.0f, 10.0f, {Took("A", 10.0f), "B.Poke", "A.Poke"}},
      {11.0f, 10.0f, {}},  // clamps to the value it already has
      {-3.0f, 2.0f, {Took("A", 2.0f), "B.Poke", "A.Poke"}},
  };
  for (const Case& c : cases) {
    journal.clear();
    slider.setValue(c.in);
    EXPECT_FLOAT_EQ(slider.value(), c.value) << c.in;
    EXPECT_EQ(journal, c.calls) << c.in;
  }

  journal.clear();
  // The value moves from 2 to 10 here, so the empty journal can't be explained by an unchanged
  // value.
  slider.setValueWithoutNotify(40.0f);
  EXPECT_FLOAT_EQ(slider.value(), 10.0f);
  EXPECT_TRUE(journal.empty());
}

TEST_F(Widgets, SliderValueFromASceneFileIsClampedWithoutNotifying) {
  Slider& slider = engine.CreateObject("Speed").AddComponent<Slider>();
  WidgetProbe& a = Probe("A");
  slider.onValueChanged = {To(a, "Take")};
  // Keys bind in sorted order: the range before the value.
  EXPECT_EQ(Bind(slider, "maxValue", "100"), "");
  EXPECT_EQ(Bind(slider, "value", "50"), "");
  EXPECT_FLOAT_EQ(slider.value(), 50.0f);
  EXPECT_EQ(Bind(slider, "value", "250.5"), "");
  EXPECT_FLOAT_EQ(slider.value(), 100.0f);
  EXPECT_TRUE(journal.empty());

  // A range narrowed after the value (a prefab override) holds once the slider wakes.
  GameObject& hidden = engine.CreateObject("Later");
  // Hidden before the slider is added, so that waking comes only after all three binds: 80 fits
  // under 100, the maximum drops to 60, and activation brings the value to 60 without a call.
  hidden.SetActive(false);
  Slider& later = hidden.AddComponent<Slider>();
  later.onValueChanged = {To(a, "Take")};
  EXPECT_EQ(Bind(later, "maxValue", "100"), "");
  EXPECT_EQ(Bind(later, "value", "80"), "");
  EXPECT_EQ(Bind(later, "maxValue", "60"), "");
  hidden.SetActive(true);
  EXPECT_FLOAT_EQ(later.value(), 60.0f);
  EXPECT_TRUE(journal.empty());
}

TEST_F(Widgets, SliderSkipsAHandlerWhoseTargetIsGone) {
  Slider& slider = engine.CreateObject("Volume").AddComponent<Slider>();
  WidgetProbe& gone = Probe("Gone");
  WidgetProbe& kept = Probe("Kept");
  slider.onValueChanged = {To(gone, "Take"), To(kept, "Take")};
  engine.Destroy(gone.gameObject());
  // A whole frame passes between Destroy and the change, while the handler for the destroyed probe
  // stays in the list.
  engine.Frame(kFrame);

  // Relies on the default range containing 0.5 and on the slider not starting there, otherwise
  // Kept would not be called with it.
  slider.setValue(0.5f);
  EXPECT_EQ(journal, std::vector<std::string>{Took("Kept", 0.5f)});
}

TEST_F(Widgets, ButtonRunsHandlersInOrder) {
  Button& button = engine.CreateObject("Play").AddComponent<Button>();
  WidgetProbe& a = Probe("A");
  WidgetProbe& b = Probe("B");
  // B is listed twice and must run twice; the order is that of the list, not of the probes'
  // creation.
  button.onClick = {To(b, "Poke"), To(a, "Poke"), To(b, "Poke")};

  // Click is called by name through reflection here, and directly in the next test.
  EXPECT_EQ(CallMethod(button, "Click"), "");
  EXPECT_EQ(journal, (std::vector<std::string>{"B.Poke", "A.Poke", "B.Poke"}));
}

TEST_F(Widgets, ButtonIgnoresClicksUnlessInteractableAndShown) {
  struct Case {
    const char* what;
    std::function<void(Button&)> spoil;
  };
  // Each entry breaks one condition and leaves the others intact; the last hides only the Panel,
  // so the button has to respect its parent's state as well as its own.
  const std::vector<Case> cases = {
      {"not interactable", [](Button& b) { b.interactable = false; }},
      {"component disabled", [](Button& b) { b.setEnabled(false); }},
      {"object hidden", [](Button& b) { b.gameObject().SetActive(false); }},
      {"parent hidden", [](Button& b) { b.gameObject().parent()->SetActive(false); }},
  };
  for (const Case& c : cases) {
    // A fresh panel and button per case keep one case's change from silencing the next.
    GameObject& panel = engine.CreateObject("Panel");
    Button& button = panel.CreateChild("Button").AddComponent<Button>();
    WidgetProbe& p = Probe("P");
    button.onClick = {To(p, "Poke")};
    journal.clear();
    button.Click();
    // Proves the button works before it is spoiled, so the later silence can only come from the
    // change.
    EXPECT_EQ(journal.size(), 1u) << "working button, before: " << c.what;

    c.spoil(button);
    journal.clear();
    button.Click();
    EXPECT_TRUE(journal.empty()) << c.what;
  }
}

}  // namespace
}  // namespace rh::test
