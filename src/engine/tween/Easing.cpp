/*
 * Maps a progress value to an eased one for the curves in a fixed name table, and translates
 * between curve names and enum values. Ease settles the ends, Linear and Spring itself, then
 * splits the enum value into a family and a direction. In holds the formula of each family; Out
 * mirrors it, and InOut joins two half-size copies except where a family has its own two-sided
 * form. The arithmetic and the lookups both depend on the enum, the table and Family keeping the
 * same order.
 */
#include "engine/tween/Easing.h"

#include <array>
#include <cctype>
#include <cmath>
#include <numbers>
#include <string>

namespace rh {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

struct Named {
  EaseType type;
  std::string_view name;
};

constexpr std::array<Named, 32> kNames{{
    {EaseType::Linear, "linear"},
    {EaseType::Spring, "spring"},
    {EaseType::EaseInQuad, "easeInQuad"},
    {EaseType::EaseOutQuad, "easeOutQuad"},
    {EaseType::EaseInOutQuad, "easeInOutQuad"},
    {EaseType::EaseInCubic, "easeInCubic"},
    {EaseType::EaseOutCubic, "easeOutCubic"},
    {EaseType::EaseInOutCubic, "easeInOutCubic"},
    {EaseType::EaseInQuart, "easeInQuart"},
    {EaseType::EaseOutQuart, "easeOutQuart"},
    {EaseType::EaseInOutQuart, "easeInOutQuart"},
    {EaseType::EaseInQuint, "easeInQuint"},
    {EaseType::EaseOutQuint, "easeOutQuint"},
    {EaseType::EaseInOutQuint, "easeInOutQuint"},
    {EaseType::EaseInSine, "easeInSine"},
    {EaseType::EaseOutSine, "easeOutSine"},
    {EaseType::EaseInOutSine, "easeInOutSine"},
    {EaseType::EaseInExpo, "easeInExpo"},
    {EaseType::EaseOutExpo, "easeOutExpo"},
    {EaseType::EaseInOutExpo, "easeInOutExpo"},
    {EaseType::EaseInCirc, "easeInCirc"},
    {EaseType::EaseOutCirc, "easeOutCirc"},
    {EaseType::EaseInOutCirc, "easeInOutCirc"},
    {EaseType::EaseInBack, "easeInBack"},
    {EaseType::EaseOutBack, "easeOutBack"},
    {EaseType::EaseInOutBack, "easeInOutBack"},
    {EaseType::EaseInElastic, "easeInElastic"},
    {EaseType::EaseOutElastic, "easeOutElastic"},
    {EaseType::EaseInOutElastic, "easeInOutElastic"},
    {EaseType::EaseInBounce, "easeInBounce"},
    {EaseType::EaseOutBounce, "easeOutBounce"},
    {EaseType::EaseInOutBounce, "easeInOutBounce"},
}};

// A row left out at the end is caught too: its type would be zero-initialised, which differs from
// its index.
constexpr bool InEnumOrder() {
  for (size_t i = 0; i < kNames.size(); ++i)
    if (static_cast<size_t>(kNames[i].type) != i) return false;
  return true;
}
static_assert(InEnumOrder(), "kNames is indexed by EaseType");

constexpr std::array<EaseType, kNames.size()> kAll = [] {
  std::array<EaseType, kNames.size()> all{};
  for (size_t i = 0; i < kNames.size(); ++i) all[i] = kNames[i].type;
  return all;
}();

// Overshoots to about 1.08 past the middle, dips under 1 and settles; f(1) = 1 exactly.
float Spring(float t) {
  float rest = 1.0f - t;
  return (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(rest, 2.2f) + t) *
         (1.0f + 1.2f * rest);
}

// Four parabolas that meet at 1, since n equals d squared: at t = 1/d the first gives 1, and the
// second gives 0.25 + 0.75. The added constants are the low points of the rebounds.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// Ease casts a number to this, so the order must follow the groups of three in EaseType.
enum class Family { Quad, Cubic, Quart, Quint, Sine, Expo, Circ, Back, Elastic, Bounce };

constexpr float kBack = 1.70158f;
constexpr float kElasticPeriod = 2.0f * kPi / 3.0f;

// Expects t from 0 to 1; beyond 1, Circ would take the root of a negative number. Expo and Elastic
// are not quite 0 at t = 0 (Expo gives 2^-10), so Ease returns that end itself.
float In(Family f, float t) {
  switch (f) {
    case Family::Quad:
      return t * t;
    case Family::Cubic:
      return t * t * t;
    case Family::Quart:
      return t * t * t * t;
    case Family::Quint:
      return t * t * t * t * t;
    case Family::Sine:
      return 1.0f - std::cos(t * kPi / 2.0f);
    case Family::Expo:
      return std::exp2(10.0f * t - 10.0f);
    case Family::Circ:
      return 1.0f - std::sqrt(1.0f - t * t);
    case Family::Back:
      return (kBack + 1.0f) * t * t * t - kBack * t * t;
    case Family::Elastic:
      return -std::exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * kElasticPeriod);
    case Family::Bounce:
      return 1.0f - OutBounce(1.0f - t);
  }
  return t;
}

