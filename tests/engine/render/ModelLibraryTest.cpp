/*
 * Checks how coloured parts are merged into one model and how named models are built in several
 * poses. ModelBuilder collects parts through Add, shows the merged mesh as parts(), and Build
 * returns it fitted into the unit box with occlusion baked. ModelLibrary keeps a builder function
 * under a name; Key turns a name and a phase into a string, and Build turns that string back into
 * a mesh. The library is reached through Get, so what a test registers there is not confined to a
 * local object.
 */
#include <gtest/gtest.h>

#include "engine/render/MeshShapes.h"
#include "engine/render/ModelLibrary.h"

namespace rh {
namespace {

TEST(ModelBuilder, MergingKeepsEveryPartsVerticesTrianglesAndColours) {
  const MeshData box = BevelledBox({1, 1, 1}, 0.1f);
  const MeshData wheel = CappedCylinder(0.5f, 0.3f, 12);
  ModelBuilder model;
  model.Add(box, PartAt({0, 1, 0}), {0.9f, 0.7f, 0.1f}, true)
      .Add(wheel, PartAt({2, 0, 0}, {0, 0, 90}), {0.1f, 0.1f, 0.1f});
  const MeshData& parts = model.parts();
  ASSERT_EQ(parts.vertices.size(), box.vertices.size() + wheel.vertices.size());
  ASSERT_EQ(parts.indices.size(), box.indices.size() + wheel.indices.size());
  for (size_t i = 0; i < parts.vertices.size(); ++i) {
    const bool first = i < box.vertices.size();
    // The colour's fourth component carries the flag given to Add: 1 for the box, added with true,
    // and 0 for the wheel, added without it.
    const glm::vec4 want =
        first ? glm::vec4(0.9f, 0.7f, 0.1f, 1.0f) : glm::vec4(0.1f, 0.1f, 0.1f, 0);
    ASSERT_EQ(parts.vertices[i].colour, want) << i;
  }
  // The second part's triangles point at its own vertices, moved to where it was put.
  for (size_t i = box.indices.size(); i < parts.indices.size(); ++i)
    ASSERT_GE(parts.indices[i], box.vertices.size());
  // This counts on the wheel's vertices ending with a cap, its centre followed by 12 rim points,
  // so the centre is 13 from the end. Changing the wheel's 12 segments means changing this number
  // too.
  const MeshData::Vertex& capCentre =
      parts.vertices[box.vertices.size() + wheel.vertices.size() - 13];
  EXPECT_NEAR(capCentre.position.y, 0.0f, 1e-5f);
  // A quarter turn about z lays the cylinder's axis along x, so its caps sit half the height of
  // 0.3 to either side of x = 2. The absolute value accepts either cap.
  EXPECT_NEAR(std::abs(capCentre.position.x - 2.0f), 0.15f, 1e-5f) << "turned onto its side";
  EXPECT_NEAR(std::abs(capCentre.normal.x), 1.0f, 1e-5f);
}

TEST(ModelBuilder, AModelAddedToAnotherKeepsEachPartsColourAndPaintAndTurnsWithItsPlace) {
  ModelBuilder inner;
  inner.Add(BevelledBox({1, 1, 1}, 0.1f), PartAt({0, 0, 2}), {0.9f, 0.7f, 0.1f}, true)
      .Add(BevelledBox({1, 1, 1}, 0.1f), PartAt({0, 0, -2}), {0.1f, 0.1f, 0.1f});
  ModelBuilder outer;
  outer.Add(BevelledBox({1, 1, 1}, 0.0f), glm::mat4(1.0f), {0.5f, 0.5f, 0.5f});
  // The counts are taken before the inner model is added, because parts() grows with it. They mark
  // where the inner model's vertices and indices begin.
  const size_t before = outer.parts().vertices.size();
  const size_t beforeIndices = outer.parts().indices.size();
  // Laid on end: the inner model's +z becomes the outer's +y.
  outer.Add(inner, PartAt({0, 0, 0}, {-90, 0, 0}));
  const MeshData& m = outer.parts();
  ASSERT_EQ(m.vertices.size(), before + inner.parts().vertices.size());
  ASSERT_EQ(m.indices.size(), beforeIndices + inner.parts().indices.size());
  for (size_t i = 0; i < inner.parts().vertices.size(); ++i) {
    const MeshData::Vertex& was = inner.parts().vertices[i];
    const MeshData::Vertex& now = m.vertices[before + i];
    ASSERT_EQ(now.colour, was.colour) << i;
    // Turning by -90 degrees about x takes (x, y, z) to (x, z, -y), so the part at z = 2 ends up
    // at y = 2.
    ASSERT_NEAR(now.position.y, was.position.z, 1e-5f) << i;
    ASSERT_NEAR(now.position.z, -was.position.y, 1e-5f) << i;
    ASSERT_NEAR(now.normal.y, was.normal.z, 1e-5f) << i;
  }
  for (size_t i = beforeIndices; i < m.indices.size(); ++i) ASSERT_GE(m.indices[i], before);
}

TEST(ModelBuilder, BuildFitsTheModelIntoTheUnitBoxAndKeepsNormalsOutward) {
  ModelBuilder model;
  // A long flat slab: stretched non-uniformly into the unit box, its top must still face up.
  model.Add(BevelledBox({8, 1, 2}, 0.0f), PartAt({10, 5, 0}), {1, 1, 1});
  // The slab spans 6..14, 4.5..5.5 and -1..1. Each axis is centred and scaled on its own, by 1/8,
  // 1 and 1/2.
  MeshData m = model.Build();
  glm::vec3 lo(1e9f), hi(-1e9f);
  for (const auto& v : m.vertices) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
    EXPECT_GT(glm::dot(v.normal, v.position), 0.0f);
    EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-5f);
  }
  for (int a = 0; a < 3; ++a) {
    EXPECT_NEAR(lo[a], -0.5f, 1e-5f);
    EXPECT_NEAR(hi[a], 0.5f, 1e-5f);
  }
  // Occlusion is baked: the underside is darker than the top.
  float top = 0, bottom = 1;
  // Both start at the wrong extreme, so the check also fails if no vertex faces up or down.
  for (const auto& v : m.vertices) {
    if (v.normal.y > 0.9f) top = std::max(top, v.occlusion);
    if (v.normal.y < -0.9f) bottom = std::min(bottom, v.occlusion);
  }
  EXPECT_GT(top, bottom);
}

