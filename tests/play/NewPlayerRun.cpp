/*
 * Plays one level from boot to result with a simulated player. It boots the game, gives the menu
 * up to 5 s to appear, loads the plan's level, then alternates the player's input with a frame
 * until the scene changes, the time limit passes or the player reports a problem. The outcome and
 * a report for failure messages are gathered afterwards.
 */
#include "NewPlayerRun.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/Game.h"
#include "platform/vehicle/VehicleInput.h"
#include "play/playerHealthbar.h"
#include "testing/HeadlessServices.h"

namespace rockhaul {

NewPlayerRun PlayAsNewPlayer(const NewPlayerPlan& plan) {
  const int level = plan.level;
  const std::string machine = plan.machine;
  constexpr double kFrame = 1.0 / 60;
  rh::Log::SetEcho(false);
  // Input state lives outside the Game, so it is cleared here and again after the run to keep held
  // controls from reaching the next one.
  vehicle::ResetInput();
  Game game;
  HeadlessServices services{game.engine()};
  rh::Engine& engine = game.engine();
  NewPlayerRun run;
  if (!game.Boot()) {
    run.report = "the game did not boot";
    return run;
  }
  while (engine.activeSceneName() != "Menu" && engine.time().time() < 5.0) game.Frame(kFrame);
  engine.prefs().SetInt("CurrentLevel", level);
  engine.LoadScene("GameScene");
  game.Frame(kFrame);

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
  run.report = "level " + std::to_string(level) + ", after " + std::to_string(player.stepsTaken()) +
               " steps and " + std::to_string(engine.time().time()) + " s " + player.problem();
  if (rh::GameObject* m = engine.Find(machine)) {
    const glm::vec3 p = m->transform().position();
    const glm::vec3 f = m->transform().forward();
    run.report += " the machine at " + std::to_string(p.x) + ", " + std::to_string(p.z) +
                  " heading " + std::to_string(glm::degrees(std::atan2(f.x, f.z)));
  }
  // Scene and health are taken before this extra frame, the stars after it.
  game.Frame(kFrame);
  run.stars = engine.prefs().GetInt("LevelStars" + std::to_string(level));
  return run;
}

}  // namespace rockhaul