float Out(Family f, float t) {
  return 1.0f - In(f, 1.0f - t);
}

float InOut(Family f, float t) {
  // Back and elastic use their own constants for the two-sided form, as the usual tables do.
  if (f == Family::Back) {
    constexpr float c = kBack * 1.525f;
    float u = 2.0f * t;
    if (t < 0.5f) return u * u * ((c + 1.0f) * u - c) / 2.0f;
    u -= 2.0f;
    return (u * u * ((c + 1.0f) * u + c) + 2.0f) / 2.0f;
  }
  if (f == Family::Elastic) {
    constexpr float period = 2.0f * kPi / 4.5f;
    float s = std::sin((20.0f * t - 11.125f) * period);
    if (t < 0.5f) return -std::exp2(20.0f * t - 10.0f) * s / 2.0f;
    return std::exp2(-20.0f * t + 10.0f) * s / 2.0f + 1.0f;
  }
  if (t < 0.5f) return In(f, 2.0f * t) / 2.0f;
  return 1.0f - In(f, 2.0f - 2.0f * t) / 2.0f;
}

std::string Fold(std::string_view name) {
  std::string out;
  out.reserve(name.size());
  // The cast to unsigned char matters because tolower is undefined for negative values other than
  // EOF.
  for (char c : name)
    if (c != '-' && c != '_' && c != ' ')
      out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  return out;
}

}  // namespace

float Ease(EaseType type, float t) {
  if (!(t > 0.0f)) return 0.0f;  // also NaN
  if (t >= 1.0f) return 1.0f;
  if (type == EaseType::Linear) return t;
  if (type == EaseType::Spring) return Spring(t);
  // From EaseInQuad on, values come in threes: in, out, in-out. EaseOutCubic has index 4, so 4 / 3
  // = 1 picks Cubic and 4 % 3 = 1 picks Out.
  int index = static_cast<int>(type) - static_cast<int>(EaseType::EaseInQuad);
  auto family = static_cast<Family>(index / 3);
  switch (index % 3) {
    case 0:
      return In(family, t);
    case 1:
      return Out(family, t);
    default:
      return InOut(family, t);
  }
}

std::optional<EaseType> FindEase(std::string_view name) {
  std::string folded = Fold(name);
  if (folded.empty()) return std::nullopt;
  for (const Named& n : kNames) {
    std::string known = Fold(n.name);
    // The prefix is optional: "Out-Quad" folds to "outquad" and matches easeOutQuad.
    if (folded == known || "ease" + folded == known) return n.type;
  }
  return std::nullopt;
}

// The index is unchecked, so type must be a declared enumerator.
std::string_view EaseName(EaseType type) {
  return kNames[static_cast<size_t>(type)].name;
}

std::span<const EaseType> AllEases() {
  return kAll;
}

}  // namespace rh
