#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Font.h"

namespace engine {

class TrueTypeFont;

// The glyphs of one font baked on demand, as signed distance fields, into one 8-bit
// picture that the window draws texts from; they stay sharp at any size on screen.
// Texts in the fixed-width test font are drawn with the default face's glyph shapes.
class GlyphAtlas {
 public:
  static constexpr int kSize = 2048;         // pixels on each side
  static constexpr float kPixelsPerEm = 40;  // bake size
  static constexpr int kPadding = 5;         // distance field reach, pixels

  struct Glyph {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // picture coordinates, v = 0 at the top row
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // ems from the pen on the baseline, y up
    bool ink = false;                      // false for a space or a missing glyph
  };

  // The atlas of a font, made on first use. Forget them before a font they were made
  // for goes away (fonts loaded by name never do).
  static GlyphAtlas& For(const Font& font);
  static void ForgetAll();

  // The glyph, baked now when new. A glyph the atlas has no room for has no ink.
  const Glyph& Get(char32_t c);
  // Distance of the baseline below the top of a line, in ems.
  float ascent() const { return ascent_; }

  const std::vector<unsigned char>& pixels() const { return pixels_; }
  // Rows changed since the last upload (inclusive range; empty when first > last).
  int dirtyFirst = kSize, dirtyLast = -1;
  void ClearDirty() { dirtyFirst = kSize, dirtyLast = -1; }
  // Grows whenever a glyph is added, so a drawer can tell its copy is behind.
  unsigned version = 0;

 private:
  explicit GlyphAtlas(const Font& font);
  const TrueTypeFont* face_ = nullptr;  // the shapes
  std::shared_ptr<TrueTypeFont> fallback_;
  bool fixed_ = false;  // the fixed-width test font: glyphs fill 1-em cells
  float ascent_ = 0.8f;
  std::vector<unsigned char> pixels_;
  std::map<char32_t, Glyph> glyphs_;
  int penX_ = 1, penY_ = 1, rowHeight_ = 0;  // shelf packing
};

}  // namespace engine
