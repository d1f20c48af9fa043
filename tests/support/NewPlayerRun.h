#pragma once
// Plays one level from its start as a HumanPlayer, for the new-player tests: boots, loads the
// level and feeds the player's look and reaction into every frame until the level ends, the
// time allowed runs out or a step cannot be taken.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/Game.h"
#include "platform/vehicle/VehicleInput.h"
#include "play/playerHealthbar.h"
#include "testing/HeadlessServices.h"
#include "testing/HumanPlayer.h"

namespace rockhaul::test {

struct NewPlayerPlan {
  int level;
  const char* machine;  // the player's machine, by name; empty where there is none
  std::vector<HumanPlayer::Step> steps;
  double limit;  // seconds of play allowed
};

inline void PrintTo(const NewPlayerPlan& plan, std::ostream* os) {
  *os << "level " << plan.level;
}

// Names a case after its level.
inline std::string LevelCaseName(const testing::TestParamInfo<NewPlayerPlan>& p) {
  return "Level" + std::to_string(p.param.level);
}

struct NewPlayerResult {
  std::string scene;    // where the run ended
  float health = 0.0f;  // the machine's health at the end
  int stars = 0;        // the level's saved stars, a frame into the end screen
  std::string story;    // steps taken, a step that could not be, where the machine was
};

inline NewPlayerResult PlayAsNewPlayer(const NewPlayerPlan& plan) {
  constexpr double kFrame = 1.0 / 60;
  rh::Log::SetEcho(false);
  vehicle::ResetInput();
  Game game;
  HeadlessServices services{game.engine()};
  rh::Engine& engine = game.engine();
  NewPlayerResult result;
  if (!game.Boot()) return result;
  while (engine.activeSceneName() != "Menu" && engine.time().time() < 5.0) game.Frame(kFrame);
  engine.prefs().SetInt("CurrentLevel", plan.level);
  engine.LoadScene("GameScene");
  game.Frame(kFrame);

  HumanPlayer player(engine, plan.machine, plan.steps);
  const double end = engine.time().unscaledTime() + plan.limit;
  while (engine.activeSceneName() == "GameScene" && engine.time().unscaledTime() < end &&
         player.problem().empty()) {
    player.Play();
    game.Frame(kFrame);
  }
  vehicle::ResetInput();
  result.scene = engine.activeSceneName();
  result.health = playerHealthbar::Health;
  result.story = "after " + std::to_string(player.stepsTaken()) + " steps " + player.problem();
  if (rh::GameObject* m = engine.Find(plan.machine)) {
    const glm::vec3 p = m->transform().position();
    result.story += " the machine at " + std::to_string(p.x) + ", " + std::to_string(p.z);
  }
  game.Frame(kFrame);
  result.stars = engine.prefs().GetInt("LevelStars" + std::to_string(plan.level));
  return result;
}

}  // namespace rockhaul::test
