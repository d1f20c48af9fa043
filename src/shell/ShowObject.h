#pragma once
#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"

namespace rockhaul {

// Lets a button open or close a panel: switches `target` on or off.
class ShowObject : public rh::Component {
 public:
  static constexpr std::string_view kName = "ShowObject";
  rh::Ref<rh::GameObject> target;

  void Show() { target->SetActive(true); }
  void Hide() { target->SetActive(false); }

  static void Describe(rh::ClassBuilder<ShowObject>& c) {
    c.field("target", &ShowObject::target)
        .required()
        .method("Show", &ShowObject::Show)
        .method("Hide", &ShowObject::Hide);
  }
};

}  // namespace rockhaul
