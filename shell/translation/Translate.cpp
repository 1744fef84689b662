/*
 * Swaps the key held by the object's text mesh for its text from Trl, keeping the key for later
 * calls.
 */
#include "shell/translation/Translate.h"

#include "engine/core/Reflection.h"
#include "engine/render/TextMesh.h"
#include "shell/translation/Trl.h"

using namespace engine;

void Translate::TranslateText() {
  TextMesh* mesh = GetComponent<TextMesh>();
  if (!mesh) return;
  // Taken only while empty: after the first pass the mesh holds translated text, which is no
  // longer the key.
  if (oryginalText.empty()) oryginalText = mesh->text;
  mesh->text = Trl::Get(oryginalText);
  mesh->gameObject()->SendMessage("TextChanged", {}, SendMessageOptions::DontRequireReceiver);
}

void Translate::TranslateFromStart() {
  if (TextMesh* mesh = GetComponent<TextMesh>()) oryginalText = mesh->text;
  TranslateText();
}

void Translate::Describe(TypeBuilder<Translate>& t) {
  t.Field("oryginalText", &Translate::oryginalText)
      .Message("TranslateText", &Translate::TranslateText)
      .Message("TranslateFromStart", &Translate::TranslateFromStart);
}
