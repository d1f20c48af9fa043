// Scene-bound handlers run by a trigger: who counts as entering, and firing once or each time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../core/Recorder.h"
#include "engine/EngineComponents.h"
#include "engine/core/Log.h"
#include "engine/data/SceneFile.h"

namespace rh::test {
namespace {

// Builds a street from JSON, moves two kinematic bodies through two trigger boxes and checks which
// handler calls reach the journal. The journal hangs on a static pointer that is set before the
// scene loads. Each step sets a body's position, runs a few frames and compares the lines heard.
// Positions and the stop's spent state carry over between steps, so the order of the table
// matters.
TEST(TriggerEvents, RunTheirHandlersForTaggedVisitorsOnceOrOnEveryEntry) {
  Log::SetEcho(false);
  RegisterPhysicsComponents();
  Recorder::Register();
  std::vector<std::string> journal;
  Recorder::journal = &journal;
  Engine engine;
  SceneFiles files;
  engine.AddScene("Street", [&](Scene& scene, std::string& error) {
    // Both boxes are 4 wide and reach 2 from their centres, so bodies waiting 30 away along z are
    // well clear.
    return files.BuildFromText(R"({"objects": [
      {"name": "Stop", "position": [0, 0, 0],
       "components": [{"type": "BoxCollider", "isTrigger": true, "size": [4, 4, 4]},
                      {"type": "TriggerEvents", "tag": "Player",
                       "onEnter": [{"object": "ears", "component": "Recorder", "method": "Ping"}]}]},
      {"name": "Gate", "position": [100, 0, 0],
       "components": [{"type": "BoxCollider", "isTrigger": true, "size": [4, 4, 4]},
                      {"type": "TriggerEvents", "once": false,
                       "onEnter": [{"object": "ears", "component": "Recorder", "method": "Pong"}]}]},
      {"name": "Ears", "id": "ears", "position": [0, 50, 0], "components": [{"type": "Recorder"}]},
      {"name": "Bus", "tag": "Player", "position": [0, 0, 30],
       "components": [{"type": "Rigidbody", "isKinematic": true}],
       "children": [{"name": "Bumper", "components": [{"type": "BoxCollider", "size": [1, 1, 1]}]}]},
      {"name": "Dog", "position": [0, 0, -30],
       "components": [{"type": "Rigidbody", "isKinematic": true},
                      {"type": "BoxCollider", "size": [1, 1, 1]}]}
    ]})",
                               "Street.json", scene, error);
  });
  ASSERT_TRUE(engine.LoadSceneNow("Street"));
  GameObject* bus = engine.Find("Bus");
  GameObject* dog = engine.Find("Dog");
  ASSERT_TRUE(bus && dog);
  // Drops the lines of earlier steps, runs five frames and keeps just the two Ears lines, so other
  // journal entries cannot fail a step.
  auto pings = [&] {
    journal.clear();
    for (int i = 0; i < 5; ++i) engine.Frame(Time::kFixedDeltaTime);
    std::vector<std::string> heard;
    for (const std::string& line : journal)
      if (line == "Ears.Ping" || line == "Ears.Pong") heard.push_back(line);
    return heard;
  };
  using Lines = std::vector<std::string>;
  // Runs the new scene with both bodies still outside, so step 0 starts from no contact.
  pings();
  struct Step {
    GameObject* who;
    glm::vec3 to;
    Lines heard;
  };
  // In the last step the dog is still inside the gate, so the Pong shows that a second visitor's
  // entry counts too.
  std::vector<Step> steps = {
      {dog, {0, 0, 0}, {}},  // not tagged: the stop ignores it
      {dog, {0, 0, -30}, {}},
      {bus, {0, 0, 0}, {"Ears.Ping"}},  // the tag is on the body, the collider on a part
      {bus, {0, 0, 30}, {}},
      {bus, {0, 0, 0}, {}},               // the stop fires once
      {dog, {100, 0, 0}, {"Ears.Pong"}},  // the gate lets anything in, every time
      {dog, {0, 0, -30}, {}},
      {dog, {100, 0, 0}, {"Ears.Pong"}},
      {bus, {100, 0, 1}, {"Ears.Pong"}},
  };
  for (size_t i = 0; i < steps.size(); ++i) {
    steps[i].who->transform().localPosition = steps[i].to;
    EXPECT_EQ(pings(), steps[i].heard) << "step " << i;
  }
  // The journal is a local, so the static pointer must let go of it before it is destroyed.
  Recorder::journal = nullptr;
}

}  // namespace
}  // namespace rh::test
