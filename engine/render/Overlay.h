#pragma once
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Material.h"

namespace engine {

// One picture stretched over a screen rectangle, drawn over everything else.
struct OverlayDraw {
  Rect rect;  // pixels, origin at the bottom left
  std::shared_ptr<Texture> texture;
  Color color{1, 1, 1, 1};  // multiplies the texture's pixels
};

// The immediate-mode overlay: components draw from their OnGUI step each frame, and the
// window draws this frame's list last, in order. Headless, tests read the list.
class Overlay {
 public:
  static void DrawTexture(Rect screenRect, std::shared_ptr<Texture> texture,
                          Color color = Color(1, 1, 1, 1));
  // The whole screen.
  static void DrawFullScreen(std::shared_ptr<Texture> texture, Color color = Color(1, 1, 1, 1));
  // This frame's draws (the last pass, until the next frame's pass begins).
  static const std::vector<OverlayDraw>& draws();

  static void BeginPass();  // the frame loop, before the OnGUI steps
  static void Clear();
};

}  // namespace engine
