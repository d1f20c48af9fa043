#pragma once
#include <vector>

#include "engine/render/gl/Renderer.h"

namespace rh {
class Engine;
class UiFocus;
}  // namespace rh

namespace rockhaul {

// The frame drawn around the button that keys and the pad have focused; nothing while the
// focus is hidden.
std::vector<rh::gl::OverlayItem> FocusFrame(const rh::Engine& engine, const rh::UiFocus& focus);

}  // namespace rockhaul
