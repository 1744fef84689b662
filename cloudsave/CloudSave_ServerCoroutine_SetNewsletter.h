/*
 * Takes the choice through InitParams and reports through result, which OnSuccess alone sets true.
 */
#pragma once
#include "cloudsave/CloudSave_ServerCoroutine.h"

// Sends the logged account's newsletter choice.
class CloudSave_ServerCoroutine_SetNewsletter : public CloudSave_ServerCoroutine {
 public:
  // The trailing underscore is needed because signed is a C++ keyword. Without InitParams it stays
  // false and the form sends "0".
  bool signed_ = false;
  bool result = false;

  void InitParams(bool agree) { signed_ = agree; }
  CoroutineType GetCoroutineType() override { return CoroutineType::SetNewsletter; }
  engine::Task Run() override { return RunRequest(); }
  bool GetResult() override { return result; }

 protected:
  void ResetResults() override { result = false; }
  bool Precondition() override;
  std::string ActionName() override { return "SetNewsletter"; }
  void AddFields(engine::WebForm& form) override;
  std::string SuccessTag() override { return "<OK>"; }
  void OnSuccess(const std::string&) override { result = true; }
};
