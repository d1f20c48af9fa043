#pragma once
#include <glm/glm.hpp>
#include <memory>

#include "engine/core/Ref.h"

namespace rh {

class Collider;
class GameObject;
class Rigidbody;

// What a ray met.
struct RaycastHit {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0.0f;         // from the start of the ray
  GameObject* object = nullptr;  // carries the collider
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // the collider moves with it; null for static colliders
};

enum class ContactKind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter };

// How many others one moving object may overlap, and one collider touch, at a time. Bodies
// spawned inside one another would otherwise cost memory by the square of their number; no
// level comes near it. Pairs beyond it are ignored, with one log line.
constexpr int kMaxPairsPerObject = 64;

// Calls the contact callback of `kind` on every enabled component of `self`, with `other`;
// a component switched off or destroyed by an earlier callback is skipped. For physics and for
// scripted contacts.
void DeliverContact(ContactKind kind, GameObject& self, GameObject& other);

// The physics world (Bullet underneath). Each fixed step: pose sync from the objects, one
// simulation step, poses written back to the objects of dynamic bodies, and contacts compared
// with the previous step. The contact callbacks they cause are buffered and delivered in
// DispatchContacts, after the step, never during it.
//
// Contact rules: a pair touches when a contact point lies within a small margin. A pair with a
// trigger on either side gets trigger-enter on its first step, trigger-stay on each later step
// and trigger-exit on the step it parts; other pairs get collision-enter when they start to
// touch. A collider that leaves the world ends its pairs without exit callbacks. Callbacks go to
// the components of the object carrying each collider and, when the collider belongs to a
// Rigidbody on an ancestor, to that Rigidbody's object too; `other` carries the other collider.
// At least one side needs a Rigidbody, and two colliders of one Rigidbody never pair. A body or
// a collider on one overlaps at most kMaxPairsPerObject others; a collider touches at most as
// many.
class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // One simulation step of `dt` seconds with pose sync before and after; buffers contacts.
  void Step(double dt);
  // Delivers the contacts buffered by the last Step.
  void DispatchContacts();
  // Collider pairs touching after the last Step.
  size_t touchingPairs() const;

  // The nearest collider on the segment from `from` to `to`, or null; fills `hit` when given.
  // Sees poses as of the last step, and colliders that came in since.
  GameObject* Raycast(const glm::vec3& from, const glm::vec3& to, RaycastHit* hit = nullptr,
                      bool ignoreTriggers = true);

  // The Rigidbody a collider moves with, or null when it is static or not in this world.
  Rigidbody* AttachedRigidbody(const Collider& collider);

  glm::vec3 gravity() const;
  void setGravity(const glm::vec3& g);

  // Called by the components as they come and go; a destructor may call Remove.
  void Add(Rigidbody& body);
  void Remove(Rigidbody& body);
  void Add(Collider& collider);
  void Remove(Collider& collider);

  std::weak_ptr<const int> lifeToken() const { return life_; }

  // Bullet state; defined in PhysicsWorld.cpp, reached through BulletAccess.h.
  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
  LifeToken life_ = NewLifeToken();
};

}  // namespace rh
