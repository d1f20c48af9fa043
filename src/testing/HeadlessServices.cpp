/*
 * Points the advertising and link hooks at the engine's trace for as long as the object lives, and
 * keeps a shown card up by holding the engine's time.
 */
#include "testing/HeadlessServices.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "platform/Links.h"
#include "platform/ads/AdServices.h"

namespace rockhaul {

HeadlessServices::HeadlessServices(rh::Engine& engine) : engine_(engine) {
  ads::Reset();
  ads::Services& s = ads::Get();
  s.onShow = [this](const std::string& kind, const std::string& placement) {
    Show(kind, placement);
  };
  s.onRequest = [&engine] { engine.Trace("ad request"); };
  s.clock = [&engine] { return engine.time().unscaledTime(); };
  links::SetOpener([&engine](const std::string& url) { engine.Trace("url " + url); });
}

HeadlessServices::~HeadlessServices() {
  // The hooks capture this object or the engine by reference, so they have to be cleared before
  // either is gone.
  ads::Services& s = ads::Get();
  s.onShow = nullptr;
  s.onRequest = nullptr;
  s.clock = nullptr;
  links::SetOpener(nullptr);
  // A card still up at this point would otherwise leave the engine's time held.
  engine_.time().SetHeld(false);
}

void HeadlessServices::Show(const std::string& kind, const std::string& placement) {
  engine_.Trace("ad " + kind + " " + placement);
  if (!holdCards_) return;
  // A new card replaces the one up, as on the desktop.
  card_ = kind + " " + placement;
  engine_.time().SetHeld(true);
}

bool HeadlessServices::CloseCard() {
  if (card_.empty()) return false;
  engine_.time().SetHeld(false);
  // The desktop card's line.
  rh::Log::Write("ad closed: " + card_);
  card_.clear();
  return true;
}

}  // namespace rockhaul
