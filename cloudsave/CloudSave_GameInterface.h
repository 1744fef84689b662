#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// The one way the cloud save reaches the game. The base answers every question with a
// neutral value and the line "must be implemented"; the game's side is CloudSave_Game.
class CloudSave_GameInterface : public engine::Component {
 public:
  enum class CompareSaveResult { Equal = 0, Better = 1, Worse = 2, Conflict = 3 };
  enum class SoundType { ClickButton = 0 };

  static inline engine::Ref<CloudSave_GameInterface> instance;
  bool destroyingUnwantedThis = false;

  void Awake() override;
  void OnDestroy() override;

  virtual std::string GetTextsLanguageID();
  virtual std::string TranslateText(const std::string& trl);
  virtual std::string GetGameID();
  virtual std::string GetGameVersion();
  virtual void BackToMainMenuScene();
  virtual uint32_t GetSaveCloudUserId();
  virtual std::string GetSaveName();
  virtual std::string ExportGameSave();
  // Whether the text was applied; a refused text leaves the local progress as it was.
  virtual bool ImportGameSave(const std::string& cloudSave);
  virtual void DeleteLocalSaveOnRegister();
  virtual std::string GetSavePreviewLabels();
  virtual std::string GetSavePreview(const std::string& save);
  // How save1 stands against save2.
  virtual CompareSaveResult CompareSave(const std::string& save1, const std::string& save2);
  virtual bool CanSendChangedLocalSaveInCurrentLevel();
  virtual engine::GameObject* GetCloudStatusLineObject();
  virtual bool ShowCloudSavesConflictMessageBox();
  virtual void PlaySound(SoundType sndType);
  virtual void OnShowCloudScreens();

 private:
  static void NotImplemented();
};
