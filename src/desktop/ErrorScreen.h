#pragma once
#include <string>
#include <vector>

#include "engine/render/gl/Renderer.h"

namespace rockhaul {

// The plain screen a desktop run shows when the game cannot go on (a scene file that does not
// load): the message, one part a line, and how to leave. Canvas units, origin at the centre.
std::vector<rh::gl::OverlayItem> ErrorScreenDrawing(const std::string& message);

}  // namespace rockhaul
