/*
 * Makes the start and end calls with no exchange between them.
 */
#include "cloudsave/CloudSave_ServerCoroutine_OpenSSLSession.h"

engine::Task CloudSave_ServerCoroutine_OpenSSLSession::Run() {
  CallOnStart();
  CallOnEnd();
  co_return;
}
