#pragma once
#include <string>

#include "cloudsave/CloudSave_CoroutineCallback.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/web/WebForm.h"
#include "engine/web/WebRequest.h"

// A cloud request: a short-lived component on an object of its own, named after its kind.
// The owner creates it with itself as callback, fills the inputs, starts Run() as a task on
// its own object and removes the request with Destroy() once it read the results.
class CloudSave_ServerCoroutine : public engine::Component {
 public:
  enum class CoroutineType {
    ChangePassword = 0,
    LoadGameSave = 1,
    Login = 2,
    OpenSSLSession = 3,
    SendResetPassword = 4,
    StoreGameSave = 5,
    SetNewsletter = 6,
    DeleteAccount = 7,
  };
  static const char* TypeName(CoroutineType type);

  // A request of the kind on a new object; kept across scene loads when asked. A value
  // that names no kind gives none.
  static CloudSave_ServerCoroutine* Create(CoroutineType type,
                                           CloudSave_CoroutineCallback* callback,
                                           bool dontDestroyOnLoad = false);

  CloudSave_CoroutineCallback* callback = nullptr;
  bool isRunning = false;

  virtual CoroutineType GetCoroutineType();
  virtual engine::Task Run();
  virtual bool GetResult();

  // Removes the request's object together with the request.
  void Destroy();
  bool IsRunning() const { return isRunning; }
  void CallOnStart();
  void CallOnEnd();
  void InfoMessage(const std::string& strMsg, bool warning);
  void InfoMessage(const std::string& strMsg1, const std::string& strMsg2, bool warning);
  static std::string GetGameID();
  static std::string GetGameVersion();
  static std::string GetSaveName();

  // How every cloud exchange is sent: https only, redirects included, no time limit of
  // its own (the controller cuts its background requests), a small reply cap.
  static engine::WebOptions CloudWebOptions();

 protected:
  // The kind's parts of the one request task (Run): reset its results, test whether it
  // may be sent, add its fields after the common ones, name its action and success tag,
  // and read a successful reply.
  virtual void ResetResults() {}
  virtual bool Precondition() { return true; }
  virtual std::string ActionName() { return {}; }
  virtual void AddFields(engine::WebForm&) {}
  virtual std::string SuccessTag() { return {}; }
  virtual void OnSuccess(const std::string& reply) { (void)reply; }
  // What a successful reply still changes after the request was removed while it waited
  // (the login's session values); nothing for most kinds.
  using ReplyReader = void (*)(const std::string& reply);
  virtual ReplyReader LateReader() { return nullptr; }
  // The task shared by every kind.
  engine::Task RunRequest();

 private:
  static engine::Task RequestTask(engine::Ref<CloudSave_ServerCoroutine> self,
                                  CloudSave_CoroutineCallback* callback);
};
