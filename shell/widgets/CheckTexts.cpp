/*
 * Steps a number through a closed range that wraps at both ends. Each step writes the numbered key
 * to the text mesh first, then sends the messages that work on it.
 */
#include "shell/widgets/CheckTexts.h"

#include "engine/core/Reflection.h"
#include "engine/render/TextMesh.h"

using namespace engine;

void CheckTexts::Next() {
  // With min 1 and max 37, a step from 37 reaches 38 and wraps to 1.
  if (++current > max) current = min;
  Show();
}

void CheckTexts::Previous() {
  if (--current < min) current = max;
  Show();
}

void CheckTexts::Show() {
  if (auto* t = GetComponent<TextMesh>()) t->text = text + std::to_string(current);
  SendMessage("TranslateFromStart", {}, SendMessageOptions::DontRequireReceiver);
  SendMessage("BreakNow", {}, SendMessageOptions::DontRequireReceiver);
}

void CheckTexts::Describe(TypeBuilder<CheckTexts>& t) {
  t.Field("text", &CheckTexts::text)
      .Field("min", &CheckTexts::min)
      .Field("max", &CheckTexts::max)
      .Message("Next", &CheckTexts::Next)
      .Message("Previous", &CheckTexts::Previous);
}
