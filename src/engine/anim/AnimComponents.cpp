/*
 * Adds the animation and particle classes to the shared Registry, as the animation part of
 * RegisterEngineComponents.
 */
#include "engine/EngineComponents.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleEmitter.h"
#include "engine/reflect/Registry.h"

namespace rh {

void RegisterAnimComponents() {
  Registry& r = Registry::Get();
  r.Add<Animation>();
  r.Add<Animator>();
  r.Add<ParticleEmitter>();
  r.Add<Effect>();
}

}  // namespace rh
