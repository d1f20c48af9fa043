/*
 * Puts a component's body into the physics world, takes it out again, and passes velocities,
 * forces and torques to the Bullet body behind it. The component keeps no motion state of its own:
 * the Bullet body is looked up on every call, so a caller may read or push whether or not there is
 * one. OnEnable sets world_, and Leave, reached from OnDisable and the destructor, uses it to undo
 * the Add.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Engine.h"
#include "engine/physics/BulletAccess.h"
#include "engine/physics/PhysicsWorld.h"

namespace rh {
namespace {

// Bodies that forces can move; kinematic ones go where code puts them.
btRigidBody* Pushable(Rigidbody& rb) {
  btRigidBody* b = BulletBodyOf(rb);
  return b && !b->isStaticOrKinematicObject() ? b : nullptr;
}

// Force modes that ignore mass scale by it; the ones that act at once become impulses.
btVector3 Scaled(const btVector3& v, ForceMode mode, btScalar mass) {
  // Bullet divides by the mass, so multiplying first cancels it: a VelocityChange of 3 on a mass
  // of 2 becomes an impulse of 6, which changes the velocity by 3.
  bool massFree = mode == ForceMode::VelocityChange || mode == ForceMode::Acceleration;
  return massFree ? v * mass : v;
}
bool AtOnce(ForceMode mode) {
  return mode == ForceMode::Impulse || mode == ForceMode::VelocityChange;
}

}  // namespace

Rigidbody::~Rigidbody() {
  Leave();
}

void Rigidbody::OnEnable() {
  PhysicsWorld& world = engine().physics();
  world_ = &world;
  world.Add(*this);
}

void Rigidbody::OnDisable() {
  Leave();
}

// Safe from the destructor: the world may be gone already, and the object is half torn down.
void Rigidbody::Leave() {
  // Once OnDisable has run, world_ is null, so the destructor's call does not remove the body
  // twice.
  if (PhysicsWorld* world = world_.get()) world->Remove(*this);
  world_ = nullptr;
}

glm::vec3 Rigidbody::velocity() const {
  btRigidBody* b = BulletBodyOf(const_cast<Rigidbody&>(*this));
  return b ? ToGlm(b->getLinearVelocity()) : glm::vec3(0.0f);
}

void Rigidbody::setVelocity(const glm::vec3& v) {
  if (btRigidBody* b = Pushable(*this)) {
    b->setLinearVelocity(ToBt(v));
    // Setting a velocity does not wake a sleeping Bullet body, which would stay put until
    // something else woke it.
    b->activate(true);
  }
}

glm::vec3 Rigidbody::angularVelocity() const {
  btRigidBody* b = BulletBodyOf(const_cast<Rigidbody&>(*this));
  return b ? ToGlm(b->getAngularVelocity()) : glm::vec3(0.0f);
}

void Rigidbody::setAngularVelocity(const glm::vec3& w) {
  if (btRigidBody* b = Pushable(*this)) {
    b->setAngularVelocity(ToBt(w));
    b->activate(true);
  }
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
  btRigidBody* b = Pushable(*this);
  if (!b) return;
  btVector3 f = Scaled(ToBt(force), mode, b->getMass());
  if (AtOnce(mode)) {
    b->applyCentralImpulse(f);
  } else {
    b->applyCentralForce(f);
  }
  b->activate(true);
}

void Rigidbody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint,
                                   ForceMode mode) {
  btRigidBody* b = Pushable(*this);
  if (!b) return;
  btVector3 f = Scaled(ToBt(force), mode, b->getMass());
  // Bullet takes the point relative to the centre of mass, in world axes; a push at the centre has
  // a zero arm and turns nothing.
  btVector3 arm = ToBt(worldPoint) - b->getCenterOfMassPosition();
  if (AtOnce(mode)) {
    b->applyImpulse(f, arm);
  } else {
    b->applyForce(f, arm);
  }
  b->activate(true);
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
  btRigidBody* b = Pushable(*this);
  if (!b) return;
  btVector3 t = ToBt(torque);
  // For turning, the inertia tensor takes the place of mass, so Scaled does not fit here. Bullet
  // multiplies a torque by the inverse tensor, and this product cancels that.
  if (mode == ForceMode::VelocityChange || mode == ForceMode::Acceleration)
    t = b->getInvInertiaTensorWorld().inverse() * t;
  if (AtOnce(mode)) {
    b->applyTorqueImpulse(t);
  } else {
    b->applyTorque(t);
  }
  b->activate(true);
}

bool Rigidbody::isSleeping() const {
  btRigidBody* b = BulletBodyOf(const_cast<Rigidbody&>(*this));
  return b && b->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() {
  if (btRigidBody* b = Pushable(*this)) b->activate(true);
}

void Rigidbody::Describe(ClassBuilder<Rigidbody>& c) {
  c.field("mass", &Rigidbody::mass)
      .field("isKinematic", &Rigidbody::isKinematic)
      .field("useGravity", &Rigidbody::useGravity)
      .field("drag", &Rigidbody::drag)
      .field("angularDrag", &Rigidbody::angularDrag)
      .field("linearFactor", &Rigidbody::linearFactor)
      .field("angularFactor", &Rigidbody::angularFactor)
      .method("WakeUp", &Rigidbody::WakeUp);
}

}  // namespace rh
