// A walker's drawn stride follows the ground it covers.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "missions/pedestrians/StrideCycle.h"

namespace rockhaul {
namespace {

TEST(StrideCycle, ThePhaseAdvancesByTheGroundCoveredAndNotByJumpsOrClimbing) {
  rh::Log::SetEcho(false);
  rh::Engine e;
  rh::GameObject& walker = e.CreateObject("Walker");
  rh::GameObject& legs = walker.CreateChild("Legs");
  auto& mesh = legs.AddComponent<rh::MeshRenderer>();
  legs.AddComponent<StrideCycle>().stride = 2.0f;
  e.Frame(0);
  struct Step {
    glm::vec3 move;
    float phase;  // after it
  };
  const Step steps[] = {
      {{0.3f, 0, 0.4f}, 0.25f},                         // half a metre of ground
      {{0, 0.5f, 0}, 0.25f},                            // lifted: no ground covered
      {{-1.0f, 0, 0}, 0.75f},   {{0, 0, 1.0f}, 0.25f},  // past a whole stride, round again
      {{40.0f, 0, 0}, 0.25f},                           // put somewhere else, not walked there
  };
  for (const Step& s : steps) {
    walker.transform().localPosition += s.move;
    e.Frame(1.0 / 60);
    EXPECT_NEAR(mesh.phase, s.phase, 1e-4f) << s.move.x << " " << s.move.y << " " << s.move.z;
  }
}

}  // namespace
}  // namespace rockhaul
