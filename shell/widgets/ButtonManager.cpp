/*
 * Instantiates a template h times on a grid and keeps the copies in two parallel lists, objects
 * and their Button components, under the same index. Both Generate overloads go through Make,
 * which appends, so a second call continues the numbering. The setters reach a copy through
 * GetButton, which turns a bad index into no action.
 */
#include "shell/widgets/ButtonManager.h"

#include "engine/core/Reflection.h"
#include "engine/scene/Template.h"

using namespace engine;

template <class Original>
void ButtonManager::Make(float pos_x, float pos_y, float pos_z, float delta_x, float delta_y, int w,
                         int h, const Original& tmpl) {
  for (int a = 0; a < h; ++a) {
    int column = a, row = 0;
    if (w == -1) {
      column = 0;
      // Rows count downward: with delta_y = 2, copy 3 stands 6 below pos_y.
      row = -a;
    } else if (w != 0) {
      // Fills one row before the next: with w = 3, copy 7 goes to column 1, row 2.
      column = a % w;
      row = a / w;
    }
    Vector3 pos{pos_x + delta_x * static_cast<float>(column),
                pos_y + delta_y * static_cast<float>(row), pos_z};
    GameObject* copy = Instantiate(tmpl, pos, Quaternion());
    buttonGO.emplace_back(copy);
    // A null entry is stored when there is no Button, so that both lists keep the same indices.
    button.emplace_back(copy ? copy->GetComponent<Button>() : nullptr);
  }
}

void ButtonManager::Generate(float pos_x, float pos_y, float pos_z, float delta_x, float delta_y,
                             int w, int h, const GameObject& tmpl) {
  Make(pos_x, pos_y, pos_z, delta_x, delta_y, w, h, tmpl);
}

void ButtonManager::Generate(float pos_x, float pos_y, float pos_z, float delta_x, float delta_y,
                             int w, int h, const Template& tmpl) {
  Make(pos_x, pos_y, pos_z, delta_x, delta_y, w, h, tmpl);
}

Button* ButtonManager::GetButton(int i) const {
  if (i < 0 || i >= static_cast<int>(button.size())) return nullptr;
  return button[static_cast<size_t>(i)].Get();
}

void ButtonManager::SetText(int i, const std::string& s) {
  if (Button* b = GetButton(i)) b->SetText(s);
}

void ButtonManager::SetParentFunParam(int i, GameObject* p, const std::string& fun, int param) {
  if (Button* b = GetButton(i)) b->SetParentFunParam(p, fun, param);
}

void ButtonManager::Describe(TypeBuilder<ButtonManager>&) {}
