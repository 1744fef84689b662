#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The game's content folder (data/): scenes, templates, texts, sounds, fonts.
class Resources {
 public:
  static void SetDataPath(std::string dir);
  static const std::string& dataPath();

  // A text resource by path without extension ("Localization/locEN" finds
  // data/Localization/locEN.txt); nullopt when absent or when the path is not a plain
  // relative path of names.
  static std::optional<std::string> LoadText(std::string_view path);
  static bool Exists(std::string_view path);
  // Full file path of a resource with one of the extensions, empty when absent.
  static std::string FindFile(std::string_view path, const std::vector<std::string>& extensions);
  // Names (without extension) of the files in a folder of data/ with that extension.
  static std::vector<std::string> List(std::string_view folder, std::string_view extension);
  // A relative path of names made of letters, digits, "_", "-", "." and spaces, no "..".
  static bool IsSafePath(std::string_view path);
};

std::optional<std::string> ReadFile(const std::string& path);

}  // namespace engine
