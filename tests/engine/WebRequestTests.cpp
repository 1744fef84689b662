// The web layer against a real HTTPS server on 127.0.0.1 (tests/servers/content).
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/web/WebRequest.h"
#include "tests/support/HttpsTestServer.h"

using namespace engine;

namespace {

// One server runs for the whole suite and is reset before each test. The static state of
// WebRequest, including the accepted authority, is set up and cleared around each test, so that
// none depends on the one before.
class WebRequestTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    server = new gwtest::HttpsTestServer;
    ASSERT_TRUE(server->Start("content/content_server.py", {}));
  }
  static void TearDownTestSuite() {
    delete server;
    server = nullptr;
  }
  void SetUp() override {
    server->Reset();
    // The server's certificate comes from the test authority, so requests to it succeed only while
    // this file is set.
    WebRequest::SetCAFile(gwtest::TestPki::Get().caFile);
  }
  void TearDown() override {
    WebRequest::ResetState();
    WebRequest::SetCAFile("");
  }
  // Polls as the main thread does, within a generous bound.
  static bool WaitDone(const std::shared_ptr<WebRequest>& r, double seconds = 60) {
    // The steady clock keeps the bound right even if the system time is changed during the wait.
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!r->isDone() && std::chrono::steady_clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // False means the bound ran out first; callers assert on it, since the result of an unfinished
    // request says nothing.
    return r->isDone();
  }
  static std::string Url(const std::string& path) { return server->BaseUrl() + path; }
  static inline gwtest::HttpsTestServer* server = nullptr;
};

TEST_F(WebRequestTest, GetsBytesAndPostsFieldsInOrder) {
  auto get = WebRequest::Get(Url("/bytes/300"));
  ASSERT_TRUE(WaitDone(get));
  EXPECT_FALSE(get->failed()) << get->error();
  EXPECT_EQ(get->responseCode(), 200);
  ASSERT_EQ(get->body().size(), 300u);
  // char may be signed, and then byte 255 would read as -1; the cast makes the comparison hold on
  // every platform.
  EXPECT_EQ(static_cast<unsigned char>(get->body()[255]), 255);

  WebForm form;
  form.AddField("b", "2");
  form.AddField("a", "x y&z=ü");
  form.AddField("empty", "");
  auto post = WebRequest::Post(Url("/echo"), form);
  ASSERT_TRUE(WaitDone(post));
  EXPECT_FALSE(post->failed()) << post->error();
  // Fields go out in the order they were added, b before a, not sorted. A space becomes %20 rather
  // than +, and ü becomes its two UTF-8 bytes, %C3%BC.
  EXPECT_EQ(post->body(), "b=2&a=x%20y%26z%3D%C3%BC&empty=");
}

TEST_F(WebRequestTest, FailuresAreErrors) {
  WebOptions capped;
  // /bytes/101 is one byte over this cap, the smallest body that must be refused.
  capped.maxBodyBytes = 100;
  WebOptions https;
  https.httpsOnly = true;
  struct Case {
    const char* what;
    nlohmann::json fault;
    std::string path;
    WebOptions options;
    std::string errorPart;
  } cases[] = {
      {"missing file", nullptr, "/nothing-here", {}, "HTTP error 404"},
      {"server error", {{"kind", "status"}, {"code", 503}}, "/bytes/1", {}, "HTTP error 503"},
      {"over the cap", nullptr, "/bytes/101", capped, "larger than 100"},
      {"cut connection", {{"kind", "cut"}}, "/bytes/1", {}, ""},
      {"redirect to http",
       {{"kind", "redirect"}, {"location", "http://127.0.0.1:9/x"}},
       "/bytes/1",
       https,
       ""},
  };
  for (auto& c : cases) {
    // Cases without a fault get the server's normal answer; the others set theirs just before the
    // single request it is meant for.
    if (!c.fault.is_null()) server->Fault(c.fault);
    auto r = WebRequest::Get(Url(c.path), c.options);
    ASSERT_TRUE(WaitDone(r)) << c.what;
    EXPECT_TRUE(r->failed()) << c.what;
    EXPECT_NE(r->error().find(c.errorPart), std::string::npos) << c.what << ": " << r->error();
    EXPECT_FALSE(r->error().empty()) << c.what;
  }
}

TEST_F(WebRequestTest, FollowsHttpsRedirects) {
  WebOptions https;
  https.httpsOnly = true;
  // The target is https, so httpsOnly lets the redirect through, and the three-byte body below
  // shows that the answer came from /bytes/3.
  server->Fault({{"kind", "redirect"}, {"location", Url("/bytes/3")}});
  auto r = WebRequest::Get(Url("/somewhere"), https);
  ASSERT_TRUE(WaitDone(r));
  EXPECT_FALSE(r->failed()) << r->error();
  EXPECT_EQ(r->body().size(), 3u);
}

TEST_F(WebRequestTest, ServerOfAnotherAuthorityIsRefused) {
  gwtest::HttpsTestServer other;
  ASSERT_TRUE(other.Start("content/content_server.py", {}, true));
  auto r = WebRequest::Get(other.BaseUrl() + "/bytes/1");
  ASSERT_TRUE(WaitDone(r));
  EXPECT_TRUE(r->failed());
  // A refused server must not get any of its content through to the caller.
  EXPECT_TRUE(r->body().empty());
  // Plain http is not spoken by the server either way; with the system's authorities
  // alone our test authority is unknown too.
  WebRequest::SetCAFile("");
  auto r2 = WebRequest::Get(Url("/bytes/1"));
  ASSERT_TRUE(WaitDone(r2));
  EXPECT_TRUE(r2->failed());
}

TEST_F(WebRequestTest, TimeOutAndAbortEndTheRequest) {
  // A count of 2 because two requests follow. Both wait bounds below, 10 s and 25 s, are shorter
  // than the 30 s delay, so a request that merely waited for the server would fail the test.
  server->Fault({{"kind", "slow"}, {"seconds", 30}, {"count", 2}});
  WebOptions quick;
  quick.timeoutSeconds = 1;
  auto slow = WebRequest::Get(Url("/bytes/1"), quick);
  auto aborted = WebRequest::Get(Url("/bytes/1"));
  // Gives the request time to get under way before it is aborted.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  aborted->Abort();
  ASSERT_TRUE(WaitDone(aborted, 10));
  EXPECT_TRUE(aborted->failed());
  EXPECT_EQ(aborted->error(), "aborted");
  ASSERT_TRUE(WaitDone(slow, 25));
  EXPECT_TRUE(slow->failed());
  // The first letter is left out so that both "Timed out" and "timed out" match.
  EXPECT_NE(slow->error().find("imed out"), std::string::npos) << slow->error();
}

TEST(WebFormTest, EscapesAllButUnreserved) {
  EXPECT_EQ(WebForm::EscapeURL("aZ09-._~"), "aZ09-._~");
  // Everything but letters, digits and - . _ ~ becomes % and two uppercase hex digits.
  EXPECT_EQ(WebForm::EscapeURL(" +/?%#"), "%20%2B%2F%3F%25%23");
  // Escaping works byte by byte, so even FF, which never occurs in valid UTF-8, has a form.
  EXPECT_EQ(WebForm::EscapeURL("\xff\x01"), "%FF%01");
}

}  // namespace
