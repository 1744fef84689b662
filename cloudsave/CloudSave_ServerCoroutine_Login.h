#pragma once
#include "cloudsave/CloudSave_ServerCoroutine.h"

// Logs in ("Login") or registers ("Register"); a login with the local progress also
// learns how the cloud save stands against it.
class CloudSave_ServerCoroutine_Login : public CloudSave_ServerCoroutine {
 public:
  // Only the first login form built in the process carries "FirstLogin".
  static inline bool firstLogin = true;

  bool register_ = false;
  std::string email, password;
  bool newsletter = false;
  std::string localSaveToCompare;

  bool loginResult = false;
  bool loadSaveResult = false;
  std::string loadedSave;
  // The reply held a save that failed its check (damaged or cut short).
  bool saveDamaged = false;

  void InitParams(bool reg, const std::string& mail, const std::string& pass, bool news,
                  const std::string& localSave);
  CoroutineType GetCoroutineType() override { return CoroutineType::Login; }
  engine::Task Run() override { return RunRequest(); }
  bool GetResult() override { return loginResult; }
  bool GetLoadSaveResult() const { return loadSaveResult; }
  const std::string& GetLoadedSave() const;

  // Reads the session values of a successful login or registration reply.
  static void ReadSessionValues(const std::string& reply);

 protected:
  void ResetResults() override;
  bool Precondition() override { return !email.empty() && !password.empty(); }
  std::string ActionName() override { return register_ ? "Register" : "Login"; }
  void AddFields(engine::WebForm& form) override;
  std::string SuccessTag() override { return "<LOGIN_OK>"; }
  void OnSuccess(const std::string& reply) override;
  ReplyReader LateReader() override { return &ReadSessionValues; }

 private:
  std::string sentDigest;  // the "DataMD5" sent, empty when none
};
