// The windowed run of the web build: the game on the page.
#include "app/CommandLine.h"
#include "web/Web.h"

namespace rockhaul {

int RunWindowed(const CommandLine& o) {
  return RunWeb({.program = "rockhaul", .dataDir = o.run.dataDir});
}

}  // namespace rockhaul
