/*
 * Reads a TrueType font from memory through stb_truetype and answers in ems. FromBytes checks the
 * data, sets up the library's font record and derives one scale from font units to ems, which
 * Advance and Kerning reuse; RenderSdf makes its own scale for the wanted pixel size. The record
 * points into bytes_, so those bytes must stay unchanged for as long as the font is in use.
 */
#include "engine/render/TrueTypeFont.h"

// The rasteriser's implementation is compiled here, private to this file.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

#include "engine/core/Log.h"
#include "engine/scene/Resources.h"

namespace engine {

struct TrueTypeFont::Info {
  stbtt_fontinfo font{};
};

TrueTypeFont::TrueTypeFont(std::string fontName)
    : Font(std::move(fontName)), info_(std::make_unique<Info>()) {}
// Defined here because destroying info_ needs the complete Info.
TrueTypeFont::~TrueTypeFont() = default;

std::shared_ptr<TrueTypeFont> TrueTypeFont::FromBytes(std::string name, std::string bytes) {
  std::shared_ptr<TrueTypeFont> f(new TrueTypeFont(std::move(name)));
  f->bytes_ = std::move(bytes);
  const auto* data = reinterpret_cast<const unsigned char*>(f->bytes_.data());
  // Fewer than 12 bytes are refused before the library looks at them; index 0 picks the first font
  // of a collection.
  int offset = f->bytes_.size() >= 12 ? stbtt_GetFontOffsetForIndex(data, 0) : -1;
  if (offset < 0 || !stbtt_InitFont(&f->info_->font, data, offset)) {
    Log::Error("Font '" + f->name + "': not a TrueType font");
    return nullptr;
  }
  f->scale_ = stbtt_ScaleForMappingEmToPixels(&f->info_->font, 1.0f);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&f->info_->font, &ascent, &descent, &gap);
  f->ascent_ = ascent * f->scale_;
  f->descent_ = descent * f->scale_;
  // descent is negative below the baseline, so subtracting it adds: 1600 - (-400) + 48 is 2048
  // units, one em at 2048 units per em.
  float h = (ascent - descent + gap) * f->scale_;
  f->lineHeight_ = h > 0 ? h : 1.0f;
  return f;
}

std::shared_ptr<TrueTypeFont> TrueTypeFont::FromFile(std::string name, const std::string& path) {
  auto bytes = ReadFile(path);
  if (!bytes) {
    Log::Error("Font '" + name + "': cannot read " + path);
    return nullptr;
  }
  return FromBytes(std::move(name), std::move(*bytes));
}

float TrueTypeFont::Advance(char32_t c) const {
  // The cache fills on demand even though the method is const, so threads sharing a font need a
  // lock around this call.
  if (auto it = advances_.find(c); it != advances_.end()) return it->second;
  int advance = 0, bearing = 0;
  stbtt_GetCodepointHMetrics(&info_->font, static_cast<int>(c), &advance, &bearing);
  float a = advance * scale_;
  advances_[c] = a;
  return a;
}

bool TrueTypeFont::HasCharacter(char32_t c) const {
  // Index 0 is the font's missing-glyph entry.
  return stbtt_FindGlyphIndex(&info_->font, static_cast<int>(c)) != 0;
}

bool TrueTypeFont::RenderSdf(char32_t c, float pixelsPerEm, int padding, SdfGlyph& out) const {
  float scale = stbtt_ScaleForMappingEmToPixels(&info_->font, pixelsPerEm);
  int w = 0, h = 0, xoff = 0, yoff = 0;
  // With padding 4 the value drops 32 per pixel and reaches 0 four pixels outside the outline;
  // padding must not be 0, as it divides.
  unsigned char* bits =
      stbtt_GetCodepointSDF(&info_->font, scale, static_cast<int>(c), padding, 128,
                            128.0f / static_cast<float>(padding), &w, &h, &xoff, &yoff);
  if (!bits) return false;
  out.width = w;
  out.height = h;
  out.pixels.assign(reinterpret_cast<const char*>(bits), static_cast<size_t>(w) * h);
  stbtt_FreeSDF(bits, nullptr);
  out.x0 = static_cast<float>(xoff) / pixelsPerEm;
  out.x1 = static_cast<float>(xoff + w) / pixelsPerEm;
  // The library's y runs down, so signs flip: yoff -30 and h 40 at 50 pixels per em give y1 0.6
  // and y0 -0.2.
  out.y1 = static_cast<float>(-yoff) / pixelsPerEm;
  out.y0 = static_cast<float>(-yoff - h) / pixelsPerEm;
  return true;
}

float TrueTypeFont::Kerning(char32_t left, char32_t right) const {
  return stbtt_GetCodepointKernAdvance(&info_->font, static_cast<int>(left),
                                       static_cast<int>(right)) *
         scale_;
}

}  // namespace engine
