/*
 * Carries the target scene's name through the relay scene in a static, which must be set before
 * the relay loads.
 */
#include "shell/Loading.h"

#include "engine/core/Engine.h"

namespace rockhaul {

void Loading::Start() {
  engine().LoadScene(Levelname != "" ? Levelname : "Menu");
}

void Loading::Relay(rh::Engine& engine, const std::string& target) {
  Levelname = target;
  engine.LoadScene("Loading");
}

void Loading::Describe(rh::ClassBuilder<Loading>& c) {
  c.staticField("Levelname", &Loading::Levelname);
}

}  // namespace rockhaul
