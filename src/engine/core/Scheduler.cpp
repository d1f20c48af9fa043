/*
 * Queues actions by due time and runs those a frame has reached. Cancelling leaves the queue
 * alone: it records a newer epoch for the owner, and RunDue drops the entries born before it.
 */
#include "engine/core/Scheduler.h"

#include "engine/core/Component.h"
#include "engine/core/Time.h"

namespace rh {

uint64_t Scheduler::EpochOf(const Component* owner, const std::string& name) const {
  auto it = epochs_.find(owner);
  if (it == epochs_.end()) return 0;
  uint64_t e = it->second.all;
  auto n = it->second.byName.find(name);
  if (n != it->second.byName.end() && n->second > e) e = n->second;
  return e;
}

void Scheduler::Schedule(Component* owner, std::string name, double due, int64_t frame,
                         std::function<void()> action) {
  // The entry remembers the epoch it was born in; a later cancel raises the epoch past it.
  uint64_t epoch = owner ? EpochOf(owner, name) : 0;
  queue_.push(Entry{due, nextOrder_++, frame, epoch, owner != nullptr, Ref<Component>(owner), owner,
                    std::move(name), std::move(action)});
}

void Scheduler::Cancel(const Component* owner, const std::string& name) {
  epochs_[owner].byName[name] = nextEpoch_++;
}

void Scheduler::CancelAll(const Component* owner) {
  epochs_[owner].all = nextEpoch_++;
}

void Scheduler::Forget(const Component* owner) {
  epochs_.erase(owner);
}

void Scheduler::RunDue(double now, int64_t frame) {
  // Entries requested in this frame wait here until the loop ends; pushed back at once, they would
  // come up again and the loop would never finish.
  std::vector<Entry> notYet;
  while (!queue_.empty() && queue_.top().due <= now + Time::kEpsilon) {
    // top() is const, but the entry is popped straight after, and the due time and order that the
    // pop compares survive the move.
    Entry e = std::move(const_cast<Entry&>(queue_.top()));
    queue_.pop();
    if (e.frame == frame) {
      notYet.push_back(std::move(e));
      continue;
    }
    if (e.hasOwner) {
      if (!e.owner) continue;                               // component gone
      if (EpochOf(e.ownerKey, e.name) > e.epoch) continue;  // cancelled
    }
    e.action();
  }
  for (auto& e : notYet) queue_.push(std::move(e));
}

}  // namespace rh
