#pragma once
#include "shell/BombSequence.h"
#include "shell/SkippableIntro.h"

namespace rockhaul {

// The menu's intro: three explosions in turn, 5, 8 and 11 s after the scene starts. A press
// of the player before the last has gone off skips them.
struct MenuBombs : rh::Named<BombSequence, "MenuBombs"> {
  MenuBombs() : Named(3.0) {}

  void Start() override {
    BombSequence::Start();
    intro_.Begin(
        *this, [this] { return pending(); }, [this] { SkipToEnd(); });
  }

 private:
  SkippableIntro intro_;
};

}  // namespace rockhaul
