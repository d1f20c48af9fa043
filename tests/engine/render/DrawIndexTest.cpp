// The renderer's kept index of what a scene draws must agree with walking the scene, whatever
// changed since it was gathered.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/EngineComponents.h"
#include "engine/anim/ParticleEmitter.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraShake.h"
#include "engine/render/DrawIndex.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Scenery.h"

namespace rh::test {
namespace {

constexpr double kFrame = 1.0 / 60;

// "Name:mesh" and "Name:scenery" for what is to be drawn, in scene order.
std::vector<std::string> FromIndex(const DrawIndex& index) {
  std::vector<std::string> out;
  for (const DrawIndex::Drawn& d : index.drawn()) {
    // An object with both gives two entries, mesh before scenery. FromWalk pushes in the same
    // order, which matters because the two lists are compared element by element.
    if (d.MeshShown()) out.push_back(d.object->name() + ":mesh");
    if (d.SceneryShown()) out.push_back(d.object->name() + ":scenery");
  }
  return out;
}

// The same, by asking every object for its components.
std::vector<std::string> FromWalk(const Engine& engine) {
  std::vector<std::string> out;
  engine.ForEachObject([&](GameObject& o) {
    auto* mesh = o.GetComponent<MeshRenderer>();
    bool replaced = false;
    // All components are walked, so any one enabled emitter with replacesMesh set is enough to
    // hide the mesh. The object's scenery is not affected by it.
    for (const auto& c : o.components())
      if (auto* e = dynamic_cast<const ParticleEmitter*>(c.get()))
        replaced = replaced || (e->replacesMesh && e->enabled());
    if (mesh && mesh->isActiveAndEnabled() && !replaced) out.push_back(o.name() + ":mesh");
    auto* scenery = o.GetComponent<Scenery>();
    if (scenery && scenery->isActiveAndEnabled()) out.push_back(o.name() + ":scenery");
  });
  return out;
}

// Each test gets a fresh scene and a fresh index. Within a test the same index lives through all
// the changes, so an entry left over from an earlier state would show up in the comparison.
class Index : public ::testing::Test {
 public:
  void SetUp() override {
    RegisterRenderComponents();
    RegisterAnimComponents();
    group = &engine.CreateObject("Group");
    group->CreateChild("Crate").AddComponent<MeshRenderer>();
    group->CreateChild("Post").AddComponent<MeshRenderer>();
    engine.CreateObject("Quarry").AddComponent<Scenery>();
    GameObject& mine = engine.CreateObject("Mine");
    mine.AddComponent<MeshRenderer>();
    mine.AddComponent<ParticleEmitter>();
    engine.Frame(kFrame);
  }

  // The path must name an object that exists and is shown, since the pointer from Find is
  // dereferenced at once.
  GameObject& Object(const std::string& path) { return *engine.Find(path); }

  Engine engine;
  DrawIndex index;
  GameObject* group = nullptr;  // Find sees only shown objects
};

TEST_F(Index, AgreesWithTheSceneAfterEachChange) {
  struct Case {
    const char* what;
    std::function<void(Index&)> change;
  };
  // The cases run in this order on one scene and build on each other: "shown again" needs the
  // group hidden before it, and the last case destroys the Cone that an earlier one created.
  // Moving or removing a case changes what the later ones start from.
  const Case cases[] = {
      {"as built", [](Index&) {}},
      {"a parent hidden", [](Index& t) { t.group->SetActive(false); }},
      {"shown again", [](Index& t) { t.group->SetActive(true); }},
      {"a mesh disabled",
       [](Index& t) { t.Object("Quarry").GetComponent<Scenery>()->setEnabled(false); }},
      {"an effect stands in",
       [](Index& t) { t.Object("Mine").GetComponent<ParticleEmitter>()->replacesMesh = true; }},
      {"the effect switched off",
       [](Index& t) { t.Object("Mine").GetComponent<ParticleEmitter>()->setEnabled(false); }},
      {"a mesh added at run time",
       [](Index& t) { t.engine.CreateObject("Cone").AddComponent<MeshRenderer>(); }},
      {"a component added to a drawn object",
       [](Index& t) { t.Object("Mine").AddComponent<Scenery>(); }},
      {"an object destroyed",
       [](Index& t) {
         // The frame after Destroy lets the removal go through before the index is refreshed and
         // compared.
         t.engine.Destroy(t.Object("Cone"));
         t.engine.Frame(kFrame);
       }},
  };
  for (const Case& c : cases) {
    c.change(*this);
    index.Refresh(engine);
    EXPECT_EQ(FromIndex(index), FromWalk(engine)) << c.what;
  }
  // Spelling the end state out catches a mistake that both lists might share. Quarry is missing
  // because its Scenery stayed disabled, and Cone because it was destroyed. Mine's mesh is back
  // although replacesMesh is still true, because its emitter is disabled.
  EXPECT_EQ(FromIndex(index),
            (std::vector<std::string>{"Crate:mesh", "Post:mesh", "Mine:mesh", "Mine:scenery"}));
}

// An index must never take a new engine's scene for the one it gathered from another: two
// engines built alike must not share a structure version.
TEST(IndexVersion, DiffersBetweenEnginesBuiltAlike) {
  // Both engines go through exactly the same steps, so a version that merely counted changes from
  // zero in each engine would come out equal.
  auto build = [](Engine& e) { e.CreateObject("Crate").AddComponent<MeshRenderer>(); };
  Engine first, second;
  build(first);
  build(second);
  EXPECT_NE(first.structureVersion(), second.structureVersion());
}

TEST_F(Index, CameraAndShakeAsTheSceneHasThem) {
  Camera& low = engine.CreateObject("Low").AddComponent<Camera>();
  Camera& high = engine.CreateObject("High").AddComponent<Camera>();
  high.depth = 2.0f;
  CameraShake& shake = engine.CreateObject("Shaker").AddComponent<CameraShake>();
  // One frame runs before the shake starts and one after, so the offset has been worked out when
  // the index is asked.
  engine.Frame(kFrame);
  shake.Shake(0.5f, 0.4f);
  engine.Frame(kFrame);
  index.Refresh(engine);
  EXPECT_EQ(index.ActiveCamera(), &high);
  EXPECT_NE(index.ShakeOffset(), glm::vec3(0.0f));
  EXPECT_EQ(index.ShakeOffset(), shake.offset());

  // Depth and the enabled flag change nothing in the structure; they are read each frame.
  high.setEnabled(false);
  EXPECT_EQ(index.ActiveCamera(), &low);
  high.setEnabled(true);
  // High is enabled again with depth 2, so Low wins only by its new depth of 5, and without
  // another Refresh.
  low.depth = 5.0f;
  EXPECT_EQ(index.ActiveCamera(), &low);
  shake.setEnabled(false);
  EXPECT_EQ(index.ShakeOffset(), glm::vec3(0.0f));

  // Hiding the object is followed by a Refresh, unlike the changes above. Low still has the
  // greater depth, so High can win only because Low is hidden.
  Object("Low").SetActive(false);
  index.Refresh(engine);
  EXPECT_EQ(index.ActiveCamera(), &high);
  EXPECT_EQ(index.ActiveCamera(), Camera::Active(engine));
}

}  // namespace
}  // namespace rh::test
