#include "engine/core/Paths.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <string>

namespace rh::paths {

namespace fs = std::filesystem;

namespace {

// The directory of the program under an XDG variable, or under its default below $HOME; empty
// when neither gives a place.
fs::path Under(const char* variable, const fs::path& belowHome, std::string_view program) {
  assert(!program.empty() && "a program's directory needs the program's name");
  const char* xdg = std::getenv(variable);
  if (xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / program;
  const char* home = std::getenv("HOME");
  if (home && *home) return fs::path(home) / belowHome / program;
  return {};
}

}  // namespace

fs::path DataDir(std::string_view program) {
  fs::path dir = Under("XDG_DATA_HOME", fs::path(".local") / "share", program);
  if (dir.empty()) return fs::path("./" + std::string(program) + "-data");
  return dir;
}

fs::path ConfigDir(std::string_view program) {
  return Under("XDG_CONFIG_HOME", ".config", program);
}

fs::path StateDir(std::string_view program) {
  return Under("XDG_STATE_HOME", fs::path(".local") / "state", program);
}

fs::path ExecutableDir() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : exe.parent_path();
}

fs::path FilesDir(const fs::path& installed, const fs::path& buildTree,
                  const fs::path& sourceFiles) {
  const fs::path exeDir = ExecutableDir();
  const fs::path beside = (exeDir / installed).lexically_normal();
  std::error_code ec;
  if (fs::is_directory(beside, ec)) return beside;
  const fs::path tree = buildTree.lexically_normal();
  auto treeEnd = std::mismatch(tree.begin(), tree.end(), exeDir.begin(), exeDir.end()).first;
  // A trailing separator leaves an empty last element behind; it matches anything.
  const bool insideTree = !tree.empty() && (treeEnd == tree.end() || treeEnd->empty());
  return insideTree ? sourceFiles : beside;
}

}  // namespace rh::paths
