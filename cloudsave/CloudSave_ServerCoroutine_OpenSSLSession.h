#pragma once
#include "cloudsave/CloudSave_ServerCoroutine.h"

// The security-session request of the encrypted session. Encryption is off in this game,
// so nothing starts it; run anyway, it ends at once without a result.
class CloudSave_ServerCoroutine_OpenSSLSession : public CloudSave_ServerCoroutine {
 public:
  CoroutineType GetCoroutineType() override { return CoroutineType::OpenSSLSession; }
  engine::Task Run() override;
  bool GetResult() override { return false; }
};
