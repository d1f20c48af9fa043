// Running the real binary in a window on SDL's offscreen driver (Mesa renders without a
// display) and reading the screenshots it saves.
#pragma once
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <stb/stb_image.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempDir.h"

extern char** environ;

namespace rockhaul_render_test {

namespace fs = std::filesystem;

// Exit status of a windowed run that found no window or GL context to open.
inline constexpr int kNoDisplay = 3;

struct Rgb {
  int r, g, b;
};

// A pixel's brightness: its channels summed.
inline int Sum(Rgb p) {
  return p.r + p.g + p.b;
}

class Shot {
 public:
  bool Load(const fs::path& file) {
    int channels = 0;
    unsigned char* data = stbi_load(file.string().c_str(), &width_, &height_, &channels, 3);
    if (!data) return false;
    pixels_.assign(data, data + static_cast<size_t>(width_) * height_ * 3);
    stbi_image_free(data);
    return true;
  }
  int width() const { return width_; }
  int height() const { return height_; }
  Rgb At(int x, int y) const {
    const unsigned char* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 3];
    return {p[0], p[1], p[2]};
  }

 private:
  int width_ = 0, height_ = 0;
  std::vector<unsigned char> pixels_;
};

inline std::string Slurp(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class Screenshot : public ::testing::Test {
 protected:
  // Runs the windowed game on the offscreen driver; the exit status.
  int Run(const std::vector<std::string>& args) {
    std::vector<std::string> argv = {ROCKHAUL_BINARY};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> rawArgs;
    for (std::string& a : argv) rawArgs.push_back(a.data());
    rawArgs.push_back(nullptr);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
      if (std::strncmp(*e, "SDL_VIDEODRIVER=", 16) != 0 &&
          std::strncmp(*e, "ASAN_OPTIONS=", 13) != 0 &&
          std::strncmp(*e, "XDG_STATE_HOME=", 15) != 0)
        env.emplace_back(*e);
    env.emplace_back("SDL_VIDEODRIVER=offscreen");
    // The game's log goes to the test's own directory, not the user's; a test may add more.
    env.emplace_back("XDG_STATE_HOME=" + (dir_ / "state").string());
    env.insert(env.end(), extraEnv_.begin(), extraEnv_.end());
    // Mesa's drivers keep allocations past exit in modules they unload, out of our reach; the
    // leak checker still watches everything else in the headless suite.
    env.emplace_back("ASAN_OPTIONS=detect_leaks=0");
    std::vector<char*> rawEnv;
    for (std::string& e : env) rawEnv.push_back(e.data());
    rawEnv.push_back(nullptr);

    std::string outPath = (dir_ / "out.txt").string(), errPath = (dir_ / "err.txt").string();
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&files, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, rawArgs[0], &files, nullptr, rawArgs.data(), rawEnv.data());
    posix_spawn_file_actions_destroy(&files);
    EXPECT_EQ(rc, 0) << "cannot start " << rawArgs[0];
    if (rc != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    output_ = Slurp(outPath);
    errors_ = Slurp(errPath);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  test_support::TempDir temp_{"rockhaul-shot"};
  fs::path dir_ = temp_.path();
  std::string output_;  // standard output of the last run (a scenario's trace)
  std::string errors_;
  std::vector<std::string> extraEnv_;  // NAME=VALUE, after the ones above
};

}  // namespace rockhaul_render_test
