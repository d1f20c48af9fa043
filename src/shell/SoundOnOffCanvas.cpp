/*
 * Keeps three things in step: the saved Sound string, the listener volume and the pair of
 * pictures. Awake settles the first-time default and then applies what is saved; each switch
 * afterwards flips all three together.
 */
#include "shell/SoundOnOffCanvas.h"

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "shell/PrefKeys.h"

namespace rockhaul {

void SoundOnOffCanvas::Awake() {
  // Must come before CheckSound, which would take a missing Sound value for off and mute the game.
  FirstTimeSoundOn();
  CheckSound();
}

void SoundOnOffCanvas::FirstTimeSoundOn() {
  rh::Store& prefs = engine().prefs();
  // The flag is set to 1 below, so the default is written once and later choices are kept.
  if (prefs.GetInt(keys::kOneTimeSoundCheck) != 0) return;
  rh::Log::Write("SoundOn");
  prefs.SetString(keys::kSound, "On");
  prefs.SetInt(keys::kOneTimeSoundCheck, 1);
  rh::Audio::SetListenerVolume(1.0f);
}

void SoundOnOffCanvas::Show(bool on) {
  OffTexture->SetActive(!on);
  onTexture->SetActive(on);
}

void SoundOnOffCanvas::CheckSound() {
  // Only the exact string "On" counts as on.
  bool on = engine().prefs().GetString(keys::kSound) == "On";
  rh::Audio::SetListenerVolume(on ? 1.0f : 0.0f);
  Show(on);
}

void SoundOnOffCanvas::SwitchSound() {
  rh::Store& prefs = engine().prefs();
  // Anything but "On" switches to on, so a missing value becomes "On" and the next press gives
  // "Off".
  if (prefs.GetString(keys::kSound) != "On") {
    Show(true);
    rh::Log::Write("On");
    prefs.SetString(keys::kSound, "On");
    rh::Audio::SetListenerVolume(1.0f);
  } else {
    rh::Audio::SetListenerVolume(0.0f);
    Show(false);
    prefs.SetString(keys::kSound, "Off");
    rh::Log::Write("Off");
  }
}

void SoundOnOffCanvas::Describe(rh::ClassBuilder<SoundOnOffCanvas>& c) {
  c.field("onTexture", &SoundOnOffCanvas::onTexture)
      .required()
      .field("OffTexture", &SoundOnOffCanvas::OffTexture)
      .required()
      .method("FirstTimeSoundOn", &SoundOnOffCanvas::FirstTimeSoundOn)
      .method("CheckSound", &SoundOnOffCanvas::CheckSound)
      .method("SwitchSound", &SoundOnOffCanvas::SwitchSound)
      .method("Musicon", &SoundOnOffCanvas::Musicon);
}

}  // namespace rockhaul
