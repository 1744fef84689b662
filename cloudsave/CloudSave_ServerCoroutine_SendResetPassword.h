/*
 * Needs no logged account: the address comes from InitParams, not from the session, and an empty
 * one fails the precondition.
 */
#pragma once
#include "cloudsave/CloudSave_ServerCoroutine.h"

// Asks the server to mail a password reset to an address.
class CloudSave_ServerCoroutine_SendResetPassword : public CloudSave_ServerCoroutine {
 public:
  std::string email;
  // Set by OnSuccess, so false also covers a request still waiting for its reply.
  bool sendResetResult = false;

  void InitParams(const std::string& mail) { email = mail; }
  CoroutineType GetCoroutineType() override { return CoroutineType::SendResetPassword; }
  engine::Task Run() override { return RunRequest(); }
  bool GetResult() override { return sendResetResult; }

 protected:
  void ResetResults() override { sendResetResult = false; }
  // Only emptiness is tested; the form of the address is not.
  bool Precondition() override { return !email.empty(); }
  std::string ActionName() override { return "SendResetPassword"; }
  void AddFields(engine::WebForm& form) override;
  std::string SuccessTag() override { return "<SEND_RESETPASSWORD_OK>"; }
  void OnSuccess(const std::string&) override { sendResetResult = true; }
};
