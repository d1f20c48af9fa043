// What the driven machine sounds like: an engine note that rises with throttle and speed, gravel
// under the wheels that stand off the road, and quiet for a machine nobody drives.
#include "platform/vehicle/VehicleSound.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/RecordingBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "platform/vehicle/Vehicle.h"
#include "platform/vehicle/VehicleInput.h"

namespace rockhaul::vehicle {
namespace {

// EngineNote takes the throttle and the speed as a fraction of the top speed. The last argument of
// Gravel is how much of the machine stands off the road, from 0 to 1.
TEST(VehicleSoundLevels, TheNoteRisesWithThrottleAndSpeedAndGravelNeedsRollingOffTheRoad) {
  const VehicleSound::Level idle = VehicleSound::EngineNote(0, 0);
  const VehicleSound::Level pedal = VehicleSound::EngineNote(1, 0);
  const VehicleSound::Level cruise = VehicleSound::EngineNote(0, 0.5f);
  const VehicleSound::Level flatOut = VehicleSound::EngineNote(1, 1);
  EXPECT_FLOAT_EQ(idle.pitch, 1.0f) << "at rest the clip plays as made";
  // Each pair must rise in both pitch and volume. The first two change one input alone, so neither
  // the pedal nor the speed can be left without effect.
  for (auto [lower, higher, what] :
       {std::tuple{idle, pedal, "the pedal"}, std::tuple{idle, cruise, "speed"},
        std::tuple{cruise, flatOut, "both"}}) {
    EXPECT_GT(higher.pitch, lower.pitch) << what;
    EXPECT_GT(higher.volume, lower.volume) << what;
  }
  // Idle pitch is 1, so flat out has to exceed 2.5.
  EXPECT_GT(flatOut.pitch, 2.5f * idle.pitch) << "top speed should sound it";
  EXPECT_LE(flatOut.volume, 1.0f);
  // Reversing revs as going forward does; past the top speed nothing rises further.
  EXPECT_FLOAT_EQ(VehicleSound::EngineNote(-1, -0.5f).pitch,
                  VehicleSound::EngineNote(1, 0.5f).pitch);
  // The speed fraction is capped: three times the top speed sounds exactly like the top speed.
  EXPECT_FLOAT_EQ(VehicleSound::EngineNote(1, 3).pitch, flatOut.pitch);

  // Exactly zero, not merely faint: gravel needs both movement and a wheel off the road, and
  // either one missing silences it.
  EXPECT_EQ(VehicleSound::Gravel(10, 0.5f, 0).volume, 0.0f) << "on the road";
  EXPECT_EQ(VehicleSound::Gravel(0, 0, 1).volume, 0.0f) << "standing";
  EXPECT_GT(VehicleSound::Gravel(10, 0.5f, 1).volume, VehicleSound::Gravel(10, 0.5f, 0.5f).volume);
  EXPECT_GT(VehicleSound::Gravel(10, 0.5f, 1).volume, VehicleSound::Gravel(2, 0.1f, 1).volume);
}

// The slab is 8 wide and 60 long. Turned by 90 degrees about x = 100, it covers x from 70 to 130
// and z from -4 to 4.
TEST(RoadMap, ARoadIsItsBoxFootprintTurnedAndScaledAsTheObjectIs) {
  rh::Engine engine;
  rh::GameObject& road = engine.CreateObject("HaulRoad");
  road.transform().localPosition = {100, 0.05f, 0};
  road.transform().setLocalEulerAngles({0, 90, 0});  // runs along x
  road.AddComponent<rh::MeshRenderer>().size = {8, 0.1f, 60};
  rh::GameObject& sign = engine.CreateObject("RoadSign");  // not a slab
  sign.AddComponent<rh::MeshRenderer>().shape = "cylinder";
  engine.CreateObject("Verge").AddComponent<rh::MeshRenderer>().size = {50, 1, 50};
  RoadMap roads;
  // Read gathers the roads from the objects in the engine, so it comes after they are all made and
  // placed.
  roads.Read(engine);
  struct Case {
    glm::vec3 at;
    bool on;
  };
  // The points lie just inside and outside the turned edges: x 129 against 131, z 3.9 against 4.5.
  // The one at y = -2 still counts, as height plays no part.
  for (const Case& c :
       {Case{{100, 0, 0}, true}, Case{{129, 0, 3.9f}, true}, Case{{100, -2, 0}, true},
        Case{{131, 0, 0}, false}, Case{{100, 0, 4.5f}, false}, Case{{0, 0, 0}, false}})
    EXPECT_EQ(roads.OnRoad(c.at), c.on) << c.at.x << " " << c.at.y << " " << c.at.z;
}

// A mesh's surface, where it has one, says whether it is paved; its name does not.
TEST(RoadMap, ASurfaceSaysWhatIsPavedBeforeTheName) {
  rh::Engine engine;
  struct Slab {
    const char* name;
    const char* surface;
    float x;
    bool paved;
  };
  // The slabs are 8 wide and 100 apart, so each point asked about lies on one of them only. Gravel
  // overrules the name HaulRoad, and asphalt paves a Yard.
  const Slab slabs[] = {{"HaulRoad", "gravel", 0, false},
                        {"Yard", "asphalt", 100, true},
                        {"AccessRoad", "", 200, true},
                        {"Yard", "", 300, false}};
  for (const Slab& s : slabs) {
    rh::GameObject& o = engine.CreateObject(s.name);
    o.transform().localPosition = {s.x, 0, 0};
    auto& mesh = o.AddComponent<rh::MeshRenderer>();
    mesh.size = {8, 0.1f, 8};
    mesh.surface = s.surface;
  }
  RoadMap roads;
  roads.Read(engine);
  for (const Slab& s : slabs)
    EXPECT_EQ(roads.OnRoad({s.x, 0, 0}), s.paved) << s.name << " '" << s.surface << "'";
}

// Drives real machines over a flat site while a recording backend stands in for the speakers, so
// the tests can read which voices were started, their latest tuning and which still play.
class DrivenSound : public ::testing::Test {
 protected:
  void SetUp() override {
    rh::Log::SetEcho(false);
    ResetInput();
    auto owned = std::make_unique<rh::test::RecordingBackend>();
    // Audio takes ownership on the next line; this plain pointer is kept for reading the record
    // and is good only until TearDown replaces the backend.
    audio = owned.get();
    rh::Audio::SetBackend(std::move(owned));
    rh::GameObject& ground = engine.CreateObject("Ground");
    auto& solid = ground.AddComponent<rh::BoxCollider>();
    solid.size = {200, 1, 600};
    // Half the box's height below zero, which puts its top face at y = 0.
    solid.center = {0, -0.5f, 0};
    // A road along z, 8 m wide, over x = -4..4; the ground beside it is gravel.
    rh::GameObject& road = engine.CreateObject("SiteRoad");
    road.transform().localPosition = {0, 0.03f, 0};
    // Only a mesh, without a collider: the truck rolls on the ground box, and the road matters
    // just for telling paved from gravel.
    road.AddComponent<rh::MeshRenderer>().size = {8, 0.06f, 600};
  }
  void TearDown() override {
    ResetInput();
    rh::Audio::SetBackend(nullptr);
  }
  // The default tag makes the machine the player's; one tagged otherwise makes no sound. Starting
  // at z = -200 leaves 500 m of ground ahead.
  Vehicle& Truck(float x, const std::string& tag = "Player") {
    rh::GameObject& o = engine.CreateObject("Truck");
    o.setTag(tag);
    o.transform().localPosition = {x, 0.6f, -200};
    o.AddComponent<rh::Rigidbody>().mass = 2000;
    auto& box = o.AddComponent<rh::BoxCollider>();
    box.size = {2.4f, 2, 6};
    box.center = {0, 1.3f, 0};
    auto& v = o.AddComponent<Vehicle>();
    // The wheels stand 1 m either side of the middle, so a truck at x = 0 has all four on the road
    // and one at x = 20 has none.
    v.wheelPositions = {{1, 0.3f, 2.2f}, {-1, 0.3f, 2.2f}, {1, 0.3f, -2.2f}, {-1, 0.3f, -2.2f}};
    v.wheelRadius = 0.6f;
    v.engineForce = 7000;
    return v;
  }
  void Run(double seconds) {
    // Rounded, so that a product such as 0.1 * 60 cannot fall just short of 6 and lose a frame.
    for (int i = 0; i < static_cast<int>(std::lround(seconds * 60)); ++i) engine.Frame(1.0 / 60);
  }
  // The latest tuning of the voice started for `clip`.
  rh::test::RecordingBackend::Tuning Heard(const std::string& clip) {
    // The list keeps voices that have since stopped, so the clip's name alone is not enough: the
    // voice must still be playing.
    for (const auto& t : audio->tunables)
      if (t.clip == clip && audio->IsPlaying(t.voice)) return audio->tuning[t.voice];
    ADD_FAILURE() << "no " << clip << " playing";
    // The failure above doesn't end the test, so a value must still be returned; zeros stand for
    // silence.
    return {0, 0};
  }

