/*
 * Holds an image's fill share inside 0..1 and binds the image's fields for the registry, with a
 * check on the two that name icons.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/ui/Icons.h"

namespace rh {

void Image::setFillAmount(float amount) {
  fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

namespace {

// An empty result means the name passes: either none was given or FindIcon knows it. Otherwise the
// message quotes the name and lists the icons there are.
std::string KnownIcon(const std::string& name) {
  if (name.empty() || FindIcon(name)) return "";
  return "no icon '" + name + "' (there are: " + IconNames() + ")";
}

}  // namespace

void Image::Describe(ClassBuilder<Image>& c) {
  c.field("colour", &Image::colour)
      .field("size", &Image::size)
      .field("fillMethod", &Image::fillMethod)
      .field("modal", &Image::modal)
      .field("shape", &Image::shape)
      .looksOnly()
      .requirement([](const Image& i) { return KnownIcon(i.shape); })
      .field("icon", &Image::icon)
      .looksOnly()
      .requirement([](const Image& i) { return KnownIcon(i.icon); })
      .field("iconColour", &Image::iconColour)
      .looksOnly()
      .field("iconOffset", &Image::iconOffset)
      .looksOnly()
      .field("iconSize", &Image::iconSize)
      .looksOnly()
      .property("fillAmount", &Image::fillAmount, &Image::setFillAmount);
}

}  // namespace rh
