#pragma once
#include <ostream>
#include <string>
#include <vector>

#include "testing/HumanPlayer.h"

namespace rockhaul {

// A level and the steps a HumanPlayer takes to win it.
struct NewPlayerPlan {
  int level;
  const char* machine;  // the player's machine, by name; empty where there is none
  std::vector<HumanPlayer::Step> steps;
  double limit;  // seconds of play allowed
};

inline void PrintTo(const NewPlayerPlan& plan, std::ostream* os) {
  *os << "level " << plan.level;
}

// How a level played by a HumanPlayer ended.
struct NewPlayerRun {
  std::string scene;  // the scene the run ended in
  float health = 0.0f;
  int stars = 0;       // as saved for the level once it is complete
  std::string report;  // steps taken, time, any problem and where the machine was
};

// Boots the game, starts the level and lets the player follow the plan until the level ends or
// the limit (seconds of play) runs out.
NewPlayerRun PlayAsNewPlayer(const NewPlayerPlan& plan);

}  // namespace rockhaul
