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

}  // namespace rh::paths
