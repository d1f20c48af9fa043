#pragma once
// One level played from the menu by a HumanPlayer following a plan, as the new-player tests
// play them.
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

namespace rockhaul {

struct NewPlayerPlan {
  int level;
  const char* machine;  // the player's machine, by name; empty where there is none
  std::vector<HumanPlayer::Step> steps;
  double limit;  // seconds of play allowed
};

inline void PrintTo(const NewPlayerPlan& plan, std::ostream* os) {
  *os << "level " << plan.level;
}

struct NewPlayerRun {
  std::string scene;    // where the run ended: "LevelComplete" for a win
  std::string account;  // how far the player got, for a failure message
  float health = 0.0f;  // at the end of play
  int stars = 0;        // saved for the level
};

inline NewPlayerRun PlayAsNewPlayer(const NewPlayerPlan& plan) {
  const int level = plan.level;
  const std::string machine = plan.machine;
  constexpr double kFrame = 1.0 / 60;
  rh::Log::SetEcho(false);
  vehicle::ResetInput();
  Game game;
  HeadlessServices services{game.engine()};
  rh::Engine& engine = game.engine();
  NewPlayerRun run;
  if (!game.Boot()) return {"", "the game did not boot"};
  while (engine.activeSceneName() != "Menu" && engine.time().time() < 5.0) game.Frame(kFrame);
  engine.prefs().SetInt("CurrentLevel", level);
  engine.LoadScene("GameScene");
  game.Frame(kFrame);
  if (engine.activeSceneName() != "GameScene") return {engine.activeSceneName(), "no level"};

  HumanPlayer player(engine, machine, plan.steps);
  const double end = engine.time().unscaledTime() + plan.limit;
  while (engine.activeSceneName() == "GameScene" && engine.time().unscaledTime() < end &&
         player.problem().empty()) {
    player.Play();
    game.Frame(kFrame);
  }
  vehicle::ResetInput();
  run.scene = engine.activeSceneName();
  run.health = playerHealthbar::Health;
  run.account = "level " + std::to_string(level) + ", after " +
                std::to_string(player.stepsTaken()) + " steps " + player.problem();
  if (rh::GameObject* m = engine.Find(machine)) {
    const glm::vec3 p = m->transform().position();
    run.account += "the machine at " + std::to_string(p.x) + ", " + std::to_string(p.z);
  }
  const std::string failed = engine.prefs().GetString("FailedReason");
  if (!failed.empty()) run.account += ", failed: " + failed;
  game.Frame(kFrame);
  run.stars = engine.prefs().GetInt("LevelStars" + std::to_string(level));
  return run;
}

}  // namespace rockhaul
