#pragma once
// Shared by the selection tests: the game in process on a chosen scene, and the real binary.
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/Game.h"
#include "support/TempDir.h"

extern char** environ;

namespace rockhaul::selection_test {

// The garage's test scene and scenarios.
inline const std::filesystem::path kDir =
    std::filesystem::path(ROCKHAUL_TEST_DIR) / "scenarios" / "selection" / "garage";
constexpr double kFrame = 1.0 / 60;

using test_support::TempDir;

// The game in process, in memory, with one scene loaded and its first frame run.
class InScene {
 public:
  explicit InScene(std::string sceneName) : game(Settings()), scene(std::move(sceneName)) {
    rh::Log::SetEcho(false);
  }
  // Separate from construction so that a test can write saved progress first.
  void Load() {
    EXPECT_TRUE(game.engine().LoadSceneNow(scene)) << scene;
    game.Frame(0);
  }
  void Run(double seconds) {
    const double end = game.engine().time().time() + seconds;
    while (game.engine().time().time() + 1e-9 < end) game.Frame(kFrame);
  }
  rh::Store& prefs() { return game.engine().prefs(); }
  template <class T>
  T* Find() {
    return game.engine().FindComponent<T>();
  }

  Game game;
  std::string scene;

 private:
  static GameSettings Settings() {
    GameSettings s;
    s.sceneDirs = {kDir / "scenes"};
    return s;
  }
};

struct BinaryRun {
  int status = -1;
  std::string out;
};

// Runs the game's binary with these arguments; standard output and error together in `out`.
inline BinaryRun RunBinary(std::vector<std::string> args) {
  TempDir scratch("rockhaul-sel");
  args.insert(args.begin(), ROCKHAUL_BINARY);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const std::string outPath = (scratch.path() / "out.txt").string();
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&files, 1, 2);
  pid_t pid = 0;
  BinaryRun run;
  const int rc = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  EXPECT_EQ(rc, 0) << "cannot start " << argv[0];
  if (rc != 0) return run;
  int wstatus = 0;
  waitpid(pid, &wstatus, 0);
  run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
  std::ifstream in(outPath);
  std::stringstream text;
  text << in.rdbuf();
  run.out = text.str();
  return run;
}

}  // namespace rockhaul::selection_test
