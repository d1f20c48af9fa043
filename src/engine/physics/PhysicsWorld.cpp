#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletAccess.h"
#include "engine/physics/BulletShapes.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/Rigidbody.h"

namespace rh {
namespace {

// Contact points this close count as touching: resting contacts hover around zero.
constexpr btScalar kTouchMargin = 0.01f;
// Marks in btCollisionObject::userIndex saying what its user pointer is.
constexpr int kBodyTag = 0x52480001;
constexpr int kColliderTag = 0x52480002;

struct BodyRec;

struct BodySettings {
  glm::vec3 linearFactor{1.0f};
  glm::vec3 angularFactor{1.0f};
  glm::vec3 gravity{0.0f};  // as it applies to this body
};

// Bit for bit, as a value written back unchanged must compare.
bool SameBits(const glm::vec3& a, const glm::vec3& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// A collider in the world: either a part of its Rigidbody's compound shape, or an object of its
// own (static colliders, and triggers, which Bullet can only mark per object).
struct ColliderRec {
  Collider* collider = nullptr;
  uint64_t id = 0;
  BodyRec* wanted = nullptr;  // the body it belongs to, as last resolved

  // As placed in Bullet.
  bool placed = false;
  BodyRec* owner = nullptr;
  bool trigger = false;
  ColliderShape shape;
  glm::vec3 scale{1.0f};
  std::unique_ptr<btCollisionShape> btShape;
  std::unique_ptr<btCollisionObject> object;  // own object only
  btTransform pose;  // own object: world pose; part: pose in the body's frame
  // The point and rotation `pose` was made from (in the world for an own object, in the body's
  // frame for a part), so an unmoved collider costs no quaternion-to-matrix conversion.
  glm::vec3 worldPoint{0.0f};
  glm::quat worldRot{1.0f, 0.0f, 0.0f, 0.0f};
  bool worldKnown = false;
  // The transform stamp and centre `worldPoint` was last found at: while both hold, the
  // collider has not moved and nothing needs working out.
  uint64_t stamp = 0;
  glm::vec3 stampCenter{0.0f};
  // The object's lossy scale and the stamp it was read at.
  glm::vec3 seenScale{1.0f};
  uint64_t scaleStamp = 0;
  // Static own object: steps since it last moved or changed shape. Bullet leaves static
  // collision objects awake, and an awake one has its pairs with sleeping bodies tested every
  // step (a field of barriers at rest on the ground cost more than everything else); once it
  // has kept still for a while it sleeps too, and wakes when code moves or reshapes it.
  int stillSteps = 0;
  bool warned = false;
  int pairs = 0;  // Bullet's overlapping pairs of its own object

  bool isPart() const { return owner && !trigger; }
};

struct BodyRec {
  Rigidbody* rb = nullptr;
  int depth = 0;
  btCompoundShape compound;
  // A body without solid colliders still moves, and carries its triggers.
  btEmptyShape hollowShape;
  std::unique_ptr<btRigidBody> body;

  // As applied to Bullet.
  bool inWorld = false;
  bool kinematic = false;
  bool hollow = false;
  bool massDirty = true;
  bool awakeBefore = false;  // awake as the step began: it moved even if it sleeps now
  float mass = 1.0f;
  glm::vec3 writtenPos{0.0f};  // the object's pose after the last write-back
  glm::quat writtenRot{1.0f, 0.0f, 0.0f, 0.0f};
  // The object's transform stamp when its pose was last pushed, compared or written back; an
  // object that kept it has not moved (0: look again).
  uint64_t stamp = 0;
  // The settings last given to Bullet, which keeps them until a re-entry or a new mass.
  BodySettings applied;
  bool appliedKnown = false;
  bool warned = false;
  int pairs = 0;  // Bullet's overlapping pairs of its body
};

struct Side {
  bool ours = false;
  const BodyRec* body = nullptr;
  bool trigger = false;
  bool hollow = false;
  int* pairs = nullptr;  // null for objects of other modules
  const GameObject* object = nullptr;
};

Side SideOf(const btCollisionObject* o) {
  if (o->getUserIndex() == kBodyTag) {
    auto* b = static_cast<BodyRec*>(o->getUserPointer());
    return {true, b, false, b->hollow, &b->pairs, &b->rb->gameObject()};
  }
  if (o->getUserIndex() == kColliderTag) {
    auto* c = static_cast<ColliderRec*>(o->getUserPointer());
    return {true, c->owner, c->trigger, false, &c->pairs, &c->collider->gameObject()};
  }
  return {};
}

Side SideOf(const btBroadphaseProxy* p) {
  return SideOf(static_cast<const btCollisionObject*>(p->m_clientObject));
}

// Static colliders are exempt: every pair has a moving side, and the ground under a crowd of
// bodies must keep them all.
bool Full(const Side& s) {
  return s.pairs && s.body && *s.pairs >= kMaxPairsPerObject;
}

// Keeps each object's count of the pairs Bullet holds for it. Bullet calls it for every pair
// it adds or removes, whichever way the pair goes.
class PairCounter : public btOverlappingPairCallback {
 public:
  btBroadphasePair* addOverlappingPair(btBroadphaseProxy* p0, btBroadphaseProxy* p1) override {
    Count(p0, 1);
    Count(p1, 1);
    return nullptr;
  }
  void* removeOverlappingPair(btBroadphaseProxy* p0, btBroadphaseProxy* p1,
                              btDispatcher*) override {
    Count(p0, -1);
    Count(p1, -1);
    return nullptr;
  }
  void removeOverlappingPairsContainingProxy(btBroadphaseProxy*, btDispatcher*) override {}

 private:
  static void Count(btBroadphaseProxy* p, int change) {
    if (int* pairs = SideOf(p).pairs) *pairs += change;
  }
};

// Which pairs Bullet looks at: one side needs a body, triggers pair with anything else, solids
// need a dynamic body to push; a moving object already in kMaxPairsPerObject pairs takes no
// more. Objects of other modules keep Bullet's group test.
class PairFilter : public btOverlapFilterCallback {
 public:
  explicit PairFilter(btOverlappingPairCache& cache) : cache_(cache) {}

  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    Side a = SideOf(p0);
    Side b = SideOf(p1);
    if (!Wanted(a, b, p0, p1)) return false;
    if (!Full(a) && !Full(b)) return true;
    // Bullet asks again for pairs it holds; only a new one is turned away.
    if (cache_.findPair(p0, p1)) return true;
    if (!warned_) {
      const GameObject* full = Full(a) ? a.object : b.object;
      Log::Error("physics: '" + full->path() + "' overlaps more than " +
                 std::to_string(kMaxPairsPerObject) + " others; further pairs are ignored");
      warned_ = true;
    }
    return false;
  }

 private:
  static bool Wanted(const Side& a, const Side& b, btBroadphaseProxy* p0, btBroadphaseProxy* p1) {
    if (!a.ours || !b.ours) {
      return (p0->m_collisionFilterGroup & p1->m_collisionFilterMask) != 0 &&
             (p1->m_collisionFilterGroup & p0->m_collisionFilterMask) != 0;
    }
    if (a.hollow || b.hollow) return false;
    if (a.body && a.body == b.body) return false;
    if (a.trigger || b.trigger) return a.body || b.body;
    return (a.body && !a.body->kinematic) || (b.body && !b.body->kinematic);
  }

  btOverlappingPairCache& cache_;
  mutable bool warned_ = false;
};

// Closest hit among our objects, remembering the part of a compound shape it hit.
class RayCallback : public ExactBoxRay {
 public:
  RayCallback(const btVector3& from, const btVector3& to, bool ignoreTriggers)
      : ExactBoxRay(from, to), ignoreTriggers_(ignoreTriggers) {}

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
    part = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
  }

