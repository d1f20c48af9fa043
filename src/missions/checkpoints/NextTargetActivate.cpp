/*
 * Runs a checkpoint as a chain of delayed steps. The player's entry holds the truck and shows the
 * next stage, Calltocamera hides firstparking at 0.5 s, and CalltoControls frees the truck and
 * switches its controls on at 3.5 s. Each step schedules the next by name.
 */
#include "missions/checkpoints/NextTargetActivate.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "shell/PrefKeys.h"

namespace rockhaul {

void NextTargetActivate::Start() {
  // Overwrites whatever value the scene gave currentlevel; here the number is only logged.
  currentlevel = engine().prefs().GetInt(keys::kCurrentLevel);
  rh::Log::Write(std::to_string(currentlevel));
}

void NextTargetActivate::OnTriggerEnter(rh::GameObject& other) {
  if (!other.CompareTag("Player")) return;
  HoldTruck(true);
  help2->SetActive(true);
  goods->SetActive(true);
  nextdestination->SetActive(true);
  Invoke("Calltocamera", 0.5);
}

// The 3 s wait starts here, so changing the first delay also moves the moment the truck is
// released.
void NextTargetActivate::Calltocamera() {
  firstparking->SetActive(false);
  Invoke("CalltoControls", 3.0);
}

void NextTargetActivate::CalltoControls() {
  HoldTruck(false);
  truckcontrols->SetActive(true);
}

// Kinematic is the plainest hold: physics stops moving the truck where it stands, and it comes
// back at rest.
void NextTargetActivate::HoldTruck(bool held) {
  playertruck->GetComponent<rh::Rigidbody>()->isKinematic = held;
}

// The two method names must match the Invoke strings, or the chain stops and the truck stays held.
void NextTargetActivate::Describe(rh::ClassBuilder<NextTargetActivate>& c) {
  c.field("playertruck", &NextTargetActivate::playertruck)
      .required<rh::Rigidbody>()
      .field("truckcontrols", &NextTargetActivate::truckcontrols)
      .required()
      .field("nextdestination", &NextTargetActivate::nextdestination)
      .required()
      .field("firstparking", &NextTargetActivate::firstparking)
      .required()
      .field("help2", &NextTargetActivate::help2)
      .required()
      .field("goods", &NextTargetActivate::goods)
      .required()
      .field("currentlevel", &NextTargetActivate::currentlevel)
      .method("Calltocamera", &NextTargetActivate::Calltocamera)
      .method("CalltoControls", &NextTargetActivate::CalltoControls);
}

}  // namespace rockhaul
