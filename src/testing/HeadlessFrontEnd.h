#pragma once
#include "platform/vehicle/PlayerControls.h"
#include "testing/ScenarioFrontEnd.h"

namespace rockhaul {

class Game;

// A scenario's frames straight on the game, with no window: keys go through the player's
// controls as a keyboard's would; there is no pointer and nothing is drawn.
class HeadlessFrontEnd : public ScenarioFrontEnd {
 public:
  explicit HeadlessFrontEnd(Game& game) : game_(game) {}

  std::string Frame(double delta) override;
  void Key(rh::Key key, bool down) override;
  void Pad(rh::PadButton button, bool down) override;
  bool Screenshot(const std::filesystem::path&) override { return false; }

 private:
  Game& game_;
  vehicle::PlayerControls controls_{vehicle::InputSource::kScriptKeys,
                                    vehicle::InputSource::kGamepad};
  // Until a scenario presses its first key, its frames are the game's alone.
  bool keysUsed_ = false;
};

}  // namespace rockhaul
