#pragma once
#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Text.h"

namespace rockhaul {

// The vehicle carousel: the camera travels between three viewpoints; the shown vehicle is
// the viewpoint whose local x the camera has.
class SelectBus : public rh::Component {
 public:
  static constexpr std::string_view kName = "SelectBus";
  rh::Ref<rh::GameObject> MainCam, HomeBtn, PlayBtn, Pos1, Pos2, Pos3, PrevArr, NextArr;
  rh::Ref<rh::Text> PlayText;

  // The carousel is a panel: it opens each time it is shown.
  void OnEnable() override;
  void NextBtn();
  void PrevBtn();
  void PlayBtnClick();
  void Home();

  static void Describe(rh::ClassBuilder<SelectBus>& c);

 private:
  bool CameraAt(const rh::GameObject& viewpoint) const;
  // Moves the camera to vehicle `vehicle`'s viewpoint and labels it by its lock.
  void ShowVehicle(int vehicle, rh::GameObject& viewpoint);
};

}  // namespace rockhaul
