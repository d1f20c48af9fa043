/*
 * Declares the HUD component, with its state held in public fields and its handlers registered by
 * name through Describe.
 */
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Text.h"

namespace rockhaul {

// The level HUD: the countdown with its random limit, the pause page and its buttons.
class LevelManager : public rh::Component {
 public:
  static constexpr std::string_view kName = "LevelManager";
  // Null until a Start has run and again after that object's OnDestroy.
  static inline LevelManager* Instance = nullptr;

  rh::Ref<rh::Text> TimeText;
  // Seconds left; DrawLimit overwrites any authored value, and falling below 0 fails the level.
  float TimeVal = 0.0f;
  rh::Ref<rh::GameObject> PausePage;
  rh::Ref<rh::GameObject> Level2Help;

  void Start() override;
  void OnDestroy() override;

  void ChangeTime();
  void CallBlinker();
  void LevelFail();
  void HelpOkBtn();
  void Help2Level();
  void Pause();
  void Resume();
  void Retry();
  void Home();
  void ControlsSteer();
  void ControlsArrow();
  // Does nothing, but Describe registers it, so the two must be removed together.
  void Rainhelpbtn() {}

  static void Describe(rh::ClassBuilder<LevelManager>& c);

 private:
  void DrawLimit();
  void LeavePause(const std::string& target);
};

}  // namespace rockhaul
