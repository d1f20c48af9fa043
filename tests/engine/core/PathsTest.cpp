#include "engine/core/Paths.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/store/Store.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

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

// An installed build's files beside its executable win; a build-tree run falls back to the
// source files; anywhere else the missing installed place is named, never the source tree.
TEST(Paths, FilesAreFoundBesideTheExecutableOrInTheSourceTreeOfABuild) {
  test_support::TempDir temp;
  fs::create_directories(temp.path() / "share" / "game");
  const fs::path exeDir = paths::ExecutableDir();
  ASSERT_FALSE(exeDir.empty());
  const fs::path present = fs::relative(temp.path() / "share" / "game", exeDir);
  const fs::path absent = fs::relative(temp.path() / "share" / "none", exeDir);
  const fs::path source = "/src/assets";
  // A name that shares the start of the executable's directory without being one of its parents.
  const std::string lookalike = exeDir.string().substr(0, exeDir.string().size() - 1);
  struct Case {
    fs::path installed, buildTree, want;
  };
  const std::vector<Case> cases = {
      {present, exeDir, temp.path() / "share" / "game"},
      {present, "/elsewhere", temp.path() / "share" / "game"},
      {absent, exeDir, source},
      {absent, exeDir.parent_path(), source},
      {absent, exeDir.string() + "/", source},
      {absent, "/elsewhere", temp.path() / "share" / "none"},
      {absent, lookalike, temp.path() / "share" / "none"},
      {absent, "", temp.path() / "share" / "none"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.installed.string() + " in " + c.buildTree.string());
    EXPECT_EQ(paths::FilesDir(c.installed, c.buildTree, source), c.want.lexically_normal());
  }
}

}  // namespace
}  // namespace rh
