#include "platform/vehicle/Vehicle.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletAccess.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "platform/vehicle/VehicleRaycaster.h"

namespace rockhaul::vehicle {
namespace {

// Below this forward speed a backward throttle reverses instead of braking.
constexpr float kReverseBelow = 1.0f;
// A machine with nothing pressed slows down by itself: tyres and tracks roll heavily, and the
// engine brakes the harder the faster it turns, so a released machine stops within a few metres
// (shares of the brake force, the second per metre per second).
constexpr float kRollingResistance = 0.25f;
constexpr float kEngineBraking = 0.15f;
// Standing, or creeping as the springs settle, only the tyres hold it.
constexpr float kStandingBelow = 0.2f;
constexpr float kStandingResistance = 0.05f;
constexpr float kReverseShare = 1.0f / 3.0f;
// The engine pulls fully up to this share of the top speed and with falling force above it, as
// its power runs out, and lets go over the last stretch so the machine settles at its top speed.
constexpr float kFullPullBelow = 0.5f;
constexpr float kLetGoOver = 0.08f;
// The springs together carry at most this many times the machine's weight.
constexpr float kSpringCap = 2.5f;

// Every vehicle that has woken, in any engine: a scene holds a handful among thousands of
// objects, and the HUD and the camera look for the player's every frame while none is shown.
std::vector<Vehicle*>& Awoken() {
  static std::vector<Vehicle*> vehicles;
  return vehicles;
}

float MoveTowards(float from, float to, float step) {
  if (std::abs(to - from) <= step) return to;
  return from + (to > from ? step : -step);
}

}  // namespace

float Vehicle::PullAt(float forwardSpeed, float topSpeed) {
  if (topSpeed <= 0.0f) return 0.0f;
  float v = std::abs(forwardSpeed);
  float power = v > kFullPullBelow * topSpeed ? kFullPullBelow * topSpeed / v : 1.0f;
  float letGo = std::clamp((topSpeed - v) / (kLetGoOver * topSpeed), 0.0f, 1.0f);
  return power * letGo;
}

float Vehicle::CoastShare(float forwardSpeed) {
  if (std::abs(forwardSpeed) < kStandingBelow) return kStandingResistance;
  return std::min(1.0f, kRollingResistance + kEngineBraking * std::abs(forwardSpeed));
}

// Runs the vehicle inside Bullet's step, after the poses were pushed in, so that wheel rays and
// suspension forces see the chassis where physics has it.
struct Vehicle::Action : btActionInterface {
  explicit Action(Vehicle& v) : vehicle(v) {}
  void updateAction(btCollisionWorld*, btScalar dt) override { vehicle.StepVehicle(dt); }
  void debugDraw(btIDebugDraw*) override {}
  Vehicle& vehicle;
};

Vehicle::Vehicle() = default;

Vehicle::~Vehicle() {
  Leave();
  std::erase(Awoken(), this);
}

// A vehicle on a shown object has woken, so the list holds every one FindPlayer can find.
void Vehicle::Awake() {
  if (std::find(Awoken().begin(), Awoken().end(), this) == Awoken().end()) Awoken().push_back(this);
}

bool Vehicle::readsPlayerInput() const {
  return isActiveAndEnabled() && gameObject().CompareTag("Player") && !held;
}

bool Vehicle::isPlayers() const {
  return isActiveAndEnabled() && gameObject().CompareTag("Player");
}

bool Vehicle::QualifiesAsPlayer(const rh::Engine& engine) const {
  const rh::GameObject& o = gameObject();
  return &engine == &this->engine() && o.live() && o.CompareTag("Player") &&
         o.activeInHierarchy() && o.GetComponent<Vehicle>() == this && enabled();
}

Vehicle* Vehicle::FindPlayer(const rh::Engine& engine) {
  Vehicle* only = nullptr;
  int qualifying = 0;
  for (Vehicle* v : Awoken()) {
    if (!v->QualifiesAsPlayer(engine)) continue;
    only = v;
    ++qualifying;
  }
  if (qualifying <= 1) return only;
  // Several: the first in scene order wins.
  Vehicle* found = nullptr;
  engine.ForEachObject([&](rh::GameObject& o) {
    if (!found && o.CompareTag("Player") && o.activeInHierarchy()) {
      if (auto* v = o.GetComponent<Vehicle>(); v && v->enabled()) found = v;
    }
  });
  return found;
}

int Vehicle::wheelsOnGround() const {
  if (!bullet_) return 0;
  int n = 0;
  for (int i = 0; i < bullet_->getNumWheels(); ++i)
    if (bullet_->getWheelInfo(i).m_raycastInfo.m_isInContact) ++n;
  return n;
}

void Vehicle::OnEnable() {
  if (!gameObject().GetComponent<rh::Rigidbody>())
    rh::Log::Error("Vehicle on '" + gameObject().path() + "' needs a Rigidbody on its object");
  rh::PhysicsWorld& world = engine().physics();
  world_ = &world;
  action_ = std::make_unique<Action>(*this);
  rh::BulletWorldOf(world).addAction(action_.get());
  heldApplied_ = !held;  // apply the switch as authored on the first step
}

void Vehicle::OnDisable() {
  Leave();
  sound_.Silence();
}

void Vehicle::Leave() {
  if (rh::PhysicsWorld* world = world_.get(); world && action_)
    rh::BulletWorldOf(*world).removeAction(action_.get());
  world_ = nullptr;
  action_.reset();
  bullet_.reset();
  raycaster_.reset();
  chassis_ = nullptr;
  speed = 0.0f;
  rolling_ = 0.0f;
}

void Vehicle::Build(btRigidBody& chassis) {
  bullet_.reset();
  chassis_ = &chassis;
  raycaster_ = std::make_unique<VehicleRaycaster>(rh::BulletWorldOf(*world_), &chassis);
  btRaycastVehicle::btVehicleTuning tuning;
  tuning.m_suspensionStiffness = suspensionStiffness;
  tuning.m_suspensionDamping = suspensionDamping;
  tuning.m_suspensionCompression = suspensionCompression;
  tuning.m_frictionSlip = frictionSlip;
  tuning.m_maxSuspensionTravelCm = suspensionRestLength * 100.0f;
  // Bullet caps each wheel's spring force: high enough that a heavy machine never sinks
  // through its springs, low enough that one placed low on the ground is not thrown up.
  float mass = chassis.getInvMass() > 0 ? 1.0f / chassis.getInvMass() : 1.0f;
  size_t wheels = std::max<size_t>(wheelPositions.size(), 1);
  tuning.m_maxSuspensionForce = kSpringCap * mass * 9.81f / static_cast<float>(wheels);
  bullet_ = std::make_unique<btRaycastVehicle>(tuning, &chassis, raycaster_.get());
  bullet_->setCoordinateSystem(0, 1, 2);
  for (const glm::vec3& p : wheelPositions) {
    btWheelInfo& w = bullet_->addWheel(rh::ToBt(p), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                       suspensionRestLength, wheelRadius, tuning, p.z > 0);
    w.m_rollInfluence = rollInfluence;
  }
  bullet_->resetSuspension();
}

void Vehicle::ApplyHeld() {
  if (held == heldApplied_) return;
  heldApplied_ = held;
  if (auto* rb = gameObject().GetComponent<rh::Rigidbody>()) {
    // Switching back to dynamic brings the body in at rest, where the machine was parked.
    rb->isKinematic = held;
  }
}

void Vehicle::FixedUpdate() {
  ApplyHeld();
  InputState input = readsPlayerInput() ? CombinedInput() : InputState{};
  Drive(input, static_cast<float>(engine().time().kFixedDeltaTime));
  Honk(input.horn);
  applied = input;
}

void Vehicle::Update() {
  const bool driven = readsPlayerInput();
  if (driven && !roadsRead_) {
    roads_.Read(engine());
    roadsRead_ = true;
  }
  const float share = maxSpeed > 0.0f ? speed / maxSpeed : 0.0f;
  sound_.Follow(driven, applied.throttle, share, speed, driven ? ShareOffRoad() : 0.0f);
}

float Vehicle::ShareOffRoad() const {
  if (!bullet_) return 0.0f;
  int touching = 0, off = 0;
  for (int i = 0; i < bullet_->getNumWheels(); ++i) {
    const auto& ray = bullet_->getWheelInfo(i).m_raycastInfo;
    if (!ray.m_isInContact) continue;
    ++touching;
    off += !roads_.OnRoad(rh::ToGlm(ray.m_contactPointWS));
  }
  return touching ? static_cast<float>(off) / static_cast<float>(touching) : 0.0f;
}

void Vehicle::Drive(const InputState& input, float dt) {
  engine_ = 0.0f;
  brake_ = std::clamp(input.brake, 0.0f, 1.0f) * brakeForce;
  rearBrake_ = 0.0f;
  float t = std::clamp(input.throttle, -1.0f, 1.0f);
  if (t > 0.0f) engine_ = t * engineForce * (speed < 0.0f ? 1.0f : PullAt(speed, maxSpeed));
  if (t < 0.0f) {
    if (speed > kReverseBelow) {
      brake_ = std::max(brake_, -t * brakeForce);
    } else {
      engine_ = t * engineForce * PullAt(std::min(speed, 0.0f), maxSpeed * kReverseShare);
    }
  }
  if (brake_ > 0.0f) engine_ = 0.0f;
  if (input.handBrake) {
    engine_ = 0.0f;
    rearBrake_ = handBrakeForce;
  }
  if (t == 0.0f && brake_ == 0.0f && !input.handBrake) brake_ = brakeForce * CoastShare(rolling_);
  // A vehicle that nobody drives keeps its brakes on rather than rolling away.
  if (!readsPlayerInput()) brake_ = brakeForce;
  float target = std::clamp(input.steer, -1.0f, 1.0f) * maxSteer;
  steerAngle = MoveTowards(steerAngle, target, steerSpeed * dt);
}

void Vehicle::Honk(bool horn) {
  if (horn && !hornBefore_) {
    if (auto* source = gameObject().GetComponent<rh::AudioSource>()) source->PlayOneShot(hornClip);
  }
  hornBefore_ = horn;
}

void Vehicle::StepVehicle(float dt) {
  auto* rb = gameObject().GetComponent<rh::Rigidbody>();
  btRigidBody* body = rb ? rh::BulletBodyOf(*rb) : nullptr;
  if (!body || body->isStaticOrKinematicObject() || wheelPositions.empty()) {
    speed = 0.0f;
    rolling_ = 0.0f;
    return;
  }
  if (body != chassis_ || !bullet_) Build(*body);
  int n = bullet_->getNumWheels();
  float engineEach = engine_ / static_cast<float>(n);
  // Bullet takes a brake as the most impulse a wheel may spend per step.
  float brakeEach = brake_ * dt / static_cast<float>(n);
  float rearEach = rearBrake_ * dt / static_cast<float>(n);
  float steer = glm::radians(steerAngle);
  for (int i = 0; i < n; ++i) {
    bool front = wheelPositions[static_cast<size_t>(i)].z > 0;
    bool rear = wheelPositions[static_cast<size_t>(i)].z < 0;
    bullet_->applyEngineForce(engineEach, i);
    bullet_->setBrake(std::max(brakeEach, rear ? rearEach : 0.0f), i);
    bullet_->setSteeringValue(front ? steer : 0.0f, i);
  }
  if (engine_ != 0.0f || steerAngle != 0.0f) body->activate(true);
  bullet_->updateVehicle(dt);
  speed = static_cast<float>(bullet_->getCurrentSpeedKmHour() / 3.6);
  // Bullet's speed counts a fall onto the springs too; the coasting brake only wants the roll.
  rolling_ = static_cast<float>(body->getLinearVelocity().dot(bullet_->getForwardVector()));
}

void Vehicle::Describe(rh::ClassBuilder<Vehicle>& c) {
  c.field("wheelPositions", &Vehicle::wheelPositions)
      .field("wheelRadius", &Vehicle::wheelRadius)
      .field("suspensionRestLength", &Vehicle::suspensionRestLength)
      .field("suspensionStiffness", &Vehicle::suspensionStiffness)
      .field("suspensionDamping", &Vehicle::suspensionDamping)
      .field("suspensionCompression", &Vehicle::suspensionCompression)
      .field("frictionSlip", &Vehicle::frictionSlip)
      .field("rollInfluence", &Vehicle::rollInfluence)
      .field("engineForce", &Vehicle::engineForce)
      .field("brakeForce", &Vehicle::brakeForce)
      .field("handBrakeForce", &Vehicle::handBrakeForce)
      .field("maxSteer", &Vehicle::maxSteer)
      .field("steerSpeed", &Vehicle::steerSpeed)
      .field("maxSpeed", &Vehicle::maxSpeed)
      .field("held", &Vehicle::held)
      .field("hornClip", &Vehicle::hornClip)
      .field("speed", &Vehicle::speed)
      .field("steerAngle", &Vehicle::steerAngle)
      .method("Hold", &Vehicle::Hold)
      .method("Release", &Vehicle::Release);
}

}  // namespace rockhaul::vehicle
