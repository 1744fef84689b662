/*
 * Replaces the base's neutral answers with the game's own, so callers holding a
 * CloudSave_GameInterface reach these through virtual calls. Fixed answers stand inline here,
 * while those that need the save, scene or translation systems are in the source file.
 */
#pragma once
#include "cloudsave/CloudSave_GameInterface.h"

// The game's answers to the cloud save: its progress text, translations, scenes and the
// comparison of two progress texts.
class CloudSave_Game : public CloudSave_GameInterface {
 public:
  static constexpr const char* gameID = "Gravewatch";
  static constexpr const char* gameVersion = "1.0.0.0";
  // Static, so CloudSave_HideShow can ask without an instance.
  static bool IsCloudEnabled() { return true; }

  std::string GetTextsLanguageID() override;
  std::string TranslateText(const std::string& trl) override;
  std::string GetGameID() override { return gameID; }
  std::string GetGameVersion() override { return gameVersion; }
  void BackToMainMenuScene() override;
  uint32_t GetSaveCloudUserId() override;
  std::string GetSaveName() override { return "gameplay"; }
  std::string ExportGameSave() override;
  bool ImportGameSave(const std::string& cloudSave) override;
  void DeleteLocalSaveOnRegister() override;
  std::string GetSavePreviewLabels() override;
  std::string GetSavePreview(const std::string& save) override;
  CompareSaveResult CompareSave(const std::string& save1, const std::string& save2) override;
  bool CanSendChangedLocalSaveInCurrentLevel() override;
  engine::GameObject* GetCloudStatusLineObject() override;
  bool ShowCloudSavesConflictMessageBox() override;
  void PlaySound(SoundType sndType) override;
  // The empty body matters: without this override the base would log an error on each call.
  void OnShowCloudScreens() override {}
};
