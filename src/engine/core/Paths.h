#pragma once
#include <filesystem>
#include <string_view>

namespace rh::paths {

// Where a program keeps its files, named by the program, after the XDG base directory rules:
// the variable when it holds an absolute path (unset, empty and relative ones are all ignored
// alike), else the usual place under $HOME.

// $XDG_DATA_HOME/<program>, else ~/.local/share/<program>; with no home, ./<program>-data,
// so that saved progress still has a place to stay.
std::filesystem::path DataDir(std::string_view program);
// $XDG_CONFIG_HOME/<program>, else ~/.config/<program>; empty with no home: nothing is kept.
std::filesystem::path ConfigDir(std::string_view program);
// $XDG_STATE_HOME/<program>, else ~/.local/state/<program>; empty with no home.
std::filesystem::path StateDir(std::string_view program);

// The directory of the running executable (/proc/self/exe); empty when it cannot be read.
std::filesystem::path ExecutableDir();

// Where a program finds its read-only files: `installed`, relative to the executable's
// directory (an installed or moved build carries them there), when it is a directory; else,
// for a program still inside `buildTree`, `sourceFiles`; else `installed` all the same, so
// that the error names where they should be.
std::filesystem::path FilesDir(const std::filesystem::path& installed,
                               const std::filesystem::path& buildTree,
                               const std::filesystem::path& sourceFiles);

}  // namespace rh::paths
