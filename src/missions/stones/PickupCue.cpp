/*
 * Shows a line of text on a banner for a limited time. Show sets shownFor_ to 0, which sets Update
 * going; Update then fades the colour, and after `seconds` hides the banner and goes idle again. A
 * Show while the banner is up restarts the time with the new line.
 */
#include "missions/stones/PickupCue.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace rockhaul {
namespace {

// The banner comes up bright and settles to its own colour over this long.
constexpr float kFlash = 0.35f;
constexpr glm::vec4 kFlashColour{1.0f, 0.85f, 0.2f, 0.95f};

}  // namespace

void PickupCue::Start() {
  Instance = this;
  // Must be read before the first flash, or a flash tint would be kept as the banner's own colour.
  settled_ = banner->colour;
}

void PickupCue::Show(const std::string& line) {
  message->text = line;
  banner->gameObject().SetActive(true);
  shownFor_ = 0.0f;
  if (auto* source = gameObject().GetComponent<rh::AudioSource>()) source->PlayOneShot(clip);
}

void PickupCue::Update() {
  if (shownFor_ < 0.0f) return;
  shownFor_ += static_cast<float>(engine().time().deltaTime());
  if (shownFor_ >= seconds) {
    banner->gameObject().SetActive(false);
    shownFor_ = -1.0f;
    return;
  }
  // At 0.175 s the ratio is 0.5, midway between the two colours; min holds it at 1 from 0.35 s on.
  banner->colour = glm::mix(kFlashColour, settled_, std::min(shownFor_ / kFlash, 1.0f));
}

void PickupCue::Describe(rh::ClassBuilder<PickupCue>& c) {
  c.field("banner", &PickupCue::banner)
      .required()
      .field("message", &PickupCue::message)
      .required()
      .field("clip", &PickupCue::clip)
      .field("seconds", &PickupCue::seconds)
      .looksOnlyObject();
}

}  // namespace rockhaul
