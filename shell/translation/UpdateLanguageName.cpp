#include "shell/translation/UpdateLanguageName.h"

#include "engine/core/Reflection.h"
#include "shell/translation/Trl.h"

using namespace engine;

void UpdateLanguageName::Start() { StartCoroutine(ShowAfterDelay()); }

Task UpdateLanguageName::ShowAfterDelay() {
  // The label's own mesh; a mesh set on the scene stays when the object has none.
  if (TextMesh* own = GetComponent<TextMesh>()) text = own;
  co_await WaitForSeconds(0.1f);
  Show();
}

void UpdateLanguageName::Update() {
  // Until a mesh is known the flag stays set, so the name is drawn once there is one.
  if (Trl::changed && text) {
    Trl::changed = false;
    Show();
  }
}

void UpdateLanguageName::Show() {
  if (TextMesh* mesh = text.Get()) mesh->text = Trl::Get("tLanguage") + " >>";
}

void UpdateLanguageName::Describe(TypeBuilder<UpdateLanguageName>& t) {
  t.Field("text", &UpdateLanguageName::text);
}
