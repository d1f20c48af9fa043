// The vehicle package's scenario commands: `control-mode N`, `expect control-mode N`, and the
// player's inputs `drive THROTTLE STEER [BRAKE]` and `key NAME down|up`; the on-screen controls
// held by the scenario's fingers reach the vehicle as a front end's would.
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/InputEvent.h"
#include "engine/ui/UiPointers.h"
#include "platform/vehicle/ControlMode.h"
#include "platform/vehicle/InputActions.h"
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

// A key means what it means on the keyboard: where its action has a shown button (the horn
// of a parking level, pause, ...), the key presses that button.
std::string KeyCommand(const std::vector<std::string>& args, ScenarioContext& context) {
  const std::string& name = args[0];
  const rh::Key key = rh::KeyFromName(name);
  if (!vehicle::InputActions::Binds(key))
    return "key '" + name +
           "' does nothing in the game (Left, Right, Up, Down, W, A, S, D, Space, H, E, Escape)";
  const bool down = args[1] == "down";
  // Between frames, as the window's keys come: a press the screen takes goes no further.
  if (down && context.engine.OfferPress()) return "";
  context.key(key, down);
  return "";
}

}  // namespace

void RegisterVehicleScenarioExtensions(ScenarioExtensions& extensions) {
  extensions.RegisterCommand("control-mode", ControlModeCommand);
  extensions.RegisterExpectation("control-mode", ExpectControlMode);
  extensions.RegisterCommand("drive", DriveCommand);
  extensions.RegisterCommand("key", KeyCommand);
  extensions.RegisterBeforeFrame([](ScenarioContext& context) {
    vehicle::SetHeldControls({context.pointers.HeldButtons(), context.pointers.DraggedSliders()});
  });
}

}  // namespace rockhaul
