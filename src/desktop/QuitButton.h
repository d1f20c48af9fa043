#pragma once
#include <functional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"

namespace rh {
class Engine;
}

namespace rockhaul {

// The desktop's way out of the game: a Quit button on the main menu. The scene files serve
// every build, and a phone or a browser tab has no quitting, so the desktop front end adds the
// button to the menu's canvas itself; a click asks the window loop to end, as closing the window
// does.
class QuitButton : public rh::Component {
 public:
  static constexpr std::string_view kName = "QuitButton";
  static constexpr std::string_view kMenuScene = "Menu";

  void Quit();
  static void Describe(rh::ClassBuilder<QuitButton>& c);

  // Adds the button when the menu is up and has none yet; `onQuit` runs on a click. True when
  // it added one.
  static bool AddToMenu(rh::Engine& engine, std::function<void()> onQuit);

 private:
  std::function<void()> onQuit_;
};

}  // namespace rockhaul
