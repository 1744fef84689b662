#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

// The player's lasting progress as one line of text and back: what the cloud save
// uploads and downloads and what the import/export screen compares and applies.
//
// The text is a sequence of pieces each followed by "&":
//   Cash&v&Upg&id&...&End&Mis&k&score&wave&...&End&Shield&v&AnyUnit&v&
//   OtherSaveChanges&v&CloudSaveUserId&text&SaveUID&text&
// The unfinished-run keys (the resume marker and the mission snapshot) are not part of it.
class SaveLoad {
 public:
  static inline int upgradesNum = 500;  // upgrade ids 0 to 499 are carried
  static inline int missionsNum = 48;   // set from the mission catalogue before each pass

  // The id of the logged-in cloud account, 0 when logged out. The cloud session sets this
  // reader; until then the progress belongs to no account.
  static inline std::function<uint32_t()> loggedAccountId;

  // The text of the local progress. Makes and stores the save identity on first use, and
  // ties the progress to the logged-in account when it belongs to none yet.
  static std::string CreateSaveString();
  // Replaces the local progress by the one in text and saves the game store. A malformed
  // text logs an error line naming the bad piece, changes nothing and gives false.
  static bool ApplyLoadString(std::string_view text);
  // Adds the figures of text into ints (cash, upgrades, missions, stars, score and, with a
  // sixth slot, "OtherSaveChanges") and writes its identity fields into texts (account
  // id, save identity). Stops at the first bad piece; the figures gathered stay.
  static void CountSaveData(std::string_view text, std::span<int> ints,
                            std::span<std::string> texts);
  // The account id stored with the progress; 0 when missing or not an unsigned 32-bit
  // number.
  static uint32_t GetSaveCloudUserId();
  // Deletes the local progress and saves the game store.
  static void DeleteSave();

  static void ResetForTests();
};
