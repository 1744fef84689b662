/*
 * Keeps both passwords from InitParams until the shared task builds the form, so InitParams has to
 * come before Run().
 */
#pragma once
#include "cloudsave/CloudSave_ServerCoroutine.h"

// Changes the logged account's password.
class CloudSave_ServerCoroutine_ChangePassword : public CloudSave_ServerCoroutine {
 public:
  std::string oldPassword, newPassword;  // as typed
  // Set true by OnSuccess alone, so a false from GetResult() can also mean that no reply has come
  // yet.
  bool changePasswordResult = false;

  void InitParams(const std::string& oldPass, const std::string& newPass) {
    oldPassword = oldPass;
    newPassword = newPass;
  }
  CoroutineType GetCoroutineType() override { return CoroutineType::ChangePassword; }
  engine::Task Run() override { return RunRequest(); }
  bool GetResult() override { return changePasswordResult; }

 protected:
  void ResetResults() override { changePasswordResult = false; }
  bool Precondition() override;
  std::string ActionName() override { return "ChangePassword"; }
  void AddFields(engine::WebForm& form) override;
  std::string SuccessTag() override { return "<CHANGE_OK>"; }
  void OnSuccess(const std::string&) override { changePasswordResult = true; }
};