  rh::Engine engine;
  rh::test::RecordingBackend* audio = nullptr;  // owned by Audio
};

TEST_F(DrivenSound, TheNoteClimbsAsTheTruckGathersSpeedAndGravelSoundsOnlyOffTheRoad) {
  struct Case {
    float x;
    bool gravel;
  };
  for (Case c : {Case{0, false}, Case{20, true}}) {
    Vehicle& truck = Truck(c.x);
    engine.Frame(0);
    Run(1);
    const auto idle = Heard("engine");
    // Heard fails if no such voice plays, so this also shows that the gravel voice runs from the
    // start, on the road too, and is only turned down.
    EXPECT_LT(Heard("gravel").volume, 0.01f) << c.x << ": standing still";
    // Set once and kept through the four seconds that follow, until ResetInput.
    SetInput(InputSource::kScriptDrive, {.throttle = 1});
    Run(4);
    // Stops here if the truck hardly moved, as the comparisons below mean something only at speed.
    ASSERT_GT(truck.speed, 8.0f);
    const auto moving = Heard("engine");
    EXPECT_GT(moving.pitch, idle.pitch * 1.5f) << c.x;
    EXPECT_GT(moving.volume, idle.volume) << c.x;
    EXPECT_EQ(Heard("gravel").volume > 0.0f, c.gravel) << c.x;
    // Switched off, it falls silent.
    truck.gameObject().SetActive(false);
    // Checked without another frame: switching the object off must stop both voices at once.
    EXPECT_EQ(audio->playingCount(), 0u) << c.x;
    // Otherwise the throttle would still be on while the second truck is meant to stand idle.
    ResetInput();
    audio->tunables.clear();
  }
}

// Two ways of not being driven: one machine lacks the player's tag, the other has it but is held.
TEST_F(DrivenSound, AMachineNobodyDrivesIsQuiet) {
  Vehicle& parked = Truck(0, "Untagged");
  Vehicle& held = Truck(10);
  held.Hold();
  engine.Frame(0);
  Run(0.5);
  // Stronger than a count of playing voices: nothing was even started for either machine.
  EXPECT_TRUE(audio->tunables.empty());
  held.Release();
  Run(0.1);
  // Both come from the released truck, so the untagged one has still started none.
  EXPECT_EQ(audio->tunables.size(), 2u) << "its engine and its tyres";
  held.Hold();
  Run(0.1);
  // The list of started voices never shrinks by itself, so silence after holding again is read
  // from the voices still playing.
  EXPECT_EQ(audio->playingCount(), 0u);
  (void)parked;
}

}  // namespace
}  // namespace rockhaul::vehicle
