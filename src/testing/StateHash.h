#pragma once
#include <cstdint>

namespace rh {
class Engine;
}

namespace rockhaul {

// A hash (FNV-1a, 64 bits) of the state of the scene: the active scene's name, then every
// object in scene order with its name, tag, active flag, depth and local transform (to 1e-4),
// and each component's class, enabled flag and field values, vectors included (numbers to
// 1e-4). Two runs that end in the same state give the same hash.
uint64_t StateHash(const rh::Engine& engine);

}  // namespace rockhaul
