#include "missions/stones/Level5completed.h"

#include "engine/core/Engine.h"

namespace rockhaul {

void Level5completed::Awake() {
  TargetsFinished = 0;
}

void Level5completed::Start() {
  LevelTarget = 3;
}

void Level5completed::Update() {
  // Asked again every frame the count holds; the first call to come due ends the level.
  if (TargetsFinished >= LevelTarget) Invoke("FinishLevel", 1.0);
}

void Level5completed::FinishLevel() {
  engine().LoadScene("LevelComplete");
}

void Level5completed::Describe(rh::ClassBuilder<Level5completed>& c) {
  c.staticField("TargetsFinished", &Level5completed::TargetsFinished)
      .field("LevelTarget", &Level5completed::LevelTarget)
      .method("FinishLevel", &Level5completed::FinishLevel);
}

}  // namespace rockhaul
