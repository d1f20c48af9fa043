/*
 * Runs a level's clock and its pause page. Start draws a random limit and makes the first
 * ChangeTime call; from then on ChangeTime books itself every second until the time runs out and
 * LevelFail loads the fail scene. Pausing sets the time scale to 0, so each way out of the pause
 * page has to set it back to 1. The button handlers, and the methods Invoke calls by name, are
 * registered in Describe.
 */
#include "play/LevelManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "play/TimeText.h"
#include "shell/ControlsTick.h"
#include "shell/GameConfigs.h"
#include "shell/Loading.h"
#include "shell/PrefKeys.h"

namespace rockhaul {

namespace {
constexpr glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};
// Two places for the tick on the same row, 310 units apart.
constexpr ControlsTick kTick{{165.0f, -355.0f, 0.0f}, {475.0f, -355.0f, 0.0f}};
}  // namespace

// DrawLimit has to come before ChangeTime, which shows TimeVal at once and starts the chain of
// one-second calls.
void LevelManager::Start() {
  Instance = this;
  DrawLimit();
  ChangeTime();
  PausePage->SetActive(false);
}

void LevelManager::OnDestroy() {
  // Clears the pointer only if it is still this object's, so a newer manager that has already run
  // Start keeps its own entry.
  if (Instance == this) Instance = nullptr;
  // A level can end in the very frame that paused it (a pause tap as the time runs out, the
  // blasting help opening as a crash fails the level): the next screen must not start frozen.
  engine().time().SetTimeScale(1.0);
}

void LevelManager::DrawLimit() {
  TimeVal = static_cast<float>(engine().random().Range(300, 600));
}

// The text is set before the second is taken off, so TimeVal is one lower than the time on display
// for the rest of the tick.
void LevelManager::ChangeTime() {
  TimeText->text = rockhaul::TimeText(TimeVal);
  TimeVal -= 1.0f;
  Invoke("ChangeTime", 1.0);
  // When the text reads "00 : 00", TimeVal drops to -1. The next call is already booked by then,
  // so it is cancelled here, and the level fails half a second later.
  if (TimeVal < 0.0f) {
    CancelInvoke("ChangeTime");
    Invoke("LevelFail", 0.5);
  }
  // First true at 119, when the text reads "02 : 00".
  if (TimeVal > 90.0f && TimeVal < 120.0f) {
    TimeText->colour = kRed;
  } else if (TimeVal < 90.0f) {
    TimeText->colour = kRed;
    // The equality test starts the blinking once, as "01 : 30" is shown; a test for less than 90
    // would start another blink chain every second. It relies on TimeVal holding whole seconds.
    if (TimeVal == 89.0f) CallBlinker();
  }
}

void LevelManager::CallBlinker() {
  rh::GameObject& display = TimeText->gameObject();
  display.SetActive(!display.activeSelf());
  Invoke("CallBlinker", 0.5);
}

// The reason is stored under the same key that playerHealthbar uses, before the scene is loaded.
void LevelManager::LevelFail() {
  engine().prefs().SetString(keys::kFailedReason, "TIME UP..!!");
  engine().LoadScene("LevelFail");
  rh::Log::Write("Level Fail");
}

void LevelManager::HelpOkBtn() {
  // A restart replaces the running countdown rather than starting a second chain beside it.
  CancelInvoke("ChangeTime");
  DrawLimit();
  ChangeTime();
}

void LevelManager::Help2Level() {
  Level2Help->SetActive(false);
}

void LevelManager::Pause() {
  GameConfigs::ShowPlacement("pause");
  PausePage->SetActive(true);
  engine().time().SetTimeScale(0.0);
  kTick.ShowCurrent(engine());
}

void LevelManager::Resume() {
  engine().time().SetTimeScale(1.0);
  PausePage->SetActive(false);
}

// The shared way out for Retry and Home. The time scale goes back to 1 before the relay, so the
// change of scene does not begin with time stopped.
void LevelManager::LeavePause(const std::string& target) {
  GameConfigs::ShowPlacement("pause");
  engine().time().SetTimeScale(1.0);
  PausePage->SetActive(false);
  Loading::Relay(engine(), target);
}

void LevelManager::Retry() {
  // Passing the active scene's own name makes the level start again, with a newly drawn limit.
  LeavePause(engine().activeSceneName());
}
void LevelManager::Home() {
  LeavePause("Menu");
}

void LevelManager::ControlsSteer() {
  kTick.ChooseSteer(engine());
}

void LevelManager::ControlsArrow() {
  kTick.ChooseArrow(engine());
}

void LevelManager::Describe(rh::ClassBuilder<LevelManager>& c) {
  c.field("TimeText", &LevelManager::TimeText)
      .required()
      .field("TimeVal", &LevelManager::TimeVal)
      .field("PausePage", &LevelManager::PausePage)
      .required()
      .field("Level2Help", &LevelManager::Level2Help)
      .required()
      .method("ChangeTime", &LevelManager::ChangeTime)
      .method("CallBlinker", &LevelManager::CallBlinker)
      .method("LevelFail", &LevelManager::LevelFail)
      .method("HelpOkBtn", &LevelManager::HelpOkBtn)
      .method("Help2Level", &LevelManager::Help2Level)
      .method("Pause", &LevelManager::Pause)
      .method("Resume", &LevelManager::Resume)
      .method("Retry", &LevelManager::Retry)
      .method("Home", &LevelManager::Home)
      .method("ControlsSteer", &LevelManager::ControlsSteer)
      .method("ControlsArrow", &LevelManager::ControlsArrow)
      .method("Rainhelpbtn", &LevelManager::Rainhelpbtn);
}

}  // namespace rockhaul
