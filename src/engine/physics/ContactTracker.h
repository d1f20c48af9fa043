#pragma once
#include <cstdint>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/PairIndex.h"
#include "engine/physics/PhysicsWorld.h"

namespace rh {

// One collider of a touching pair, as the callbacks need it.
struct ContactSide {
  uint64_t id = 0;             // the collider's serial in the world, never reused
  Ref<GameObject> object;      // carries the collider
  Ref<GameObject> bodyObject;  // carries its Rigidbody when that is another object
  bool moves = false;          // belongs to a Rigidbody
};

// Pairs touching after each step, compared with those of the step before, and the callbacks
// that makes, buffered until Dispatch. Pairs are ordered by collider serials so that a run
// repeats its callbacks in the same order. The lists and their indexes are kept from step to
// step, and a step in which no pair began or ended leaves the list as it is: a scene at rest
// allocates, sorts and moves nothing.
class ContactTracker {
 public:
  // Opens the collection of the pairs touching after a step.
  void BeginStep();
  // A pair touching now; reporting it again in the same step has no further effect. A moving
  // collider that already touches kMaxPairsPerObject others this step takes no more (static
  // ones are exempt: the ground under a crowd keeps it).
  void Touching(const ContactSide& a, const ContactSide& b, bool trigger);
  // The cheap way for a pair that touched in the step before (most of them, at rest): true
  // when it did, as the same kind, and is settled for this step (counted, or turned away by
  // the limit); false when Touching must report it with its sides.
  bool TouchingAgain(uint64_t a, uint64_t b, bool trigger);
  // Closes the collection: buffers exits, then enters and stays, pair by pair.
  void EndStep();
  // A collider left the world: its pairs end without callbacks, buffered ones included.
  void Forget(uint64_t colliderId);
  // Delivers the buffered callbacks. A callback may switch off or remove colliders; later
  // callbacks of their pairs are then dropped.
  void Dispatch();

  size_t touchingCount() const { return touching_.size(); }

 private:
  using Key = PairIndex::Key;  // lower serial first
  struct Pair {
    Key key;
    ContactSide a, b;
    bool trigger = false;
    bool kept = false;  // in touching_: reported again this step, as the same kind
  };
  struct Event {
    ContactKind kind;
    Pair pair;
  };

  // Counts a pair into this step's collection, unless one of its moving colliders is full.
  // With fewer pairs than the limit in all, none can be: counting starts from there.
  bool Admit(const Pair& pair) {
    if (kept_ + fresh_.size() < static_cast<size_t>(kMaxPairsPerObject)) [[likely]]
      return true;
    return AdmitCounted(pair);
  }
  [[gnu::cold]] bool AdmitCounted(const Pair& pair);
  size_t Load(uint64_t colliderId);  // its place in loads_
  void Buffer(ContactKind kind, const Pair& pair) { events_.push_back({kind, pair}); }
  bool Gone(const Pair& p) const { return gone_.count(p.a.id) || gone_.count(p.b.id); }
  void DeliverSide(ContactKind kind, const Pair& pair, const ContactSide& self,
                   const ContactSide& other);

  void IndexTouching();
  void Merge();

  std::vector<Pair> touching_;  // after the last step, by key
  PairIndex touchingIndex_;
  size_t kept_ = 0;          // of touching_, reported again this step
  std::vector<Pair> fresh_;  // this step's others, as reported; by key once the step closes
  PairIndex freshIndex_;
  std::vector<Pair> merged_;  // the next touching_, when pairs began or ended
  std::vector<Event> events_;
  std::unordered_set<uint64_t> gone_;  // left since the last collection
  // Pairs of each collider this step, counted once there are many.
  PairIndex loadIndex_;
  std::vector<int> loads_;
  bool counted_ = false;
  bool warned_ = false;
};

}  // namespace rh
