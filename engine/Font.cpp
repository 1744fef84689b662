/*
 * Hands out the one fixed-width font for any name; a name other than "Fixed" also logs a warning.
 */
#include "engine/Font.h"

#include "engine/Log.h"
#include "engine/Strings.h"

namespace engine {

std::shared_ptr<Font> Font::LoadAsset(const std::string& name) {
  // Shared by all callers, so a changed defaultSize reaches each of them.
  static auto fixed = std::make_shared<FixedWidthFont>();
  if (Str::EqualsIgnoreCase(name, "Fixed")) return fixed;
  Log::Warning("Font '" + name + "' not found; using the fixed-width font");
  return fixed;
}

std::shared_ptr<Font> Font::Default() { return LoadAsset("Fixed"); }

}  // namespace engine
