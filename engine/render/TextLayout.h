#pragma once
#include <vector>

#include "engine/render/TextMesh.h"

namespace engine {

// One glyph of a laid-out text: its box in the text's local space and its place in the
// font's glyph atlas.
struct GlyphQuad {
  float x0, y0, x1, y1;
  float u0, v0, u1, v1;
};

// Places a text mesh's glyphs where its bounds measure them: lines from the top of the
// box down, each aligned within the widest, the box placed by the anchor. `out` is reused.
void LayoutText(const TextMesh& text, std::vector<GlyphQuad>& out);

}  // namespace engine
