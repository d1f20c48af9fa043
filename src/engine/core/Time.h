#pragma once
#include <cstdint>
#include <functional>

namespace rh {

// The frame clock. `time` is scaled game time since launch and `deltaTime` the scaled length
// of this frame; the time scale is the game's to set (0 pauses scaled time).
class Time {
 public:
  static constexpr double kFixedDeltaTime = 0.02;
  // Tolerance for comparing accumulated times, far below a frame.
  static constexpr double kEpsilon = 1e-7;

  double time() const { return time_; }
  double deltaTime() const { return delta_; }
  double unscaledTime() const { return unscaledTime_; }
  double unscaledDeltaTime() const { return unscaledDelta_; }
  double timeScale() const { return scale_; }
  int64_t frameCount() const { return frame_; }

  void SetTimeScale(double scale) {
    if (scale < 0.0) scale = 0.0;
    if (scale == scale_) return;
    scale_ = scale;
    if (onScaleChange_) onScaleChange_(scale);
  }
  void OnScaleChange(std::function<void(double)> cb) { onScaleChange_ = std::move(cb); }

  // The host's hold (a full-screen advertisement over the game): scaled time stands still
  // from the next frame on, whatever the scale. The scale is left as the game set it, so
  // ending a hold never undoes a pause of the game's own.
  void SetHeld(bool held) { held_ = held; }
  bool held() const { return held_; }

  // Engine only: advances the clocks at the start of a frame. The first frame takes no time.
  void BeginFrame(double unscaledDelta) {
    if (started_) {
      ++frame_;
    } else {
      started_ = true;
      unscaledDelta = 0.0;
    }
    unscaledDelta_ = unscaledDelta;
    unscaledTime_ += unscaledDelta;
    delta_ = held_ ? 0.0 : unscaledDelta * scale_;
    time_ += delta_;
  }

 private:
  double time_ = 0.0;
  double delta_ = 0.0;
  double unscaledTime_ = 0.0;
  double unscaledDelta_ = 0.0;
  double scale_ = 1.0;
  int64_t frame_ = 0;
  bool started_ = false;
  bool held_ = false;
  std::function<void(double)> onScaleChange_;
};

}  // namespace rh
