/*
 * Sends the registration once the player accepts the terms, and otherwise returns to the login
 * screen with the entered values. Messages that arrive while the request runs are held here, since
 * the login screen takes over at its end. OnEndCoroutine then switches screens, passes on the held
 * message and hands the request itself to the login screen.
 */
#include "cloudsave/CloudSave_Screen_TermsOfUse.h"

#include "cloudsave/CloudSave_Screen_Login.h"
#include "engine/core/Reflection.h"

using namespace engine;

void CloudSave_Screen_TermsOfUse::OnClickYes() {
  // A second tap while the registration is under way sends nothing.
  if (runningCoroutine) return;
  // Drops a message held from an earlier try, so that it cannot show up at the end of this one.
  held_ = false;
  auto* request = static_cast<CloudSave_ServerCoroutine_Login*>(
      CloudSave_ServerCoroutine::Create(CloudSave_ServerCoroutine::CoroutineType::Login, this));
  request->InitParams(true, email, password, newsletter, "");
  runningCoroutine = request;
  StartCoroutine(request->Run());
}

void CloudSave_Screen_TermsOfUse::OnClickNo() {
  CloudSave_ScreenHost* host = Host();
  if (!host) return;
  // The host leaves this screen first; then the login screen gets the entered values back.
  host->On_TermsOfUseScreen_No();
  if (CloudSave_Screen_Login* login = host->GetLoginScreen())
    login->OnBackFromTermsOfUse(email, password, newsletter);
}

void CloudSave_Screen_TermsOfUse::DeactivateScreen() {
  if (auto* r = runningCoroutine.Get()) r->Destroy();
  runningCoroutine = nullptr;
  CloudSave_ShownScreen::DeactivateScreen();
}

void CloudSave_Screen_TermsOfUse::InfoMessage(const std::string& strMsg, bool warning) {
  InfoMessage(strMsg, "", warning);
}

void CloudSave_Screen_TermsOfUse::InfoMessage(const std::string& strMsg1,
                                              const std::string& strMsg2, bool warning) {
  if (!runningCoroutine) {
    if (strMsg2.empty())
      CloudSave_ShownScreen::InfoMessage(strMsg1, warning);
    else
      CloudSave_ShownScreen::InfoMessage(strMsg1, strMsg2, warning);
    return;
  }
  // Only the latest message is kept: a request that reports tCloudInformationSend and then
  // tCloudServerCantBeReached leaves just the second for the login screen.
  infoMsg1 = strMsg1;
  infoMsg2 = strMsg2;
  infoMsgWarning = warning;
  held_ = true;
}

void CloudSave_Screen_TermsOfUse::OnStartCoroutine(CloudSave_ServerCoroutine* request) {
  if (IsForeign(request, runningCoroutine.Get())) return;
  ClearInfoMessage();
}

void CloudSave_Screen_TermsOfUse::OnEndCoroutine(CloudSave_ServerCoroutine* request) {
  if (!request || IsForeign(request, runningCoroutine.Get())) return;
  // The login screen reads the ending request and removes it: leaving this screen must
  // not remove it first.
  runningCoroutine = nullptr;
  CloudSave_ScreenHost* host = Host();
  CloudSave_Screen_Login* login = host ? host->GetLoginScreen() : nullptr;
  if (!login) {
    // With no login screen to take the request over, it has to be removed here.
    request->Destroy();
    return;
  }
  // Set before the host is told, because that call may activate the login screen, which needs the
  // flag by then.
  login->keepSessionOnActivation = true;
  host->On_TermsOfUseScreen_Completed();
  if (held_) {
    if (infoMsg2.empty())
      login->InfoMessage(infoMsg1, infoMsgWarning);
    else
      login->InfoMessage(infoMsg1, infoMsg2, infoMsgWarning);
    held_ = false;
    infoMsg1.clear();
    infoMsg2.clear();
    infoMsgWarning = false;
  }
  // Comes last, as the login screen removes the request; nothing here may use it afterwards.
  login->OnBackFromTermsOfUseLogin(email, password, newsletter, request);
}

void CloudSave_Screen_TermsOfUse::Describe(TypeBuilder<CloudSave_Screen_TermsOfUse>& t) {
  t.Message("OnClickYes", &CloudSave_Screen_TermsOfUse::OnClickYes)
      .Message("OnClickNo", &CloudSave_Screen_TermsOfUse::OnClickNo);
}
