#include "shell/devtools/ConnectionTest.h"

#include "engine/core/Reflection.h"
#include "engine/render/TextMesh.h"
#include "engine/web/WebRequest.h"

using namespace engine;

void ConnectionTest::Start() { StartCoroutine(Run()); }

Task ConnectionTest::Run() {
  auto show = [this](const std::string& s) {
    if (TextMesh* t = GetComponent<TextMesh>()) t->text = s;
  };
  show("Connecting to: " + url);
  auto request = WebRequest::Get(WebRequest::WithSecureScheme(url));
  co_await WaitForRequest(request);
  // A reply that never came says why, so it is not mistaken for an empty page.
  bool noReply = request->failed() && request->responseCode() == 0;
  show(noReply ? "Error: " + request->error() : request->body());
}

void ConnectionTest::Describe(TypeBuilder<ConnectionTest>& t) {
  t.Field("url", &ConnectionTest::url);
}
