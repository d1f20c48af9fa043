/*
 * Checks rotations, world values through parents and the turning helpers against results worked
 * out by hand or reached by a second route. Objects are created in an Engine, their local values
 * are written, and world values are read straight back; no frame is run, so a read has to reflect
 * earlier writes by itself. Vectors and angles are compared within a tolerance, except in the test
 * of kept values, which builds a second tree and demands identical bits.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <glm/gtc/epsilon.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace rh {
namespace {

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tol, const std::string& what) {
  EXPECT_TRUE(glm::all(glm::epsilonEqual(a, b, tol)))
      << what << ": (" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y
      << ", " << b.z << ")";
}

// Angles are read back in [0, 360); compare modulo a turn.
void ExpectSameAngles(const glm::vec3& a, const glm::vec3& b, const std::string& what) {
  for (int i = 0; i < 3; ++i) {
    // The remainder alone isn't enough: 359.999 against 0 leaves 359.999, so the shorter way
    // round, 0.001, is compared. For -30 against 330 the difference is a whole turn and the
    // remainder 0.
    float d = std::fmod(std::abs(a[i] - b[i]), 360.0f);
    EXPECT_LT(std::min(d, 360.0f - d), 0.01f)
        << what << " axis " << i << ": " << a[i] << " vs " << b[i];
  }
}

TEST(Transform, EulerRoundTripsAndOrder) {
  struct Case {
    glm::vec3 set;
    glm::vec3 read;
  };
  // Reading back gives angles from 0 up to 360, so -30 returns as 330 and 450 as 90.
  std::vector<Case> cases = {
      {{0, 0, 0}, {0, 0, 0}},       {{30, 0, 0}, {30, 0, 0}},         {{-30, 0, 0}, {330, 0, 0}},
      {{0, 90, 0}, {0, 90, 0}},     {{0, -90, 0}, {0, 270, 0}},       {{0, 0, 45}, {0, 0, 45}},
      {{10, 20, 30}, {10, 20, 30}}, {{80, 200, 350}, {80, 200, 350}}, {{0, 450, 0}, {0, 90, 0}},
  };
  for (auto& c : cases) {
    glm::vec3 got = Transform::ToEuler(Transform::FromEuler(c.set));
    ExpectSameAngles(got, c.read, "euler");
  }
  // Yaw is applied last: a (0, 90, 0) turn after a (90, 0, 0) pitch points forward along -y
  // rotated by yaw, i.e. forward ends on -y whatever the yaw.
  glm::vec3 f = Transform::FromEuler({90, 90, 0}) * glm::vec3(0, 0, 1);
  ExpectNear(f, {0, -1, 0}, 1e-5f, "pitch then yaw");
  // Fixes the direction of a positive yaw: a quarter turn takes +z to +x, not to -x.
  glm::vec3 r = Transform::FromEuler({0, 90, 0}) * glm::vec3(0, 0, 1);
  ExpectNear(r, {1, 0, 0}, 1e-5f, "yaw turns forward to +x");
}

TEST(Transform, WorldValuesThroughParents) {
  Engine engine;
  GameObject& parent = engine.CreateObject("P");
  GameObject& child = parent.CreateChild("C");
  parent.transform().localPosition = {10, 0, 0};
  parent.transform().setLocalEulerAngles({0, 90, 0});
  parent.transform().localScale = {2, 2, 2};
  child.transform().localPosition = {0, 0, 1};

  // The child's (0, 0, 1) is scaled to (0, 0, 2), turned by the yaw to (2, 0, 0), then moved by
  // the parent's position to (12, 0, 0). Any other order of the three steps gives a different
  // point.
  ExpectNear(child.transform().position(), {12, 0, 0}, 1e-5f, "world position");
  ExpectSameAngles(child.transform().eulerAngles(), {0, 90, 0}, "world euler");
  ExpectNear(child.transform().lossyScale(), {2, 2, 2}, 1e-6f, "lossy scale");

  // Undoes the parent in reverse: less its position this is (0, 5, 0), the yaw leaves the y axis
  // alone, and dividing by the scale of 2 gives 2.5.
  child.transform().setPosition({10, 5, 0});
  ExpectNear(child.transform().localPosition, {0, 2.5f, 0}, 1e-5f, "local from world");
  ExpectNear(child.transform().position(), {10, 5, 0}, 1e-5f, "world after set");

  // The parent already supplies 90 of these 180 degrees, so the local yaw must come out as 90.
  child.transform().setEulerAngles({0, 180, 0});
  ExpectSameAngles(child.transform().localEulerAngles(), {0, 90, 0}, "local from world euler");

  ExpectNear(parent.transform().InverseTransformPoint(parent.transform().TransformPoint({1, 2, 3})),
             {1, 2, 3}, 1e-5f, "point round trip");
}

// The one-walk world pose agrees with the matrix path through rotated, unevenly scaled parents.
TEST(Transform, WorldPoseMatchesPointAndRotation) {
  Engine engine;
  GameObject& a = engine.CreateObject("A");
  GameObject& b = a.CreateChild("B");
  GameObject& c = b.CreateChild("C");
  a.transform().localPosition = {3, -1, 7};
  a.transform().setLocalEulerAngles({10, 200, 5});
  a.transform().localScale = {1, 2, 0.5f};
  b.transform().localPosition = {0, 4, -2};
  b.transform().setLocalEulerAngles({-45, 30, 80});
  b.transform().localScale = {3, 1, 1};
  c.transform().localPosition = {1, 1, 1};
  c.transform().setLocalEulerAngles({0, 0, 90});
  for (const glm::vec3& local : {glm::vec3(0), glm::vec3(1, -2, 0.5f), glm::vec3(-10, 3, 8)}) {
    // Covers the root, with no parent to walk, as well as chains of one and two parents.
    for (GameObject* o : {&a, &b, &c}) {
      glm::vec3 point;
      glm::quat rot;
      o->transform().WorldPose(local, point, rot);
      ExpectNear(point, o->transform().TransformPoint(local), 1e-4f, o->name() + " point");
      // A quaternion and its negative describe the same rotation, so the size of the dot product
      // is compared, not its sign.
      EXPECT_GT(std::abs(glm::dot(rot, o->transform().rotation())), 1.0f - 1e-6f) << o->name();
    }
  }
}

// World values are kept between reads; after any write to a local value, here or on a parent,
// they must be bit for bit those of a copy of the tree built with the new values and never read.
TEST(Transform, KeptWorldValuesFollowEveryWrite) {
  struct Locals {
    glm::vec3 position;
    glm::quat rotation;
    glm::vec3 scale;
  };
  using Tree = std::array<Locals, 3>;  // root, middle, leaf
  const Tree start = {Locals{{1, 2, 3}, Transform::FromEuler({0, 30, 0}), {2, 2, 2}},
                      Locals{{0, 1, 0}, Transform::FromEuler({10, 0, 0}), {1, 0.5f, 1}},
                      Locals{{0.5f, 0, 2}, Transform::FromEuler({0, 0, 5}), {1, 1, 3}}};
  struct Case {
    const char* name;
    std::function<void(Tree&)> edit;
  };
  // The edits touch each level, because a leaf's kept values depend on all its parents. The last
  // two are edge cases: -0.0 equals 0.0 under == but has other bits and counts as a change, while
  // writing back the same numbers doesn't.
  const std::vector<Case> cases = {
      {"nothing", [](Tree&) {}},
      {"root moved", [](Tree& t) { t[0].position.x += 4; }},
      {"root turned",
       [](Tree& t) {
         t[0].rotation = Transform::FromEuler({0, 31, 0});
       }},
      {"middle scaled", [](Tree& t) { t[1].scale.y = 0.25f; }},
      {"leaf moved", [](Tree& t) { t[2].position.z = 7; }},
      {"a zero made negative", [](Tree& t) { t[1].position.x = -0.0f; }},
      {"the same value written back",
       [](Tree& t) {
         t[0].position = {1, 2, 3};
       }},
  };
  // Nests each entry under the one before and returns the leaf, whose world values depend on the
  // whole tree.
  auto build = [](Engine& e, const Tree& tree) {
    GameObject* o = &e.CreateObject("Root");
    for (size_t i = 0; i < tree.size(); ++i) {
      if (i > 0) o = &o->CreateChild("Child");
      o->transform().localPosition = tree[i].position;
      o->transform().localRotation = tree[i].rotation;
      o->transform().localScale = tree[i].scale;
    }
    return o;
  };
  // Compares bytes, which tells -0.0 from 0.0. It suits only types without padding, such as these
  // made up of floats alone.
  auto same = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  // The first reads are made in a still pass too, whose checks must end with it.
  for (const Case& c : cases)
    for (bool still : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (still ? ", read in a still pass" : ""));
      Engine kept;
      GameObject* leaf = build(kept, start);
      // Read everything once, so the values are kept.
      std::optional<Transform::StillPass> pass;
      // Held in an optional so that the pass can begin only in some rounds and end at a chosen
      // point, before the writes.
      if (still) pass.emplace();
      (void)leaf->transform().worldMatrix();
      (void)leaf->transform().rotation();
      (void)leaf->transform().lossyScale();
      // Taken after the reads, so it belongs to the values now kept.
      const uint64_t before = leaf->transform().worldStamp();
      // The pass must be over before the local values are written below.
      pass.reset();
      Tree edited = start;
      c.edit(edited);
      std::vector<Transform*> chain;
      // Climbs from the leaf but inserts at the front, so the order becomes root, middle, leaf and
      // the indexes match those of the tree.
      for (GameObject* g = leaf; g; g = g->parent()) chain.insert(chain.begin(), &g->transform());
      for (size_t i = 0; i < chain.size(); ++i) {
        // All nine local values are written in every case, even those that stay the same, so a
        // mere write must not count as a change.
        chain[i]->localPosition = edited[i].position;
        chain[i]->localRotation = edited[i].rotation;
        chain[i]->localScale = edited[i].scale;
      }
      Engine fresh;
      const Transform& want = build(fresh, edited)->transform();
      const Transform& got = leaf->transform();
      EXPECT_TRUE(same(got.worldMatrix(), want.worldMatrix()));
      EXPECT_TRUE(same(got.position(), want.position()));
      EXPECT_TRUE(same(got.rotation(), want.rotation()));
      EXPECT_TRUE(same(got.lossyScale(), want.lossyScale()));
      EXPECT_TRUE(same(got.TransformPoint({1, 1, 1}), want.TransformPoint({1, 1, 1})));
      // The stamp must stay the same exactly when no bit of the tree changed. Moving just the root
      // therefore has to give the leaf a new stamp too.
      const bool unchanged = same(edited, start);
      EXPECT_EQ(got.worldStamp() == before, unchanged);
    }
}

TEST(Transform, RotateAboutAxisAndLookAt) {
  Engine engine;
  GameObject& o = engine.CreateObject("O");
  Transform& t = o.transform();
  t.Rotate({0, 1, 0}, 90.0f);
  ExpectNear(t.forward(), {1, 0, 0}, 1e-5f, "yaw 90");
  // In its own frame after the yaw, pitching about its x axis (now world -z).
  t.Rotate({1, 0, 0}, 90.0f, Space::Self);
  ExpectNear(t.forward(), {0, -1, 0}, 1e-5f, "self pitch");
  // The constructor takes w first, so this is the identity and clears the earlier turns.
  t.setRotation(glm::quat(1, 0, 0, 0));
  t.Rotate({0, 0, 1}, 90.0f, Space::World);
  ExpectNear(t.right(), {0, 1, 0}, 1e-5f, "world roll");

  t.setRotation(glm::quat(1, 0, 0, 0));
  t.localPosition = {1, 1, 1};
  // The argument is a point, not a direction: seen from (1, 1, 1) it lies 10 units along +z.
  // Likewise (-9, 1, 1) lies 10 units along -x.
  t.LookAt({1, 1, 11});
  ExpectNear(t.forward(), {0, 0, 1}, 1e-5f, "look ahead");
  t.LookAt({-9, 1, 1});
  ExpectNear(t.forward(), {-1, 0, 0}, 1e-5f, "look left");
  ExpectNear(t.up(), {0, 1, 0}, 1e-5f, "stays upright");
  // The view direction is now parallel to the up axis, so up can't settle the roll; only forward
  // is checked.
  t.LookAt({1, 11, 1});  // straight up: still a valid rotation
  ExpectNear(t.forward(), {0, 1, 0}, 1e-5f, "look up");
}

}  // namespace
}  // namespace rh
