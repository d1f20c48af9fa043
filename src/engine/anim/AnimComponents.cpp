#include "engine/EngineComponents.h"
#include "engine/anim/Animation.h"
#include "engine/reflect/Registry.h"

namespace rh {

void RegisterAnimComponents() {
  Registry& r = Registry::Get();
  r.Add<Animation>("Animation");
  r.Add<Animator>("Animator");
  r.Add<ParticleEmitter>("ParticleEmitter");
}

}  // namespace rh
