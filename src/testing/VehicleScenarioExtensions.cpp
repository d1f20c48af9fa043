// The vehicle package's scenario commands: `control-mode N`, `expect control-mode N`, and the
// player's inputs `drive THROTTLE STEER [BRAKE]`, `key NAME down|up` and `pad BUTTON`; the
// on-screen controls held by the scenario's fingers, its keys and its pad reach the game as the
// desktop's would.
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/UiPointers.h"
#include "platform/vehicle/ButtonShortcuts.h"
#include "platform/vehicle/ControlMode.h"
#include "platform/vehicle/InputActions.h"
#include "platform/vehicle/ScreenKeys.h"
#include "platform/vehicle/VehicleInput.h"
#include "testing/ScenarioExtensions.h"

namespace rockhaul {

namespace {

// The parser has already checked that the word is an integer from 0 to 3.
std::string ControlModeCommand(const std::vector<std::string>& args, ScenarioContext&) {
  vehicle::SetControlMode(std::stoi(args[0]));
  return "";
}

CheckResult ExpectControlMode(const std::vector<std::string>& args, ScenarioContext&) {
  int expected = std::stoi(args[0]);
  int found = vehicle::GetControlMode();
  if (found == expected) return CheckResult::Held();
  return CheckResult::Failed("control mode " + std::to_string(expected),
                             "control mode " + std::to_string(found));
}

// Held until the next `drive`, like a player keeping the pedal down.
std::string DriveCommand(const std::vector<std::string>& args, ScenarioContext& context) {
  vehicle::InputState s;
  s.throttle = std::stof(args[0]);
  s.steer = std::stof(args[1]);
  if (args.size() > 2) s.brake = std::stof(args[2]);
  context.queue([s] { vehicle::SetInput(vehicle::InputSource::kScriptDrive, s); });
  return "";
}

// The scenario's keyboard and pad, read once a frame as the desktop loop reads its own.
struct Controls {
  vehicle::InputActions actions;
  vehicle::ButtonShortcuts shortcuts;
  vehicle::ScreenKeys screenKeys;

  void BeforeFrame(rh::Engine& engine) {
    vehicle::Keys keys = actions.keys();
    vehicle::Pad pad = actions.pad();
    shortcuts.Apply(engine, actions, keys, pad);
    screenKeys.Apply(engine, actions, shortcuts.Showed(vehicle::Action::kPause));
    vehicle::SetInput(vehicle::InputSource::kScriptKeys, vehicle::FromKeys(keys));
    actions.EndFrame();
  }
};

std::string KeyCommand(const std::vector<std::string>& args, Controls& controls) {
  const std::string& name = args[0];
  const rh::Key key = rh::KeyFromName(name);
  if (!vehicle::InputActions::Binds(key))
    return "key '" + name +
           "' does nothing in the game (Left, Right, Up, Down, W, A, S, D, Space, H, E, Enter, "
           "Escape)";
  controls.actions.Apply(rh::KeyEvent{key, args[1] == "down", false});
  return "";
}

// A press and its release: the button's action happens in the next frame.
std::string PadCommand(const std::vector<std::string>& args, Controls& controls) {
  rh::PadButton button{};
  if (!rh::PadButtonFromName(args[0], button))
    return "pad button '" + args[0] +
           "' is none of A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, "
           "RightShoulder, DpadUp, DpadDown, DpadLeft, DpadRight";
  controls.actions.Apply(rh::PadButtonEvent{button, true});
  controls.actions.Apply(rh::PadButtonEvent{button, false});
  return "";
}

}  // namespace

void RegisterVehicleScenarioExtensions(ScenarioExtensions& extensions) {
  extensions.RegisterCommand("control-mode", ControlModeCommand);
  extensions.RegisterExpectation("control-mode", ExpectControlMode);
  extensions.RegisterCommand("drive", DriveCommand);
  auto controls = std::make_shared<Controls>();
  extensions.RegisterCommand("key", [controls](const auto& args, ScenarioContext&) {
    return KeyCommand(args, *controls);
  });
  extensions.RegisterCommand("pad", [controls](const auto& args, ScenarioContext&) {
    return PadCommand(args, *controls);
  });
  extensions.RegisterBeforeFrame([controls](ScenarioContext& context) {
    vehicle::SetHeldControls({context.pointers.HeldButtons(), context.pointers.DraggedSliders()});
    controls->BeforeFrame(context.engine);
  });
}

}  // namespace rockhaul
