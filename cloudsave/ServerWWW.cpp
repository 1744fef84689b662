/*
 * Sends one action to the cloud server from an object made for that request alone. CreateRequest
 * fills in the component, Start launches Run, and Run checks the preconditions, posts the form,
 * waits and reports through one of the callbacks. The object destroys itself at the end of each
 * path, so a pointer returned by CreateRequest must not be kept beyond the request.
 */
#include "cloudsave/ServerWWW.h"

#include "cloudsave/CloudSave_Config.h"
#include "cloudsave/CloudSave_GameInterface.h"
#include "cloudsave/CloudSave_ServerCoroutine.h"
#include "cloudsave/CloudSave_UserSession.h"
#include "cloudsave/CloudSave_Utils.h"
#include "cloudsave/WWWwrapper.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Strings.h"

using namespace engine;
using S = CloudSave_UserSession;

// The switch has no default, so compilers can warn when a new code lacks a name; "?" covers values
// outside the enum.
const char* ServerWWW::ErrorName(ServerWWWErrorCode code) {
  switch (code) {
    case ServerWWWErrorCode::CloudSaveNotInitialized:
      return "CloudSaveNotInitialized";
    case ServerWWWErrorCode::CloudSaveNotLoggedIn:
      return "CloudSaveNotLoggedIn";
    case ServerWWWErrorCode::ErrorConnectingServer:
      return "ErrorConnectingServer";
  }
  return "?";
}

ServerWWW* ServerWWW::CreateRequest(const std::string& action, const Parameters& params,
                                    std::function<void(ServerWWWErrorCode)> errorCallback) {
  GameObject* obj = CreateGameObject("ServerWWW_" + action);
  // Without this a scene change would destroy the object and end the request halfway.
  DontDestroyOnLoad(obj);
  auto* r = obj->AddComponent<ServerWWW>();
  r->action = action;
  r->parameters = params;
  r->errorCallback = std::move(errorCallback);
  return r;
}

ServerWWW* ServerWWW::SetNewsletterSetting(bool agree) {
  ServerWWW* r = CreateRequest("SetNewsletter", {{"Newsletter", agree ? "1" : "0"}}, nullptr);
  // Attaching the callback after creation is in time, because Run reads it only once the exchange
  // has ended.
  r->successCallback = [agree] { S::newsletter_agree = agree; };
  return r;
}

void ServerWWW::CancelRequest() {
  // The callbacks are dropped as well as the flag set, so neither can fire after a cancel.
  cancelRequest = true;
  errorCallback = nullptr;
  successCallback = nullptr;
  Destroy(gameObject());
}

void ServerWWW::Fail(ServerWWWErrorCode code) {
  Log::Error(std::string("ServerWWW: ErrorCallback ") + ErrorName(code));
  // Moved out first, so the callback lives in this function and can still be called after the
  // object was given up for destruction.
  auto callback = std::move(errorCallback);
  Destroy(gameObject());
  if (callback) callback(code);
}

Task ServerWWW::Run() {
  if (!CloudSave_GameInterface::instance) {
    // Waiting a frame keeps the error callback from running inside the start step itself.
    co_await NextFrame();
    Fail(ServerWWWErrorCode::CloudSaveNotInitialized);
    co_return;
  }
  if (!S::IsLoggedIn()) {
    co_await NextFrame();
    Fail(ServerWWWErrorCode::CloudSaveNotLoggedIn);
    co_return;
  }
  WebForm form;
  form.AddField("Action", action);
  form.AddField("Hash", CloudSave_Config::gameHashCode);
  form.AddField("GameName", CloudSave_ServerCoroutine::GetGameID());
  form.AddField("GameVersion", CloudSave_ServerCoroutine::GetGameVersion());
  form.AddField("SID", S::session_id);
  form.AddField("Mail", S::logged_email);
  form.AddField("Password", CloudSave_Utils::MD5_encrypt(S::logged_password));
  // The caller's parameters follow the fixed fields, in the order given.
  for (const auto& [name, value] : parameters) form.AddField(name, value);
  WWWwrapper www(CloudSave_Utils::GetUrlWithSecureProtocol(CloudSave_Config::URLtoServer), &form,
                 nullptr, CloudSave_ServerCoroutine::CloudWebOptions());
  co_await www.Wait();
  if (cancelRequest) {
    Destroy(gameObject());
    co_return;
  }
  if (www.error()) {
    Fail(ServerWWWErrorCode::ErrorConnectingServer);
    co_return;
  }
  const std::string reply = www.text();
  // An exchange that worked can still carry a refusal. A reply with "error" anywhere in it, in any
  // letter case, is logged and the success callback is not called.
  if (Str::ToLower(reply).find("error") != std::string::npos)
    Log::Error("ServerWWW: error result: " + reply);
  else if (successCallback)
    successCallback();
  Destroy(gameObject());
}

void ServerWWW::Describe(TypeBuilder<ServerWWW>&) {}
