// Every screen of every scene, and every panel that opens over one, laid out as the player meets
// them: no two buttons or sliders that can be hit at the same time overlap, every button is big
// enough for a thumb on a phone, and no label runs out of the box it sits on, at the window
// shapes the game is played in.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "desktop/Desktop.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/gl/Font.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"
#include "game/Game.h"
#include "missions/stones/StonePlacingTag.h"
#include "platform/DisplaySettings.h"

namespace {

constexpr double kFrame = 1.0 / 60;
// Long enough for every screen's slide-ins and the levels' opening help.
constexpr int kSettleFrames = 300;

struct Shape {
  const char* name;
  int width, height;
};
// The canvas keeps its aspect in any window (letterboxed), so a shape changes only how many
// pixels a canvas unit has, and with it how wide a text is baked.
constexpr Shape kShapes[] = {{"16:9", 1280, 720}, {"4:3", 1024, 768}, {"19.5:9", 2340, 1080}};

struct Widget {
  std::string path;
  int layer;
  glm::vec2 lo, hi;
  bool pressable = false;  // a thumb presses it or drags it
};

glm::vec2 Corner(const glm::mat4& m, glm::vec2 p) {
  return glm::vec2(m * glm::vec4(p, 0, 1));
}

// The widget's rectangle in canvas units (axis-aligned around it when turned).
Widget Bounds(const rh::UiEntry& e, glm::vec2 size) {
  Widget w{e.object->path(), e.layer, glm::vec2(1e9f), glm::vec2(-1e9f)};
  for (glm::vec2 c : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)}) {
    glm::vec2 p = Corner(e.toCanvas, c * size / 2.0f);
    w.lo = glm::min(w.lo, p);
    w.hi = glm::max(w.hi, p);
  }
  return w;
}

bool OnCanvas(const Widget& w) {
  const glm::vec2 half = rh::Canvas::kReferenceSize / 2.0f;
  return w.hi.x > -half.x && w.lo.x < half.x && w.hi.y > -half.y && w.lo.y < half.y;
}

// 9 mm on a 6.1" phone held sideways, where the canvas's 1080 units are 64.9 mm tall.
constexpr float kThumb = 150.0f;

// More than a hair's breadth of shared area.
bool Overlap(const Widget& a, const Widget& b) {
  return std::min(a.hi.x, b.hi.x) - std::max(a.lo.x, b.lo.x) > 1.0f &&
         std::min(a.hi.y, b.hi.y) - std::max(a.lo.y, b.lo.y) > 1.0f;
}

// A front end with a window, so that the settings screen shows its rows for the window too.
class WindowHost : public rockhaul::display::Host {
 public:
  bool HasWindow() const override { return true; }
  rockhaul::display::Options Current() const override { return options_; }
  void Apply(const rockhaul::display::Options& options) override { options_ = options; }

 private:
  rockhaul::display::Options options_;
};

class ScreenLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    rh::Log::SetEcho(false);
    rockhaul::display::SetHost(&host_);
    font_ = rh::gl::Font::Load(rockhaul::kUiFont);
    if (!font_) GTEST_SKIP() << "no font at " << rockhaul::kUiFont;
    Boot();
  }

  rh::Engine& engine() { return game_.engine(); }

  // The first screen as the game boots, then on to the menu as a player's game goes.
  void Boot() {
    ASSERT_TRUE(game_.Boot());
    Walk("Startup", true);
    for (int i = 0; i < 600 && engine().activeSceneName() != "Menu"; ++i) game_.Frame(kFrame);
    ASSERT_EQ(engine().activeSceneName(), "Menu");
  }

  // The scene as it settles; the loading screen as it appears, since it moves on by itself.
  void Open(const std::string& scene, int level = 0) {
    if (level > 0) engine().prefs().SetInt("CurrentLevel", level);
    ASSERT_TRUE(engine().LoadSceneNow(scene)) << scene;
    if (scene == "Loading") return;
    for (int i = 0; i < kSettleFrames; ++i) game_.Frame(kFrame);
    ASSERT_EQ(engine().activeSceneName(), scene) << "level " << level;
  }

  // The screen as it settled, then each panel it holds switched on in turn. A level's scene
  // keeps every level's set-up, each level's vehicle controls among them, at its top: those
  // are the level's own to show, and the level loop meets them.
  void Walk(const std::string& where, bool topPanels) {
    Check(where, "");
    std::vector<rh::GameObject*> panels;
    engine().ForEachObject([&](rh::GameObject& o) {
      if (o.activeSelf() || !IsPanel(o)) return;
      const rh::GameObject* parent = o.parent();
      if (parent ? parent->activeInHierarchy() || rh::ModalKind(o) != 0 : topPanels)
        panels.push_back(&o);
    });
    for (rh::GameObject* panel : panels) {
      std::vector<rh::GameObject*> switched;  // the panel and any hidden parents
      for (rh::GameObject* o = panel; o; o = o->parent())
        if (!o->activeSelf()) switched.push_back(o);
      for (auto it = switched.rbegin(); it != switched.rend(); ++it) (*it)->SetActive(true);
      Check(where + " with " + panel->path(), panel->path() + "/");
      for (rh::GameObject* o : switched) o->SetActive(false);
    }
  }

  // A modal panel, or a part of the scene that brings a canvas of its own.
  static bool IsPanel(const rh::GameObject& o) {
    if (rh::ModalKind(o) != 0 || o.GetComponent<rh::Canvas>()) return true;
    return std::any_of(o.children().begin(), o.children().end(),
                       [](const auto& child) { return IsPanel(*child); });
  }

  // The faults of what is shown now, only those of objects below `under` (a path) when given:
  // the rest of the screen was checked without the panel.
  void Check(const std::string& where, const std::string& under) {
    auto mine = [&](const std::string& path) { return path.rfind(under, 0) == 0; };
    const std::vector<rh::UiEntry> list = rh::UiDrawList(engine());
    std::vector<Widget> widgets;
    for (const rh::UiEntry& e : list) {
      auto* button = e.object->GetComponent<rh::Button>();
      auto* slider = e.object->GetComponent<rh::Slider>();
      if (button && button->enabled()) {
        widgets.push_back(Bounds(e, button->size));
        widgets.back().pressable = button->interactable;
      } else if (slider && slider->enabled()) {
        widgets.push_back(Bounds(e, slider->size));
        widgets.back().pressable = true;
      }
    }
    for (const Widget& w : widgets) {
      const glm::vec2 extent = w.hi - w.lo;
      // One drawn at no size (not yet grown in) takes no press at all.
      if (w.pressable && mine(w.path) && OnCanvas(w) && extent.x * extent.y > 0.0f &&
          (extent.x < kThumb - 0.5f || extent.y < kThumb - 0.5f)) {
        std::ostringstream line;
        line << where << ": " << w.path << " is " << extent.x << " x " << extent.y
             << ", under a thumb's " << kThumb << " x " << kThumb;
        problems_.insert(line.str());
      }
    }
    for (size_t i = 0; i < widgets.size(); ++i)
      for (size_t j = i + 1; j < widgets.size(); ++j) {
        const Widget &a = widgets[i], &b = widgets[j];
        if (a.layer == b.layer && OnCanvas(a) && OnCanvas(b) && Overlap(a, b) &&
            (mine(a.path) || mine(b.path)))
          problems_.insert(where + ": " + a.path + " overlaps " + b.path);
      }
    for (const Shape& shape : kShapes) {
      const float scale = rh::Letterbox::Fit(shape.width, shape.height).scale;
      for (const rh::UiEntry& e : list) {
        auto* text = e.object->GetComponent<rh::Text>();
        if (!text || !text->isActiveAndEnabled() || text->text.empty() || !mine(e.object->path()))
          continue;
        const std::optional<glm::vec2> room = rh::TextRoom(*text);
        if (!room) continue;
        const float size = rh::gl::DrawnFontSize(*font_, *text, scale);
        const glm::vec2 drawn = font_->Atlas(size * scale)
                                    .Measure(rh::FirstGlyphs(text->text, rh::kMaxTextGlyphs), size);
        if (drawn.x > room->x + 1.0f || drawn.y > room->y + 1.0f) {
          std::ostringstream line;
          line << where << " at " << shape.name << ": \"" << text->text << "\" at "
               << e.object->path() << " takes " << drawn.x << " x " << drawn.y << ", has "
               << room->x << " x " << room->y;
          problems_.insert(line.str());
        }
      }
    }
  }

  void ExpectNoProblems() {
    std::string all;
    for (const std::string& p : problems_) all += "\n  " + p;
    EXPECT_TRUE(problems_.empty()) << problems_.size() << " layout faults:" << all;
  }

  void TearDown() override { rockhaul::display::SetHost(nullptr); }

  WindowHost host_;
  rockhaul::Game game_;
  std::unique_ptr<rh::gl::Font> font_;
  std::set<std::string> problems_;
};

