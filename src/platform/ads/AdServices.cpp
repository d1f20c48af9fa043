/*
 * Simulates interstitial and video advertisements: readiness follows from settable state and the
 * host's clock, and showing one calls the onShow hook. Each interstitial copies the behaviour and
 * the time when requested, so a later SetBehaviour changes only later requests. All services and
 * hooks live in the one object that Get returns.
 */
#include "platform/ads/AdServices.h"

namespace rockhaul::ads {

namespace {
double Now() {
  auto& s = Get();
  // With no clock, time stands at 0, so a delay of 2 s never runs out.
  return s.clock ? s.clock() : 0.0;
}
}  // namespace

bool Interstitial::IsLoaded(double now) const {
  switch (behaviour_.kind) {
    case InterstitialBehaviour::kReady:
      return true;
    case InterstitialBehaviour::kDelay:
      // The 1e-9 absorbs rounding, so a wait that computes as just under 2.0 still counts as 2.0.
      return now - requestedAt_ >= behaviour_.delay - 1e-9;
    case InterstitialBehaviour::kNever:
    case InterstitialBehaviour::kFail:
      return false;
  }
  return false;
}

void InterstitialService::Initialise(std::function<void()> onDone) {
  initialised_ = true;
  if (onDone) onDone();
}

std::shared_ptr<Interstitial> InterstitialService::CreateAndLoad(const std::string& unitId) {
  if (auto& hook = Get().onRequest) hook();
  return std::make_shared<Interstitial>(unitId, behaviour_, Now());
}

bool InterstitialService::IsLoaded(const Interstitial& ad) const {
  // An interstitial is shown once; afterwards it counts as used up.
  return !ad.shown() && ad.IsLoaded(Now());
}

bool InterstitialService::Show(Interstitial& ad, const std::string& placement) {
  if (!IsLoaded(ad)) return false;
  // Marked before the hook runs, so a nested Show of the same ad returns false.
  ad.MarkShown();
  if (auto& hook = Get().onShow) hook("interstitial", placement);
  return true;
}

void VideoService::Initialise(const std::string& gameId, bool testMode) {
  initialised_ = true;
  gameId_ = gameId;
  testMode_ = testMode;
}

bool VideoService::IsReady(const std::string& placementId) const {
  return initialised_ && state_ == State::kReady && !placementId.empty();
}

void VideoService::Show(const std::string& placementId, const std::string& placement) {
  if (!IsReady(placementId)) return;
  if (auto& hook = Get().onShow) hook("video", placement);
}

Services& Get() {
  static Services services;
  return services;
}

// The clock survives along with the hooks, and interstitials already handed out keep their own
// state.
void Reset() {
  auto& s = Get();
  s.interstitial = InterstitialService();
  s.video = VideoService();
}

}  // namespace rockhaul::ads
