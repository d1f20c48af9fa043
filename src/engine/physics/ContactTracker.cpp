#include "engine/physics/ContactTracker.h"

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
  gone_.clear();
  load_.clear();
}

bool ContactTracker::AdmitCounted(const Pair& pair) {
  if (load_.empty()) {
    for (const auto& [key, held] : now_) {
      ++load_[key.first];
      ++load_[key.second];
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
  if (now_.count(key)) return;
  Pair pair{aFirst ? a : b, aFirst ? b : a, trigger};
  if (Admit(pair)) now_.emplace(key, std::move(pair));
}

bool ContactTracker::TouchingAgain(uint64_t a, uint64_t b, bool trigger) {
  Key key = a < b ? Key{a, b} : Key{b, a};
  auto it = touching_.find(key);
  if (it == touching_.end() || it->second.trigger != trigger) return now_.count(key) > 0;
  if (!Admit(it->second)) return true;
  // Moved across without copying its sides.
  auto node = touching_.extract(it);
  node.mapped().continued = true;
  now_.insert(std::move(node));
  return true;
}

void ContactTracker::EndStep() {
  // Exits first: an object that moves from one zone into the next in a step leaves the old
  // zone before it enters the new one.
  for (auto& [key, pair] : touching_) {
    auto it = now_.find(key);
    if (it != now_.end() && it->second.trigger == pair.trigger) continue;
    if (pair.trigger) Buffer(ContactKind::TriggerExit, pair);
  }
  for (auto& [key, pair] : now_) {
    bool began = false;
    if (!pair.continued) {
      auto it = touching_.find(key);
      began = it == touching_.end() || it->second.trigger != pair.trigger;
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
}

void ContactTracker::Forget(uint64_t colliderId) {
  gone_.insert(colliderId);
  std::erase_if(touching_, [&](const auto& kv) {
    return kv.first.first == colliderId || kv.first.second == colliderId;
  });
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
