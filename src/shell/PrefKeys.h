#pragma once
// The saved-progress keys, each read and written by its literal name where it is needed.
// Types: strings for Sound and FailedReason, 32-bit integers for the rest.
#include <string>

namespace rockhaul::keys {
inline constexpr const char* kCurrentLevel = "CurrentLevel";
inline constexpr const char* kTotalLevelsUnlocked = "TotalLevelsUnlocked";
inline constexpr const char* kTotalMycoins = "TotalMycoins";
inline constexpr const char* kTotalCoins = "TotalCoins";
inline constexpr const char* kRewardTotal = "MY_REWARD_KEY";
inline constexpr const char* kTotalCarsUnlocked = "TotalCarsUnlocked";
inline constexpr const char* kTotalVehiclesUnlocked = "TotalVehiclesUnlocked";
inline constexpr const char* kCurrentVehicle = "CurrentVehicle";
inline constexpr const char* kFailedReason = "FailedReason";
inline constexpr const char* kIsFirstTime = "isFirstTime";
inline constexpr const char* kSound = "Sound";
inline constexpr const char* kOneTimeSoundCheck = "OneTimeSoundCheck";
inline constexpr const char* kControll = "Controll";
// The most stars won on a level, one key a level: LevelStars1 ... LevelStars20.
inline std::string LevelStars(int level) {
  return "LevelStars" + std::to_string(level);
}
}  // namespace rockhaul::keys
