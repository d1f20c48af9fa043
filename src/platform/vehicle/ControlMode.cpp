/*
 * Keeps one mode number for the whole process, set from the configured default the first time it
 * is used.
 */
#include "platform/vehicle/ControlMode.h"

#include "BuildSettings.h"

namespace rockhaul::vehicle {
namespace {
int& Mode() {
  static int mode = settings::kDefaultControlMode;
  return mode;
}
}  // namespace

int GetControlMode() {
  return Mode();
}
void SetControlMode(int mode) {
  Mode() = mode;
}
void ResetControlMode() {
  Mode() = settings::kDefaultControlMode;
}

}  // namespace rockhaul::vehicle
