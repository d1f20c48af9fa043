#include "engine/core/Paths.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/store/Store.h"
#include "support/ScopedEnv.h"

namespace rh {
namespace {

namespace fs = std::filesystem;
using test::ScopedEnv;

using Env = std::optional<std::string>;  // nullopt: unset
struct PathCase {
  Env xdg, home;
  fs::path data, config, state;
};

// Each case sets all three XDG variables alike, so that one table covers the three kinds.
TEST(Paths, FollowTheXdgRulesAndIgnoreRelativeVariables) {
  const std::vector<PathCase> cases = {
      {"/x", "/home/ada", "/x/game", "/x/game", "/x/game"},
      {"/x", std::nullopt, "/x/game", "/x/game", "/x/game"},
      {"/x/", "/home/ada", "/x/game", "/x/game", "/x/game"},
      {"", "/home/ada", "/home/ada/.local/share/game", "/home/ada/.config/game",
       "/home/ada/.local/state/game"},
      {"relative/xdg", "/home/ada", "/home/ada/.local/share/game", "/home/ada/.config/game",
       "/home/ada/.local/state/game"},
      {"./xdg", "/home/ada", "/home/ada/.local/share/game", "/home/ada/.config/game",
       "/home/ada/.local/state/game"},
      {std::nullopt, "/home/ada", "/home/ada/.local/share/game", "/home/ada/.config/game",
       "/home/ada/.local/state/game"},
      // No home: progress stays in the working directory, as it always has; the settings are
      // not kept anywhere.
      {std::nullopt, std::nullopt, "./game-data", "", ""},
      {"relative/xdg", "", "./game-data", "", ""},
  };
  for (const PathCase& c : cases) {
    SCOPED_TRACE(c.xdg.value_or("(unset)") + " / " + c.home.value_or("(unset)"));
    ScopedEnv data("XDG_DATA_HOME", c.xdg), config("XDG_CONFIG_HOME", c.xdg),
        state("XDG_STATE_HOME", c.xdg), home("HOME", c.home);
    EXPECT_EQ(paths::DataDir("game"), c.data);
    EXPECT_EQ(paths::ConfigDir("game"), c.config);
    EXPECT_EQ(paths::StateDir("game"), c.state);
  }
}

// Each kind reads its own variable only.
TEST(Paths, EachKindReadsItsOwnVariable) {
  ScopedEnv data("XDG_DATA_HOME", "/d"), config("XDG_CONFIG_HOME", "/c"),
      state("XDG_STATE_HOME", "/s"), home("HOME", "/home/ada");
  EXPECT_EQ(paths::DataDir("game"), fs::path("/d/game"));
  EXPECT_EQ(paths::ConfigDir("game"), fs::path("/c/game"));
  EXPECT_EQ(paths::StateDir("game"), fs::path("/s/game"));
}

// The engine names no program: the store's default place is the caller's program's, and
// without a home it is where progress has always been kept.
TEST(Paths, TheStoreDefaultsToTheCallersDataDirectory) {
  ScopedEnv xdg("XDG_DATA_HOME", std::nullopt), home("HOME", "/home/ada");
  EXPECT_EQ(Store::DefaultDataDir("rockhaul"), fs::path("/home/ada/.local/share/rockhaul"));
  EXPECT_EQ(Store::DefaultDataDir("other"), fs::path("/home/ada/.local/share/other"));
  ScopedEnv noHome("HOME", std::nullopt);
  EXPECT_EQ(Store::DefaultDataDir("rockhaul"), fs::path("./rockhaul-data"));
}

}  // namespace
}  // namespace rh
