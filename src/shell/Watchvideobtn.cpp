/*
 * Plays the gift-box opening as a chain of timed steps, each scheduling the next. After a press
 * the box opens at 0.2 s, the coins show at 0.4 s and the sparkle goes at 0.9 s. It only plays a
 * sound and switches objects; no coins are credited here.
 */
#include "shell/Watchvideobtn.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

namespace rockhaul {

void Watchvideobtn::Watchvideo() {
  Invoke("calltoOpenbox", 0.2);
}

void Watchvideobtn::calltoOpenbox() {
  // A fresh source each time, so that a second press plays over the first.
  gameObject().AddComponent<rh::AudioSource>().PlayOneShot(Coinsound, 1.5f);
  Particle2->SetActive(true);
  // The closed and open boxes are separate objects, swapped together; nothing here swaps them
  // back.
  Giftbox->SetActive(false);
  boxopen->SetActive(true);
  Invoke("calltocoin", 0.2);
}

void Watchvideobtn::calltocoin() {
  coin1->SetActive(true);
  coin2->SetActive(true);
  coin3->SetActive(true);
  Invoke("effectfalse", 0.5);
}

void Watchvideobtn::effectfalse() {
  Particle2->SetActive(false);
}

void Watchvideobtn::closebtn() {
  // Only hides the popup; steps already scheduled are not cancelled.
  freegiftpopup->SetActive(false);
}

// The step names registered here match the strings passed to Invoke, so rename both together.
void Watchvideobtn::Describe(rh::ClassBuilder<Watchvideobtn>& c) {
  c.field("Giftbox", &Watchvideobtn::Giftbox)
      .required()
      .field("boxopen", &Watchvideobtn::boxopen)
      .required()
      .field("coin1", &Watchvideobtn::coin1)
      .required()
      .field("coin2", &Watchvideobtn::coin2)
      .required()
      .field("coin3", &Watchvideobtn::coin3)
      .required()
      .field("Particle2", &Watchvideobtn::Particle2)
      .required()
      .field("freegiftpopup", &Watchvideobtn::freegiftpopup)
      .required()
      .field("Coinsound", &Watchvideobtn::Coinsound)
      .method("Watchvideo", &Watchvideobtn::Watchvideo)
      .method("calltoOpenbox", &Watchvideobtn::calltoOpenbox)
      .method("calltocoin", &Watchvideobtn::calltocoin)
      .method("effectfalse", &Watchvideobtn::effectfalse)
      .method("closebtn", &Watchvideobtn::closebtn);
}

}  // namespace rockhaul
