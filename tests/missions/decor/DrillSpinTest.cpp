// The drill levels as the game ships them: the auger drawn on the bit turns while the drill
// switch is on and stands still while it is off.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "game/Game.h"
#include "missions/stones/DrillBtnAction.h"

namespace rockhaul {
namespace {

constexpr double kFrame = 1.0 / 60;

float DegreesApart(const glm::quat& a, const glm::quat& b) {
  const glm::quat d = glm::inverse(a) * b;
  return glm::degrees(2.0f * std::atan2(glm::length(glm::vec3(d.x, d.y, d.z)), std::abs(d.w)));
}

class DrillLevel {
 public:
  explicit DrillLevel(int level) {
    rh::Log::SetEcho(false);
    game.engine().prefs().SetInt("CurrentLevel", level);
    EXPECT_TRUE(game.engine().LoadSceneNow("GameScene"));
    game.Frame(0);
    game.engine().ForEachObject([this](rh::GameObject& o) {
      auto* mesh = o.GetComponent<rh::MeshRenderer>();
      if (mesh && mesh->model == "auger" && o.activeInHierarchy()) auger = mesh;
    });
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) game.Frame(kFrame);
  }
  // How the auger is drawn in the world: its object's turn, then the mesh's own.
  glm::quat Drawn() const { return auger->transform().rotation() * auger->turn; }

  Game game;
  rh::MeshRenderer* auger = nullptr;
};

TEST(DrillSpin, TheAugerTurnsWhileTheDrillRunsAndStandsStillWhileItIsOff) {
  for (int level : {5, 18}) {
    SCOPED_TRACE("level " + std::to_string(level));
    DrillLevel l(level);
    ASSERT_NE(l.auger, nullptr) << "the level shows an auger";
    DrillBtnAction* drill = DrillBtnAction::Instance.get();
    ASSERT_NE(drill, nullptr);

    drill->DrillOff();
    l.Frames(2);
    const glm::quat off = l.Drawn();
    l.Frames(30);
    EXPECT_LT(DegreesApart(l.Drawn(), off), 1e-3f) << "switched off, it stands still";

    drill->DrillOn();
    l.Frames(1);  // the bit may follow its spinner a frame late
    float turned = 0.0f;
    glm::quat last = l.Drawn();
    for (int i = 0; i < 3; ++i) {
      l.Frames(1);
      const float step = DegreesApart(l.Drawn(), last);
      EXPECT_GT(step, 5.0f) << "it turns in every frame of the run";
      turned += step;
      last = l.Drawn();
    }
    EXPECT_GT(turned, 30.0f);

    drill->DrillOff();
    l.Frames(1);
    const glm::quat stopped = l.Drawn();
    l.Frames(30);
    EXPECT_LT(DegreesApart(l.Drawn(), stopped), 1e-3f) << "it stops again";
  }
}

}  // namespace
}  // namespace rockhaul
