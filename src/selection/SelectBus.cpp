/*
 * Moves the camera between three vehicle viewpoints and labels the play button by the stored
 * unlock count. The arrows work out the current vehicle from the camera's position, then
 * ShowVehicle starts the move, checks the lock and stores the vehicle if it is open. PlayBtnClick
 * looks at the label alone.
 */
#include "selection/SelectBus.h"

#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"
#include "selection/SlideIn.h"
#include "shell/Loading.h"
#include "shell/PrefKeys.h"

namespace rockhaul {

namespace {

// PlayBtnClick compares the label with this text, so a label worded any other way blocks play.
constexpr const char* kPlay = "PLAY";
constexpr const char* kLocked = "LOCKED";

}  // namespace

void SelectBus::OnEnable() {
  PlayText->text = kPlay;
  rh::Store& prefs = engine().prefs();
  // Seeds the count on a first run, so that vehicles 2 and 3 start locked and vehicle 1 open.
  if (!prefs.HasKey(keys::kTotalVehiclesUnlocked)) prefs.SetInt(keys::kTotalVehiclesUnlocked, 1);
  SlideIn(*PlayBtn, 0.6f);
  SlideIn(*HomeBtn, 1.1f);
  PrevArr->SetActive(false);
  NextArr->SetActive(true);
}

bool SelectBus::CameraAt(const rh::GameObject& viewpoint) const {
  // Exact on purpose: a camera still on its way matches no viewpoint.
  return MainCam->transform().localPosition.x == viewpoint.transform().localPosition.x;
}

void SelectBus::NextBtn() {
  // A press during the half-second move matches neither branch and is dropped, so quick presses
  // cannot skip a vehicle.
  if (CameraAt(*Pos1)) {
    ShowVehicle(2, *Pos2);
    PrevArr->SetActive(true);
  } else if (CameraAt(*Pos2)) {
    ShowVehicle(3, *Pos3);
    NextArr->SetActive(false);
  }
}

void SelectBus::PrevBtn() {
  if (CameraAt(*Pos2)) {
    ShowVehicle(1, *Pos1);
    PrevArr->SetActive(false);
  } else if (CameraAt(*Pos3)) {
    ShowVehicle(2, *Pos2);
    NextArr->SetActive(true);
  }
}

void SelectBus::ShowVehicle(int vehicle, rh::GameObject& viewpoint) {
  // The move goes to a world position while CameraAt compares local x, so the camera and the
  // viewpoints need parents under which equal world positions give equal local x.
  const glm::vec3 to = viewpoint.transform().position();
  rh::Tween::MoveTo(*MainCam,
                    {.x = to.x, .y = to.y, .z = to.z, .time = 0.5f, .easeType = "linear"});
  // The rotation changes at once; the position alone is tweened.
  MainCam->transform().setRotation(viewpoint.transform().rotation());

  // With a count of 2, vehicle 2 passes (2 < 2 is false) and is stored; vehicle 3 is labelled
  // locked and returns early, so kCurrentVehicle keeps its earlier value.
  rh::Store& prefs = engine().prefs();
  // Vehicle 1 is always open and does not look at the count.
  if (vehicle > 1 && prefs.GetInt(keys::kTotalVehiclesUnlocked) < vehicle) {
    PlayText->text = kLocked;
    return;
  }
  PlayText->text = kPlay;
  prefs.SetInt(keys::kCurrentVehicle, vehicle);
}

void SelectBus::PlayBtnClick() {
  // The label is the lock state the button goes by.
  if (PlayText->text == kPlay) Loading::Relay(engine(), "GameScene");
}

void SelectBus::Home() {
  Loading::Relay(engine(), "LevelSelection");
}

void SelectBus::Describe(rh::ClassBuilder<SelectBus>& c) {
  c.field("MainCam", &SelectBus::MainCam)
      .required()
      .field("HomeBtn", &SelectBus::HomeBtn)
      .required()
      .field("PlayBtn", &SelectBus::PlayBtn)
      .required()
      .field("Pos1", &SelectBus::Pos1)
      .required()
      .field("Pos2", &SelectBus::Pos2)
      .required()
      .field("Pos3", &SelectBus::Pos3)
      .required()
      .field("PrevArr", &SelectBus::PrevArr)
      .required()
      .field("NextArr", &SelectBus::NextArr)
      .required()
      .field("PlayText", &SelectBus::PlayText)
      .required()
      .method("NextBtn", &SelectBus::NextBtn)
      .method("PrevBtn", &SelectBus::PrevBtn)
      .method("PlayBtnClick", &SelectBus::PlayBtnClick)
      .method("Home", &SelectBus::Home);
}

}  // namespace rockhaul
