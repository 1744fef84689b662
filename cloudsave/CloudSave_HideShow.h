#pragma once
#include "engine/core/Component.h"

// Shows its object on its first frame exactly when the cloud save's state matches
// `showIfCloudSaveEnabled` (the cloud save is always on in this game).
class CloudSave_HideShow : public engine::Component {
 public:
  bool showIfCloudSaveEnabled = false;

  void Start() override;
  static void Describe(engine::TypeBuilder<CloudSave_HideShow>& t);
};
