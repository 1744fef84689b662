#pragma once
#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"

// The question after a victory while the cloud save is off: keep the progress through
// the import/export screen, or go on to the upgrade screen of the mode.
class SaveQuestionScene : public engine::Component {
 public:
  void Cloud();
  void Close();
  static void Describe(engine::TypeBuilder<SaveQuestionScene>& t);
};
