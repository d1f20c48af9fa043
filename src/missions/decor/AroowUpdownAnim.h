#pragma once
#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"

namespace rockhaul {

// An arrow bobbing between local heights 21 and 25 without end: each move takes 1 s and is
// followed by a 0.2 s rest. Runs in scaled time, so it holds still while the game is paused.
class AroowUpdownAnim : public rh::Component {
 public:
  static constexpr std::string_view kName = "AroowUpdownAnim";
  void Start() override;
  void Moveup();
  void Movedown();

  static void Describe(rh::ClassBuilder<AroowUpdownAnim>& c);

 private:
  void MoveToHeight(float y);
};

}  // namespace rockhaul
