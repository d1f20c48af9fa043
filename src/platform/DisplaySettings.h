#pragma once
#include <glm/glm.hpp>

namespace rockhaul::display {

// How the game is drawn: chosen by the measured frame time, or always high or low.
enum class Quality { kAutomatic, kHigh, kLow };

// What the settings screen shows and changes of how the game looks and sounds.
struct Options {
  bool fullScreen = false;
  glm::ivec2 windowSize{1280, 720};  // when not full screen
  Quality quality = Quality::kAutomatic;
  int volume = 100;  // per cent
  bool operator==(const Options&) const = default;
};

// The front end's side: a window to size (the desktop has one; a browser tab and a headless
// run do not), and applying and keeping what the player chose. The game only talks to this,
// so it needs no window or desktop code of its own.
class Host {
 public:
  virtual ~Host() = default;
  virtual bool HasWindow() const = 0;
  // As things are now (the window may have been switched to full screen by its own key).
  virtual Options Current() const = 0;
  // Applies the choice at once and keeps it for the next run.
  virtual void Apply(const Options& options) = 0;
};

// The front end's host; without one, a host with no window that keeps the choice for the run.
Host& GetHost();
// Null: back to that one.
void SetHost(Host* host);
// Applies the volume to the sound, then hands the choice to the host.
void Change(const Options& options);

}  // namespace rockhaul::display
