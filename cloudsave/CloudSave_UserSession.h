#pragma once
#include <cstdint>
#include <string>

// The logged cloud user and the known cloud copy of the progress, for the process.
class CloudSave_UserSession {
 public:
  static inline std::string logged_email;
  static inline std::string logged_password;  // in memory only; sent as its digest
  static inline uint32_t logged_account_id = 0;
  static inline std::string logged_player_name;
  static inline uint32_t logged_clan_id = 0;
  static inline std::string logged_clan_tag;
  static inline bool newsletter_agree = false;
  static inline std::string add_player_gifts;
  static inline std::string active_tournament_info;
  static inline std::string active_tournament_info_saved;
  static inline std::string active_challangesOfTheDay_info;
  static inline bool cloudSaveReceived = false;
  static inline std::string cloudSave;  // "" = the account has no cloud save
  static inline int minimumDelayBetweenSavesInMinutes = 1;
  static inline bool everyCloudEnterLoginsToServer = false;
  static inline std::string session_id;
  static inline std::string publicModulus, publicExponent, AES_Key, AES_IV;
  static constexpr const char* uidAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  static constexpr int uidLength = 7;

  static bool IsLoggedIn() { return !logged_email.empty() && !logged_password.empty(); }
  // Forgets the user and the known cloud copy; the upload delay and re-login flag stay.
  static void clearUser();
  static void clearUserAndSession();
  static bool IsEncryptionEstablished();

  // The 7-letter player ID of an account id, and back.
  static int GetAccountIDChecksum(uint32_t id);
  static uint32_t GetUIDFromAccountID(uint32_t id);
  static std::string GetStringUIDFromAccountID(uint32_t id);
  static bool GetAccountIDFromStringUID(const std::string& suid, uint32_t& id);

  // A new process's session.
  static void ResetState();
};
