/*
 * Reads scripted clicks and screenshots from text and plays them into the run frame by frame. A
 * frame goes through BeginFrame, EndFrame and Presented in that order, with began_ carrying its
 * start time from the first to the last. Presented gathers timings only for a benchmark, and
 * Report prints them once at the end, since it moves the list out.
 */
#include "desktop/DeveloperRun.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string_view>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/render/gl/Renderer.h"
#include "engine/render/gl/Window.h"

namespace rockhaul {

namespace {

// When the process started, near enough: static initialisation runs before main.
const double kLaunched = rh::gl::Window::Now();

std::string_view Trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// The whole trimmed text has to be the number: "12x", an empty text and a value too big for T all
// fail.
template <typename T>
bool Number(std::string_view s, T& out) {
  s = Trim(s);
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size() && !s.empty();
}

void PrintFrameTimes(std::vector<double> ms) {
  if (ms.empty()) return;
  std::sort(ms.begin(), ms.end());
  auto at = [&](double q) {
    // The nearest rank, rounded by the added half: for 120 frames p99 is 0.99 * 119 + 0.5 =
    // 118.31, so index 118, the second slowest.
    size_t i = static_cast<size_t>(q * static_cast<double>(ms.size() - 1) + 0.5);
    return ms[std::min(i, ms.size() - 1)];
  };
  std::printf("frames %zu  median %.2f ms  p99 %.2f ms  max %.2f ms\n", ms.size(), at(0.5),
              at(0.99), ms.back());
  std::fflush(stdout);
}

}  // namespace

bool ParseClicks(const std::string& text, std::vector<ScriptedClick>& out, std::string& error) {
  out.clear();
  std::string_view rest = text;
  while (!Trim(rest).empty()) {
    size_t semi = rest.find(';');
    std::string_view part = Trim(rest.substr(0, semi));
    rest = semi == std::string_view::npos ? std::string_view{} : rest.substr(semi + 1);
    // Empty parts are skipped, so a trailing semicolon is accepted.
    if (part.empty()) continue;
    size_t comma = part.find(','), at = part.find('@');
    ScriptedClick c;
    // The order test comes before the substr calls because at - comma - 1 is unsigned and would
    // wrap. In "960,540@30" the comma is at 3 and the @ at 7, so y is the 3 characters from 4.
    if (comma == std::string_view::npos || at == std::string_view::npos || at < comma ||
        !Number(part.substr(0, comma), c.x) ||
        !Number(part.substr(comma + 1, at - comma - 1), c.y) ||
        !Number(part.substr(at + 1), c.frame) || c.frame < 0) {
      error = "a click is x,y@frame, not '" + std::string(part) + "'";
      return false;
    }
    out.push_back(c);
  }
  return true;
}

bool ParseShot(const std::string& text, ScriptedShot& out, std::string& error) {
  size_t at = text.rfind('@');
  if (at == std::string::npos || at == 0 ||
      !Number(std::string_view(text).substr(at + 1), out.frame) || out.frame < 0) {
    error = "a screenshot is PATH@FRAME, not '" + text + "'";
    return false;
  }
  out.file = text.substr(0, at);
  return true;
}

DeveloperRun::DeveloperRun(const DeveloperOptions& options, rh::gl::Window& window,
                           rh::gl::Renderer& renderer, const rh::Engine& engine)
    : options_(options),
      window_(window),
      renderer_(renderer),
      engine_(engine),
      last_(options.benchFrames ? options.benchFrames : options.frames) {}

void DeveloperRun::BeginFrame(int64_t frame) {
  began_ = rh::gl::Window::Now();
  for (const ScriptedClick& c : options_.clicks)
    if (c.frame == frame) window_.QueueClick(c.x, c.y);
  if (options_.closeAt == frame) window_.QueueClose();
}

bool DeveloperRun::EndFrame(int64_t frame, std::string& error) {
  for (const ScriptedShot& shot : options_.shots)
    if (shot.frame == frame && !Save(shot.file, error)) return false;
  // Frames count from 0, so a run of 100 ends with frame 99. An open-ended run has no last frame
  // and never saves options_.screenshot.
  bool lastFrame = last_ && frame + 1 == *last_;
  return !lastFrame || options_.screenshot.empty() || Save(options_.screenshot, error);
}

bool DeveloperRun::Save(const std::filesystem::path& file, std::string& error) {
  glm::ivec2 size = window_.drawableSize();
  std::vector<uint8_t> pixels = renderer_.ReadPixels(size.x, size.y);
  if (rh::gl::SavePng(file, size.x, size.y, pixels.data())) return true;
  error = "cannot write the screenshot " + file.string();
  return false;
}

void DeveloperRun::Presented(int64_t frame) {
  if (!options_.benchFrames) return;
  // Finish runs before the clock is read, so its time counts in the frame's.
  renderer_.Finish();
  const double done = rh::gl::Window::Now();
  frameMs_.push_back((done - began_) * 1000.0);
  if (!firstFrameAt_) firstFrameAt_ = (done - kLaunched) * 1000.0;
  // Until the first Menu frame, each frame after frame 0 adds its time to startupFramesMs_; the
  // Menu frame itself is left out.
  if (!firstMenuAt_ && engine_.activeSceneName() == "Menu")
    firstMenuAt_ = (done - kLaunched) * 1000.0;
  else if (!firstMenuAt_ && frame > 0)
    startupFramesMs_ += frameMs_.back();
}

void DeveloperRun::Report() {
  if (!options_.benchFrames) return;
  // The first frames build meshes and font atlases; they are not the steady state.
  constexpr size_t kWarmUp = 30;
  // 61 frames leave 31 to measure, while 60 or fewer are all kept, warm-up included.
  if (frameMs_.size() > kWarmUp * 2) frameMs_.erase(frameMs_.begin(), frameMs_.begin() + kWarmUp);
  if (firstFrameAt_) std::printf("first frame drawn %.1f ms after launch\n", *firstFrameAt_);
  if (firstMenuAt_)
    std::printf(
        "first Menu frame %.1f ms after launch, %.1f ms of it drawing the start-up "
        "scene's later frames\n",
        *firstMenuAt_, startupFramesMs_);
  PrintFrameTimes(std::move(frameMs_));
}

}  // namespace rockhaul
