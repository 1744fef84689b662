/*
 * Clears the shared login state at three widths and converts account numbers to letter IDs and
 * back. clearUser drops the account, clearUserAndSession also the session keys, and ResetState
 * also puts two server settings back to their defaults. An ID packs a 4-bit checksum above 28 bits
 * of account number, mixes the bits with a mask and writes the result in base 26; decoding undoes
 * these steps in reverse and compares the checksum.
 */
#include "cloudsave/CloudSave_UserSession.h"

#include "cloudsave/CloudSave_Config.h"
#include "engine/core/Log.h"

using engine::Log;

namespace {
// Shared by the encoding and the decoding of player IDs; it only spreads the letters.
constexpr uint32_t kPlayerIdMask = 0x5A3C96E1u;
constexpr uint32_t kIdBits = 0x0FFFFFFFu;
}  // namespace

void CloudSave_UserSession::clearUser() {
  logged_email.clear();
  logged_password.clear();
  logged_account_id = 0;
  logged_player_name.clear();
  logged_clan_id = 0;
  logged_clan_tag.clear();
  newsletter_agree = false;
  add_player_gifts.clear();
  active_tournament_info.clear();
  active_tournament_info_saved.clear();
  active_challangesOfTheDay_info.clear();
  cloudSaveReceived = false;
  cloudSave.clear();
}

void CloudSave_UserSession::clearUserAndSession() {
  clearUser();
  session_id.clear();
  publicModulus.clear();
  publicExponent.clear();
  AES_Key.clear();
  AES_IV.clear();
}

bool CloudSave_UserSession::IsEncryptionEstablished() {
  if (!CloudSave_Config::useEncryption) return true;
  return !publicModulus.empty() && !publicExponent.empty() && !AES_Key.empty() && !AES_IV.empty();
}

int CloudSave_UserSession::GetAccountIDChecksum(uint32_t id) {
  if (id > kIdBits) {
    Log::Error("Account ID too big");
    return 0;
  }
  int sum = 0;
  for (uint32_t v = id; v; v /= 10) {
    sum += static_cast<int>(v % 10);
    // Keeps the sum within 0 to 15, so it fits four bits. For 987 it runs 7, then 15, then 24
    // becomes 9, and 9 ^ 8 gives 1.
    if (sum > 15) sum -= 15;
  }
  return sum ^ 8;
}

uint32_t CloudSave_UserSession::GetUIDFromAccountID(uint32_t id) {
  uint32_t check = static_cast<uint32_t>(GetAccountIDChecksum(id)) & 15u;
  // For account 1 the checksum is 9, so the result is 0x90000001 ^ 0x5A3C96E1 = 0xCA3C96E0.
  return ((check << 28) | (id & kIdBits)) ^ kPlayerIdMask;
}

std::string CloudSave_UserSession::GetStringUIDFromAccountID(uint32_t id) {
  uint32_t v = GetUIDFromAccountID(id);
  std::string s;
  for (; v; v /= 26) s.insert(s.begin(), uidAlphabet[v % 26]);
  // 'A' counts as zero when decoding, so padding in front does not change the value.
  if (s.size() < static_cast<size_t>(uidLength)) s.insert(0, uidLength - s.size(), 'A');
  if (s.size() != static_cast<size_t>(uidLength)) Log::Error("suid - invalid length");
  return s;
}

bool CloudSave_UserSession::GetAccountIDFromStringUID(const std::string& suid, uint32_t& id) {
  id = 0;
  if (suid.size() != static_cast<size_t>(uidLength)) return false;
  uint64_t value = 0;
  for (char c : suid) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c < 'A' || c > 'Z') return false;
    value = value * 26u + static_cast<uint64_t>(c - 'A');
  }
  // Seven letters reach past 32 bits, and no ID the game writes does: wrapping such a text
  // around would hand out another player's account.
  if (value > UINT32_MAX) return false;
  uint32_t v = static_cast<uint32_t>(value) ^ kPlayerIdMask;
  uint32_t candidate = v & kIdBits;
  if (static_cast<int>(v >> 28) != GetAccountIDChecksum(candidate)) return false;
  // Written only after the checksum agrees; on a false return id stays 0.
  id = candidate;
  return true;
}

void CloudSave_UserSession::ResetState() {
  clearUserAndSession();
  minimumDelayBetweenSavesInMinutes = 1;
  everyCloudEnterLoginsToServer = false;
}
