#pragma once
#include <string>

#include "cloudsave/CloudSave_Screen.h"
#include "cloudsave/CloudSave_ServerCoroutine_Login.h"

// The terms of use, shown before a registration is sent; Yes sends it. What the request
// says meanwhile is held and shown on the login screen, where the registration ends.
class CloudSave_Screen_TermsOfUse : public CloudSave_ShownScreen {
 public:
  std::string email, password;
  bool newsletter = false;
  std::string infoMsg1, infoMsg2;
  bool infoMsgWarning = false;
  engine::Ref<CloudSave_ServerCoroutine_Login> runningCoroutine;

  void Init(const std::string& mail, const std::string& pass, bool news) {
    email = mail;
    password = pass;
    newsletter = news;
  }
  void OnClickYes();
  void OnClickNo();

  void DeactivateScreen() override;
  void OnStartCoroutine(CloudSave_ServerCoroutine* request) override;
  void OnEndCoroutine(CloudSave_ServerCoroutine* request) override;
  void InfoMessage(const std::string& strMsg, bool warning) override;
  void InfoMessage(const std::string& strMsg1, const std::string& strMsg2, bool warning) override;
  static void Describe(engine::TypeBuilder<CloudSave_Screen_TermsOfUse>& t);

 private:
  bool held_ = false;
};