  int part = -1;

 protected:
  bool Counts(const btCollisionObject& o) const override {
    if (o.getUserIndex() != kBodyTag && o.getUserIndex() != kColliderTag) return false;
    return !(ignoreTriggers_ && HasNoContactResponse(o));
  }

 private:
  bool ignoreTriggers_;
};

ColliderRec* RecOf(const btCollisionObject* o, int part) {
  if (o->getUserIndex() == kColliderTag) return static_cast<ColliderRec*>(o->getUserPointer());
  if (o->getUserIndex() != kBodyTag) return nullptr;
  auto* b = static_cast<BodyRec*>(o->getUserPointer());
  int n = b->compound.getNumChildShapes();
  if (b->hollow || n == 0) return nullptr;
  if (part < 0 || part >= n) {
    if (n != 1) return nullptr;
    part = 0;
  }
  return static_cast<ColliderRec*>(b->compound.getChildShape(part)->getUserPointer());
}

btTransform Pose(const glm::vec3& pos, const glm::quat& rot) {
  return btTransform(ToBt(glm::normalize(rot)), ToBt(pos));
}

// The share of its speed a body keeps over a step. Applied by us rather than through Bullet's
// damping, whose 1 - keep^(1/dt) rounds to 1 in floats once drag passes about 14.
btScalar Keep(float drag, double dt) {
  if (!std::isfinite(drag)) return 1;
  return static_cast<btScalar>(std::clamp(1.0 - std::max(0.0f, drag) * dt, 0.0, 1.0));
}

bool SameMass(float a, float b) {
  return a == b || (std::isnan(a) && std::isnan(b));
}

int Depth(const GameObject& o) {
  int d = 0;
  for (const GameObject* p = o.parent(); p; p = p->parent()) ++d;
  return d;
}

}  // namespace

