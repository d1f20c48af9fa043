#pragma once
#include <cstdint>
#include <optional>
#include <random>

namespace rh {

// The one random generator of the game. The game never seeds it; the scenario runner does,
// and may force every draw to a value.
class Random {
 public:
  Random() : gen_(std::random_device{}()) {}
  void Seed(uint32_t seed) { gen_.seed(seed); }
  // Uniform integer in [min, maxExclusive); min when the range is empty.
  int Range(int min, int maxExclusive);
  // Uniform float in [min, max].
  float Range(float min, float max);
  // From now on every integer draw is `value`, clamped into the range asked for.
  void Force(std::optional<int> value) { forced_ = value; }

 private:
  std::mt19937 gen_;
  std::optional<int> forced_;
};

}  // namespace rh
