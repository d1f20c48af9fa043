// A scene whose obstacle trigger has nothing to drop, or an obstacle that cannot fall, fails at
// load instead of crashing when the vehicle drives in.
#include <gtest/gtest.h>

#include <string>

#include "engine/EngineComponents.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/SceneFile.h"
#include "missions/MissionComponents.h"

namespace rockhaul {
namespace {

// A rockfall as the levels carry it; `obstacle` is the trigger's ObstacleObj entry.
std::string Rockfall(const std::string& obstacle) {
  return R"({"objects": [
    {"id": "boulder", "name": "Boulder", "components": [{"type": "BoxCollider"}, {"type": "Rigidbody", "isKinematic": true}]},
    {"id": "pebble", "name": "Pebble", "components": [{"type": "BoxCollider"}]},
    {"name": "Rockfall", "children": [{"name": "Trigger", "components": [
      {"type": "BoxCollider", "isTrigger": true}, {"type": "ObstacleTrigger")" +
         obstacle + R"(}]}]}
  ]})";
}

TEST(ObstacleTriggerScene, AnObstacleThatCannotFallFailsTheLoadWithOneMessage) {
  rh::Log::SetEcho(false);
  rh::RegisterEngineComponents();
  RegisterCheckpointComponents();
  struct Case {
    const char* obstacle;
    const char* error;  // "" when the scene loads
  };
  const Case cases[] = {
      {R"(, "ObstacleObj": "boulder")", ""},
      {"",
       "Rockfall.json: Rockfall/Trigger: ObstacleTrigger.ObstacleObj: required, but bound to "
       "nothing"},
      {R"(, "ObstacleObj": "pebble")",
       "Rockfall.json: Rockfall/Trigger: ObstacleTrigger.ObstacleObj: object 'Pebble' carries no "
       "Rigidbody to fall with"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.obstacle);
    rh::Engine e;
    std::string error;
    e.AddScene("Rockfall", [&](rh::Scene& scene, std::string& out) {
      bool built =
          rh::SceneFiles{}.BuildFromText(Rockfall(c.obstacle), "Rockfall.json", scene, out);
      error = out;
      return built;
    });
    EXPECT_EQ(e.LoadSceneNow("Rockfall"), std::string(c.error).empty());
    EXPECT_EQ(error, c.error);
  }
  rh::Log::SetEcho(true);
}

}  // namespace
}  // namespace rockhaul
