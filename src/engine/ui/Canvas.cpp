/*
 * Registers the canvas's sortOrder for reflection under its own name.
 */
#include "engine/ui/Canvas.h"

namespace rh {

void Canvas::Describe(ClassBuilder<Canvas>& c) {
  c.field("sortOrder", &Canvas::sortOrder);
}

}  // namespace rh
