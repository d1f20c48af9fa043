#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <ostream>
#include <random>
#include <set>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "testing/HeadlessServices.h"

namespace rh {
class Button;
class Engine;
class Slider;
}  // namespace rh

namespace rockhaul {

class Game;

// Plays the whole game at random, the way a player's thumbs would: taps on whatever button is
// on top where it lands (favouring those that change screen), drags sliders, holds on-screen
// controls, drives, pauses and resumes. After every frame it checks the rules that must hold
// whatever the player does, and stops at the first one broken. Its own generator is seeded
// once, so a run replays exactly from its seed.
//
// Every committed write to saved progress is printed to `trace` as "pref KEY = VALUE" and
// flushed at once, so a process killed at any moment has told which writes it finished.
class Monkey {
 public:
  Monkey(Game& game, uint64_t seed, std::ostream& trace);
  ~Monkey();
  Monkey(const Monkey&) = delete;
  Monkey& operator=(const Monkey&) = delete;

  // Boots the game (when the caller has not) and checks the state it starts in.
  bool Start();
  // One frame of play, then the checks; false at the first rule broken (see breach()).
  bool Step();
  // Start, then up to `frames` steps; 0 when every check held, 1 at a breach, 2 when the game
  // did not boot.
  int Run(int64_t frames);

  // "frame F: what was wrong", empty while every check held.
  const std::string& breach() const { return breach_; }
  int64_t framesRun() const { return framesRun_; }
  // One line of what the run did: taps, scenes entered, levels completed, ...
  std::string Summary() const;

 private:
  struct Target;
  struct Press {
    rh::Ref<rh::Button> button;
    rh::Ref<rh::Slider> slider;
    glm::vec2 point{0.0f};
    glm::mat4 toCanvas{1.0f};
    int framesLeft = 0;
  };

  // Acting.
  void Act();
  void Tap();
  void HoldPress();
  void Release();
  void Drive();
  void EnteredScene(const std::string& name);
  void ReturningPlayer();
  double Weight(const Target& t) const;
  std::string ButtonKey(const rh::Button& b) const;

  // Checking.
  void OnWrite(const std::string& key, const std::string& shown);
  void CheckKey(const std::string& key, const std::string& shown);
  void CheckCoins(int64_t before, int64_t after);
  void CheckWorld();
  void Breach(const std::string& what);

  double Uniform(double lo, double hi);
  int Below(int n);
  bool Chance(double p) { return Uniform(0.0, 1.0) < p; }

  Game& game_;
  rh::Engine& engine_;
  std::ostream& trace_;
  HeadlessServices services_;
  std::mt19937_64 rng_;

  Press press_;
  double tapsPerSecond_ = 1.0;
  double absorbedUntil_ = 0.0;  // unscaled time until which the player stays in the level
  std::string scene_;
  std::set<std::string> changers_;  // buttons seen to change screen, by their handlers

  // What the player's hand is doing while handlers run: the handlers of the button being
  // clicked, or empty.
  std::string clicking_;
  std::string lastClick_;      // the handlers of a click queued for this frame
  int64_t rewardInClick_ = 0;  // the reward total's growth seen in this click, not yet paid
  bool scoredThisVisit_ = false;
  bool settingUp_ = false;

  std::map<std::string, int64_t> ints_;  // the integer keys as last written
  std::string breach_;
  int64_t framesRun_ = 0;
  std::map<std::string, int> entered_;
  int taps_ = 0, clicks_ = 0, drags_ = 0, purchases_ = 0, claims_ = 0, scores_ = 0;
};

// The `--monkey` run of the command line: prints the summary or the breach with the seed
// that replays it, and returns the exit status of Monkey::Run.
int RunMonkey(Game& game, int64_t frames, uint64_t seed, std::ostream& out, std::ostream& err);

}  // namespace rockhaul
