#pragma once
#include <cstdint>
#include <functional>
#include <queue>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"

namespace rh {

class Component;

// Delayed calls and routine wake-ups, kept in one queue ordered by due time, then by request.
// An entry never fires in the frame that requested it; an entry whose component is gone is
// dropped; cancelling by name is O(1) (entries of an older epoch are skipped when popped).
class Scheduler {
 public:
  // `owner` may be null for the engine's own entries (delayed destroys), which then always
  // fire. `name` is what CancelInvoke matches.
  void Schedule(Component* owner, std::string name, double due, int64_t frame,
                std::function<void()> action);
  void Cancel(const Component* owner, const std::string& name);
  void CancelAll(const Component* owner);
  // Runs every entry due by `now`, except those requested in `frame`.
  void RunDue(double now, int64_t frame);
  // Forget the bookkeeping of a component that is being destroyed.
  void Forget(const Component* owner);
  size_t pending() const { return queue_.size(); }

 private:
  struct Entry {
    double due;
    uint64_t order;
    int64_t frame;
    uint64_t epoch;
    bool hasOwner;
    Ref<Component> owner;
    const Component* ownerKey;
    std::string name;
    std::function<void()> action;
  };
  struct Later {
    bool operator()(const Entry& a, const Entry& b) const {
      if (a.due != b.due) return a.due > b.due;
      return a.order > b.order;
    }
  };
  uint64_t EpochOf(const Component* owner, const std::string& name) const;

  std::priority_queue<Entry, std::vector<Entry>, Later> queue_;
  uint64_t nextOrder_ = 0;
  // Per component: the epoch of each cancelled name and of the last cancel-all.
  struct Epochs {
    uint64_t all = 0;
    std::unordered_map<std::string, uint64_t> byName;
  };
  std::unordered_map<const Component*, Epochs> epochs_;
  uint64_t nextEpoch_ = 1;
};

}  // namespace rh
