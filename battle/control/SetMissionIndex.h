#pragma once
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

// Marks a scene with the index of its mission; nothing reads it.
class SetMissionIndex : public engine::Component {
 public:
  int missionIndex = 0;
  static void Describe(engine::TypeBuilder<SetMissionIndex>& t) {
    t.Field("missionIndex", &SetMissionIndex::missionIndex);
  }
};
