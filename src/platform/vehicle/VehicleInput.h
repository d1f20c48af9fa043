#pragma once
#include <string_view>
#include <vector>

namespace rh {
class Button;
class Slider;
}  // namespace rh

namespace rockhaul::vehicle {

// What the player asks of the shown vehicle: throttle -1..1 (negative brakes, then reverses),
// steer -1..1 (positive turns right), brake 0..1, the hand brake and the horn.
struct InputState {
  float throttle = 0.0f;
  float steer = 0.0f;
  float brake = 0.0f;
  bool handBrake = false;
  bool horn = false;
  bool operator==(const InputState&) const = default;
};

// The places input comes from; each holds its own part until it changes it, and the vehicle
// reads them combined.
enum class InputSource { kKeyboard, kOnScreen, kScriptDrive, kScriptKeys, kGamepad, kCount };

void SetInput(InputSource source, const InputState& state);
const InputState& InputOf(InputSource source);
// All sources together: throttle and steer add up (clamped), brake takes the strongest, the
// hand brake and the horn are on when any source holds them.
InputState CombinedInput();
// Every source back to rest (a new run, a test).
void ResetInput();

// The driving keys held (InputActions says which keys they are).
struct Keys {
  bool left = false, right = false, forward = false, back = false;
  bool handBrake = false, horn = false;
};
InputState FromKeys(const Keys& keys);
// A key is all or nothing: held keys bring the throttle and the steering in over a fraction of a
// second and let them go faster still, from `eased` (what the keys gave last frame) toward
// `keys` over `dt` seconds. The hand brake and the horn follow the keys at once.
InputState EaseKeys(const InputState& eased, const InputState& keys, float dt);

// What a game controller asks for, as its controls read (InputActions says which they are):
// steer -1..1 (right positive), gas and brake 0..1, the hand brake and the horn.
struct Pad {
  float steer = 0.0f;
  float gas = 0.0f, brake = 0.0f;
  bool handBrake = false, horn = false;
};
// Steering and both pedals have a small dead zone, so that a resting stick or trigger does not
// pull; the brake slows and then reverses, like the down key.
InputState FromPad(const Pad& pad);

// The on-screen controls the pointers hold down, and the sliders they drag (a finger each on a
// touch screen): the front end reports them each frame; the on-screen controls read them.
struct HeldControls {
  std::vector<const rh::Button*> buttons;
  std::vector<const rh::Slider*> sliders;
};
void SetHeldControls(HeldControls held);
// One pointer's hold (null for none).
void SetHeldControls(const rh::Button* pressed, const rh::Slider* dragging);
bool IsHeld(const rh::Button* button);
bool IsDragged(const rh::Slider* slider);

}  // namespace rockhaul::vehicle
