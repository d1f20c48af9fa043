/*
 * Derives world placement from local values through the chain of parents. worldStamp walks up
 * first and takes a new stamp when the local bytes or the parent's stamp have changed; the cached
 * matrix, rotation and scale are then remade where their own stamp differs. World setters go the
 * other way, through the parent into the local fields, and the next read notices the change.
 */
#include "engine/core/Transform.h"

#include <cassert>
#include <cmath>
#include <cstring>

#include "engine/core/GameObject.h"

namespace rh {
namespace {

// fmod keeps the sign of its argument, so -90 stays -90 and the added turn makes it 270; 450
// becomes 90.
float Wrap360(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d < 0.0f) d += 360.0f;
  // fmod can hand back 360 - epsilon that rounds to 360; keep the range half-open.
  if (d >= 360.0f) d -= 360.0f;
  return d;
}

// Shared by all transforms, so that a stamp seen on one never turns up on another (a parent
// removed and another made at its address).
uint64_t lastStamp = 0;
// The still pass running, 0 when none; and the last one's serial.
uint64_t stillPass = 0;
uint64_t lastStillPass = 0;

}  // namespace

// Translation * rotation * scale without the full products: scaling the three rotation columns
// equals multiplying by a scale matrix, and column 3 holds the translation.
glm::mat4 Transform::localMatrix() const {
  glm::mat4 m = glm::mat4_cast(localRotation);
  m[0] *= localScale.x;
  m[1] *= localScale.y;
  m[2] *= localScale.z;
  m[3] = glm::vec4(localPosition, 1.0f);
  return m;
}

Transform::StillPass::StillPass() {
  assert(stillPass == 0 && "still passes do not nest");
  stillPass = ++lastStillPass;
}

Transform::StillPass::~StillPass() {
  stillPass = 0;
}

uint64_t Transform::worldStamp() const {
  if (stillPass != 0 && checkedIn_ == stillPass) return stamp_;
  // Outside a pass this stores 0, which no pass has as its serial, so the next pass checks this
  // transform again.
  checkedIn_ = stillPass;
  const Transform* p = parent();
  const uint64_t above = p ? p->worldStamp() : 0;
  const Locals now{localPosition, localRotation, localScale};
  if (stamp_ == 0 || above != parentStamp_ || std::memcmp(&now, &seen_, sizeof now) != 0) {
    seen_ = now;
    parentStamp_ = above;
    stamp_ = ++lastStamp;
  }
  return stamp_;
}

namespace {

// Remakes a kept value that was made at another stamp.
template <class T, class Make>
const T& Kept(T& value, uint64_t& madeAt, uint64_t stamp, Make make) {
  // The caches start out as made at stamp 0, which no transform is ever given, so the first read
  // makes the value.
  if (madeAt != stamp) {
    value = make();
    madeAt = stamp;
  }
  return value;
}

}  // namespace

// The kept values are built the way they were always computed, parent first, so each is bit
// for bit the one a fresh walk would give.
const glm::mat4& Transform::CachedWorldMatrix() const {
  return Kept(world_, worldAt_, stamp_, [this] {
    const Transform* p = parent();
    return p ? p->CachedWorldMatrix() * localMatrix() : localMatrix();
  });
}

const glm::quat& Transform::CachedRotation() const {
  return Kept(rotation_, rotationAt_, stamp_, [this] {
    const Transform* p = parent();
    return p ? p->CachedRotation() * localRotation : localRotation;
  });
}

const glm::vec3& Transform::CachedLossyScale() const {
  return Kept(lossyScale_, lossyScaleAt_, stamp_, [this] {
    const Transform* p = parent();
    // A product per axis that leaves rotations out: for a turned child of an unevenly scaled
    // parent it is not the exact scale the world matrix applies.
    return p ? p->CachedLossyScale() * localScale : localScale;
  });
}

glm::mat4 Transform::worldMatrix() const {
  worldStamp();
  return CachedWorldMatrix();
}

glm::vec3 Transform::position() const {
  const Transform* p = parent();
  return p ? glm::vec3(p->worldMatrix() * glm::vec4(localPosition, 1.0f)) : localPosition;
}

void Transform::setPosition(const glm::vec3& world) {
  const Transform* p = parent();
  // The parent's matrix must have an inverse, so no scale above may be 0 on an axis.
  localPosition = p ? glm::vec3(glm::inverse(p->worldMatrix()) * glm::vec4(world, 1.0f)) : world;
}