TEST_F(ScreenLayout, NoWidgetsOverlapOrAreTooSmallAndNoTextOverflowsOnAnyScreenOrPanel) {
  for (const char* scene :
       {"Loading", "Menu", "LevelSelection", "Settings", "LevelComplete", "LevelFail"}) {
    Open(scene);
    Walk(scene, true);
  }
  ExpectNoProblems();
}

TEST_F(ScreenLayout, NoWidgetsOverlapOrAreTooSmallAndNoTextOverflowsInAnyLevel) {
  for (int level = 1; level <= 20; ++level) {
    Open("GameScene", level);
    Walk("level " + std::to_string(level), false);
  }
  ExpectNoProblems();
}

// The driving readouts sit clear of every other box a level shows beside them: the speedometer,
// and the pick-up cue's banner as it comes up.
TEST_F(ScreenLayout, TheSpeedometerAndThePickupCueCoverNothingElse) {
  auto ours = [](const std::string& path) {
    return path.rfind("Canvas/Speedometer", 0) == 0 || path.rfind("Canvas/PickupCue", 0) == 0;
  };
  for (int level = 1; level <= 20; ++level) {
    Open("GameScene", level);
    engine().Find("Canvas/PickupCue")->FindChild("Banner")->SetActive(true);
    std::vector<Widget> boxes;
    for (const rh::UiEntry& e : rh::UiDrawList(engine())) {
      if (auto* image = e.object->GetComponent<rh::Image>(); image && image->enabled())
        boxes.push_back(Bounds(e, image->size));
      else if (auto* button = e.object->GetComponent<rh::Button>(); button && button->enabled())
        boxes.push_back(Bounds(e, button->size));
      else if (auto* slider = e.object->GetComponent<rh::Slider>(); slider && slider->enabled())
        boxes.push_back(Bounds(e, slider->size));
    }
    int mine = 0;
    for (const Widget& a : boxes) {
      if (!ours(a.path)) continue;
      ++mine;
      for (const Widget& b : boxes)
        if (!ours(b.path) && a.layer == b.layer && OnCanvas(b) && Overlap(a, b))
          problems_.insert("level " + std::to_string(level) + ": " + a.path + " covers " + b.path);
    }
    EXPECT_GE(mine, 1) << "level " << level;
  }
  ExpectNoProblems();
}

// Tipping the stone takes the excavator's sliders away: their name plate must not stay behind
// as an empty box.
TEST_F(ScreenLayout, TheExcavatorsNamePlateGoesWithItsSliders) {
  for (int level : {3, 6, 12, 14, 17}) {
    Open("GameScene", level);
    // How many name plates and arm sliders are shown.
    auto shown = [&] {
      std::pair<int, int> n{0, 0};
      for (const rh::UiEntry& e : rh::UiDrawList(engine())) {
        if (auto* t = e.object->GetComponent<rh::Text>(); t && t->isActiveAndEnabled())
          n.first += t->text == "EXCAVATOR";
        n.second += e.object->name() == "ArmSlider";
      }
      return n;
    };
    EXPECT_EQ(shown(), std::make_pair(1, 1)) << "level " << level;
    rockhaul::StonePlacingTag* pit = nullptr;
    engine().ForEachObject([&](rh::GameObject& o) {
      if (auto* tag = o.GetComponent<rockhaul::StonePlacingTag>(); tag && o.activeInHierarchy())
        pit = tag;
    });
    if (!pit) continue;  // a level without a tipping pit keeps its sliders
    rh::GameObject& stone = engine().CreateObject("Stone");
    stone.setTag("Stone");
    rh::DeliverContact(rh::ContactKind::TriggerEnter, pit->gameObject(), stone);
    const auto [plates, sliders] = shown();
    EXPECT_EQ(plates, sliders) << "level " << level;
  }
}

}  // namespace
