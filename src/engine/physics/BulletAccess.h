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

inline btVector3 ToBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
inline glm::quat ToGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

btDiscreteDynamicsWorld& BulletWorldOf(PhysicsWorld& world);

// The Bullet body of a Rigidbody in the world, built if it has just come in; null while it is
// out. The pointer dies when the Rigidbody leaves: fetch it again each step.
btRigidBody* BulletBodyOf(Rigidbody& body);

// The collider a Bullet object stands for; `childIndex` picks the part of a Rigidbody's
// compound shape (a ray result's triangle index, a contact point's index). Null for objects
// that are not ours.
Collider* ColliderOf(const btCollisionObject& object, int childIndex);

// Bullet's ray test against a convex shape is off by a share of the shape's size (tenths of a
// metre on a ground slab kilometres across; a ray starting closer than that above it misses
// it), so boxes standing on their own are hit exactly by this instead: where the segment from
// `from` to `to` first enters the box, as a fraction of the segment, with the face's outward
// normal in world space. False when it misses or starts inside.
bool RayHitsBox(const btBoxShape& box, const btTransform& pose, const btVector3& from,
                const btVector3& to, btScalar& fraction, btVector3& normal);

// Triggers, and bodies with no solid collider: rays for wheels and feet pass through them.
inline bool HasNoContactResponse(const btCollisionObject& object) {
  return (object.getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

}  // namespace rh