TEST(ModelBuilder, AMirroredPartStaysWoundOutward) {
  ModelBuilder model;
  // A scale of -1 on one axis mirrors the part and reverses the winding of its triangles. Unless
  // the merge turns them back, the cross product below points inward, against the normal.
  model.Add(CappedCylinder(1, 1, 8), PartAt({0, 0, 0}, {}, {-1, 1, 1}), {1, 1, 1});
  const MeshData& m = model.parts();
  for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    const auto &a = m.vertices[m.indices[t]], &b = m.vertices[m.indices[t + 1]],
               &c = m.vertices[m.indices[t + 2]];
    glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
    if (glm::length(face) > 1e-6f) {
      EXPECT_GT(glm::dot(face, a.normal), 0.0f);
    }
  }
}

TEST(ModelLibrary, PosesAreKeyedByPhaseAndBuiltFromTheirBuilder) {
  ModelLibrary& library = ModelLibrary::Get();
  // The pose's phase sets the part's height, so each key's mesh shows which pose it is.
  library.Register(
      "test-walker",
      [](ModelBuilder& m, float phase) {
        m.Add(BevelledBox({1, 1, 1}, 0), PartAt({0, phase * 8, 0}), {1, 1, 1});
        // Fixed bounds keep the poses comparable. Fitted to its own extent, each pose's box would
        // fill the unit box and all would look alike.
        m.SetBounds({-1, -1, -1}, {1, 9, 1});
      },
      4);
  struct Case {
    float phase;
    std::string key;
  };
  // The phase times 4 is rounded to the nearest pose and wrapped: 0.9 gives 3.6, so 4, which is
  // pose 0 again; -0.25 gives -1, which is pose 3.
  const Case cases[] = {{0.0f, "model:test-walker#0"},  {0.26f, "model:test-walker#1"},
                        {0.74f, "model:test-walker#3"}, {0.9f, "model:test-walker#0"},
                        {1.5f, "model:test-walker#2"},  {-0.25f, "model:test-walker#3"}};
  for (const Case& c : cases) EXPECT_EQ(library.Key("test-walker", c.phase), c.key) << c.phase;

  std::optional<MeshData> pose2 = library.Build("model:test-walker#2");
  ASSERT_TRUE(pose2);
  // Pose 2 has phase 0.5, which puts the box's middle at y = 4 and its foot at 3.5. In bounds 10
  // high starting at -1 that comes to 0.45 - 0.5 = -0.05.
  float lowest = 1e9f;
  for (const auto& v : pose2->vertices) lowest = std::min(lowest, v.position.y);
  // Pose 2 stands the box on 3.5, half a unit below the middle of the bounds -1..9.
  EXPECT_NEAR(lowest, (3.5f + 1.0f) / 10.0f - 0.5f, 1e-5f);

  EXPECT_TRUE(library.Has("test-walker"));
  EXPECT_FALSE(library.Has("no-such-model"));
  EXPECT_EQ(library.Key("no-such-model", 0.0f), "");
  for (const char* bad : {"model:no-such-model#0", "test-walker#0", "model:test-walker", "box"})
    EXPECT_FALSE(library.Build(bad)) << bad;
}

}  // namespace
}  // namespace rh
