#include "engine/physics/ContactTracker.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace rh {
namespace {

void Call(Component& c, ContactKind kind, GameObject& other) {
  switch (kind) {
    case ContactKind::TriggerEnter:
      c.OnTriggerEnter(other);
      break;
    case ContactKind::TriggerStay:
      c.OnTriggerStay(other);
      break;
    case ContactKind::TriggerExit:
      c.OnTriggerExit(other);
      break;
    case ContactKind::CollisionEnter:
      c.OnCollisionEnter(other);
      break;
  }
}

// The components of `self` as they are now: a callback may add more, which wait for the next
// contact.
void DeliverWhile(ContactKind kind, GameObject& self, const Ref<GameObject>& other,
                  const std::function<bool()>& stillValid) {
  std::vector<Ref<Component>> targets;
  targets.reserve(self.components().size());
  for (auto& c : self.components()) targets.emplace_back(c.get());
  for (auto& ref : targets) {
    if (!stillValid()) return;
    Component* c = ref.get();
    GameObject* o = other.get();
    if (!c || !o || !c->isActiveAndEnabled()) continue;
    Call(*c, kind, *o);
  }
}

}  // namespace

void DeliverContact(ContactKind kind, GameObject& self, GameObject& other) {
  DeliverWhile(kind, self, Ref<GameObject>(&other), [] { return true; });
}

void ContactTracker::BeginStep() {
  fresh_.clear();
  freshIndex_.Clear();
  kept_ = 0;
  gone_.clear();
  loads_.clear();
  loadIndex_.Clear();
  counted_ = false;
}

size_t ContactTracker::Load(uint64_t colliderId) {
  const Key key{colliderId, 0};
  int at = loadIndex_.Find(key);
  if (at < 0) {
    at = static_cast<int>(loads_.size());
    loadIndex_.Insert(key, at);
    loads_.push_back(0);
  }
  return static_cast<size_t>(at);
}

bool ContactTracker::AdmitCounted(const Pair& pair) {
  if (!counted_) {
    counted_ = true;
    // Static colliders are never full, so only moving ones are counted.
    auto count = [&](const Pair& held) {
      if (held.a.moves) ++loads_[Load(held.a.id)];
      if (held.b.moves) ++loads_[Load(held.b.id)];
    };
    for (const Pair& held : touching_)
      if (held.kept) count(held);
    for (const Pair& held : fresh_) count(held);
  }
  constexpr size_t none = SIZE_MAX;  // a static side: not counted
  const size_t first = pair.a.moves ? Load(pair.a.id) : none;
  const size_t second = pair.b.moves ? Load(pair.b.id) : none;
  const bool aFull = first != none && loads_[first] >= kMaxPairsPerObject;
  if (aFull || (second != none && loads_[second] >= kMaxPairsPerObject)) {
    const GameObject* full = (aFull ? pair.a : pair.b).object.get();
    if (!warned_)
      Log::Error("physics: '" + (full ? full->path() : std::string("?")) + "' touches more than " +
                 std::to_string(kMaxPairsPerObject) + " others; further contacts are ignored");
    warned_ = true;
    return false;
  }
  if (first != none) ++loads_[first];
  if (second != none) ++loads_[second];
  return true;
}

void ContactTracker::Touching(const ContactSide& a, const ContactSide& b, bool trigger) {
  bool aFirst = a.id < b.id;
  Key key = aFirst ? Key{a.id, b.id} : Key{b.id, a.id};
  if (freshIndex_.Find(key) >= 0) return;
  const int at = touchingIndex_.Find(key);
  if (at >= 0 && touching_[static_cast<size_t>(at)].kept) return;
  Pair pair{key, aFirst ? a : b, aFirst ? b : a, trigger};
  if (!Admit(pair)) return;
  freshIndex_.Insert(key, static_cast<int>(fresh_.size()));
  fresh_.push_back(std::move(pair));
}

bool ContactTracker::TouchingAgain(uint64_t a, uint64_t b, bool trigger) {
  Key key = a < b ? Key{a, b} : Key{b, a};
  const int at = touchingIndex_.Find(key);
  if (at < 0) return freshIndex_.Find(key) >= 0;
  Pair& held = touching_[static_cast<size_t>(at)];
  if (held.kept) return true;
  if (held.trigger != trigger || freshIndex_.Find(key) >= 0) return freshIndex_.Find(key) >= 0;
  if (!Admit(held)) return true;
  held.kept = true;
  ++kept_;
  return true;
}

