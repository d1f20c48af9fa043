// The menu's bombs as the game ships them look like blasts: a flash of light first, then the
// fireball and flying debris, then smoke that the flash has long left.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/ParticleEmitter.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/Game.h"

namespace rockhaul {
namespace {

constexpr double kFrame = 1.0 / 60;

// Live particles on the object of each kind of effect.
struct Layers {
  size_t flash = 0, fireball = 0, debris = 0, smoke = 0, glowing = 0;
};

Layers Live(const rh::GameObject& bomb) {
  Layers l;
  for (const auto& c : bomb.components()) {
    auto* e = dynamic_cast<const rh::ParticleEmitter*>(c.get());
    if (!e) continue;
    const size_t n = e->particles().size();
    if (e->effect == "flash") l.flash += n;
    if (e->effect == "explosion") l.fireball += n;
    if (e->effect == "debris") l.debris += n;
    if (e->effect == "smoke") l.smoke += n;
    if (e->glows()) l.glowing += n;
  }
  return l;
}

TEST(MenuBlastLook, EachBombFlashesThenSmokes) {
  rh::Log::SetEcho(false);
  Game game;
  ASSERT_TRUE(game.engine().LoadSceneNow("Menu"));
  game.Frame(0);
  auto runUntil = [&](double t) {
    while (game.engine().time().time() + 1e-9 < t) game.Frame(kFrame);
  };
  // The bombs show at 5, 8 and 11 s.
  for (const char* name : {"Bomb1", "Bomb2", "Bomb3"}) {
    const double shows = name[4] == '1' ? 5.0 : name[4] == '2' ? 8.0 : 11.0;
    runUntil(shows + 2 * kFrame);
    const rh::GameObject* bomb = game.engine().Find(name);
    ASSERT_NE(bomb, nullptr) << name;
    Layers first = Live(*bomb);
    EXPECT_GT(first.flash, 0u) << name << ": the flash comes first";
    EXPECT_GT(first.fireball, 0u) << name;
    EXPECT_GT(first.debris, 0u) << name;
    EXPECT_EQ(first.smoke, 0u) << name << ": no smoke before the flash";

    runUntil(shows + 0.8);
    Layers later = Live(*bomb);
    EXPECT_EQ(later.flash, 0u) << name << ": the flash is over";
    EXPECT_GT(later.smoke, 0u) << name << ": smoke where it went off";
    EXPECT_GT(later.debris, 0u) << name << ": debris still in the air";
  }
}

}  // namespace
}  // namespace rockhaul