// Bullet's world, less one waste: it integrates every dynamic body each step, asleep or not
// (a field of barriers at rest cost a tenth of a level's step). A sleeping body has no speed,
// and its predicted pose only feeds the bounds and the sweeps of moving bodies.
class DynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

 protected:
  void predictUnconstraintMotion(btScalar timeStep) override {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
      btRigidBody* body = m_nonStaticRigidBodies[i];
      if (body->isStaticOrKinematicObject() || !body->isActive()) continue;
      body->applyDamping(timeStep);
      body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
    }
  }
};

struct PhysicsWorld::Impl {
  Impl();
  ~Impl();

  void Reconcile();
  void ReconcileArrivals();
  void ReconcileBody(BodyRec& b);
  void ResolveOwners();
  void Place(ColliderRec& c);
  void Unplace(ColliderRec& c);
  void Reshape(ColliderRec& c, const ColliderShape& shape, const glm::vec3& scale);
  void ApplyBody(BodyRec& b);
  void SetMass(BodyRec& b);
  void Enter(BodyRec& b);
  void PushPoses();
  void ApplyDrag(double dt);
  bool PushOwnObject(ColliderRec& c);
  void WakeStatic(ColliderRec& c);
  void PullPoses();
  void CollectContacts();
  void WakeTouching(const btCollisionObject& o);
  void WarnOnce(bool& warned, const Component& c, const std::string& problem);

  BodyRec* FindBody(GameObject& o);
  btTransform PartPose(const ColliderRec& c, const glm::vec3* bodyScale = nullptr) const;
  void PartPlace(const ColliderRec& c, const glm::vec3* bodyScale, glm::vec3& point,
                 glm::quat& rot) const;
  btTransform WorldPose(const ColliderRec& c) const;
  ContactSide SideFor(const ColliderRec& c) const;
  int PartIndex(const ColliderRec& c) const;

  // The counter outlives the broadphase, and the filter the world, that point at them.
  PairCounter pairCounter;
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  PairFilter filter{*broadphase.getOverlappingPairCache()};
  btSequentialImpulseConstraintSolver solver;
  DynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  glm::vec3 gravity{0.0f, -9.81f, 0.0f};

  // In order of arrival, so that a run repeats itself.
  std::vector<std::unique_ptr<BodyRec>> bodies;
  std::vector<std::unique_ptr<ColliderRec>> colliders;
  std::vector<BodyRec*> parentsFirst;  // write-back order: a parent's pose before its child's
  std::unordered_map<const Rigidbody*, BodyRec*> bodyOf;
  std::unordered_map<const Collider*, ColliderRec*> colliderOf;
  uint64_t nextId = 1;
  bool membershipChanged = false;
  // Something came or left since the last reconcile: queries must reconcile to see it.
  bool arrivals = false;
  bool stepping = false;
  ContactTracker contacts;
};

PhysicsWorld::Impl::Impl() {
  broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
  broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&pairCounter);
  world.setGravity(ToBt(gravity));
  // Bullet would otherwise recompute every static collider's bounds each step; everything that
  // moves or reshapes one here updates its bounds itself.
  world.setForceUpdateAllAabbs(false);
}

PhysicsWorld::Impl::~Impl() {
  for (auto& c : colliders)
    if (c->object) world.removeCollisionObject(c->object.get());
  for (auto& b : bodies)
    if (b->inWorld) world.removeRigidBody(b->body.get());
  colliders.clear();
  bodies.clear();
}

void PhysicsWorld::Impl::WarnOnce(bool& warned, const Component& c, const std::string& problem) {
  if (warned) return;
  warned = true;
  Log::Error(c.className() + " on '" + c.gameObject().path() + "': " + problem);
}

BodyRec* PhysicsWorld::Impl::FindBody(GameObject& o) {
  for (GameObject* g = &o; g; g = g->parent()) {
    for (auto& comp : g->components()) {
      auto* rb = dynamic_cast<Rigidbody*>(comp.get());
      if (!rb) continue;
      auto it = bodyOf.find(rb);
      if (it != bodyOf.end()) return it->second;
    }
  }
  return nullptr;
}

void PhysicsWorld::Impl::ResolveOwners() {
  for (auto& c : colliders) c->wanted = FindBody(c->collider->gameObject());
}

// Brings Bullet in line with the components: who belongs to whom, shapes, triggers, body
// settings. Runs before each step and before anything reads Bullet state.
void PhysicsWorld::Impl::Reconcile() {
  assert(!stepping && "physics state read or changed during the simulation step");
  arrivals = false;
  if (membershipChanged) {
    ResolveOwners();
    membershipChanged = false;
  }
  for (auto& c : colliders) Place(*c);
  for (auto& b : bodies) ApplyBody(*b);
}

