#pragma once
#include <string_view>

#include "engine/core/Ref.h"

namespace rh {
class Engine;
class GameObject;
}  // namespace rh

namespace rockhaul {

// Where the key hints already shown are kept (the window's settings file, not the progress).
class HintRecord {
 public:
  virtual ~HintRecord() = default;
  virtual bool HintShown(std::string_view control) const = 0;
  virtual void MarkHintShown(std::string_view control) = 0;
};

// The desktop's hints for a keyboard: the first time a control shows in a level being driven,
// a small plate above it names its key for a few seconds, once per control and for good. One
// plate at a time; a control that shows while one is up waits its turn.
class KeyHints {
 public:
  static constexpr double kSeconds = 4.0;
  // How long a level must have been driven, no panel over it, before a plate comes: not in the
  // moment before its opening help appears.
  static constexpr double kSettleSeconds = 0.5;
  static constexpr std::string_view kPlateName = "KeyHint";

  explicit KeyHints(HintRecord& record) : record_(record) {}
  // Once a frame, after the game's, with the real time it took.
  void Frame(rh::Engine& engine, double seconds);
  // A finger was used: a touch screen needs no key hints, so none come this run.
  void TouchUsed();

 private:
  HintRecord& record_;
  rh::Ref<rh::GameObject> plate_;
  double left_ = 0.0;
  double driven_ = 0.0;
  bool touch_ = false;
};

}  // namespace rockhaul
