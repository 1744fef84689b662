#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Keeps secrets (a stored password) encrypted at rest: AES-256-GCM with a random 256-bit
// key in its own file of the persistent-data folder, readable by the user only. The
// sealed text names what it belongs to, so a value moved under another name does not
// open. A value that does not decrypt (another key, damage, a missing key file) reads as
// absent.
class SecretStore {
 public:
  static constexpr const char* kKeyFileName = "secret.key";
  static constexpr const char* kPrefix = "gwsec1:";

  // The sealed text of `plain` for the name `purpose`; empty when no key can be made.
  static std::string Seal(std::string_view purpose, std::string_view plain);
  // The plain text, or nothing when `sealed` does not open with this installation's key.
  static std::optional<std::string> Open(std::string_view purpose, std::string_view sealed);
  // Whether a stored text is in the sealed form (as opposed to an old plain value).
  static bool IsSealed(std::string_view text);
  // Forgets the key held in memory (it is read from its file again), for tests.
  static void ResetState();
};

}  // namespace engine
