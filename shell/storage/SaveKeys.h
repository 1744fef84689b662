#pragma once
// Keys of the game store and the stored preferences kept beside it. k is the mission key
// (1000 x mode + mission index), n an upgrade id.
#include <string>

namespace SaveKeys {
// Game store.
inline constexpr const char* Cash = "Cash";
inline constexpr const char* Upgrade = "Upgrade";          // + n
inline constexpr const char* Mission = "Mission";          // + k: best banked mission cash
inline constexpr const char* WaveMax = "WaveMax";          // + k: best wave
inline constexpr const char* SaveMission = "SaveMission";  // + k: a snapshot exists
inline constexpr const char* Wave = "Wave";                // + k: wave of the snapshot
inline constexpr const char* MCash = "MCash";              // + k
inline constexpr const char* MCount = "MCount";            // + k
inline constexpr const char* MShieldActive = "MShieldActive";
inline constexpr const char* MAnyUnitActive = "MAnyUnitActive";
inline constexpr const char* Shield = "Shield";
inline constexpr const char* AnyUnit = "AnyUnit";
inline constexpr const char* OtherSaveChanges = "OtherSaveChanges";
inline constexpr const char* CloudSaveUserId = "CloudSaveUserId";
inline constexpr const char* SaveUID = "SaveUID";
inline constexpr const char* shopCheapUpgrades = "shopCheapUpgrades";
inline constexpr const char* shopMapPack1 = "shopMapPack1";
inline constexpr const char* shopUpgrAPC = "shopUpgrAPC";
inline constexpr const char* shopUpgrTesla = "shopUpgrTesla";
inline constexpr const char* shopUpgrAirstrike = "shopUpgrAirstrike";

// Stored preferences outside the game store.
inline constexpr const char* saveGame = "saveGame";
inline constexpr const char* LoadedGameConfig = "LoadedGameConfig";
inline constexpr const char* Language = "Language";
inline constexpr const char* loc = "loc";                // + language code
inline constexpr const char* LanVersion = "LanVersion";  // + language code
inline constexpr const char* sceneToLoad = "sceneToLoad";
inline constexpr const char* shortcuts = "shortcuts";
inline constexpr const char* OpenSettingsOnStart = "OpenSettingsOnStart";

inline std::string WithIndex(const char* prefix, int i) { return prefix + std::to_string(i); }
}  // namespace SaveKeys
