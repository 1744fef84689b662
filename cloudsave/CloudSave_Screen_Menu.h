#pragma once
#include <string>
#include <vector>

#include "cloudsave/CloudSave_Checkbox.h"
#include "cloudsave/CloudSave_Screen.h"
#include "cloudsave/CloudSave_ServerCoroutine.h"
#include "engine/render/TextMesh.h"

// The cloud menu: the account and the two saves side by side. Import takes the cloud
// copy, export sends the local progress; either one that makes the progress worse needs a
// second click within 5 s. An account without a cloud save receives the local progress
// at once.
class CloudSave_Screen_Menu : public CloudSave_ShownScreen {
 public:
  static constexpr float confirmSeconds = 5;  // game time

  engine::Ref<engine::TextMesh> loginInfoText, loginInfoText2;
  std::vector<engine::Ref<engine::TextMesh>> previewLabelsText;
  engine::Ref<engine::TextMesh> localSavePreviewText, cloudSavePreviewText;
  engine::Ref<engine::GameObject> importButton, exportButton;
  engine::Ref<engine::GameObject> importButtonDisabled, exportButtonDisabled;
  engine::Ref<CloudSave_Checkbox> checkboxShowEmail;
  engine::Ref<CloudSave_ServerCoroutine> runningCoroutine;
  std::string localSave;
  float confirmImportOlderTime = 0;  // when armed; 0 = not armed
  float confirmExportOlderTime = 0;
  int adjustCheckboxShowEmail = 0;

  void FillLoginInfo();
  void EnableImportExportButtons(bool import, bool exportAllowed);
  void UpdateAfterReceivedCloudSave(bool allowAutomaticExport = true);

  void ActivateScreen() override;
  void DeactivateScreen() override;
  void OnStartCoroutine(CloudSave_ServerCoroutine* request) override;
  void OnEndCoroutine(CloudSave_ServerCoroutine* request) override;

  void OnClickBack();
  void OnClickSettings();
  void OnClickSetPassword();
  void OnClickLogout();
  void OnClickImport();
  void OnClickExport();
  void OnSwitchShowEmail(bool) { FillLoginInfo(); }

  void Update() override;
  static void Describe(engine::TypeBuilder<CloudSave_Screen_Menu>& t);

 private:
  void SetText(const engine::Ref<engine::TextMesh>& mesh, const std::string& text);
  void Disarm();
  void LoadEnd(CloudSave_ServerCoroutine* request);
  void StoreEnd(CloudSave_ServerCoroutine* request);
  bool automaticExportDone_ = false;
};
