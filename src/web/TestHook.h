#pragma once

namespace rh {
class Engine;
}

namespace rockhaul {

// The engine that the page's probes read (TestHook.cpp); null before the game is up.
void SetProbedEngine(rh::Engine* engine);

}  // namespace rockhaul
