/*
 * Moves an icon sideways in world space, using the renderer bounds of the icon and its text, in a
 * coroutine that Start and each "AdjustToText" message begin.
 */
#include "cloudsave/CloudSave_AdjustIconToText.h"

#include "engine/core/Reflection.h"
#include "engine/render/Renderer.h"
#include "toolkit/MUI_data.h"

using namespace engine;

void CloudSave_AdjustIconToText::AdjustToText() { StartCoroutine(Adjust()); }

Task CloudSave_AdjustIconToText::Adjust() {
  // The text settles over a frame (wrapping, fitting): measure it after that.
  co_await NextFrame();
  co_await WaitForEndOfFrame();
  GameObject* text = textObject.Get();
  if (!text && transform()->parent()) text = transform()->parent()->gameObject();
  auto* own = GetComponent<Renderer>();
  auto* textRenderer = text ? text->GetComponent<Renderer>() : nullptr;
  // Without a renderer on both objects there is nothing to measure, and the icon stays put.
  if (!own || !textRenderer) co_return;
  Bounds t = textRenderer->bounds();
  Bounds me = own->bounds();
  const float gap = margin * MUI_data::scale;
  // With the text's right edge at 4, an icon half-width of 0.5 and a gap of 0.2, the centre goes
  // to 4.7.
  const float centre = toRight ? t.max().x + me.extents.x + gap : t.min().x - me.extents.x - gap;
  Vector3 p = transform()->position();
  // Shifts by the distance between centres, as the object's position need not be the centre of its
  // bounds.
  p.x += centre - me.center.x;
  transform()->SetPosition(p);
}

void CloudSave_AdjustIconToText::Describe(TypeBuilder<CloudSave_AdjustIconToText>& t) {
  t.Field("textObject", &CloudSave_AdjustIconToText::textObject)
      .Field("toRight", &CloudSave_AdjustIconToText::toRight)
      .Field("margin", &CloudSave_AdjustIconToText::margin)
      .Message("AdjustToText", &CloudSave_AdjustIconToText::AdjustToText);
}
