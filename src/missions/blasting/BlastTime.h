#pragma once
#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"

namespace rockhaul {

// The mine blast: a help panel that pauses the game, then a fixed chain of delayed steps that
// sits the character down, swaps the bomb cylinder, shows the blast camera with its short
// countdown, blows the bombs in three waves, hides the mine and completes the level.
class BlastTime : public rh::Component {
 public:
  static constexpr std::string_view kName = "BlastTime";
  rh::Ref<rh::GameObject> Camera1, Camera2;
  rh::Ref<rh::GameObject> Bomb1, Bomb2, Bomb3, Bomb4, Bomb5, Bomb6, Bomb7, Bomb8, Bomb9;
  rh::Ref<rh::GameObject> bombexplo1, bombexplo2, bombexplo3, bombexplo4, bombexplo5, bombexplo6;
  rh::Ref<rh::GameObject> mine;
  rh::Ref<rh::GameObject> CharecterAnim;
  rh::Ref<rh::GameObject> Cylinder;
  rh::Ref<rh::GameObject> bombcylider1, bombcylider2;
  rh::Ref<rh::GameObject> bombimage;
  rh::Ref<rh::GameObject> BombHelp;

  void Start() override;
  void Helpbombbtn();

  static void Describe(rh::ClassBuilder<BlastTime>& c);

 private:
  void CallHelptobomb();
  void CalltoCharecterAnim();
  void CalltoCylider();
  void CalltoCamera1();
  void CalltoCamera();
  void CalltoBomb();
  void CalltoBomb2();
  void Calltobomb2explosition();
  void Calltomineof();
  void CalltoFinish();
};

}  // namespace rockhaul
