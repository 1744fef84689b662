#pragma once
#include <string>

#include "cloudsave/CloudSave_CoroutineCallback.h"
#include "cloudsave/CloudSave_InfoMessage.h"
#include "engine/core/Component.h"

// Base of the cloud screens: one object per screen in the cloud scene, shown one at a time
// by the controller, with an info line for request messages and input errors.
class CloudSave_Screen : public engine::Component, public CloudSave_CoroutineCallback {
 public:
  engine::Ref<CloudSave_InfoMessage> infoMessage;

  virtual void ActivateScreen() {}
  virtual void DeactivateScreen() {}
  void OnStartCoroutine(CloudSave_ServerCoroutine*) override {}
  void OnEndCoroutine(CloudSave_ServerCoroutine*) override {}
  void InfoMessage(const std::string& strMsg, bool warning) override;
  void InfoMessage(const std::string& strMsg1, const std::string& strMsg2, bool warning) override;
  virtual void SetInfoMessageText(const std::string& strMsg, bool warning);
  void ClearInfoMessage() { SetInfoMessageText("", false); }
  static std::string TranslateText(const std::string& msg);
  // A message that may hold an error tag, as the player reads it.
  static std::string TranslateTextWithErrorParse(const std::string& msg);

  static void Describe(engine::TypeBuilder<CloudSave_Screen>& t);
};

// Screens that only show and hide their object on activation.
class CloudSave_ShownScreen : public CloudSave_Screen {
 public:
  void ActivateScreen() override { gameObject()->SetActive(true); }
  void DeactivateScreen() override { gameObject()->SetActive(false); }
};
