/*
 * Carries the shared part of a cloud request: building the form, sending it, judging the reply and
 * reporting to the callback. Derived classes supply the action name, extra fields, success tag and
 * result handling, while RequestTask fixes the order in which these are used. The owner may remove
 * a request at any callback or during the wait, so the task holds it through a Ref and looks it up
 * again after such points.
 */
#include "cloudsave/CloudSave_ServerCoroutine.h"

#include "cloudsave/CloudSave_Config.h"
#include "cloudsave/CloudSave_GameInterface.h"
#include "cloudsave/CloudSave_UserSession.h"
#include "cloudsave/CloudSave_Utils.h"
#include "cloudsave/WWWwrapper.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {
void NotImplemented() { Log::Error("must be implemented"); }
}  // namespace

const char* CloudSave_ServerCoroutine::TypeName(CoroutineType type) {
  switch (type) {
    case CoroutineType::ChangePassword:
      return "ChangePassword";
    case CoroutineType::LoadGameSave:
      return "LoadGameSave";
    case CoroutineType::Login:
      return "Login";
    case CoroutineType::OpenSSLSession:
      return "OpenSSLSession";
    case CoroutineType::SendResetPassword:
      return "SendResetPassword";
    case CoroutineType::StoreGameSave:
      return "StoreGameSave";
    case CoroutineType::SetNewsletter:
      return "SetNewsletter";
    case CoroutineType::DeleteAccount:
      return "DeleteAccount";
  }
  // Reached only by a value outside the enum; callers must expect null.
  return nullptr;
}

CloudSave_ServerCoroutine::CoroutineType CloudSave_ServerCoroutine::GetCoroutineType() {
  NotImplemented();
  // A placeholder after the logged error: a class that lacks its own override would be handled as
  // a Login request.
  return CoroutineType::Login;
}

Task CloudSave_ServerCoroutine::Run() {
  NotImplemented();
  co_return;
}

bool CloudSave_ServerCoroutine::GetResult() {
  NotImplemented();
  return false;
}

// The qualified name is needed, since the member Destroy hides the engine's function. The whole
// game object goes, not just this component.
void CloudSave_ServerCoroutine::Destroy() { engine::Destroy(gameObject()); }

void CloudSave_ServerCoroutine::CallOnStart() {
  isRunning = true;
  if (callback) callback->OnStartCoroutine(this);
}

void CloudSave_ServerCoroutine::CallOnEnd() {
  // Cleared before the callback, which often destroys the request; nothing may follow the callback
  // here.
  isRunning = false;
  if (callback) callback->OnEndCoroutine(this);
}

void CloudSave_ServerCoroutine::InfoMessage(const std::string& strMsg, bool warning) {
  if (callback) callback->InfoMessage(strMsg, warning);
}

void CloudSave_ServerCoroutine::InfoMessage(const std::string& strMsg1, const std::string& strMsg2,
                                            bool warning) {
  if (callback) callback->InfoMessage(strMsg1, strMsg2, warning);
}

std::string CloudSave_ServerCoroutine::GetGameID() {
  auto* gi = CloudSave_GameInterface::instance.Get();
  // With no game interface the result is empty, and the form field is still sent.
  return gi ? gi->GetGameID() : std::string();
}
std::string CloudSave_ServerCoroutine::GetGameVersion() {
  auto* gi = CloudSave_GameInterface::instance.Get();
  return gi ? gi->GetGameVersion() : std::string();
}
std::string CloudSave_ServerCoroutine::GetSaveName() {
  auto* gi = CloudSave_GameInterface::instance.Get();
  return gi ? gi->GetSaveName() : std::string();
}

WebOptions CloudSave_ServerCoroutine::CloudWebOptions() {
  WebOptions o;
  o.httpsOnly = true;
  o.maxRedirects = 5;
  o.timeoutSeconds = 0;
  o.connectTimeoutSeconds = 0;
  // 4u << 20 is 4 * 1,048,576 = 4,194,304 bytes, the largest reply body accepted.
  o.maxBodyBytes = 4u << 20;
  return o;
}

Task CloudSave_ServerCoroutine::RunRequest() { return RequestTask(this, callback); }

// Static, with its own copies of the Ref and the callback, so that it can resume after the request
// is gone. The callback is a plain pointer used even then, so it must outlive the wait.
Task CloudSave_ServerCoroutine::RequestTask(Ref<CloudSave_ServerCoroutine> self,
                                            CloudSave_CoroutineCallback* callback) {
  CloudSave_ServerCoroutine* r = self.Get();
  if (!r) co_return;
  r->CallOnStart();
  // OnStartCoroutine may have removed the request.
  if (!(r = self.Get())) co_return;
  r->ResetResults();
  // The encrypted session is off, so it counts as established and the task goes on.
  if (!CloudSave_UserSession::IsEncryptionEstablished() || !r->Precondition()) {
    // An early stop still reports an end, so the owner can let go of the request; ResetResults ran
    // before it, so no older result is left to read.
    r->CallOnEnd();
    co_return;
  }
  WebForm form;
  form.AddField("Action", r->ActionName());
  form.AddField("Hash", CloudSave_Config::gameHashCode);
  form.AddField("GameName", GetGameID());
  form.AddField("GameVersion", GetGameVersion());
  form.AddField("SID", CloudSave_UserSession::session_id);
  r->AddFields(form);
  // The tag and the late reader are fetched before the wait, because the request may no longer
  // exist when the reply arrives. The late reader may be empty.
  const std::string successTag = r->SuccessTag();
  auto lateReader = r->LateReader();
  WWWwrapper www(CloudSave_Utils::GetUrlWithSecureProtocol(CloudSave_Config::URLtoServer), &form,
                 nullptr, CloudWebOptions());
  r->InfoMessage("tCloudInformationSend", false);

  co_await www.Wait();

  // Copied out before Dispose, as both are used further down.
  const std::string reply = www.text();
  const auto error = www.error();
  www.Dispose();
  if (CloudSave_Debug::debugLog) Log::Info("CloudSave reply: " + reply);
  r = self.Get();
  if (!r || r->gameObject()->IsDestroying()) {
    // Removed while it waited (cut by its owner): its late reply still brings the
    // session values, but nothing else of it reaches the owner.
    if (!error && reply.find(successTag) != std::string::npos && lateReader) lateReader(reply);
    // Null tells the owner that a cut request has ended, without giving it an object to read.
    if (callback) callback->OnEndCoroutine(nullptr);
    co_return;
  }
  if (error) {
    r->InfoMessage("tCloudServerCantBeReached", true);
    Log::Error("CloudSave: the cloud server cannot be reached (" + *error +
               "); check the cloud server address setting");
  } else if (reply.find(successTag) != std::string::npos) {
    r->OnSuccess(reply);
  } else {
    Log::Warning("CloudSave: server reply: " + reply);
    r->InfoMessage(reply, true);
  }
  // OnSuccess or a message handler may have removed the request, so it is looked up once more
  // before the end is reported.
  if ((r = self.Get())) r->CallOnEnd();
}
