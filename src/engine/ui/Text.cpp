#include "engine/ui/Text.h"

namespace rh {

void Text::Describe(ClassBuilder<Text>& c) {
  c.field("text", &Text::text)
      .field("colour", &Text::colour)
      .field("fontSize", &Text::fontSize)
      .field("alignment", &Text::alignment);
}

}  // namespace rh
