/*
 * Turns a font name into a shared font object. A lookup tries the built-in fixed-width font, then
 * the fonts already loaded, then files, with the program's own data ahead of the system
 * directories. When nothing fits, the fixed-width font stands in, so LoadAsset does not return
 * null.
 */
#include "engine/render/Font.h"

#include <filesystem>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/render/TrueTypeFont.h"
#include "engine/scene/Resources.h"

namespace engine {

namespace {
// Where the system keeps fonts; the DejaVu family comes with fonts-dejavu-core.
const char* const kSystemFontDirs[] = {"/usr/share/fonts/truetype/dejavu",
                                       "/usr/share/fonts/truetype", "/usr/local/share/fonts"};

// The size test is strict, so a name that is nothing but ".ttf" stays whole, while
// "DejaVuSans.TTF" becomes "DejaVuSans".
std::string StripExtension(const std::string& name) {
  for (std::string_view ext : {".ttf", ".otf"})
    if (name.size() > ext.size() && Str::EndsWithIgnoreCase(name, ext))
      return name.substr(0, name.size() - ext.size());
  return name;
}
}  // namespace

std::string Font::FindFontFile(const std::string& name) {
  std::string base = StripExtension(name);
  // A font name from scene data is a file name, never a path.
  if (base.empty() || base.find('/') != std::string::npos || !Resources::IsSafePath(base))
    return {};
  std::string inData = Resources::FindFile("fonts/" + base, {".ttf", ".otf"});
  if (!inData.empty()) return inData;
  std::error_code ec;
  for (const char* dir : kSystemFontDirs)
    for (const char* ext : {".ttf", ".otf"}) {
      std::filesystem::path p = std::filesystem::path(dir) / (base + ext);
      // With an error_code, a missing or unreadable path counts as false instead of throwing.
      if (std::filesystem::is_regular_file(p, ec)) return p.string();
    }
  return {};
}

std::shared_ptr<Font> Font::LoadAsset(const std::string& name) {
  static auto fixed = std::make_shared<FixedWidthFont>();
  static std::map<std::string, std::shared_ptr<Font>> loaded;
  if (Str::EqualsIgnoreCase(name, "Fixed")) return fixed;
  // Stripping lets "X.ttf" and "X" share one entry; letter case still counts here, unlike for
  // "Fixed".
  std::string key = StripExtension(name);
  if (auto it = loaded.find(key); it != loaded.end()) return it->second;
  std::string file = FindFontFile(key);
  std::shared_ptr<Font> font;
  if (!file.empty()) font = TrueTypeFont::FromFile(key, file);
  if (!font) {
    Log::Warning("Font '" + name + "' not found; using the fixed-width font");
    // The miss is not stored, so the next call with this name searches the disk again.
    return fixed;
  }
  loaded[key] = font;
  return font;
}

std::shared_ptr<Font> Font::Default() { return LoadAsset("Fixed"); }

}  // namespace engine
