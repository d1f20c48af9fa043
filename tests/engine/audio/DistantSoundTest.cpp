// A blast heard from the drawing camera: late by its distance over the speed of sound, fainter
// the farther off, again each time it is shown, and never part of the state a replay checks.
#include "engine/audio/DistantSound.h"

#include <gtest/gtest.h>

#include "RecordingBackend.h"
#include "engine/EngineComponents.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "testing/StateHash.h"

namespace rh::test {
namespace {

// The delay and volume are read from the start request the backend records, so no test waits for a
// sound to arrive.
class DistantSoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterEngineComponents();
    Log::SetEcho(false);
    auto owned = std::make_unique<RecordingBackend>();
    backend = owned.get();
    Audio::SetBackend(std::move(owned));
    engine.SetTraceSink([this](std::string_view e) { trace.emplace_back(e); });
  }
  void TearDown() override { Audio::SetBackend(nullptr); }

  GameObject& Blast(glm::vec3 at) {
    GameObject& o = engine.CreateObject("Blast");
    // Hidden while it is put together, so the sound is asked for only when the test shows the
    // blast, with its position already set.
    o.SetActive(false);
    o.transform().localPosition = at;
    o.AddComponent<DistantSound>();
    return o;
  }

  Engine engine;
  RecordingBackend* backend = nullptr;  // owned by Audio
  std::vector<std::string> trace;
};

TEST_F(DistantSoundTest, ArrivesLateByItsDistanceAndFainterPastItsFullVolumeRange) {
  GameObject& eye = engine.CreateObject("Eye");
  // The blasts below share this x and y, so their z alone is the distance in metres.
  eye.transform().localPosition = {10, 2, 0};
  eye.AddComponent<Camera>();
  struct Case {
    float metres, delay, volume;
  };
  // Delay is distance over 343 metres a second, and volume is full up to 15 metres, then 15 over
  // the distance. At 68.6 metres that is 0.2 s and about 0.22.
  const Case cases[] = {
      {0.0f, 0.0f, 1.0f},
      {15.0f, 15.0f / 343.0f, 1.0f},
      {68.6f, 0.2f, 15.0f / 68.6f},
      {343.0f, 1.0f, 15.0f / 343.0f},
  };
  for (const Case& c : cases) {
    // Earlier blasts stay in the scene, so the list is emptied to leave one entry for each round.
    backend->tunables.clear();
    GameObject& blast = Blast({10, 2, c.metres});
    blast.SetActive(true);
    ASSERT_EQ(backend->tunables.size(), 1u) << c.metres;
    const RecordingBackend::Tunable& boom = backend->tunables[0];
    EXPECT_EQ(boom.clip, "explosion");
    EXPECT_FALSE(boom.start.loop);
    EXPECT_NEAR(boom.start.delay, c.delay, 1e-4) << c.metres;
    EXPECT_NEAR(boom.start.volume, c.volume, 1e-4) << c.metres;
  }
}

TEST_F(DistantSoundTest, TheDrawingCameraListensAndWithoutOneItIsHeardAtOnce) {
  GameObject& blast = Blast({0, 0, 0});
  blast.SetActive(true);
  ASSERT_EQ(backend->tunables.size(), 1u);
  // With no camera there is no distance to measure, so the sound gets no delay and full volume.
  EXPECT_EQ(backend->tunables[0].start.delay, 0.0f);
  EXPECT_EQ(backend->tunables[0].start.volume, 1.0f);

  GameObject& near = engine.CreateObject("Near");
  near.transform().localPosition = {0, 0, 34.3f};
  // The higher depth wins: 34.3 / 343 = 0.1 s. The other camera, at 343 metres, would give a whole
  // second.
  near.AddComponent<Camera>().depth = 1;
  GameObject& far = engine.CreateObject("Far");
  far.transform().localPosition = {0, 0, 343};
  far.AddComponent<Camera>().depth = 0;
  // Shown again, it sounds again, from the camera of the highest depth.
  blast.SetActive(false);
  blast.SetActive(true);
  ASSERT_EQ(backend->tunables.size(), 2u);
  EXPECT_NEAR(backend->tunables[1].start.delay, 0.1f, 1e-4);
}

TEST_F(DistantSoundTest, WritesNothingToTheTraceAndLeavesTheStateHashAlone) {
  engine.CreateObject("Eye").AddComponent<Camera>();
  GameObject& blast = engine.CreateObject("Blast");
  blast.transform().localPosition = {0, 0, 50};
  // The object is already there and placed, so only the sound component can make a difference to
  // the second hash.
  const uint64_t plain = rockhaul::StateHash(engine);
  // This blast is already showing, so adding the component sounds it straight away. Changing
  // fullWithin afterwards shows that the setting stays out of the hash too.
  blast.AddComponent<DistantSound>().fullWithin = 3.0f;
  EXPECT_EQ(backend->tunables.size(), 1u) << "heard as it came in";
  EXPECT_TRUE(trace.empty());
  EXPECT_EQ(rockhaul::StateHash(engine), plain);
}

}  // namespace
}  // namespace rh::test
