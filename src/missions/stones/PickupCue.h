#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Registry.h"

namespace rh {
class Image;
class Text;
}  // namespace rh

namespace rockhaul {

// The HUD's pick-up cue: a load taken up (a stone in the bucket, a full ladle) shows its line on
// `banner` for a moment, the banner flashing as it comes up, and plays `clip` on the object's
// AudioSource. It only shows and sounds, so state hashes pass it by.
class PickupCue : public rh::Component {
 public:
  static constexpr std::string_view kName = "PickupCue";
  // The cue of the running level's scene; reads as null once that scene is gone.
  static inline rh::Ref<PickupCue> Instance;

  rh::Ref<rh::Image> banner;  // off until a pick-up
  rh::Ref<rh::Text> message;
  std::string clip = "coin";
  float seconds = 1.6f;

  void Start() override;
  void Update() override;
  void Show(const std::string& line);

  static void Describe(rh::ClassBuilder<PickupCue>& c);

 private:
  float shownFor_ = -1.0f;   // seconds the banner has been up; negative while it is down
  glm::vec4 settled_{0.0f};  // the banner's own colour, which the flash fades back to
};

}  // namespace rockhaul
