#pragma once
#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"

namespace rockhaul {

// Completes the level one second after enough targets (the cut stones) are finished.
class Level5completed : public rh::Component {
 public:
  static constexpr std::string_view kName = "Level5completed";
  // Raised by the stones as they are cut; back to 0 on every load of the level, so that a
  // replay does not complete by itself on the count an earlier play left behind.
  static inline int TargetsFinished = 0;

  int LevelTarget = 3;  // set to 3 at start, whatever the scene says

  void Awake() override;
  void Start() override;
  void Update() override;

  static void Describe(rh::ClassBuilder<Level5completed>& c);

 private:
  void FinishLevel();
};

}  // namespace rockhaul
