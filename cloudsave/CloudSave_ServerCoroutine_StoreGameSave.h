/*
 * Takes a copy of the progress text, so the caller may go on changing the original while the
 * upload waits; the form is built from the copy.
 */
#pragma once
#include "cloudsave/CloudSave_ServerCoroutine.h"

// Uploads a progress text as the logged account's cloud save.
class CloudSave_ServerCoroutine_StoreGameSave : public CloudSave_ServerCoroutine {
 public:
  std::string saveGame;
  bool storeGameResult = false;

  void InitParams(const std::string& save) { saveGame = save; }
  CoroutineType GetCoroutineType() override { return CoroutineType::StoreGameSave; }
  engine::Task Run() override { return RunRequest(); }
  bool GetResult() override { return storeGameResult; }
  // Refers to the request's own text, so it is valid only as long as the request. ResetResults
  // does not clear it.
  const std::string& GetSavingGame() const { return saveGame; }

 protected:
  void ResetResults() override { storeGameResult = false; }
  bool Precondition() override;
  std::string ActionName() override { return "StoreGameSave"; }
  void AddFields(engine::WebForm& form) override;
  std::string SuccessTag() override { return "<SAVE_OK>"; }
  void OnSuccess(const std::string&) override { storeGameResult = true; }
};
