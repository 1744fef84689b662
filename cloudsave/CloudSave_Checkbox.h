#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"

// The checkbox of the cloud screens (and of the PC settings and the games list): its
// renderer shows the checked or unchecked material; a click flips it and tells a scene
// object, with the checkbox itself, a fixed text, or the new state.
class CloudSave_Checkbox : public engine::Component {
 public:
  bool isCheckedVal = false;
  engine::Ref<engine::GameObject> objectToCall;
  std::string functionToCall;
  std::string functionCallParam;
  std::shared_ptr<engine::Material> materialOff;
  std::shared_ptr<engine::Material> materialOn;  // the renderer's look at the first frame
  bool callbackWithObject = false;
  std::string customParamStr;

  bool isChecked() const { return isCheckedVal; }
  // Shows the matching look; tells nobody.
  void SetChecked(bool on);
  void changeMaterial();
  void Click();
  void SetCallbackWithObject(bool on) { callbackWithObject = on; }
  void SetCustomParam(const std::string& param) { customParamStr = param; }
  const std::string& GetCustomParam() const { return customParamStr; }

  void Start() override;
  static void Describe(engine::TypeBuilder<CloudSave_Checkbox>& t);
};
