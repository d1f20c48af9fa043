#pragma once
#include <cstdint>
#include <utility>
#include <vector>

namespace rh {

// Pair of collider serials to a position in a list, by open addressing. Its slots are kept
// from step to step, and emptied all at once by moving to a new stamp, so that a step at rest
// allocates nothing.
class PairIndex {
 public:
  using Key = std::pair<uint64_t, uint64_t>;

  // The position stored for `key`, or -1.
  int Find(const Key& key) const {
    if (slots_.empty()) return -1;
    for (size_t i = Home(key);; i = (i + 1) & mask()) {
      const Slot& s = slots_[i];
      if (s.stamp != stamp_) return -1;
      if (s.key == key) return s.index;
    }
  }

  // `key` must be absent.
  void Insert(const Key& key, int index) {
    if ((used_ + 1) * 2 > slots_.size()) Grow();
    Place(key, index);
  }

  void Clear() {
    used_ = 0;
    if (++stamp_ != 0) return;
    // The stamp came round: old slots could pass for live ones.
    for (Slot& s : slots_) s.stamp = 0;
    stamp_ = 1;
  }

 private:
  struct Slot {
    Key key;
    int index = 0;
    uint32_t stamp = 0;
  };

  size_t mask() const { return slots_.size() - 1; }
  size_t Home(const Key& key) const {
    uint64_t h = key.first * 0x9E3779B97F4A7C15ull ^ key.second * 0xC2B2AE3D27D4EB4Full;
    h ^= h >> 29;
    return static_cast<size_t>(h) & mask();
  }
  void Place(const Key& key, int index) {
    size_t i = Home(key);
    while (slots_[i].stamp == stamp_) i = (i + 1) & mask();
    slots_[i] = {key, index, stamp_};
    ++used_;
  }
  void Grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.empty() ? 64 : old.size() * 2, Slot{});
    const uint32_t live = stamp_;
    stamp_ = 1;
    used_ = 0;
    for (const Slot& s : old)
      if (s.stamp == live) Place(s.key, s.index);
  }

  std::vector<Slot> slots_;  // a power of two in size, at most half full
  uint32_t stamp_ = 1;
  size_t used_ = 0;
};

}  // namespace rh
