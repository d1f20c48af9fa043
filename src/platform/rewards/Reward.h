#pragma once
#include <cstdint>
#include <string>

namespace rockhaul::rewards {

// One reward as a claim hands it out: an amount of coins and the word shown beside it.
struct Reward {
  int32_t reward = 0;
  std::string unit;
};

}  // namespace rockhaul::rewards
