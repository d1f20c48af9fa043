// The vehicle package's scenario commands: `control-mode N`, `expect control-mode N`, and the
// player's driving inputs `drive THROTTLE STEER [BRAKE]` and `key NAME down|up`; the on-screen
// controls held by the scenario's fingers reach the vehicle as a front end's would.
#include <string>
#include <vector>

#include "engine/ui/UiPointers.h"
#include "platform/vehicle/ControlMode.h"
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

// The keys a scenario holds, as the desktop keyboard would.
vehicle::Keys& ScriptKeys() {
  static vehicle::Keys keys;
  return keys;
}

std::string KeyCommand(const std::vector<std::string>& args, ScenarioContext& context) {
  const std::string& name = args[0];
  bool down = args[1] == "down";
  vehicle::Keys probe;
  if (!vehicle::SetKeyByName(probe, name, true))
    return "key '" + name + "' is not a driving key (Left, Right, Up, Down, W, A, S, D, Space, H)";
  context.queue([name, down] {
    vehicle::SetKeyByName(ScriptKeys(), name, down);
    vehicle::SetInput(vehicle::InputSource::kScriptKeys, vehicle::FromKeys(ScriptKeys()));
  });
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
