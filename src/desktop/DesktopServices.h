#pragma once

namespace rh {
class Engine;
}

namespace rockhaul {

class AdCard;

// The platform services of the desktop run, for as long as it lives. A shown advertisement is
// a card over the game, on real time.
class DesktopServices {
 public:
  DesktopServices(rh::Engine& engine, AdCard& card);
  ~DesktopServices();
  DesktopServices(const DesktopServices&) = delete;
  DesktopServices& operator=(const DesktopServices&) = delete;
};

}  // namespace rockhaul
