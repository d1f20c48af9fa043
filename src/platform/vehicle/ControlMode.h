#pragma once

namespace rockhaul::vehicle {

// The vehicle package's process-wide control mode: which on-screen driving controls show.
// Held for the run only (never saved); starts at the configured default.
enum ControlModeValue { kTouchButtons = 0, kGyroscope = 1, kSteeringWheel = 2, kJoystick = 3 };

int GetControlMode();
void SetControlMode(int mode);
// Back to the configured default, as at application start.
void ResetControlMode();

}  // namespace rockhaul::vehicle
