#include "missions/parking/ParkingCheck.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "play/CrashLook.h"
#include "shell/PrefKeys.h"

namespace rockhaul {

void ParkingCheck::Update() {
  if (!gasFillingStart) return;
  FillImage->setFillAmount(FillImage->fillAmount() +
                           1.0f / waitTime * static_cast<float>(engine().time().deltaTime()));
}

void ParkingCheck::OnCollisionEnter(rh::GameObject& other) {
  // Both tests run on every contact and nothing guards a pending fail: the first fail to come
  // due leaves the scene, with the reason saved last.
  if (other.CompareTag("hill")) {
    engine().prefs().SetString(keys::kFailedReason, "YOU CRASHED..!!");
    Invoke("LevelFail", 1.0);
    ShowCrash(gameObject(), other, false);
  }
  if (other.CompareTag("water")) {
    engine().prefs().SetString(keys::kFailedReason, "YOU CRASHED IN WATER..!!");
    Invoke("LevelFail", 1.5);
    ShowCrash(gameObject(), other, true);
  }
}

void ParkingCheck::LevelFail() {
  engine().LoadScene("LevelFail");
  rh::Log::Write("LevelFail");
}

void ParkingCheck::LevelComplete() {
  engine().LoadScene("LevelComplete");
  rh::Log::Write("Level Complete");
}

void ParkingCheck::HandBrake() {
  SetKinematic(true);
  Invoke("ReleaseHandBrake", 1.0);
  BrakeSound->Play();
}

// Any release frees the vehicle, also one requested by an earlier press.
void ParkingCheck::ReleaseHandBrake() {
  SetKinematic(false);
}

void ParkingCheck::SetKinematic(bool held) {
  gameObject().GetComponent<rh::Rigidbody>()->isKinematic = held;
}

void ParkingCheck::HornButton() {
  switch (HornNum) {
    case 1:
      StopAllHorns();
      HornSound1->Play();
      break;
    case 2:
      StopAllHorns();
      HornSound2->Play();
      break;
    case 3:
      StopAllHorns();
      HornSound3->Play();
      break;
    case 4:
      StopAllHorns();
      HornSound4->Play();
      break;
    default:
      // The last horn sounds over whatever still plays.
      HornSound5->Play();
      break;
  }
  HornNum = HornNum + 1 > 5 ? 1 : HornNum + 1;
  // Nothing of that name exists on this component yet; the engine logs the request and drops it.
  Invoke("OffCollidersPassVeh", 1.0);
}

void ParkingCheck::StopAllHorns() {
  HornSound1->Stop();
  HornSound2->Stop();
  HornSound3->Stop();
  HornSound4->Stop();
  HornSound5->Stop();
}

rh::Routine ParkingCheck::SetParkingTriggersOn(rh::Ref<rh::GameObject> Coll, float delay) {
  co_await rh::WaitSeconds{delay};
  Coll->SetActive(true);
  rh::Log::Write("true done");
}

void ParkingCheck::Describe(rh::ClassBuilder<ParkingCheck>& c) {
  c.field("FillImage", &ParkingCheck::FillImage)
      .required()
      .field("gasFillingStart", &ParkingCheck::gasFillingStart)
      .field("waitTime", &ParkingCheck::waitTime)
      .field("BrakeSound", &ParkingCheck::BrakeSound)
      .required()
      .field("HornSound1", &ParkingCheck::HornSound1)
      .required()
      .field("HornSound2", &ParkingCheck::HornSound2)
      .required()
      .field("HornSound3", &ParkingCheck::HornSound3)
      .required()
      .field("HornSound4", &ParkingCheck::HornSound4)
      .required()
      .field("HornSound5", &ParkingCheck::HornSound5)
      .required()
      .field("HornNum", &ParkingCheck::HornNum)
      .method("HandBrake", &ParkingCheck::HandBrake)
      .method("HornButton", &ParkingCheck::HornButton)
      .method("ReleaseHandBrake", &ParkingCheck::ReleaseHandBrake)
      .method("LevelFail", &ParkingCheck::LevelFail)
      .method("LevelComplete", &ParkingCheck::LevelComplete);
}

}  // namespace rockhaul
