#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Registry.h"
#include "platform/vehicle/VehicleInput.h"
#include "platform/vehicle/VehicleSound.h"

class btRigidBody;
class btRaycastVehicle;

namespace rh {
class Engine;
class PhysicsWorld;
class Rigidbody;
}  // namespace rh

namespace rockhaul::vehicle {

class VehicleRaycaster;

// A drivable machine: a raycast vehicle on the Rigidbody of its object. The shown vehicle
// tagged "Player" reads the player's input every fixed step; others stand with their brakes
// on. Wheels are given in the object's frame: wheels ahead of the origin steer, those behind
// carry the hand brake.
class Vehicle : public rh::Component {
 public:
  static constexpr std::string_view kName = "Vehicle";
  Vehicle();
  ~Vehicle() override;

  // Where each wheel's suspension is fixed to the chassis, in the object's frame.
  std::vector<glm::vec3> wheelPositions;
  float wheelRadius = 0.5f;
  float suspensionRestLength = 0.4f;
  // Spring and dampers per unit of chassis mass, so they hold any weight alike.
  float suspensionStiffness = 20.0f;
  float suspensionDamping = 2.3f;
  float suspensionCompression = 4.4f;
  float frictionSlip = 2.0f;
  float rollInfluence = 0.1f;
  // Newtons over all wheels.
  float engineForce = 6000.0f;
  float brakeForce = 12000.0f;
  float handBrakeForce = 30000.0f;
  // Steering lock in degrees, and how fast the wheels turn to it.
  float maxSteer = 30.0f;
  float steerSpeed = 120.0f;
  // Metres per second; reversing is capped at a third of it.
  float maxSpeed = 20.0f;
  // Parked: the body turns kinematic and ignores the input (missions that hold the vehicle).
  bool held = false;
  // Played on the object's AudioSource, if it has one, when the horn is pressed.
  std::string hornClip = "horn";

  // Readouts: forward speed in metres per second (negative reversing), the wheels' steering
  // angle in degrees, and the input applied in the last fixed step.
  float speed = 0.0f;
  float steerAngle = 0.0f;
  InputState applied;

  void Hold() { held = true; }
  void Release() { held = false; }
  // Whether the player's input drives this vehicle.
  bool readsPlayerInput() const;
  // Whether this is the player's machine: shown, enabled and on an object tagged "Player".
  bool isPlayers() const;
  // The player's machine, first in scene order; null when none is shown.
  static Vehicle* FindPlayer(const rh::Engine& engine);
  int wheelsOnGround() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;
  void Update() override;

  // During the physics step, from the vehicle's Bullet action.
  void StepVehicle(float dt);

  // Share of the engine force pulling at a speed (either way) toward a top speed: full at low
  // speed, falling as the power runs out, none at the top speed and above.
  static float PullAt(float forwardSpeed, float topSpeed);
  // Share of the brake force that slows a machine with nothing pressed, at a speed.
  static float CoastShare(float forwardSpeed);

  static void Describe(rh::ClassBuilder<Vehicle>& c);

 private:
  struct Action;

  // Could be the one FindPlayer finds in `engine`.
  bool QualifiesAsPlayer(const rh::Engine& engine) const;
  void Build(btRigidBody& chassis);
  void Leave();
  void ApplyHeld();
  void Drive(const InputState& input, float dt);
  void Honk(bool horn);
  float ShareOffRoad() const;

  rh::Ref<rh::PhysicsWorld> world_;
  std::unique_ptr<Action> action_;
  std::unique_ptr<VehicleRaycaster> raycaster_;
  std::unique_ptr<btRaycastVehicle> bullet_;
  btRigidBody* chassis_ = nullptr;  // the body bullet_ was built on
  bool heldApplied_ = false;
  bool hornBefore_ = false;
  // Set in FixedUpdate, applied to the wheels in the step that follows.
  float engine_ = 0.0f;
  float brake_ = 0.0f;
  float rearBrake_ = 0.0f;
  // What it sounds like; nothing here feeds back into the drive.
  VehicleSound sound_;
  RoadMap roads_;
  bool roadsRead_ = false;
  float rolling_ = 0.0f;  // the chassis's speed along its facing, metres per second
};

}  // namespace rockhaul::vehicle
