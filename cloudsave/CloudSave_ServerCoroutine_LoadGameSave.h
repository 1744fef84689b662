#pragma once
#include "cloudsave/CloudSave_ServerCoroutine.h"

// Downloads the logged account's cloud save.
class CloudSave_ServerCoroutine_LoadGameSave : public CloudSave_ServerCoroutine {
 public:
  bool loadSaveResult = false;
  std::string loadedSave;

  CoroutineType GetCoroutineType() override { return CoroutineType::LoadGameSave; }
  engine::Task Run() override { return RunRequest(); }
  bool GetResult() override { return loadSaveResult; }
  const std::string& GetResultLoadedSave() const;

  // Whether the reply holds a save that passed its check, and that save ("" = the account
  // has none). A save whose digest differs, or whose tags are not closed, is no save
  // (`damaged` is then set when given).
  static bool ParseSaveFromServer(const std::string& text, std::string& save,
                                  bool* damaged = nullptr);
  // Whether a closed digest tag is present, and the digest.
  static bool ParseSaveMD5FromServer(const std::string& text, std::string& digest);

 protected:
  void ResetResults() override {
    loadSaveResult = false;
    loadedSave.clear();
  }
  bool Precondition() override;
  std::string ActionName() override { return "LoadGameSave"; }
  void AddFields(engine::WebForm& form) override;
  std::string SuccessTag() override { return "<SAVE_DATA>"; }
  void OnSuccess(const std::string& reply) override;
};
