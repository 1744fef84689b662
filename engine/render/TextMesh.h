#pragma once
#include <memory>
#include <string>

#include "engine/core/Bounds.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Font.h"

namespace engine {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};
enum class TextAlignment { Left, Center, Right };

// A 3D text: lines of glyphs laid out from the font's metrics. One em measures
// characterSize x fontSize / 10 local units (fontSize 0 means the font's default size).
// Its MeshRenderer draws it; the renderer's bounds follow every change at once.
class TextMesh : public Component {
 public:
  std::string text;
  std::shared_ptr<Font> font;
  int fontSize = 0;
  float characterSize = 1;
  float lineSpacing = 1;
  TextAnchor anchor = TextAnchor::UpperLeft;
  TextAlignment alignment = TextAlignment::Left;
  Color color{1, 1, 1, 1};
  bool richText = true;

  const Font& usedFont() const;
  float emSize() const;
  // Width of one line of text in local units (no line breaks): advances plus kerning.
  float LineWidth(std::u32string_view line) const;
  // Box of the laid-out text in local space, placed by the anchor.
  Bounds LocalBounds() const;
  bool HasCharacter(char32_t c) const { return usedFont().HasCharacter(c); }

  static void Describe(TypeBuilder<TextMesh>& t);
};

}  // namespace engine
