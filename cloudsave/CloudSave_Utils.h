#pragma once
#include <optional>
#include <string>
#include <string_view>

// Text helpers of the cloud protocol: the secure address form, the digests and the
// readers of the tags in a server reply.
class CloudSave_Utils {
 public:
  // "https://" in front of an address without a scheme, in place of "http://" (any
  // letter case); an "https://" address comes back unchanged.
  static std::string GetUrlWithSecureProtocol(std::string_view url);

  // MD5 of the text's bytes as 32 lowercase hexadecimal digits.
  static std::string MD5_encrypt(std::string_view text);
  // The save digest: MD5 of the text followed by the save salt.
  static std::string MD5_encryptWithSalt(std::string_view text);
  // The encrypted session is off: texts pass through; with md5 the digest is returned.
  static std::string AES_encrypt(std::string_view text) { return std::string(text); }
  static std::string AES_encrypt(std::string_view text, bool md5) {
    return md5 ? MD5_encrypt(text) : std::string(text);
  }
  static std::string AES_decrypt(std::string_view text) { return std::string(text); }

  // True when the text holds "<ERROR=" key ["#" code] ">"; splits key and code.
  static bool ParseErrorCode(std::string_view text, std::string& key, std::string& code);
  // A value tag given with its "<" and "=" ("<CLAN_TAG="): true and the text up to the
  // first ">" after it; false and "" when absent or not closed.
  static bool GetValueOfTag(std::string_view text, std::string_view valTag, std::string& value);
  // The same read as a signed 32-bit number; a value that is not one counts as absent.
  static bool GetIntValueOfTag(std::string_view text, std::string_view valTag, int& value);
  // An element tag given without brackets ("TOURNAMENT"): the text between its first
  // opening tag and the first closing tag after it.
  static bool GetValueInsideTag(std::string_view text, std::string_view tag, std::string& value);
  // Exactly one "@", and after it a "." with something after the last ".".
  static bool TestValidEmailFormat(std::string_view email);
  // The text of standard Base64; nothing when it does not decode.
  static std::optional<std::string> DecodeBase64(std::string_view text);
};
