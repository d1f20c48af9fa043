#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include <glm/glm.hpp>

namespace rh {
class UiPointer;
}

namespace rh::gl {

struct KeyState;
struct PadState;

// The game window with its OpenGL 3.3 core context: resizable, F11 toggles full screen.
class Window {
 public:
  struct Options {
    std::string title = "Rockhaul";
    int width = 1280;
    int height = 720;
    bool vsync = true;
    bool fullScreen = false;
  };

  // Empty, with the reason, when SDL has no video or no GL 3.3 core context to give.
  static std::unique_ptr<Window> Open(const Options& options, std::string& error);
  struct Impl;  // SDL's window and context, only made by Open
  explicit Window(std::unique_ptr<Impl> impl);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Handles the pending events: the mouse goes to the UI pointer in canvas units, the keys
  // to the key state. False once the window was asked to close.
  bool PollEvents(UiPointer& pointer, KeyState& keys);
  void Present();
  // Queues a left click at (x, y) in window units through SDL's own event queue, so that it
  // takes the path of a real one (developer runs that script their clicks).
  void QueueClick(int x, int y);
  // The first game controller, as of the last PollEvents; controllers may come and go.
  const PadState& pad() const;
  // The window's size in window units when not full screen (what to open with next time),
  // and whether it is full screen now.
  glm::ivec2 windowedSize() const;
  bool fullScreen() const;
  // The size of the drawing surface in pixels.
  glm::ivec2 drawableSize() const;
  // Seconds since an arbitrary start, from the high-resolution counter.
  static double Now();

 private:
  glm::vec2 ToCanvas(int x, int y) const;
  std::unique_ptr<Impl> impl_;
};

// Writes RGBA rows from the top as a PNG; false when the file cannot be written.
bool SavePng(const std::filesystem::path& file, int width, int height, const void* rgba);

}  // namespace rh::gl
