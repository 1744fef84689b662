#pragma once
#include <string>

class CloudSave_ServerCoroutine;

// The owner of a cloud request: told when it starts and ends and given the messages to
// show. An end notice with no request names a request that was removed meanwhile.
class CloudSave_CoroutineCallback {
 public:
  virtual ~CloudSave_CoroutineCallback() = default;
  virtual void OnStartCoroutine(CloudSave_ServerCoroutine* request) = 0;
  virtual void OnEndCoroutine(CloudSave_ServerCoroutine* request) = 0;
  virtual void InfoMessage(const std::string& strMsg, bool warning) = 0;
  virtual void InfoMessage(const std::string& strMsg1, const std::string& strMsg2,
                           bool warning) = 0;
};

// Passes only the messages on, for a request started on another request's account.
class CloudSave_CoroutineCallback_InfoOnly : public CloudSave_CoroutineCallback {
 public:
  explicit CloudSave_CoroutineCallback_InfoOnly(CloudSave_CoroutineCallback* base)
      : baseCallback(base) {}
  CloudSave_CoroutineCallback* baseCallback = nullptr;
  void OnStartCoroutine(CloudSave_ServerCoroutine*) override {}
  void OnEndCoroutine(CloudSave_ServerCoroutine*) override {}
  void InfoMessage(const std::string& strMsg, bool warning) override {
    if (baseCallback) baseCallback->InfoMessage(strMsg, warning);
  }
  void InfoMessage(const std::string& strMsg1, const std::string& strMsg2, bool warning) override {
    if (baseCallback) baseCallback->InfoMessage(strMsg1, strMsg2, warning);
  }
};
