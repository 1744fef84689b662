#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeInfo.h"

// The first scene's start-up: prepares the calendars, the key bindings and the developer
// mode at creation, then opens the cloud scene on the 11th frame. A Steam build whose
// Steam layer did not start stops here with a window that only quits.
class StartApplication : public engine::Component {
 public:
  engine::Ref<engine::GameObject> loadingText;
  engine::Ref<engine::GameObject> steamNotInitializedWindow;

  // The Steam window's button.
  void OnClickConfirmSteamNotInitialized();
  // The scene start-up opens: the cloud scene, or without the cloud save the main menu
  // once a language is stored, else the language choice.
  static const char* NextScene();

  void Awake() override;
  void Start() override;
  static void Describe(engine::TypeBuilder<StartApplication>& t);

 private:
  engine::Task Run();
};
