#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/render/Font.h"

namespace engine {

// A font read from a TrueType file; metrics come straight from the file's tables
// (advance widths, vertical metrics and the kerning table), scaled to ems.
class TrueTypeFont : public Font {
 public:
  // nullptr (with an error line) when the bytes are not a font.
  static std::shared_ptr<TrueTypeFont> FromBytes(std::string name, std::string bytes);
  static std::shared_ptr<TrueTypeFont> FromFile(std::string name, const std::string& path);
  ~TrueTypeFont() override;

  float Advance(char32_t c) const override;
  bool HasCharacter(char32_t c) const override;
  float LineHeight() const override { return lineHeight_; }
  float Kerning(char32_t left, char32_t right) const override;
  float Ascent() const { return ascent_; }
  float Descent() const { return descent_; }

  // A glyph as a signed distance field: 8-bit values, 128 on the outline, falling by
  // 128 / `padding` per pixel outward. The box is in ems from the pen on the baseline
  // (y up). False for a glyph without ink (a space).
  struct SdfGlyph {
    int width = 0, height = 0;
    std::string pixels;  // width × height, rows top to bottom
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  };
  bool RenderSdf(char32_t c, float pixelsPerEm, int padding, SdfGlyph& out) const;

 private:
  struct Info;
  explicit TrueTypeFont(std::string name);
  std::string bytes_;
  std::unique_ptr<Info> info_;
  float scale_ = 0;  // font units to ems
  float ascent_ = 0, descent_ = 0, lineHeight_ = 1;
  mutable std::map<char32_t, float> advances_;
};

}  // namespace engine
