#pragma once
#include <memory>
#include <string>

#include "engine/Value.h"

namespace engine {

// Glyph metrics of a font, in ems (1 em = the font's size). "Fixed" is a test font in
// which every glyph, the space included, is exactly 1 em wide and 1 em high.
class Font : public Asset {
 public:
  using Asset::Asset;
  virtual float Advance(char32_t c) const = 0;
  virtual bool HasCharacter(char32_t c) const = 0;
  virtual float LineHeight() const { return 1.0f; }
  // Font size used by a text mesh whose font size is 0.
  int defaultSize = 10;

  // By name: "Fixed", or a font file found in data/fonts/ or on the system.
  static std::shared_ptr<Font> LoadAsset(const std::string& name);
  // The font a text mesh uses when none is set.
  static std::shared_ptr<Font> Default();
};

class FixedWidthFont : public Font {
 public:
  FixedWidthFont() : Font("Fixed") {}
  float Advance(char32_t) const override { return 1.0f; }
  bool HasCharacter(char32_t) const override { return true; }
};

}  // namespace engine
