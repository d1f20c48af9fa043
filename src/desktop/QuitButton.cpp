#include "desktop/QuitButton.h"

#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace rockhaul {

namespace {

// Bottom right, in the free corner below the garage and beside the row of the menu's small
// buttons; their size, a warning red and their dark label.
constexpr glm::vec2 kPosition{800.0f, -468.0f};
constexpr glm::vec2 kSize{260.0f, 110.0f};
constexpr glm::vec4 kColour{0.80f, 0.24f, 0.18f, 1.0f};
constexpr glm::vec4 kLabelColour{0.10f, 0.08f, 0.05f, 1.0f};
constexpr std::string_view kFirstPanel = "RewardWindow";

}  // namespace

void QuitButton::Quit() {
  if (onQuit_) onQuit_();
}

void QuitButton::Describe(rh::ClassBuilder<QuitButton>& c) {
  c.method("Quit", &QuitButton::Quit);
}

bool QuitButton::AddToMenu(rh::Engine& engine, std::function<void()> onQuit) {
  if (engine.activeSceneName() != kMenuScene) return false;
  rh::GameObject* canvas = engine.Find("Canvas");
  if (!canvas || canvas->FindChild(kName)) return false;
  const rh::ClassInfo& info = rh::Registry::Get().Add<QuitButton>();

  // Before the menu's panels, so that an open one covers it as it covers the menu's own buttons.
  const auto& children = canvas->children();
  size_t at = 0;
  while (at < children.size() && children[at]->name() != kFirstPanel) ++at;
  rh::GameObject& object = canvas->CreateChild(std::string(kName), at);
  object.transform().localPosition = {kPosition, 0.0f};
  auto& image = object.AddComponent<rh::Image>();
  image.size = kSize;
  image.colour = kColour;
  auto& quit = object.AddComponent<QuitButton>();
  quit.onQuit_ = std::move(onQuit);
  auto& button = object.AddComponent<rh::Button>();
  button.size = kSize;
  button.onClick.push_back(rh::Handler{&quit, info.FindMethod("Quit")});
  auto& label = object.CreateChild("Label").AddComponent<rh::Text>();
  label.text = "QUIT";
  label.fontSize = 44.0f;
  label.colour = kLabelColour;
  return true;
}

}  // namespace rockhaul
