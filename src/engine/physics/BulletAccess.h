#pragma once
// Bullet underneath the physics world, for engine modules built on it (the vehicle). Game code
// uses PhysicsWorld, Rigidbody and the colliders instead.
#include <btBulletDynamicsCommon.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace rh {

class Collider;
class PhysicsWorld;
class Rigidbody;

inline btVector3 ToBt(const glm::vec3& v) {
  return {v.x, v.y, v.z};
}
inline glm::vec3 ToGlm(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(const glm::quat& q) {
  return {q.x, q.y, q.z, q.w};
}
inline glm::quat ToGlm(const btQuaternion& q) {
  return {q.w(), q.x(), q.y(), q.z()};
}

btDiscreteDynamicsWorld& BulletWorldOf(PhysicsWorld& world);

// The Bullet body of a Rigidbody in the world, built if it has just come in; null while it is
// out. The pointer dies when the Rigidbody leaves: fetch it again each step.
btRigidBody* BulletBodyOf(Rigidbody& body);

// The collider a Bullet object stands for; `childIndex` picks the part of a Rigidbody's
// compound shape (a ray result's triangle index, a contact point's index). Null for objects
// that are not ours.
Collider* ColliderOf(const btCollisionObject& object, int childIndex);

// The closest hit along a ray, with stand-alone boxes hit exactly. Bullet's ray test against a
// convex shape is off by a share of the shape's size (tenths of a metre on a ground slab
// kilometres across; a ray starting closer than that above it misses it), so boxes of their own
// are tested here, where the segment first enters them, and Bullet sees only the other shapes.
// A ray that starts inside a box does not hit it. Subclasses say which objects count.
class ExactBoxRay : public btCollisionWorld::ClosestRayResultCallback {
 public:
  using ClosestRayResultCallback::ClosestRayResultCallback;

  bool needsCollision(btBroadphaseProxy* proxy) const final;
  // The nearest hit is a box found here, not Bullet's.
  bool boxNearest() const { return boxObject && (!hasHit() || boxFraction < m_closestHitFraction); }

  mutable btScalar boxFraction = 2;      // along the segment
  mutable btVector3 boxNormal{0, 1, 0};  // the face's outward normal, in world space
  mutable const btCollisionObject* boxObject = nullptr;

 protected:
  virtual bool Counts(const btCollisionObject& object) const = 0;
};

// Triggers, and bodies with no solid collider: rays for wheels and feet pass through them.
inline bool HasNoContactResponse(const btCollisionObject& object) {
  return (object.getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

}  // namespace rh
