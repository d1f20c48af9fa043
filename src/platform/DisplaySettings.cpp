#include "platform/DisplaySettings.h"

#include "engine/audio/Audio.h"

namespace rockhaul::display {

namespace {

// Headless runs and the page: nothing to size, the choice lasts as long as the run.
class RunHost : public Host {
 public:
  bool HasWindow() const override { return false; }
  Options Current() const override { return options_; }
  void Apply(const Options& options) override { options_ = options; }

 private:
  Options options_;
};

RunHost& Fallback() {
  static RunHost host;
  return host;
}

Host* installed = nullptr;

}  // namespace

Host& GetHost() {
  return installed ? *installed : Fallback();
}

void SetHost(Host* host) {
  installed = host;
}

void Change(const Options& options) {
  rh::Audio::SetPlayerVolume(static_cast<float>(options.volume) / 100.0f);
  GetHost().Apply(options);
}

}  // namespace rockhaul::display
