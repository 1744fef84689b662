/*
 * Collects textured rectangles in one process-wide list, in the order they were requested, for a
 * drawer to read through draws(). The list grows until BeginPass or Clear empties it.
 */
#include "engine/render/Overlay.h"

#include "engine/render/Screen.h"

namespace engine {

namespace {
std::vector<OverlayDraw>& List() {
  static std::vector<OverlayDraw> l;
  return l;
}
}  // namespace

void Overlay::DrawTexture(Rect screenRect, std::shared_ptr<Texture> texture, Color color) {
  // A null texture is dropped here, so each listed entry has one.
  if (!texture) return;
  List().push_back({screenRect, std::move(texture), color});
}

void Overlay::DrawFullScreen(std::shared_ptr<Texture> texture, Color color) {
  DrawTexture(Rect(0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())),
              std::move(texture), color);
}

const std::vector<OverlayDraw>& Overlay::draws() { return List(); }
void Overlay::BeginPass() { List().clear(); }
void Overlay::Clear() { List().clear(); }

}  // namespace engine
