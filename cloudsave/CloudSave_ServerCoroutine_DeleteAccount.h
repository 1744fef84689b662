/*
 * Carries one typed password into the form; InitParams has to come before Run(), since AddFields
 * reads the field when the form is built.
 */
#pragma once
#include "cloudsave/CloudSave_ServerCoroutine.h"

// Deletes the logged account, confirmed by the password typed on the delete screen.
class CloudSave_ServerCoroutine_DeleteAccount : public CloudSave_ServerCoroutine {
 public:
  std::string password;
  bool result = false;

  void InitParams(const std::string& pass) { password = pass; }
  CoroutineType GetCoroutineType() override { return CoroutineType::DeleteAccount; }
  engine::Task Run() override { return RunRequest(); }
  bool GetResult() override { return result; }

 protected:
  void ResetResults() override { result = false; }
  bool Precondition() override;
  std::string ActionName() override { return "DeleteAccount"; }
  void AddFields(engine::WebForm& form) override;
  // SetNewsletter expects the same tag, so the tag alone does not tell which action succeeded.
  std::string SuccessTag() override { return "<OK>"; }
  void OnSuccess(const std::string&) override { result = true; }
};
