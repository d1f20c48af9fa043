#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace rh {
class Engine;
}
namespace rh::gl {
class Renderer;
class Window;
}  // namespace rh::gl

namespace rockhaul {

// A developer's scripted click: at the start of frame `frame`, a left click at (x, y) in
// window units.
struct ScriptedClick {
  int x = 0, y = 0;
  int64_t frame = 0;
  bool operator==(const ScriptedClick&) const = default;
};
// Reads "x,y@frame;x,y@frame;..." (spaces allowed around the parts); false with the reason
// for text that is not that.
bool ParseClicks(const std::string& text, std::vector<ScriptedClick>& out, std::string& error);

// A screenshot to save at the end of a given frame: "PATH@FRAME".
struct ScriptedShot {
  std::filesystem::path file;
  int64_t frame = 0;
};
bool ParseShot(const std::string& text, ScriptedShot& out, std::string& error);

struct DeveloperOptions {
  // Stop after this many frames, saving the last one as a PNG when a screenshot file is given.
  std::optional<int64_t> frames;
  std::filesystem::path screenshot;
  std::vector<ScriptedClick> clicks;
  std::vector<ScriptedShot> shots;
  // At the start of this frame, what the window's close button sends.
  std::optional<int64_t> closeAt;
  // Times this many frames and prints the median and 99th percentile.
  std::optional<int64_t> benchFrames;

  // Runs of a number of frames step at a steady 60 per second, so that a screenshot shows the
  // same moment on any machine and a benchmark times the same work.
  bool steady() const { return frames || benchFrames; }
};

// The developer options of a windowed run, hooked into its frames: scripted clicks at the
// start, screenshots once drawn, benchmark timing once presented, and the last frame.
class DeveloperRun {
 public:
  DeveloperRun(const DeveloperOptions& options, rh::gl::Window& window, rh::gl::Renderer& renderer,
               const rh::Engine& engine);

  // True once every frame the options ask for has run; never for an open-ended run.
  bool Over(int64_t frame) const { return last_ && frame >= *last_; }
  void BeginFrame(int64_t frame);
  // Before the frame is presented: saves its screenshots; false, with the reason, when one
  // cannot be written.
  bool EndFrame(int64_t frame, std::string& error);
  void Presented(int64_t frame);
  // After the last frame: prints the benchmark figures.
  void Report();

 private:
  bool Save(const std::filesystem::path& file, std::string& error);

  const DeveloperOptions& options_;
  rh::gl::Window& window_;
  rh::gl::Renderer& renderer_;
  const rh::Engine& engine_;
  std::optional<int64_t> last_;
  double began_ = 0.0;
  // Frame times in milliseconds, and the start-up figures: the first frame drawn, and the
  // first "Menu" frame less the time spent drawing the start-up scene's frames (its 1.0 s
  // wait is simulated in a stepped run).
  std::vector<double> frameMs_;
  std::optional<double> firstFrameAt_, firstMenuAt_;
  double startupFramesMs_ = 0.0;
};

}  // namespace rockhaul
