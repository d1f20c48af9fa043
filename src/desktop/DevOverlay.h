#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"

union SDL_Event;

namespace rh {
class Engine;
class GameObject;
}  // namespace rh

namespace rockhaul {

// The developer overlay of the windowed run, drawn with Dear ImGui over the game and toggled
// by F1: the scene tree with an inspector of the selected object's reflected fields, the
// saved progress, the time scale and the frame times. Edits reach the game through the
// engine's input phase, never from inside drawing. A build without Dear ImGui has none: it
// never opens and takes no event, F1 included.
class DevOverlay {
 public:
  // Needs the window's GL context current. Without ImGui's backends it stays closed.
  explicit DevOverlay(rh::Engine& engine);
  ~DevOverlay();
  DevOverlay(const DevOverlay&) = delete;
  DevOverlay& operator=(const DevOverlay&) = delete;

  // Developer runs (--dev-overlay) have it open from the first frame; set before the run.
  static void SetOpenAtStart(bool open);

  // Sees every input event before the game. True when the overlay keeps it: F1, a click or
  // move over one of its windows or held since a click there, keys typed into its fields.
  bool Consume(const SDL_Event& e);
  bool open() const { return open_; }
  void SetOpen(bool open);
  // Draws over whatever the frame holds so far, when open; call once a frame.
  void Draw();

 private:
  struct Rect {
    float x0, y0, x1, y1;
  };
  bool Over(int x, int y) const;
  void DrawSceneWindow();
  void DrawTree(rh::GameObject& object);
  void DrawInspector(rh::GameObject& object);
  void DrawEngineWindow();

  rh::Engine& engine_;
  bool ready_ = false;
  bool open_ = false;
  // Whose a held left button is: a press the overlay kept keeps its release, and a press the
  // game got keeps the drag that follows.
  bool overlayHeld_ = false;
  bool gameHeld_ = false;
  std::vector<Rect> windows_;  // as last drawn, in window units
  rh::Ref<rh::GameObject> selected_;
  std::string editError_;

  static constexpr size_t kHistory = 120;
  std::array<float, kHistory> frameMs_{};
  size_t frameNext_ = 0;
  size_t frameCount_ = 0;
  uint64_t lastDraw_ = 0;

  std::vector<std::pair<std::string, std::string>> prefs_;
  double prefsReadAt_ = -1.0;
};

}  // namespace rockhaul
