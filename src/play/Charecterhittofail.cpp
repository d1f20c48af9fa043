/*
 * When an object tagged Player collides with this one, it plays the cry, shows the crash and
 * invokes CalltoFail after one second, which stores the failure reason before loading LevelFail.
 */
#include "play/Charecterhittofail.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "play/CrashLook.h"
#include "shell/PrefKeys.h"

namespace rockhaul {

void Charecterhittofail::OnCollisionEnter(rh::GameObject& other) {
  if (!other.CompareTag("Player")) return;
  gameObject().AddComponent<rh::AudioSource>();
  // The first source of the object plays, whichever was added first.
  gameObject().GetComponent<rh::AudioSource>()->PlayOneShot(Mansound, 1.5f);
  // This name matches the one registered in Describe; renaming one means renaming both.
  Invoke("CalltoFail", 1.0);
  ShowCrash(other, gameObject(), false);
}

void Charecterhittofail::CalltoFail() {
  engine().prefs().SetString(keys::kFailedReason, "You Killed Humans..!!");
  engine().LoadScene("LevelFail");
}

void Charecterhittofail::Describe(rh::ClassBuilder<Charecterhittofail>& c) {
  c.field("Mansound", &Charecterhittofail::Mansound)
      .method("CalltoFail", &Charecterhittofail::CalltoFail);
}

}  // namespace rockhaul
