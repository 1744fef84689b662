#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "shell/widgets/Button.h"

namespace engine {
class Template;
}

// Lays out copies of a button template in rows and columns and keeps them.
class ButtonManager : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> buttonGO;
  std::vector<engine::Ref<Button>> button;

  // Makes h copies of `tmpl`. Copy a stands at x = pos_x + delta_x × column,
  // y = pos_y + delta_y × row: w = 0 puts them all in one row, w = -1 in one column going
  // down, any other w in rows of w.
  void Generate(float pos_x, float pos_y, float pos_z, float delta_x, float delta_y, int w, int h,
                const engine::GameObject& tmpl);
  void Generate(float pos_x, float pos_y, float pos_z, float delta_x, float delta_y, int w, int h,
                const engine::Template& tmpl);
  void SetText(int i, const std::string& s);
  void SetParentFunParam(int i, engine::GameObject* p, const std::string& fun, int param);
  // Nullptr for an index out of range or a copy that is gone.
  Button* GetButton(int i) const;

  static void Describe(engine::TypeBuilder<ButtonManager>& t);

 private:
  template <class Original>
  void Make(float pos_x, float pos_y, float pos_z, float delta_x, float delta_y, int w, int h,
            const Original& tmpl);
};
