#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"

// Shows its object only while a game condition holds: a callback on a scene object
// ("GameCondition_..." handed a GameConditionResult) and the presence of a hardware
// keyboard. Hiding switches off the colliders and renderers below it, so the object
// stays active and keeps asking (every 0.2 s of game time while a callback is set); with
// destroyForAllConditions a failed condition removes the object instead.
class ShowGameCondition : public engine::Component {
 public:
  engine::Ref<engine::GameObject> showOnlyIfCallbackObject;
  std::string showOnlyIfCallbackFunction;
  std::string showOnlyIfCallbackParam;
  bool showOnlyIfKeyboardAvailable = false;
  bool notShowIfKeyboardAvailable = false;
  float checkDelaySec = 0;
  bool destroyForAllConditions = false;

  float lastCheckTime = 0;
  bool currEnabled = true;
  bool firstCheck = true;
  std::vector<engine::Ref<engine::BoxCollider>> disabledColliders;
  std::vector<engine::Ref<engine::Renderer>> disabledRenderers;

  static constexpr float recheckSeconds = 0.2f;

  bool IsConditionMet() const;

  void Awake() override;
  void Start() override;
  void Update() override;
  static void Describe(engine::TypeBuilder<ShowGameCondition>& t);

 private:
  bool AskCallback() const;
  void Apply(bool met);
  void DestroyForFailedCondition();
};
