#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Image.h"

namespace rockhaul {

// Sits on the player's vehicle in the parking levels: a crash into a hill or water fails the
// level, the hand brake holds the vehicle for a second, the horn cycles through five sounds,
// and a gauge can fill while the scene asks for it.
class ParkingCheck : public rh::Component {
 public:
  static constexpr std::string_view kName = "ParkingCheck";
  rh::Ref<rh::Image> FillImage;
  bool gasFillingStart = false;
  float waitTime = 8.0f;  // seconds from an empty gauge to a full one
  rh::Ref<rh::AudioSource> BrakeSound;
  rh::Ref<rh::AudioSource> HornSound1, HornSound2, HornSound3, HornSound4, HornSound5;

  void HandBrake();
  void HornButton();

  void Update() override;
  void OnCollisionEnter(rh::GameObject& other) override;

  // Switches Coll on after `delay` scaled seconds. The parking scene decides what starts it.
  rh::Routine SetParkingTriggersOn(rh::Ref<rh::GameObject> Coll, float delay);

  static void Describe(rh::ClassBuilder<ParkingCheck>& c);

 private:
  void ReleaseHandBrake();
  void LevelFail();
  void LevelComplete();
  void StopAllHorns();
  void SetKinematic(bool held);

  int HornNum = 1;  // the horn the next press plays, 1..5
};

}  // namespace rockhaul
