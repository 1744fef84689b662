#pragma once
#include <memory>
#include <string>

#include "engine/core/Value.h"

namespace engine {

// Glyph metrics of a font, in ems (1 em = the font's size). "Fixed" is a test font in
// which every glyph, the space included, is exactly 1 em wide and 1 em high.
class Font : public Asset {
 public:
  using Asset::Asset;
  virtual float Advance(char32_t c) const = 0;
  virtual bool HasCharacter(char32_t c) const = 0;
  virtual float LineHeight() const { return 1.0f; }
  // Extra advance between two neighbouring glyphs (usually negative), in ems.
  virtual float Kerning(char32_t, char32_t) const { return 0.0f; }
  // Font size used by a text mesh whose font size is 0.
  int defaultSize = 10;

  // By name: "Fixed", or a TrueType file NAME.ttf found in data/fonts/ or among the
  // system's fonts (the DejaVu family: "DejaVuSans", "DejaVuSans-Bold", ...). An unknown
  // name logs a warning and gives the fixed-width font.
  static std::shared_ptr<Font> LoadAsset(const std::string& name);
  // The font a text mesh uses when none is set.
  static std::shared_ptr<Font> Default();
  // Full path of the font file for a name, empty when there is none.
  static std::string FindFontFile(const std::string& name);
};

class FixedWidthFont : public Font {
 public:
  FixedWidthFont() : Font("Fixed") {}
  float Advance(char32_t) const override { return 1.0f; }
  bool HasCharacter(char32_t) const override { return true; }
};

}  // namespace engine
