#pragma once
#include <functional>
#include <memory>
#include <string>

namespace rockhaul::ads {

// House advertisements behind the two service interfaces the game calls. Nothing is fetched
// from a network: an interstitial "loads" after a configurable time and a shown advertisement
// is a full-screen card in the desktop build, an event line in a headless run. How loading
// behaves is a setting, so every path of the placements can be exercised.

// How the next interstitial loads.
struct InterstitialBehaviour {
  enum Kind { kReady, kDelay, kNever, kFail } kind = kDelay;
  double delay = 2.0;  // seconds of real (unscaled) time, for kDelay
};

// One requested interstitial: loading in the background until it has loaded or failed.
class Interstitial {
 public:
  Interstitial(std::string unitId, InterstitialBehaviour behaviour, double requestedAt)
      : unitId_(std::move(unitId)), behaviour_(behaviour), requestedAt_(requestedAt) {}
  const std::string& unitId() const { return unitId_; }
  bool IsLoaded(double now) const;
  bool shown() const { return shown_; }
  void MarkShown() { shown_ = true; }

 private:
  std::string unitId_;
  InterstitialBehaviour behaviour_;
  double requestedAt_;
  bool shown_ = false;
};

// What a shown advertisement asks of the host: the headless run traces it, the desktop build
// draws a card. `kind` is "interstitial" or "video"; `placement` the game's placement name.
using ShowHandler = std::function<void(const std::string& kind, const std::string& placement)>;

class InterstitialService {
 public:
  void Initialise(std::function<void()> onDone);
  bool initialised() const { return initialised_; }
  // Creates an interstitial for the ad unit and starts loading it (the "empty request").
  std::shared_ptr<Interstitial> CreateAndLoad(const std::string& unitId);
  bool IsLoaded(const Interstitial& ad) const;
  // Shows a loaded interstitial; false when it is not loaded (nothing is shown then).
  bool Show(Interstitial& ad, const std::string& placement);

  void SetBehaviour(InterstitialBehaviour b) { behaviour_ = b; }
  InterstitialBehaviour behaviour() const { return behaviour_; }

 private:
  bool initialised_ = false;
  InterstitialBehaviour behaviour_;
};

class VideoService {
 public:
  enum class State { kReady, kNotReady, kUnsupported };

  bool IsSupported() const { return state_ != State::kUnsupported; }
  bool IsInitialised() const { return initialised_; }
  void Initialise(const std::string& gameId, bool testMode);
  bool IsReady(const std::string& placementId) const;
  void Show(const std::string& placementId, const std::string& placement);

  void SetState(State s) { state_ = s; }
  const std::string& gameId() const { return gameId_; }

 private:
  State state_ = State::kReady;
  bool initialised_ = false;
  std::string gameId_;
  bool testMode_ = false;
};

// The process-wide services and the host hooks. The clock is real (unscaled) time: loading
// goes on while the game is paused.
struct Services {
  InterstitialService interstitial;
  VideoService video;
  ShowHandler onShow;
  std::function<void()> onRequest;  // an interstitial was requested
  std::function<double()> clock;
};
Services& Get();
// Back to launch state: nothing initialised, default behaviours, hooks kept.
void Reset();

}  // namespace rockhaul::ads
