// The windowed run of a headless build (ROCKHAUL_DESKTOP=OFF): there is none.
#include "app/CommandLine.h"

namespace rockhaul {

int RunWindowed(const CommandLine&) {
  return Refuse(
      "this build has no window (built with ROCKHAUL_DESKTOP=OFF); run it with --headless");
}

}  // namespace rockhaul
