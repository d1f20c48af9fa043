/*
 * Routes advertisement requests to the card and gives the ad services the engine's unscaled clock.
 * The handlers hold references to the engine and card, so both must outlive this object, whose
 * destructor removes the handlers.
 */
#include "desktop/DesktopServices.h"

#include <string>

#include "desktop/AdCard.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "platform/Links.h"
#include "platform/ads/AdServices.h"

namespace rockhaul {

DesktopServices::DesktopServices(rh::Engine& engine, AdCard& card) {
  ads::Reset();
  ads::Services& s = ads::Get();
  s.onShow = [&engine, &card](const std::string& kind, const std::string& placement) {
    rh::Log::Write("ad shown: " + kind + " " + placement);
    AdCard::Kind k;
    // An unknown kind is logged but shows no card.
    if (ParseAdKind(kind, k)) card.Show(k, placement, engine.time().unscaledTime());
  };
  s.clock = [&engine] { return engine.time().unscaledTime(); };
  links::SetOpener(nullptr);
}

DesktopServices::~DesktopServices() {
  ads::Services& s = ads::Get();
  s.onShow = nullptr;
  s.clock = nullptr;
}

}  // namespace rockhaul
