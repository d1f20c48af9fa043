#pragma once
#include <optional>
#include <span>
#include <string_view>

namespace rh {

// The easing curves by their usual names. Each family comes as In, Out and InOut.
enum class EaseType {
  Linear,
  Spring,
  EaseInQuad,
  EaseOutQuad,
  EaseInOutQuad,
  EaseInCubic,
  EaseOutCubic,
  EaseInOutCubic,
  EaseInQuart,
  EaseOutQuart,
  EaseInOutQuart,
  EaseInQuint,
  EaseOutQuint,
  EaseInOutQuint,
  EaseInSine,
  EaseOutSine,
  EaseInOutSine,
  EaseInExpo,
  EaseOutExpo,
  EaseInOutExpo,
  EaseInCirc,
  EaseOutCirc,
  EaseInOutCirc,
  EaseInBack,
  EaseOutBack,
  EaseInOutBack,
  EaseInElastic,
  EaseOutElastic,
  EaseInOutElastic,
  EaseInBounce,
  EaseOutBounce,
  EaseInOutBounce,
};

// The eased fraction for `t` in [0, 1] (clamped): exactly 0 at t = 0 and exactly 1 at t = 1;
// back, elastic and spring leave [0, 1] in between.
float Ease(EaseType type, float t);

// The curve for a name such as "easeOutBack", "ease-in-out-quad", "EASE_OUT_SINE", "outBack",
// "linear" or "spring": case, hyphens, underscores and spaces do not matter, and the "ease"
// prefix may be left out. Empty for a name that is none of them.
std::optional<EaseType> FindEase(std::string_view name);

// The usual spelling of a curve's name, e.g. "easeOutBack".
std::string_view EaseName(EaseType type);

// Every curve, in declaration order.
std::span<const EaseType> AllEases();

}  // namespace rh
