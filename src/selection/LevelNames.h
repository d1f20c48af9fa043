#pragma once
#include <array>
#include <string_view>

namespace rockhaul {

// The levels' short names, as the level tiles show them; level N is entry N - 1.
inline constexpr std::array<std::string_view, 20> kLevelNames = {
    "QUARRY BLAST", "HAUL ROAD",       "STONE PIT",      "SAND MIXER",  "BOULDER DRILL",
    "PIT LOADER",   "CLIFF HAUL",      "DEEP PIT BLAST", "DIAMOND DIG", "PUMP AND PARK",
    "DEPOT RUN",    "RUBBLE CLEARING", "SITE TRAFFIC",   "QUARRY FACE", "VILLAGE STREET",
    "CAR PARK",     "CRUSHER FEED",    "BIG BOULDERS",   "QUARRY LOOP", "NARROW BAY"};

inline constexpr int kLevelCount = static_cast<int>(kLevelNames.size());

}  // namespace rockhaul
