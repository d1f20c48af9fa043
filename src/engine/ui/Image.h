#pragma once
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"

namespace rh {

// A coloured rectangle of `size` canvas units, centred on the object, optionally filled only
// in part (a health bar, a gauge); or, given a `shape`, that icon (see Icons.h) in its place,
// whole and as large as the rectangle lets it be. An `icon` is drawn over the rectangle: the
// picture on a button.
class Image : public Component {
 public:
  static constexpr std::string_view kName = "Image";
  enum FillMethod { kHorizontal = 0, kVertical = 1, kRadial = 2 };

  glm::vec4 colour{1.0f, 1.0f, 1.0f, 1.0f};
  glm::vec2 size{100.0f, 100.0f};
  int fillMethod = kHorizontal;
  // A panel that opens over the rest of the UI: while shown it and its children draw above
  // everything else and take every pointer event; what is under it stays dimmed
  // (kModalDimmed) or is not drawn at all (kModalCovering, for a screen with a 3D view of its
  // own).
  enum Modal { kNotModal = 0, kModalDimmed = 1, kModalCovering = 2 };
  int modal = kNotModal;
  std::string shape;  // empty: the rectangle
  std::string icon;
  glm::vec4 iconColour{0.1f, 0.09f, 0.08f, 1.0f};
  glm::vec2 iconOffset{0.0f, 0.0f};  // of the icon's centre from the object's
  float iconSize = 80.0f;

  float fillAmount() const { return fillAmount_; }
  // Clamped into 0..1.
  void setFillAmount(float amount);

  static void Describe(ClassBuilder<Image>& c);

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace rh