// For queries between steps, which see settings as of the last step: only comings and goings
// need a pass, so reading every body once a frame costs in proportion to the bodies.
void PhysicsWorld::Impl::ReconcileArrivals() {
  if (arrivals) Reconcile();
}

// For code about to use one body: its own mass and settings too, so that a push right after
// a new mass pushes as hard as the new mass says. A change of kind re-enters the body into
// Bullet, in the order a full pass keeps, so it takes one.
void PhysicsWorld::Impl::ReconcileBody(BodyRec& b) {
  ReconcileArrivals();
  const bool hollow = b.compound.getNumChildShapes() == 0;
  if (!b.inWorld || b.rb->isKinematic != b.kinematic || hollow != b.hollow) {
    Reconcile();
  } else {
    ApplyBody(b);
  }
}

void PhysicsWorld::Impl::Place(ColliderRec& c) {
  Collider& col = *c.collider;
  ColliderShape shape = col.shape();
  const uint64_t stamp = col.transform().worldStamp();
  if (stamp != c.scaleStamp) {
    c.seenScale = col.transform().lossyScale();
    c.scaleStamp = stamp;
  }
  const glm::vec3 scale = c.seenScale;
  if (c.placed && (c.owner != c.wanted || c.trigger != col.isTrigger)) {
    // A changed role changes what its pairs mean: they start afresh.
    Unplace(c);
    contacts.Forget(c.id);
  }
  if (c.placed) {
    if (shape != c.shape || scale != c.scale) Reshape(c, shape, scale);
    if (c.isPart()) {
      if (c.worldKnown && stamp == c.stamp && SameBits(col.center, c.stampCenter)) return;
      c.stamp = stamp;
      c.stampCenter = col.center;
      const bool onBody = &col.gameObject() == &c.owner->rb->gameObject();
      glm::vec3 point;
      glm::quat rot;
      PartPlace(c, onBody ? &scale : nullptr, point, rot);
      if (c.worldKnown && point == c.worldPoint && rot == c.worldRot) return;
      c.worldPoint = point;
      c.worldRot = rot;
      c.worldKnown = true;
      btTransform local = Pose(point, rot);
      if (!(local == c.pose)) {
        c.pose = local;
        c.owner->compound.updateChildTransform(PartIndex(c), local);
        c.owner->massDirty = true;
        if (c.owner->inWorld) world.updateSingleAabb(c.owner->body.get());
      }
    }
    return;
  }
  std::string problem = ShapeProblem(shape);
  if (!problem.empty()) WarnOnce(c.warned, col, problem + "; using a tiny one");
  c.placed = true;
  c.owner = c.wanted;
  c.trigger = col.isTrigger;
  c.shape = shape;
  c.scale = scale;
  c.btShape = MakeShape(shape, scale);
  c.btShape->setUserPointer(&c);
  c.worldKnown = false;
  if (c.isPart()) {
    c.pose = PartPose(c);
    c.owner->compound.addChildShape(c.pose, c.btShape.get());
    c.owner->massDirty = true;
    return;
  }
  c.object = std::make_unique<btCollisionObject>();
  c.object->setCollisionShape(c.btShape.get());
  c.object->setUserIndex(kColliderTag);
  c.object->setUserPointer(&c);
  int flags =
      c.owner ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  if (c.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  c.object->setCollisionFlags(flags);
  if (c.owner) c.object->forceActivationState(DISABLE_DEACTIVATION);
  c.pose = WorldPose(c);
  c.worldKnown = false;
  c.stillSteps = 0;
  c.object->setWorldTransform(c.pose);
  c.object->setInterpolationWorldTransform(c.pose);
  int group = c.owner ? btBroadphaseProxy::KinematicFilter : btBroadphaseProxy::StaticFilter;
  world.addCollisionObject(c.object.get(), group,
                           btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
}

void PhysicsWorld::Impl::Unplace(ColliderRec& c) {
  if (!c.placed) return;
  if (c.isPart()) {
    c.owner->compound.removeChildShape(c.btShape.get());
    c.owner->massDirty = true;
    if (c.owner->inWorld) c.owner->body->activate(true);
  } else {
    WakeTouching(*c.object);
    world.removeCollisionObject(c.object.get());
    c.object.reset();
  }
  c.btShape.reset();
  c.placed = false;
  c.owner = nullptr;
}

// A new size keeps the collider's pairs: a collider tweened in size must not re-enter every
// step.
void PhysicsWorld::Impl::Reshape(ColliderRec& c, const ColliderShape& shape,
                                 const glm::vec3& scale) {
  std::unique_ptr<btCollisionShape> next = MakeShape(shape, scale);
  next->setUserPointer(&c);
  if (c.isPart()) {
    c.owner->compound.removeChildShape(c.btShape.get());
    c.owner->compound.addChildShape(c.pose, next.get());
    c.owner->massDirty = true;
    if (c.owner->inWorld) c.owner->body->activate(true);
  } else {
    c.object->setCollisionShape(next.get());
    // Bullet's cached pair algorithms point at the old shape.
    broadphase.getOverlappingPairCache()->cleanProxyFromPairs(c.object->getBroadphaseHandle(),
                                                              &dispatcher);
    world.updateSingleAabb(c.object.get());
    WakeTouching(*c.object);
    if (!c.owner) WakeStatic(c);
  }
  c.btShape = std::move(next);
  c.shape = shape;
  c.scale = scale;
}

int PhysicsWorld::Impl::PartIndex(const ColliderRec& c) const {
  const btCompoundShape& compound = c.owner->compound;
  for (int i = 0; i < compound.getNumChildShapes(); ++i)
    if (compound.getChildShape(i) == c.btShape.get()) return i;
  assert(false && "collider part missing from its body's shape");
  return 0;
}

// From the local transforms between the collider and its body, not from world poses: those
// carry rounding that changes as the body moves, and every change rebuilds the compound shape's
// contacts and wakes the body.
// `bodyScale`, when given, is the body object's lossy scale, already at hand.
btTransform PhysicsWorld::Impl::PartPose(const ColliderRec& c, const glm::vec3* bodyScale) const {
  glm::vec3 point;
  glm::quat rot;
  PartPlace(c, bodyScale, point, rot);
  return Pose(point, rot);
}

void PhysicsWorld::Impl::PartPlace(const ColliderRec& c, const glm::vec3* bodyScale,
                                   glm::vec3& point, glm::quat& rot) const {
  const GameObject& bodyObject = c.owner->rb->gameObject();
  glm::vec4 p(c.collider->center, 1.0f);
  rot = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  for (const GameObject* g = &c.collider->gameObject(); g && g != &bodyObject; g = g->parent()) {
    p = g->transform().localMatrix() * p;
    rot = g->transform().localRotation * rot;
  }
  // The body's own scale (and its parents') applies to the offset; its rotation is the frame.
  point = (bodyScale ? *bodyScale : bodyObject.transform().lossyScale()) * glm::vec3(p);
}

btTransform PhysicsWorld::Impl::WorldPose(const ColliderRec& c) const {
  glm::vec3 point;
  glm::quat rot;
  c.collider->transform().WorldPose(c.collider->center, point, rot);
  return Pose(point, rot);
}

void PhysicsWorld::Impl::ApplyBody(BodyRec& b) {
  Rigidbody& rb = *b.rb;
  bool hollow = b.compound.getNumChildShapes() == 0;
  if (!b.inWorld || rb.isKinematic != b.kinematic || hollow != b.hollow) {
    Enter(b);
  } else if (b.massDirty || !SameMass(rb.mass, b.mass)) {
    SetMass(b);
  }
  if (b.kinematic) return;
  const BodySettings now{rb.linearFactor, rb.angularFactor,
                         rb.useGravity ? gravity : glm::vec3(0.0f)};
  if (b.appliedKnown && SameBits(now.linearFactor, b.applied.linearFactor) &&
      SameBits(now.angularFactor, b.applied.angularFactor) &&
      SameBits(now.gravity, b.applied.gravity))
    return;
  btRigidBody& body = *b.body;
  body.setLinearFactor(ToBt(now.linearFactor));
  body.setAngularFactor(ToBt(now.angularFactor));
  body.setGravity(ToBt(now.gravity));
  body.setDamping(0, 0);
  b.applied = now;
  b.appliedKnown = true;
}

// (Re)enters the body with its flags set afresh, as Bullet wants for a change of kind, at the
// object's pose.
void PhysicsWorld::Impl::Enter(BodyRec& b) {
  Rigidbody& rb = *b.rb;
  btRigidBody& body = *b.body;
  // A dynamic body that only changed shape keeps moving; a new or released one starts at rest.
  bool keepVelocity = b.inWorld && !b.kinematic && !rb.isKinematic;
  if (b.inWorld) {
    WakeTouching(body);
    world.removeRigidBody(&body);
    b.inWorld = false;
  }
  b.kinematic = rb.isKinematic;
  b.hollow = b.compound.getNumChildShapes() == 0;
  body.setCollisionShape(b.hollow ? static_cast<btCollisionShape*>(&b.hollowShape) : &b.compound);
  int flags = body.getCollisionFlags() &
              ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
  if (b.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  if (b.hollow) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  body.setCollisionFlags(flags);
  SetMass(b);
  const Transform& t = rb.transform();
  t.WorldPose(glm::vec3(0.0f), b.writtenPos, b.writtenRot);
  b.stamp = 0;
  // Bullet gives a body the world's gravity as it comes in.
  b.appliedKnown = false;
  btTransform pose = Pose(b.writtenPos, b.writtenRot);
  body.setWorldTransform(pose);
  body.setInterpolationWorldTransform(pose);
  if (!keepVelocity) {
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.setInterpolationLinearVelocity(btVector3(0, 0, 0));
    body.setInterpolationAngularVelocity(btVector3(0, 0, 0));
    body.clearForces();
  }
  body.forceActivationState(b.kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
  body.setDeactivationTime(0);
  world.addRigidBody(&body);
  b.inWorld = true;
}

void PhysicsWorld::Impl::SetMass(BodyRec& b) {
  Rigidbody& rb = *b.rb;
  float mass = rb.mass;
  if (!(mass > 0) || !std::isfinite(mass)) {
    WarnOnce(b.warned, rb, "mass must be above 0; using 1");
    mass = 1.0f;
  }
  b.mass = rb.mass;
  b.massDirty = false;
  // Bullet works the body's gravity and locked mass out from its mass.
  b.appliedKnown = false;
  btVector3 inertia(0, 0, 0);
  if (b.kinematic) {
    b.body->setMassProps(0, inertia);
  } else {
    if (b.hollow) {
      // As a ball of half a metre: something sane to turn.
      inertia.setValue(0.1f * mass, 0.1f * mass, 0.1f * mass);
    } else {
      b.compound.calculateLocalInertia(mass, inertia);
    }
    b.body->setMassProps(mass, inertia);
  }
  b.body->updateInertiaTensor();
  if (b.inWorld) {
    world.updateSingleAabb(b.body.get());
    b.body->activate(true);
  }
}

// Before a step: kinematic bodies and own objects go where their objects are; a dynamic body
// whose object code moved is teleported there.
void PhysicsWorld::Impl::PushPoses() {
  for (auto& rec : bodies) {
    BodyRec& b = *rec;
    // Unmoved since it was last pushed or written back: Bullet has its pose. Sleeping bodies
    // cost no more than this.
    const Transform& t = b.rb->transform();
    const uint64_t stamp = t.worldStamp();
    if (stamp == b.stamp) continue;
    b.stamp = stamp;
    glm::vec3 pos;
    glm::quat rot;
    t.WorldPose(glm::vec3(0.0f), pos, rot);
    btRigidBody& body = *b.body;
    if (b.kinematic) {
      // Only the world pose: Bullet takes the kinematic velocity from the move since the last
      // step, which is what pushes dynamic bodies along.
      btTransform pose = Pose(pos, rot);
      if (!(pose == body.getWorldTransform())) {
        body.setWorldTransform(pose);
        world.updateSingleAabb(&body);
      }
    } else if (pos != b.writtenPos || rot != b.writtenRot) {
      btTransform pose = Pose(pos, rot);
      body.setWorldTransform(pose);
      body.setInterpolationWorldTransform(pose);
      body.activate(true);
      world.updateSingleAabb(&body);
      b.writtenPos = pos;
      b.writtenRot = rot;
    }
  }
  for (auto& c : colliders) {
    if (!c->placed || c->isPart()) continue;
    if (PushOwnObject(*c) || c->owner) continue;
    // Two still steps: the first after placing or moving finds its pairs, sleeping bodies too.
    if (++c->stillSteps == 2) c->object->forceActivationState(ISLAND_SLEEPING);
  }
}

void PhysicsWorld::Impl::WakeStatic(ColliderRec& c) {
  c.object->forceActivationState(ACTIVE_TAG);
  c.stillSteps = 0;
}

void PhysicsWorld::Impl::ApplyDrag(double dt) {
  for (auto& rec : bodies) {
    BodyRec& b = *rec;
    btRigidBody& body = *b.body;
    b.awakeBefore = b.inWorld && body.isActive();
    if (!b.awakeBefore || b.kinematic) continue;
    btScalar keep = Keep(b.rb->drag, dt);
    btScalar keepTurn = Keep(b.rb->angularDrag, dt);
    if (keep != 1) body.setLinearVelocity(body.getLinearVelocity() * keep);
    if (keepTurn != 1) body.setAngularVelocity(body.getAngularVelocity() * keepTurn);
  }
}

// True when the object moved.
bool PhysicsWorld::Impl::PushOwnObject(ColliderRec& c) {
  const Transform& t = c.collider->transform();
  const uint64_t stamp = t.worldStamp();
  if (c.worldKnown && stamp == c.stamp && SameBits(c.collider->center, c.stampCenter)) return false;
  c.stamp = stamp;
  c.stampCenter = c.collider->center;
  glm::vec3 point;
  glm::quat rot;
  t.WorldPose(c.collider->center, point, rot);
  if (c.worldKnown && point == c.worldPoint && rot == c.worldRot) return false;
  c.worldPoint = point;
  c.worldRot = rot;
  c.worldKnown = true;
  btTransform pose = Pose(point, rot);
  if (pose == c.pose) return false;
  c.pose = pose;
  c.object->setWorldTransform(pose);
  c.object->setInterpolationWorldTransform(pose);
  world.updateSingleAabb(c.object.get());
  // Bodies asleep on a static collider that moves must notice.
  if (!c.owner) {
    WakeTouching(*c.object);
    WakeStatic(c);
  }
  return true;
}

// After a step: dynamic bodies write their poses to their objects; triggers riding on bodies
// follow, so that rays between steps see them where they are.
void PhysicsWorld::Impl::PullPoses() {
  for (BodyRec* b : parentsFirst) {
    if (!b->inWorld || b->kinematic || !(b->awakeBefore || b->body->isActive())) continue;
    const btTransform& pose = b->body->getWorldTransform();
    Transform& t = b->rb->transform();
    t.setPosition(ToGlm(pose.getOrigin()));
    t.setRotation(ToGlm(pose.getRotation()));
    // Read back the way PushPoses reads, so that an unmoved body compares equal.
    t.WorldPose(glm::vec3(0.0f), b->writtenPos, b->writtenRot);
    b->stamp = t.worldStamp();
  }
  for (auto& c : colliders)
    if (c->placed && c->owner && c->trigger) PushOwnObject(*c);
}

ContactSide PhysicsWorld::Impl::SideFor(const ColliderRec& c) const {
  ContactSide side;
  side.id = c.id;
  GameObject& carrier = c.collider->gameObject();
  side.object = &carrier;
  side.moves = c.owner != nullptr;
  if (c.owner && &c.owner->rb->gameObject() != &carrier)
    side.bodyObject = &c.owner->rb->gameObject();
  return side;
}

void PhysicsWorld::Impl::CollectContacts() {
  contacts.BeginStep();
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    for (int j = 0; j < m->getNumContacts(); ++j) {
      const btManifoldPoint& p = m->getContactPoint(j);
      if (p.getDistance() > kTouchMargin) continue;
      // One manifold is one pair of parts, so its first close point settles it.
      ColliderRec* a = RecOf(m->getBody0(), p.m_index0);
      ColliderRec* b = RecOf(m->getBody1(), p.m_index1);
      if (!a || !b || a == b) break;
      const bool trigger = a->trigger || b->trigger;
      if (!contacts.TouchingAgain(a->id, b->id, trigger))
        contacts.Touching(SideFor(*a), SideFor(*b), trigger);
      break;
    }
  }
  contacts.EndStep();
}

void PhysicsWorld::Impl::WakeTouching(const btCollisionObject& o) {
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    if (m->getBody0() == &o) m->getBody1()->activate();
    if (m->getBody1() == &o) m->getBody0()->activate();
  }
}

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Step(double dt) {
  Impl& w = *impl_;
  {
    // Reads poses only: props under one holder have the holder checked once.
    const Transform::StillPass still;
    w.Reconcile();
    w.PushPoses();
  }
  w.ApplyDrag(dt);
  w.stepping = true;
  // No substeps: the engine already runs fixed steps.
  w.world.stepSimulation(static_cast<btScalar>(dt), 0);
  w.stepping = false;
  w.PullPoses();
  w.CollectContacts();
}

void PhysicsWorld::DispatchContacts() {
  impl_->contacts.Dispatch();
}

size_t PhysicsWorld::touchingPairs() const {
  return impl_->contacts.touchingCount();
}

GameObject* PhysicsWorld::Raycast(const glm::vec3& from, const glm::vec3& to, RaycastHit* hit,
                                  bool ignoreTriggers) {
  Impl& w = *impl_;
  w.ReconcileArrivals();
  RayCallback ray(ToBt(from), ToBt(to), ignoreTriggers);
  w.world.rayTest(ray.m_rayFromWorld, ray.m_rayToWorld, ray);
  const bool box = ray.boxNearest();
  if (!box && !ray.hasHit()) return nullptr;
  ColliderRec* c = box ? RecOf(ray.boxObject, -1) : RecOf(ray.m_collisionObject, ray.part);
  if (!c) return nullptr;
  GameObject* object = &c->collider->gameObject();
  if (hit) {
    const btScalar fraction = box ? ray.boxFraction : ray.m_closestHitFraction;
    hit->point = box ? ToGlm(ray.m_rayFromWorld.lerp(ray.m_rayToWorld, fraction))
                     : ToGlm(ray.m_hitPointWorld);
    hit->normal = ToGlm(box ? ray.boxNormal : ray.m_hitNormalWorld.normalized());
    hit->distance = fraction * glm::length(to - from);
    hit->object = object;
    hit->collider = c->collider;
    hit->rigidbody = c->owner ? c->owner->rb : nullptr;
  }
  return object;
}

glm::vec3 PhysicsWorld::gravity() const {
  return impl_->gravity;
}

void PhysicsWorld::setGravity(const glm::vec3& g) {
  impl_->gravity = g;
  impl_->world.setGravity(ToBt(g));
  for (auto& b : impl_->bodies)
    if (b->inWorld && !b->kinematic) b->body->activate(true);
}

void PhysicsWorld::Add(Rigidbody& rb) {
  Impl& w = *impl_;
  assert(!w.stepping && "a Rigidbody came into the world during the simulation step");
  assert(!w.bodyOf.count(&rb) && "Rigidbody added to the physics world twice");
  auto rec = std::make_unique<BodyRec>();
  rec->rb = &rb;
  rec->depth = Depth(rb.gameObject());
  btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &rec->compound);
  rec->body = std::make_unique<btRigidBody>(info);
  rec->body->setUserIndex(kBodyTag);
  rec->body->setUserPointer(rec.get());
  BodyRec* b = rec.get();
  auto at =
      std::upper_bound(w.parentsFirst.begin(), w.parentsFirst.end(), b,
                       [](const BodyRec* x, const BodyRec* y) { return x->depth < y->depth; });
  w.parentsFirst.insert(at, b);
  w.bodyOf[&rb] = b;
  w.bodies.push_back(std::move(rec));
  w.membershipChanged = true;
  w.arrivals = true;
}

void PhysicsWorld::Remove(Rigidbody& rb) {
  Impl& w = *impl_;
  assert(!w.stepping && "a Rigidbody left the world during the simulation step");
  auto found = w.bodyOf.find(&rb);
  if (found == w.bodyOf.end()) return;
  BodyRec* b = found->second;
  // Its colliders stay; they find their new owner (or turn static) at the next reconcile.
  for (auto& c : w.colliders) {
    if (c->owner == b) {
      w.Unplace(*c);
      w.contacts.Forget(c->id);
    }
    if (c->wanted == b) c->wanted = nullptr;
  }
  if (b->inWorld) {
    w.WakeTouching(*b->body);
    w.world.removeRigidBody(b->body.get());
  }
  std::erase(w.parentsFirst, b);
  w.bodyOf.erase(found);
  std::erase_if(w.bodies, [&](const auto& r) { return r.get() == b; });
  w.membershipChanged = true;
  w.arrivals = true;
}

void PhysicsWorld::Add(Collider& collider) {
  Impl& w = *impl_;
  assert(!w.stepping && "a Collider came into the world during the simulation step");
  assert(!w.colliderOf.count(&collider) && "Collider added to the physics world twice");
  auto rec = std::make_unique<ColliderRec>();
  rec->collider = &collider;
  rec->id = w.nextId++;
  w.colliderOf[&collider] = rec.get();
  w.colliders.push_back(std::move(rec));
  w.membershipChanged = true;
  w.arrivals = true;
}

void PhysicsWorld::Remove(Collider& collider) {
  Impl& w = *impl_;
  assert(!w.stepping && "a Collider left the world during the simulation step");
  auto found = w.colliderOf.find(&collider);
  if (found == w.colliderOf.end()) return;
  ColliderRec* c = found->second;
  w.Unplace(*c);
  w.contacts.Forget(c->id);
  w.colliderOf.erase(found);
  std::erase_if(w.colliders, [&](const auto& r) { return r.get() == c; });
}

btDiscreteDynamicsWorld& BulletWorldOf(PhysicsWorld& world) {
  return world.impl().world;
}

btRigidBody* BulletBodyOf(Rigidbody& rb) {
  Engine& engine = rb.engine();
  if (!engine.hasPhysics()) return nullptr;
  PhysicsWorld::Impl& w = engine.physics().impl();
  auto found = w.bodyOf.find(&rb);
  if (found == w.bodyOf.end()) return nullptr;
  // A vehicle's action may ask during the step, when the world must stay as it is.
  if (!w.stepping) w.ReconcileBody(*found->second);
  return found->second->inWorld ? found->second->body.get() : nullptr;
}

Collider* ColliderOf(const btCollisionObject& object, int childIndex) {
  ColliderRec* c = RecOf(&object, childIndex);
  return c ? c->collider : nullptr;
}

Rigidbody* PhysicsWorld::AttachedRigidbody(const Collider& collider) {
  Impl& w = *impl_;
  auto found = w.colliderOf.find(&collider);
  if (found == w.colliderOf.end()) return nullptr;
  w.ReconcileArrivals();
  BodyRec* owner = found->second->owner;
  return owner ? owner->rb : nullptr;
}

}  // namespace rh