glm::quat Transform::rotation() const {
  worldStamp();
  return CachedRotation();
}

void Transform::setRotation(const glm::quat& world) {
  const Transform* p = parent();
  // World is parent * local, so local is inverse(parent) * world; normalising keeps rounding from
  // building up over many turns.
  localRotation = glm::normalize(p ? glm::inverse(p->rotation()) * world : world);
}

glm::vec3 Transform::lossyScale() const {
  worldStamp();
  return CachedLossyScale();
}

glm::quat Transform::FromEuler(const glm::vec3& degrees) {
  glm::vec3 r = glm::radians(degrees);
  glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  return qy * qx * qz;
}

glm::vec3 Transform::ToEuler(const glm::quat& q) {
  // R = Ry * Rx * Rz; glm matrices are indexed [column][row].
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // asin has no result outside [-1, 1], and rounding can push the element just past it.
  float sx = glm::clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sx);
  float y = 0.0f;
  float z = 0.0f;
  // Near x = 90 or -90 degrees cos x nears 0, and both arguments of each atan2 carry it as a
  // factor, so y and z could not be told apart.
  if (std::abs(sx) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: z folds into y.
    y = std::atan2(-m[0][2], m[0][0]);
  }
  glm::vec3 d = glm::degrees(glm::vec3(x, y, z));
  return {Wrap360(d.x), Wrap360(d.y), Wrap360(d.z)};
}

glm::vec3 Transform::eulerAngles() const {
  return ToEuler(rotation());
}
void Transform::setEulerAngles(const glm::vec3& degrees) {
  setRotation(FromEuler(degrees));
}
glm::vec3 Transform::localEulerAngles() const {
  return ToEuler(localRotation);
}
void Transform::setLocalEulerAngles(const glm::vec3& degrees) {
  localRotation = FromEuler(degrees);
}

void Transform::Rotate(const glm::vec3& axis, float degrees, Space space) {
  glm::quat turn = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
  if (space == Space::Self) {
    localRotation = glm::normalize(localRotation * turn);
  } else {
    setRotation(turn * rotation());
  }
}

void Transform::Rotate(const glm::vec3& eulerDegrees, Space space) {
  glm::quat turn = FromEuler(eulerDegrees);
  if (space == Space::Self) {
    localRotation = glm::normalize(localRotation * turn);
  } else {
    setRotation(turn * rotation());
  }
}

void Transform::LookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp) {
  glm::vec3 dir = worldPoint - position();
  // A point at the object's own position gives no direction, and normalising it would divide by
  // zero; the rotation stays as it was.
  if (glm::length(dir) < 1e-6f) return;
  dir = glm::normalize(dir);
  glm::vec3 up = worldUp;
  // An up vector along the direction leaves the roll undefined: looking straight down with up (0,
  // 1, 0) takes +z instead.
  if (std::abs(glm::dot(dir, glm::normalize(up))) > 0.9999f) up = {0.0f, 0.0f, 1.0f};
  // quatLookAtLH points +z at the direction, as our forward axis is +z.
  setRotation(glm::quatLookAtLH(dir, up));
}

void Transform::Translate(const glm::vec3& offset, Space space) {
  // A Self offset is turned but not scaled: (0, 0, 2) moves the object 2 world units whatever its
  // scale.
  glm::vec3 worldOffset = space == Space::Self ? rotation() * offset : offset;
  setPosition(position() + worldOffset);
}

glm::vec3 Transform::forward() const {
  return rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 Transform::right() const {
  return rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Transform::up() const {
  return rotation() * glm::vec3(0, 1, 0);
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
  return glm::vec3(worldMatrix() * glm::vec4(local, 1.0f));
}

void Transform::WorldPose(const glm::vec3& local, glm::vec3& point, glm::quat& rot) const {
  point = local;
  rot = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  // Each step carries point and rot from the frame of t into its parent's: scale, turn, then move.
  // Stamps and caches are neither read nor written.
  for (const Transform* t = this; t; t = t->parent()) {
    point = t->localRotation * (t->localScale * point) + t->localPosition;
    rot = t->localRotation * rot;
  }
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
  return glm::vec3(glm::inverse(worldMatrix()) * glm::vec4(world, 1.0f));
}

}  // namespace rh