void ContactTracker::EndStep() {
  auto byKey = [](const Pair& x, const Pair& y) { return x.key < y.key; };
  // Few, as a rule: the pairs that began this step.
  std::sort(fresh_.begin(), fresh_.end(), byKey);
  // Exits first: an object that moves from one zone into the next in a step leaves the old
  // zone before it enters the new one. Both lists are in key order, so one walk finds each
  // pair's counterpart.
  size_t j = 0;
  for (const Pair& pair : touching_) {
    if (pair.kept) continue;
    while (j < fresh_.size() && fresh_[j].key < pair.key) ++j;
    if (j < fresh_.size() && fresh_[j].key == pair.key && fresh_[j].trigger == pair.trigger)
      continue;
    if (pair.trigger) Buffer(ContactKind::TriggerExit, pair);
  }
  // Then the pairs touching now, kept and fresh interleaved by key.
  const bool unchanged = fresh_.empty() && kept_ == touching_.size();
  j = 0;
  for (Pair& pair : touching_) {
    const bool kept = pair.kept;
    if (unchanged) pair.kept = false;
    for (; j < fresh_.size() && fresh_[j].key < pair.key; ++j) {
      Buffer(fresh_[j].trigger ? ContactKind::TriggerEnter : ContactKind::CollisionEnter,
             fresh_[j]);
    }
    // A fresh pair of this key: one of another kind than before, or one reported without
    // the cheap way; the same kind is no new meeting.
    if (j < fresh_.size() && fresh_[j].key == pair.key) {
      const bool began = fresh_[j].trigger != pair.trigger;
      if (fresh_[j].trigger) {
        Buffer(began ? ContactKind::TriggerEnter : ContactKind::TriggerStay, fresh_[j]);
      } else if (began) {
        Buffer(ContactKind::CollisionEnter, fresh_[j]);
      }
      ++j;
    }
    if (kept && pair.trigger) Buffer(ContactKind::TriggerStay, pair);
  }
  for (; j < fresh_.size(); ++j)
    Buffer(fresh_[j].trigger ? ContactKind::TriggerEnter : ContactKind::CollisionEnter, fresh_[j]);
  if (!unchanged) Merge();
}

// The kept pairs and the fresh ones become the touching list, in key order.
void ContactTracker::Merge() {
  merged_.clear();
  merged_.reserve(kept_ + fresh_.size());
  size_t j = 0;
  for (Pair& pair : touching_) {
    if (!pair.kept) continue;
    for (; j < fresh_.size() && fresh_[j].key < pair.key; ++j)
      merged_.push_back(std::move(fresh_[j]));
    pair.kept = false;
    merged_.push_back(std::move(pair));
  }
  for (; j < fresh_.size(); ++j) merged_.push_back(std::move(fresh_[j]));
  touching_.swap(merged_);
  merged_.clear();
  IndexTouching();
}

void ContactTracker::IndexTouching() {
  touchingIndex_.Clear();
  for (size_t k = 0; k < touching_.size(); ++k)
    touchingIndex_.Insert(touching_[k].key, static_cast<int>(k));
}

void ContactTracker::Forget(uint64_t colliderId) {
  gone_.insert(colliderId);
  const size_t erased = std::erase_if(touching_, [&](const Pair& p) {
    return p.key.first == colliderId || p.key.second == colliderId;
  });
  if (erased) IndexTouching();
  std::erase_if(events_, [&](const Event& e) {
    return e.pair.a.id == colliderId || e.pair.b.id == colliderId;
  });
}

void ContactTracker::Dispatch() {
  auto events = std::move(events_);
  events_.clear();
  for (const Event& e : events) {
    if (Gone(e.pair)) continue;
    DeliverSide(e.kind, e.pair, e.pair.a, e.pair.b);
    DeliverSide(e.kind, e.pair, e.pair.b, e.pair.a);
  }
}

void ContactTracker::DeliverSide(ContactKind kind, const Pair& pair, const ContactSide& self,
                                 const ContactSide& other) {
  auto valid = [&] { return !Gone(pair); };
  GameObject* carrier = self.object.get();
  if (carrier) DeliverWhile(kind, *carrier, other.object, valid);
  GameObject* body = self.bodyObject.get();
  if (body && body != carrier) DeliverWhile(kind, *body, other.object, valid);
}

}  // namespace rh
