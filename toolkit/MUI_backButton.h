#pragma once
#include <vector>

#include "engine/core/Component.h"

// Routes the Back key to one button: of all active back buttons, the one nearest the
// camera (smallest world z) gets "Click", once per frame however many buttons exist.
class MUI_backButton : public engine::Component {
 public:
  int soundNum = -1;
  // Frame number of the last handled Back key; a frame number rather than a time, so two
  // frames can never share it.
  static inline long handledBackFrame = -1;

  void Update() override;
  void Awake() override;
  void OnDestroy() override;
  static void ResetForTests() { handledBackFrame = -1; }
  static void Describe(engine::TypeBuilder<MUI_backButton>& t);

 private:
  static std::vector<MUI_backButton*>& All();
};
