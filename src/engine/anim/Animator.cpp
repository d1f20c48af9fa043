/*
 * Makes the animator's state field known to reflection by name.
 */
#include "engine/anim/Animator.h"

namespace rh {

void Animator::Describe(ClassBuilder<Animator>& c) {
  c.field("state", &Animator::state);
}

}  // namespace rh
