#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace rh {

class GameObject;

enum class Space { Self, World };

// Position, rotation and scale of an object relative to its parent. World values are derived
// through the parents and kept until a local value here or on a parent changes, which every
// read checks, so they are always current. Euler angles are degrees,
// applied z, then x, then y (yaw last), and read back in [0, 360).
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  glm::vec3 localPosition{0.0f};
  glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale{1.0f};

  Transform* parent() const { return parent_; }
  GameObject& gameObject() const { return owner_; }

  glm::mat4 localMatrix() const;
  glm::mat4 worldMatrix() const;

  glm::vec3 position() const;
  void setPosition(const glm::vec3& world);
  glm::quat rotation() const;
  void setRotation(const glm::quat& world);
  glm::vec3 lossyScale() const;

  glm::vec3 eulerAngles() const;
  void setEulerAngles(const glm::vec3& degrees);
  glm::vec3 localEulerAngles() const;
  void setLocalEulerAngles(const glm::vec3& degrees);

  // Turns by `degrees` about `axis`, given in the object's own frame or in world space.
  void Rotate(const glm::vec3& axis, float degrees, Space space = Space::Self);
  // Turns by Euler angles (z, x, y order), in the object's frame or in world space.
  void Rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);
  // Turns the object so that its forward axis (+z) points at a world point.
  void LookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp = {0.0f, 1.0f, 0.0f});
  void Translate(const glm::vec3& offset, Space space = Space::Self);

  glm::vec3 forward() const;
  glm::vec3 right() const;
  glm::vec3 up() const;

  glm::vec3 TransformPoint(const glm::vec3& local) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
  // TransformPoint(local) and rotation() in one walk up the parents, without matrices.
  void WorldPose(const glm::vec3& local, glm::vec3& point, glm::quat& rot) const;

  // Changes whenever the world placement may have: a local value of this transform or of a
  // parent was written with a different value. Never 0, never repeats, across all transforms.
  uint64_t worldStamp() const;

  // While one lives, no code writes a local value of any transform (the physics world's pose
  // checks before a step), so a stamp checked once holds to its end: objects sharing parents
  // have them checked once, not once each.
  class StillPass {
   public:
    StillPass();
    ~StillPass();
    StillPass(const StillPass&) = delete;
    StillPass& operator=(const StillPass&) = delete;
  };

  static glm::quat FromEuler(const glm::vec3& degrees);
  static glm::vec3 ToEuler(const glm::quat& q);

 private:
  friend class GameObject;  // sets parent_, once, as it makes a child

  struct Locals {
    glm::vec3 position;
    glm::quat rotation;
    glm::vec3 scale;
  };
  // After worldStamp() has brought this transform and its parents up to date.
  const glm::mat4& CachedWorldMatrix() const;
  const glm::quat& CachedRotation() const;
  const glm::vec3& CachedLossyScale() const;

  // Beside the local values, with the stamps: checking an unmoved object reads one line.
  Transform* parent_ = nullptr;
  mutable uint64_t stamp_ = 0;
  mutable uint64_t parentStamp_ = 0;
  mutable uint64_t checkedIn_ = 0;  // the still pass its stamp was last checked in
  GameObject& owner_;
  // The local values the stamp was taken from, compared bit for bit: a value written back
  // unchanged keeps the caches, any other write (even -0 for 0) drops them.
  mutable Locals seen_{};
  // Each cache holds the stamp it was made at.
  mutable glm::mat4 world_{1.0f};
  mutable uint64_t worldAt_ = 0;
  mutable glm::quat rotation_{1.0f, 0.0f, 0.0f, 0.0f};
  mutable uint64_t rotationAt_ = 0;
  mutable glm::vec3 lossyScale_{1.0f};
  mutable uint64_t lossyScaleAt_ = 0;
};

}  // namespace rh
