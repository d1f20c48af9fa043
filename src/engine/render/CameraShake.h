#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"

namespace rh {

// A shake of the view, only in the drawing: the renderer moves the eye by the offset of every
// enabled shake in the scene, and no object's transform changes.
class CameraShake : public Component {
 public:
  static constexpr std::string_view kName = "CameraShake";

  // Shakes by up to `strength` metres, dying away over `seconds`; a stronger shake under way
  // is not cut short.
  void Shake(float seconds, float strength);
  // Runs in scaled time, so a paused game holds the view still.
  void Update() override;
  // The eye's offset now, in the camera's right/up/forward frame.
  glm::vec3 offset() const;
  bool shaking() const { return left_ > 0.0f; }

  static void Describe(ClassBuilder<CameraShake>& c) { c.looksOnlyClass(); }

 private:
  float duration_ = 0.0f;
  float left_ = 0.0f;
  float strength_ = 0.0f;
  float phase_ = 0.0f;
};

}  // namespace rh
