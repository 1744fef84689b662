/*
 * Bakes glyphs into one picture per font, each when it is first asked for. For finds or makes the
 * atlas; Get renders a new glyph, copies its distance field in at the pen and records where it
 * lies. Rows fill from left to right and stack downwards, while the dirty rows and the version
 * tell a drawer what to upload.
 */
#include "engine/render/GlyphAtlas.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/TrueTypeFont.h"

namespace engine {

namespace {
std::map<const Font*, std::unique_ptr<GlyphAtlas>>& Atlases() {
  static std::map<const Font*, std::unique_ptr<GlyphAtlas>> a;
  return a;
}
// The face that draws texts in the fixed-width test font.
constexpr const char* kFallbackFace = "DejaVuSans";
}  // namespace

GlyphAtlas& GlyphAtlas::For(const Font& font) {
  // Atlases are keyed by the font's address, and the returned reference holds until ForgetAll.
  auto& a = Atlases();
  auto it = a.find(&font);
  if (it == a.end()) it = a.emplace(&font, std::unique_ptr<GlyphAtlas>(new GlyphAtlas(font))).first;
  return *it->second;
}

void GlyphAtlas::ForgetAll() { Atlases().clear(); }

GlyphAtlas::GlyphAtlas(const Font& font) : pixels_(static_cast<size_t>(kSize) * kSize, 0) {
  // Fonts loaded by name live for the process, so the atlas may keep a plain pointer.
  face_ = dynamic_cast<const TrueTypeFont*>(&font);
  if (face_) {
    ascent_ = face_->Ascent();
  } else {
    fixed_ = true;
    fallback_ = std::dynamic_pointer_cast<TrueTypeFont>(Font::LoadAsset(kFallbackFace));
    face_ = fallback_.get();
    if (!face_) Log::Warning("GlyphAtlas: no glyph shapes for font '" + font.name + "'");
  }
}

const GlyphAtlas::Glyph& GlyphAtlas::Get(char32_t c) {
  auto it = glyphs_.find(c);
  if (it != glyphs_.end()) return it->second;
  // The entry is made before rendering, so a glyph with no shape or no room is remembered as
  // inkless and not tried again. Map references stay valid when later glyphs are added.
  Glyph& g = glyphs_[c];
  TrueTypeFont::SdfGlyph sdf;
  if (!face_ || !face_->RenderSdf(c, kPixelsPerEm, kPadding, sdf) || sdf.width <= 0) return g;
  // A free pixel is kept between neighbours: with penX_ at 2000, a 50-pixel glyph would need 2051
  // and so starts a new row.
  if (penX_ + sdf.width + 1 > kSize) {
    penX_ = 1;
    penY_ += rowHeight_ + 1;
    rowHeight_ = 0;
  }
  if (penY_ + sdf.height + 1 > kSize || sdf.width + 2 > kSize) {
    Log::Warning("GlyphAtlas: no room left for more glyphs");
    return g;
  }
  for (int row = 0; row < sdf.height; ++row)
    std::copy_n(sdf.pixels.data() + static_cast<size_t>(row) * sdf.width, sdf.width,
                pixels_.begin() + static_cast<long>(penY_ + row) * kSize + penX_);
  g.u0 = static_cast<float>(penX_) / kSize;
  g.v0 = static_cast<float>(penY_) / kSize;
  g.u1 = static_cast<float>(penX_ + sdf.width) / kSize;
  g.v1 = static_cast<float>(penY_ + sdf.height) / kSize;
  g.x0 = sdf.x0, g.x1 = sdf.x1, g.y0 = sdf.y0, g.y1 = sdf.y1;
  if (fixed_) {
    // Centred in its 1-em cell, the shapes at 80 % so that they stay inside it.
    float advance = face_->Advance(c);
    // An advance of 0.6 shrinks to 0.48, and a shift of 0.26 then leaves equal space on both
    // sides.
    float shift = (1 - advance * 0.8f) / 2;
    g.x0 = g.x0 * 0.8f + shift, g.x1 = g.x1 * 0.8f + shift;
    g.y0 *= 0.8f, g.y1 *= 0.8f;
  }
  g.ink = true;
  dirtyFirst = std::min(dirtyFirst, penY_);
  dirtyLast = std::max(dirtyLast, penY_ + sdf.height - 1);
  penX_ += sdf.width + 1;
  rowHeight_ = std::max(rowHeight_, sdf.height);
  ++version;
  return g;
}

}  // namespace engine
