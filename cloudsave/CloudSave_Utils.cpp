/*
 * Turns texts into the digests sent to the cloud server and picks values out of its replies by
 * plain searching, without a markup parser. The tag readers clear their outputs before looking, so
 * a failed read leaves no old value behind, and their bool tells an absent value from an empty
 * one. GetIntValueOfTag builds on GetValueOfTag, and the salted digest on the plain one.
 */
#include "cloudsave/CloudSave_Utils.h"

#include <openssl/evp.h>

#include "cloudsave/CloudSave_Config.h"
#include "engine/core/Base64.h"
#include "engine/core/Numbers.h"
#include "engine/core/Strings.h"
#include "engine/web/WebRequest.h"

using namespace engine;

std::string CloudSave_Utils::GetUrlWithSecureProtocol(std::string_view url) {
  return WebRequest::WithSecureScheme(url);
}

// Gives an empty string when the digest fails. Otherwise each byte yields two digits, high half
// first, so 0x3f becomes "3f".
std::string CloudSave_Utils::MD5_encrypt(std::string_view text) {
  unsigned char md[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  if (EVP_Digest(text.data(), text.size(), md, &len, EVP_md5(), nullptr) != 1) return {};
  static const char* hex = "0123456789abcdef";
  std::string out;
  for (unsigned int i = 0; i < len; ++i) {
    out += hex[md[i] >> 4];
    out += hex[md[i] & 15];
  }
  return out;
}

std::string CloudSave_Utils::MD5_encryptWithSalt(std::string_view text) {
  return MD5_encrypt(std::string(text) + CloudSave_Config::md5salt);
}

bool CloudSave_Utils::ParseErrorCode(std::string_view text, std::string& key, std::string& code) {
  key.clear();
  code.clear();
  size_t at = text.find("<ERROR=");
  if (at == std::string_view::npos) return false;
  size_t close = text.find('>', at);
  std::string_view part =
      close == std::string_view::npos ? text : text.substr(at + 7, close - (at + 7));
  // For "<ERROR=LOGIN#12>" part is "LOGIN#12", and the split at the first "#" gives key "LOGIN"
  // and code "12". Without a "#" the code stays empty.
  size_t hash = part.find('#');
  if (hash == std::string_view::npos) {
    key = part;
  } else {
    key = part.substr(0, hash);
    code = part.substr(hash + 1);
  }
  return true;
}

bool CloudSave_Utils::GetValueOfTag(std::string_view text, std::string_view valTag,
                                    std::string& value) {
  value.clear();
  size_t at = text.find(valTag);
  if (at == std::string_view::npos) return false;
  size_t close = text.find('>', at);
  if (close == std::string_view::npos) return false;
  // In "<CLAN_TAG=AB>" the tag is 10 characters long, so start is 10, close is 12 and the value is
  // "AB".
  size_t start = at + valTag.size();
  if (close < start) return false;  // the tag's own ">" (a tag given without "=")
  value = text.substr(start, close - start);
  return true;
}

bool CloudSave_Utils::GetIntValueOfTag(std::string_view text, std::string_view valTag, int& value) {
  value = 0;
  std::string s;
  if (!GetValueOfTag(text, valTag, s)) return false;
  auto n = Num::ParseInt(s);
  if (!n) return false;
  value = *n;
  return true;
}

bool CloudSave_Utils::GetValueInsideTag(std::string_view text, std::string_view tag,
                                        std::string& value) {
  value.clear();
  std::string open = "<" + std::string(tag) + ">";
  std::string close = "</" + std::string(tag) + ">";
  size_t at = text.find(open);
  if (at == std::string_view::npos) return false;
  size_t start = at + open.size();
  // Searching from start passes over closing tags that stand before the opening one. An element
  // with nothing inside is found, with an empty value.
  size_t end = text.find(close, start);
  if (end == std::string_view::npos) return false;
  value = text.substr(start, end - start);
  return true;
}

bool CloudSave_Utils::TestValidEmailFormat(std::string_view email) {
  auto parts = Str::Split(email, '@');
  // "a@b@c" splits into three and fails here; "a@b" gets through but then has only one domain
  // part.
  if (parts.size() != 2) return false;
  auto domain = Str::Split(parts[1], '.');
  return domain.size() >= 2 && !domain.back().empty();
}

std::optional<std::string> CloudSave_Utils::DecodeBase64(std::string_view text) {
  return Base64::Decode(text);
}
