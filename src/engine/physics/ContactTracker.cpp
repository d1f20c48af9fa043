#include "engine/physics/ContactTracker.h"

#include <algorithm>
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
  now_.clear();
  nowIndex_.Clear();
  gone_.clear();
  load_.clear();
}

bool ContactTracker::AdmitCounted(const Pair& pair) {
  if (load_.empty()) {
    for (const Pair& held : now_) {
      ++load_[held.key.first];
      ++load_[held.key.second];
    }
  }
  int& first = load_[pair.a.id];
  int& second = load_[pair.b.id];
  const bool aFull = pair.a.moves && first >= kMaxPairsPerObject;
  if (aFull || (pair.b.moves && second >= kMaxPairsPerObject)) {
    const GameObject* full = (aFull ? pair.a : pair.b).object.get();
    if (!warned_)
      Log::Error("physics: '" + (full ? full->path() : std::string("?")) + "' touches more than " +
                 std::to_string(kMaxPairsPerObject) + " others; further contacts are ignored");
    warned_ = true;
    return false;
  }
  ++first;
  ++second;
  return true;
}

void ContactTracker::Touching(const ContactSide& a, const ContactSide& b, bool trigger) {
  bool aFirst = a.id < b.id;
  Key key = aFirst ? Key{a.id, b.id} : Key{b.id, a.id};
  if (nowIndex_.Find(key) >= 0) return;
  Pair pair{key, aFirst ? a : b, aFirst ? b : a, trigger};
  if (!Admit(pair)) return;
  nowIndex_.Insert(key, static_cast<int>(now_.size()));
  now_.push_back(std::move(pair));
}

bool ContactTracker::TouchingAgain(uint64_t a, uint64_t b, bool trigger) {
  Key key = a < b ? Key{a, b} : Key{b, a};
  const int at = touchingIndex_.Find(key);
  if (at < 0 || touching_[at].taken || touching_[at].trigger != trigger)
    return nowIndex_.Find(key) >= 0;
  Pair& held = touching_[at];
  if (!Admit(held)) return true;
  // Moved across without copying its sides; key and kind stay behind for the exit pass.
  held.taken = true;
  if (nowIndex_.Find(key) >= 0) return true;
  nowIndex_.Insert(key, static_cast<int>(now_.size()));
  now_.push_back(std::move(held));
  now_.back().continued = true;
  now_.back().taken = false;
  return true;
}

void ContactTracker::EndStep() {
  auto byKey = [](const Pair& x, const Pair& y) { return x.key < y.key; };
  std::sort(now_.begin(), now_.end(), byKey);
  // Exits first: an object that moves from one zone into the next in a step leaves the old
  // zone before it enters the new one. Both lists are in key order, so one walk finds each
  // pair's counterpart.
  size_t j = 0;
  for (const Pair& pair : touching_) {
    if (pair.taken) continue;
    while (j < now_.size() && now_[j].key < pair.key) ++j;
    if (j < now_.size() && now_[j].key == pair.key && now_[j].trigger == pair.trigger) continue;
    if (pair.trigger) Buffer(ContactKind::TriggerExit, pair);
  }
  size_t i = 0;
  for (Pair& pair : now_) {
    bool began = false;
    if (!pair.continued) {
      while (i < touching_.size() && touching_[i].key < pair.key) ++i;
      began = i == touching_.size() || touching_[i].key != pair.key ||
              touching_[i].trigger != pair.trigger;
    }
    pair.continued = false;
    if (pair.trigger) {
      Buffer(began ? ContactKind::TriggerEnter : ContactKind::TriggerStay, pair);
    } else if (began) {
      Buffer(ContactKind::CollisionEnter, pair);
    }
  }
  touching_.swap(now_);
  now_.clear();
  nowIndex_.Clear();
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
