#pragma once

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
};

}  // namespace rockhaul
