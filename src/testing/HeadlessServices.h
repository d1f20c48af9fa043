#pragma once
#include <string>

namespace rh {
class Engine;
}

namespace rockhaul {

// For as long as it lives, the platform services of a run without a window write trace
// events instead of showing anything: a shown advertisement is "ad KIND PLACEMENT", a
// requested interstitial "ad request", an opened link "url LINK" (no browser is started).
// The advertising services start from their launch state, on the engine's unscaled clock.
class HeadlessServices {
 public:
  explicit HeadlessServices(rh::Engine& engine);
  ~HeadlessServices();
  HeadlessServices(const HeadlessServices&) = delete;
  HeadlessServices& operator=(const HeadlessServices&) = delete;

  // Whether a shown advertisement stays up as a card, game time standing still behind it as
  // behind the desktop's, until CloseCard. By default it is closed the moment it shows.
  void HoldCards(bool hold) { holdCards_ = hold; }
  bool cardUp() const { return !card_.empty(); }
  // Closes the card that is up, and game time goes on; false when none is.
  bool CloseCard();

 private:
  void Show(const std::string& kind, const std::string& placement);

  rh::Engine& engine_;
  bool holdCards_ = false;
  std::string card_;  // "KIND PLACEMENT" of the card up; empty while none is
};

}  // namespace rockhaul
