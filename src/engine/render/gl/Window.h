#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/input/InputEvent.h"

namespace rh {
class UiPointer;
}

namespace rh::gl {

// The game window with its GL context (3.3 core; ES 3.0 in the browser): resizable, F11
// toggles full screen.
class Window {
 public:
  struct Options {
    std::string title{};
    int width = 1280;
    int height = 720;
    bool vsync = true;
    bool fullScreen = false;
  };

  // Empty, with the reason, when SDL has no video or no such GL context to give.
  static std::unique_ptr<Window> Open(const Options& options, std::string& error);
  struct Impl;  // SDL's window and context, only made by Open
  explicit Window(std::unique_ptr<Impl> impl);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Handles the pending events. Keys, and the first game controller's buttons and axes as
  // they change, go to `onInput` (F11 stays the window's own: full screen); `pointer` hears when
  // the mouse leaves the window. Mouse events are not seen here: whoever routes them catches
  // them as SDL queues them, and places them with ToCanvas. False once the window was asked to
  // close.
  bool PollEvents(UiPointer& pointer, const std::function<void(const InputEvent&)>& onInput);
  void Present();
  // Queues a left click at (x, y) in window units through SDL's own event queue, so that it
  // takes the path of a real one (developer runs that script their clicks).
  void QueueClick(int x, int y);
  // Queues a key going down or up through SDL's own event queue, as the keyboard would (runs
  // that script their keys); a key with no key of the keyboard behind it is dropped.
  void QueueKey(Key key, bool down);
  // Queues what the window's close button sends, the same way.
  void QueueClose();
  // A mouse position in window units as canvas units.
  glm::vec2 ToCanvas(int x, int y) const;
  // A finger's place (0..1 across and down the window) as canvas units.
  glm::vec2 TouchToCanvas(float x, float y) const;
  // SDL's id of this window, which its events carry.
  uint32_t id() const;
  // The window's size in window units when not full screen (what to open with next time),
  // and whether it is full screen now.
  glm::ivec2 windowedSize() const;
  bool fullScreen() const;
  // Switches full screen on or off, as F11 does.
  void SetFullScreen(bool on);
  // The size the window has when not full screen; a full-screen window takes it when it leaves.
  void SetWindowedSize(glm::ivec2 size);
  // The size of the drawing surface in pixels.
  glm::ivec2 drawableSize() const;
  // The refresh rate of the display the window is on, in Hz; 0 when SDL does not know it.
  int refreshRate() const;
  // Seconds since an arbitrary start, from the high-resolution counter.
  static double Now();

 private:
  std::unique_ptr<Impl> impl_;
};

// Writes RGBA rows from the top as a PNG; false when the file cannot be written.
bool SavePng(const std::filesystem::path& file, int width, int height, const void* rgba);

}  // namespace rh::gl
