#pragma once
#include <string>

#include "cloudsave/CloudSave_Screen.h"

// The terms of use, shown before a registration is sent.
class CloudSave_Screen_TermsOfUse : public CloudSave_ShownScreen {
 public:
  std::string email, password;
  bool newsletter = false;
  void Init(const std::string& mail, const std::string& pass, bool news) {
    email = mail;
    password = pass;
    newsletter = news;
  }
};
