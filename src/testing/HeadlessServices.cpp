#include "testing/HeadlessServices.h"

#include <string>

#include "engine/core/Engine.h"
#include "platform/Links.h"
#include "platform/ads/AdServices.h"

namespace rockhaul {

HeadlessServices::HeadlessServices(rh::Engine& engine) {
  ads::Reset();
  ads::Services& s = ads::Get();
  s.onShow = [&engine](const std::string& kind, const std::string& placement) {
    engine.Trace("ad " + kind + " " + placement);
  };
  s.onRequest = [&engine] { engine.Trace("ad request"); };
  s.clock = [&engine] { return engine.time().unscaledTime(); };
  links::SetOpener([&engine](const std::string& url) { engine.Trace("url " + url); });
}

HeadlessServices::~HeadlessServices() {
  ads::Services& s = ads::Get();
  s.onShow = nullptr;
  s.onRequest = nullptr;
  s.clock = nullptr;
  links::SetOpener(nullptr);
}

}  // namespace rockhaul
