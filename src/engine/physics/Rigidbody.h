#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Registry.h"

namespace rh {

class PhysicsWorld;

// How AddForce reads its vector.
enum class ForceMode {
  Force,           // newtons, over the next step
  Impulse,         // newton-seconds, at once
  VelocityChange,  // metres per second, at once, whatever the mass
  Acceleration,    // metres per second squared, over the next step, whatever the mass
};

// A body that physics moves: it carries the colliders on its object and on descendants that
// have no Rigidbody of their own, as one shape, with its centre of mass at the object's
// origin. Dynamic bodies fall and collide and write their pose to the object after each step;
// code that moves the object teleports the body. A kinematic body stays where its transform
// puts it and pushes dynamic bodies out of its way. Settings take effect at the next step.
// It is in the physics world while enabled on a shown object; switched off and on again it
// comes back at rest, at the object's pose.
class Rigidbody : public Component {
 public:
  static constexpr std::string_view kName = "Rigidbody";
  Rigidbody() = default;
  ~Rigidbody() override;

  float mass = 1.0f;
  bool isKinematic = false;
  bool useGravity = true;
  // The share of its speed a body loses per second, roughly: each step keeps
  // (1 - drag * step) of the velocity.
  float drag = 0.0f;
  float angularDrag = 0.05f;
  // Per world axis, 1 moves freely and 0 locks (constraints: a crate that only slides).
  glm::vec3 linearFactor{1.0f};
  glm::vec3 angularFactor{1.0f};

  // Velocities in world space; zero, and ignored when set, while out of the world.
  glm::vec3 velocity() const;
  void setVelocity(const glm::vec3& v);
  // Radians per second about each world axis.
  glm::vec3 angularVelocity() const;
  void setAngularVelocity(const glm::vec3& w);

  // Pushes the body through its centre of mass; no effect on a kinematic body.
  void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  // Pushes at a world point, which also turns the body.
  void AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint,
                          ForceMode mode = ForceMode::Force);
  void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);

  // Bodies at rest for a while sleep until something touches, pushes or moves them.
  bool isSleeping() const;
  void WakeUp();

  void OnEnable() override;
  void OnDisable() override;

  static void Describe(ClassBuilder<Rigidbody>& c);

 private:
  void Leave();

  Ref<PhysicsWorld> world_;  // the world it is in, while it is
};

}  // namespace rh
