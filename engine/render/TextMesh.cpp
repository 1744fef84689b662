/*
 * Measures a text mesh from its font's metrics, without placing glyphs. LocalBounds cuts the text
 * into lines, takes the widest by LineWidth and stacks their heights, all scaled by emSize. The
 * metrics come through usedFont, so a mesh without a font is measured with the default one.
 */
#include "engine/render/TextMesh.h"

#include "engine/core/Reflection.h"
#include "engine/core/Strings.h"

namespace engine {

const Font& TextMesh::usedFont() const {
  if (font) return *font;
  static std::shared_ptr<Font> def = Font::Default();
  return *def;
}

float TextMesh::emSize() const {
  const Font& f = usedFont();
  // For example, characterSize 1 and fontSize 20 give 1 x 20 x 0.1 = 2 local units per em.
  return characterSize * static_cast<float>(fontSize > 0 ? fontSize : f.defaultSize) * 0.1f;
}

float TextMesh::LineWidth(std::u32string_view line) const {
  const Font& f = usedFont();
  float w = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    w += f.Advance(line[i]);
    if (i + 1 < line.size()) w += f.Kerning(line[i], line[i + 1]);
  }
  return w * emSize();
}

Bounds TextMesh::LocalBounds() const {
  std::u32string all = Str::DecodeUtf8(text);
  float width = 0;
  int lines = 1;
  size_t start = 0;
  for (size_t i = 0; i <= all.size(); ++i) {
    if (i == all.size() || all[i] == U'\n') {
      std::u32string_view line(all.data() + start, i - start);
      if (!line.empty() && line.back() == U'\r') line.remove_suffix(1);
      width = std::max(width, LineWidth(line));
      // Only a real break adds a line; text ending in a break has an empty last line that still
      // adds height.
      if (i < all.size()) ++lines;
      start = i + 1;
    }
  }
  float height = all.empty() ? 0.0f : lines * usedFont().LineHeight() * emSize() * lineSpacing;
  if (all.empty()) width = 0;
  int a = static_cast<int>(anchor);
  // The enumerators run row by row, three to a row: MiddleRight is 5, so col 2 and row 1.
  int col = a % 3, row = a / 3;
  float x0 = col == 0 ? 0 : (col == 1 ? -width / 2 : -width);
  float yTop = row == 0 ? 0 : (row == 1 ? height / 2 : height);
  Bounds b;
  b.SetMinMax({x0, yTop - height, 0}, {x0 + width, yTop, 0});
  return b;
}

void TextMesh::Describe(TypeBuilder<TextMesh>& t) {
  // These names are the keys that scene JSON uses for the fields, so renaming one breaks files
  // that hold it.
  t.Field("text", &TextMesh::text)
      .Field("font", &TextMesh::font)
      .Field("fontSize", &TextMesh::fontSize)
      .Field("characterSize", &TextMesh::characterSize)
      .Field("lineSpacing", &TextMesh::lineSpacing)
      .Field("anchor", &TextMesh::anchor)
      .Field("alignment", &TextMesh::alignment)
      .Field("color", &TextMesh::color)
      .Field("richText", &TextMesh::richText);
}

}  // namespace engine
