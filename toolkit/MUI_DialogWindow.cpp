/*
 * Turns messages into changes on the dialog's texts, buttons and picture. Describe registers the
 * handlers by name, so a sender needs no reference to this class. Each handler looks its target up
 * when called and quietly does nothing if the index is out of range or the reference is empty.
 */
#include "toolkit/MUI_DialogWindow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

using namespace engine;

void MUI_DialogWindow::SetText(int index, const std::string& text) {
  if (index < 0 || index >= static_cast<int>(textMesh.size())) return;
  TextMesh* t = textMesh[static_cast<size_t>(index)].Get();
  if (!t) return;
  // The text must be stored before BreakNow is sent, because the wrapper works on what the mesh
  // holds at that moment. A text without a wrapper is fine, as no receiver is required.
  t->text = text;
  // The word wrapper on the text re-wraps it at once.
  t->gameObject()->SendMessage("BreakNow", {}, SendMessageOptions::DontRequireReceiver);
}

void MUI_DialogWindow::ShowButton(int i) {
  if (i < 0 || i >= static_cast<int>(button.size())) return;
  if (GameObject* b = button[static_cast<size_t>(i)].Get()) b->SetActive(true);
}

void MUI_DialogWindow::HideButton(int i) {
  if (i < 0 || i >= static_cast<int>(button.size())) return;
  if (GameObject* b = button[static_cast<size_t>(i)].Get()) b->SetActive(false);
}

void MUI_DialogWindow::SetPictureMaterial(const Value& v) {
  GameObject* p = picture.Get();
  if (!p) return;
  auto* asset = std::get_if<std::shared_ptr<Asset>>(&v.storage());
  // A value that holds no asset, an empty asset pointer and an asset of another type all end as
  // null here, so one check covers them and the old picture stays.
  auto m = asset ? std::dynamic_pointer_cast<Material>(*asset) : nullptr;
  if (!m) {
    Log::Error("MUI_DialogWindow: SetPictureMaterial needs a material, got " + v.ToString());
    return;
  }
  if (auto* r = p->GetComponent<Renderer>()) r->SetSharedMaterial(m);
}

void MUI_DialogWindow::Describe(TypeBuilder<MUI_DialogWindow>& t) {
  t.Field("textMesh", &MUI_DialogWindow::textMesh)
      .Field("button", &MUI_DialogWindow::button)
      .Field("picture", &MUI_DialogWindow::picture)
      .Message("SetText0", &MUI_DialogWindow::SetText0)
      .Message("SetText1", &MUI_DialogWindow::SetText1)
      .Message("SetText2", &MUI_DialogWindow::SetText2)
      .Message("SetText3", &MUI_DialogWindow::SetText3)
      .Message("ShowButton", &MUI_DialogWindow::ShowButton)
      .Message("HideButton", &MUI_DialogWindow::HideButton)
      .MessageFn("SetPictureMaterial",
                 [](MUI_DialogWindow& d, const Value& v) { d.SetPictureMaterial(v); });
}
