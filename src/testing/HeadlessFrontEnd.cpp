/*
 * Steps the game frame by frame, with the player's controls wrapped around each frame once a key
 * has been applied.
 */
#include "testing/HeadlessFrontEnd.h"

#include "game/Game.h"

namespace rockhaul {

std::string HeadlessFrontEnd::Frame(double delta) {
  if (keysUsed_) controls_.BeforeFrame(game_.engine());
  game_.Frame(delta);
  if (keysUsed_) controls_.EndFrame();
  return "";
}

void HeadlessFrontEnd::Key(rh::Key key, bool down) {
  controls_.Apply(rh::KeyEvent{key, down, false});
  keysUsed_ = true;
}

}  // namespace rockhaul
