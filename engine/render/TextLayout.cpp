/*
 * Turns a text mesh's string into glyph quads in the text's local space. The decoded string is cut
 * into lines, TextMesh::LineWidth measures them, and a pen then walks each line, taking boxes from
 * the atlas and advances and kerning from the font. Line cutting and anchoring repeat the
 * arithmetic of TextMesh::LocalBounds, so a change to one needs the same change in the other.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>

#include "engine/core/Strings.h"
#include "engine/render/GlyphAtlas.h"

namespace engine {

void LayoutText(const TextMesh& t, std::vector<GlyphQuad>& out) {
  out.clear();
  const Font& font = t.usedFont();
  GlyphAtlas& atlas = GlyphAtlas::For(font);
  std::u32string all = Str::DecodeUtf8(t.text);
  std::vector<std::u32string_view> lines;
  size_t start = 0;
  // The extra step past the end closes the last line.
  for (size_t i = 0; i <= all.size(); ++i)
    if (i == all.size() || all[i] == U'\n') {
      std::u32string_view line(all.data() + start, i - start);
      if (!line.empty() && line.back() == U'\r') line.remove_suffix(1);
      lines.push_back(line);
      start = i + 1;
    }
  float em = t.emSize();
  float width = 0;
  std::vector<float> widths;
  for (auto line : lines) {
    widths.push_back(t.LineWidth(line));
    width = std::max(width, widths.back());
  }
  float lineHeight = font.LineHeight() * em * t.lineSpacing;
  float height = static_cast<float>(lines.size()) * lineHeight;
  int a = static_cast<int>(t.anchor);
  int col = a % 3, row = a / 3;
  float x0 = col == 0 ? 0 : (col == 1 ? -width / 2 : -width);
  float yTop = row == 0 ? 0 : (row == 1 ? height / 2 : height);
  for (size_t l = 0; l < lines.size(); ++l) {
    float spare = width - widths[l];
    float pen = x0 + (t.alignment == TextAlignment::Left     ? 0
                      : t.alignment == TextAlignment::Center ? spare / 2
                                                             : spare);
    float baseline = yTop - static_cast<float>(l) * lineHeight - atlas.ascent() * em;
    auto line = lines[l];
    for (size_t i = 0; i < line.size(); ++i) {
      const GlyphAtlas::Glyph& g = atlas.Get(line[i]);
      // A glyph without ink adds no quad, yet the pen still moves past it.
      if (g.ink)
        out.push_back({pen + g.x0 * em, baseline + g.y0 * em, pen + g.x1 * em, baseline + g.y1 * em,
                       g.u0, g.v0, g.u1, g.v1});
      pen += font.Advance(line[i]) * em;
      if (i + 1 < line.size()) pen += font.Kerning(line[i], line[i + 1]) * em;
    }
  }
}

}  // namespace engine
