// Every kind of cloud request against the test cloud server over real HTTPS.
#include <gtest/gtest.h>

#include "cloudsave/CloudSave_Screen.h"
#include "cloudsave/CloudSave_ServerCoroutine_ChangePassword.h"
#include "cloudsave/CloudSave_ServerCoroutine_DeleteAccount.h"
#include "cloudsave/CloudSave_ServerCoroutine_LoadGameSave.h"
#include "cloudsave/CloudSave_ServerCoroutine_Login.h"
#include "cloudsave/CloudSave_ServerCoroutine_SendResetPassword.h"
#include "cloudsave/CloudSave_ServerCoroutine_SetNewsletter.h"
#include "cloudsave/CloudSave_ServerCoroutine_StoreGameSave.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Strings.h"
#include "tests/cloudsave/CloudTestSupport.h"

using namespace engine;
using Type = CloudSave_ServerCoroutine::CoroutineType;
using S = CloudSave_UserSession;

namespace {

// An owner that runs its requests on itself and writes down what they report.
class RecordingOwner : public Component, public CloudSave_CoroutineCallback {
 public:
  // Notices in the order they came, kept for the owner's whole life, so a test that runs several
  // requests finds them all in one list.
  std::vector<std::string> events;
  std::vector<std::pair<std::string, bool>> infos;
  CloudSave_ServerCoroutine* ended = nullptr;
  // Counts end notices instead of holding a flag, so that one owner can run request after request
  // and RunToEnd can still tell a new end from an old one.
  int ends = 0;
  void OnStartCoroutine(CloudSave_ServerCoroutine*) override { events.push_back("start"); }
  void OnEndCoroutine(CloudSave_ServerCoroutine* r) override {
    events.push_back("end");
    ended = r;
    ++ends;
  }
  void InfoMessage(const std::string& m, bool w) override {
    events.push_back("info");
    infos.emplace_back(m, w);
  }
  // The two-part form joins its texts with a space and forwards, so either form leaves one "info"
  // event and one entry in infos.
  void InfoMessage(const std::string& a, const std::string& b, bool w) override {
    InfoMessage(a + " " + b, w);
  }
};

// Gives each test a fresh owner next to the test server of the base fixture. A request is made
// with Make, given its InitParams where it has them, and driven by RunToEnd; the results are then
// read from the request, the owner's records, the session's static fields and the server.
class CloudRequestTest : public gwtest::CloudTest {
 protected:
  void SetUp() override {
    CloudTest::SetUp();
    Register<RecordingOwner>("RecordingOwner");
    owner = CreateGameObject("Owner")->AddComponent<RecordingOwner>();
  }
  template <class T>
  T* Make(Type type) {
    // The cast is unchecked: T has to be the class that Create builds for this type, and a wrong
    // pair would compile all the same.
    return static_cast<T*>(CloudSave_ServerCoroutine::Create(type, owner));
  }
  // Starts the request on the owner and steps frames until its end notice.
  void RunToEnd(CloudSave_ServerCoroutine* r) {
    // The count is taken before the start because a request may end inside StartCoroutine; read
    // afterwards, it would already include that end and the wait would never be met.
    int before = owner->ends;
    owner->StartCoroutine(r->Run());
    // A failed ASSERT leaves this helper but not the test that called it, so the checks after
    // RunToEnd still run.
    ASSERT_TRUE(FramesUntil([&] { return owner->ends > before; }));
  }
  // Cuts the body at each & and keeps what stands before the first =, so "Mail=a%40b&lang=" gives
  // Mail and lang. A field with an empty value still counts, and an unescaped & inside a value
  // would show up as an extra name.
  static std::vector<std::string> FieldNames(const std::string& body) {
    std::vector<std::string> names;
    for (auto& pair : Str::Split(body, '&')) names.push_back(pair.substr(0, pair.find('=')));
    return names;
  }
  // Sets the session by hand and sends nothing. Requests whose InitParams take no e-mail, such as
  // storing and loading, need it from here.
  void LogIn(const std::string& mail, const std::string& pw) {
    S::logged_email = mail;
    S::logged_password = pw;
  }
  RecordingOwner* owner = nullptr;
};

// One account goes through its whole life, from registration to deletion, and the order matters:
// the change of password has to come before the deletion, which uses the new one. The bodies are
// compared only at the end, by their place in the sequence.
TEST_F(CloudRequestTest, EveryActionSendsItsFieldsInOrder) {
  using V = std::vector<std::string>;
  const V common = {"Action", "Hash", "GameName", "GameVersion", "SID"};
  // Puts the five common fields in front of a request's own, so the table below lists just what
  // differs.
  auto expect = [&](V tail) {
    V all = common;
    all.insert(all.end(), tail.begin(), tail.end());
    return all;
  };
  auto* reg = Make<CloudSave_ServerCoroutine_Login>(Type::Login);
  reg->InitParams(true, "ann@x.org", "secret1", true, "");
  RunToEnd(reg);
  auto* login = Make<CloudSave_ServerCoroutine_Login>(Type::Login);
  // With local progress given, the login adds SaveName and DataMD5; the bare login after it has an
  // empty progress and sends neither.
  login->InitParams(false, "ann@x.org", "secret1", false, "Cash&5&");
  RunToEnd(login);
  auto* bare = Make<CloudSave_ServerCoroutine_Login>(Type::Login);
  bare->InitParams(false, "ann@x.org", "secret1", false, "");
  RunToEnd(bare);
  LogIn("ann@x.org", "secret1");
  auto* store = Make<CloudSave_ServerCoroutine_StoreGameSave>(Type::StoreGameSave);
  store->InitParams("Cash&5&");
  RunToEnd(store);
  // No pointer is kept to this request, so the loop over the results below leaves it out; its body
  // is still the fifth one compared.
  RunToEnd(Make<CloudSave_ServerCoroutine_LoadGameSave>(Type::LoadGameSave));
  auto* news = Make<CloudSave_ServerCoroutine_SetNewsletter>(Type::SetNewsletter);
  news->InitParams(true);
  RunToEnd(news);
  auto* reset = Make<CloudSave_ServerCoroutine_SendResetPassword>(Type::SendResetPassword);
  reset->InitParams("ann@x.org");
  RunToEnd(reset);
  auto* change = Make<CloudSave_ServerCoroutine_ChangePassword>(Type::ChangePassword);
  change->InitParams("secret1", "secret2");
  RunToEnd(change);
  // The server now knows the account by secret2, so the session has to follow before the deletion.
  LogIn("ann@x.org", "secret2");
  auto* del = Make<CloudSave_ServerCoroutine_DeleteAccount>(Type::DeleteAccount);
  del->InitParams("secret2");
  RunToEnd(del);

  for (auto* r : std::initializer_list<CloudSave_ServerCoroutine*>{reg, login, bare, store, news,
                                                                   reset, change, del})
    EXPECT_TRUE(r->GetResult()) << r->name();

  auto bodies = server->RequestBodies();
  // Has to stop the test on a mismatch: the loop below indexes the nine entries of want by body
  // number, and a tenth body would read past them.
  ASSERT_EQ(bodies.size(), 9u);
  const V want[] = {
      expect({"Mail", "Password", "Newsletter", "DeviceId", "FirstLogin"}),
      expect({"Mail", "Password", "DeviceId", "SaveName", "DataMD5"}),
      expect({"Mail", "Password", "DeviceId"}),
      expect({"Mail", "Password", "SaveName", "SaveData", "DataMD5"}),
      expect({"Mail", "Password", "SaveName"}),
      expect({"Mail", "Password", "Newsletter"}),
      expect({"Mail", "lang"}),
      expect({"Mail", "Password", "NewPassword"}),
      expect({"Mail", "Password"}),
  };
  for (size_t i = 0; i < bodies.size(); ++i) {
    EXPECT_EQ(FieldNames(bodies[i]), want[i]) << bodies[i];
    // The password only ever travels as its digest.
    EXPECT_EQ(bodies[i].find("secret"), std::string::npos) << bodies[i];
  }
  // Checks the values as well as the names for the registration: the @ is sent as %40, SID is
  // present but empty, and both true flags travel as 1.
  EXPECT_NE(
      bodies[0].find("Action=Register&Hash=" + std::string(gwtest::kTestClientKey) +
                     "&GameName=Gravewatch&GameVersion=1.0.0.0&SID=&Mail=ann%40x.org&Password=" +
                     CloudSave_Utils::MD5_encrypt("secret1") + "&Newsletter=1&DeviceId=" +
                     Device::deviceUniqueIdentifier() + "&FirstLogin=1"),
      std::string::npos)
      << bodies[0];
  // The progress goes through the salted digest, unlike the password above, and the digest is of
  // exactly the text given to InitParams.
  EXPECT_NE(bodies[1].find("&SaveName=gameplay&DataMD5=" +
                           CloudSave_Utils::MD5_encryptWithSalt("Cash&5&")),
            std::string::npos);
  // Body 5 is the newsletter request and body 6 the password reset. For lang only the presence is
  // checked, since its value is not fixed here.
  EXPECT_NE(bodies[5].find("&Newsletter=1"), std::string::npos);
  EXPECT_NE(bodies[6].find("&lang="), std::string::npos);
  // Asks the server itself, so a deletion that merely reported success would be noticed.
  EXPECT_FALSE(Account("ann@x.org")["exists"].get<bool>());
}

// Follows one progress text from the device to the server and back, first by a store and a load,
// then by two logins that differ only in the local progress they carry.
TEST_F(CloudRequestTest, RegisterLogInStoreAndLoad) {
  auto* reg = Make<CloudSave_ServerCoroutine_Login>(Type::Login);
  reg->InitParams(true, "bob@x.org", "pass", true, "");
  RunToEnd(reg);
  ASSERT_TRUE(reg->GetResult());
  auto account = Account("bob@x.org");
  // The id in the session has to be the one the server gave the account, not just any number.
  EXPECT_EQ(S::logged_account_id, account["id"].get<uint32_t>());
  EXPECT_TRUE(S::newsletter_agree);
  EXPECT_EQ(S::logged_player_name, "bob");
  // Compares the whole list, so a second message or a repeated end notice would fail here too.
  EXPECT_EQ(owner->events, (std::vector<std::string>{"start", "info", "end"}));
  EXPECT_EQ(owner->infos[0], std::make_pair(std::string("tCloudInformationSend"), false));
  EXPECT_EQ(owner->ended, reg);
  EXPECT_FALSE(reg->IsRunning());

  LogIn("bob@x.org", "pass");
  auto* store = Make<CloudSave_ServerCoroutine_StoreGameSave>(Type::StoreGameSave);
  store->InitParams("Cash&77&");
  RunToEnd(store);
  EXPECT_TRUE(store->GetResult());
  EXPECT_EQ(Account("bob@x.org")["save"], "Cash&77&");

  auto* load = Make<CloudSave_ServerCoroutine_LoadGameSave>(Type::LoadGameSave);
  RunToEnd(load);
  EXPECT_TRUE(load->GetResult());
  EXPECT_EQ(load->GetResultLoadedSave(), "Cash&77&");

  // A login with the same local progress hears only the digest back; with another, the save.
  auto* same = Make<CloudSave_ServerCoroutine_Login>(Type::Login);
  same->InitParams(false, "bob@x.org", "pass", false, "Cash&77&");
  RunToEnd(same);
  EXPECT_TRUE(same->GetResult());
  EXPECT_TRUE(same->GetLoadSaveResult());
  // The login hands out the full text although the reply held no more than its digest: equal
  // digests let the local copy stand for the cloud one.
  EXPECT_EQ(same->GetLoadedSave(), "Cash&77&");
  auto* other = Make<CloudSave_ServerCoroutine_Login>(Type::Login);
  other->InitParams(false, "bob@x.org", "pass", false, "Cash&1&");
  RunToEnd(other);
  EXPECT_TRUE(other->GetLoadSaveResult());
  // The local text was Cash&1&, so getting Cash&77& shows that the server's copy was taken and not
  // the one passed in.
  EXPECT_EQ(other->GetLoadedSave(), "Cash&77&");
}

// Plants a good save on the server and lets the replies spoil it. A load must then fail and leave
// no text behind, while a login must still succeed and mark just the save as damaged.
TEST_F(CloudRequestTest, DamagedSavesAreFailedLoads) {
  MakeAccount("eve@x.org", "pass");
  server->Command({{"cmd", "set_save"}, {"mail", "eve@x.org"}, {"save", "Cash&9&"}});
  LogIn("eve@x.org", "pass");
  for (const char* fault : {"wrong_digest", "unclosed_save"}) {
    server->Fault({{"kind", fault}});
    // Emptied for each round so that index 1 below is this load's second message, after the notice
    // that it is sending.
    owner->infos.clear();
    auto* load = Make<CloudSave_ServerCoroutine_LoadGameSave>(Type::LoadGameSave);
    RunToEnd(load);
    EXPECT_FALSE(load->GetResult()) << fault;
    EXPECT_EQ(load->loadedSave, "") << fault;
    ASSERT_EQ(owner->infos.size(), 2u) << fault;
    EXPECT_EQ(owner->infos[1], std::make_pair(std::string("tCloudErrorSaveDamaged"), true));

    // The load has had its own faulty reply, so the fault is set again for the login.
    server->Fault({{"kind", fault}});
    auto* login = Make<CloudSave_ServerCoroutine_Login>(Type::Login);
    login->InitParams(false, "eve@x.org", "pass", false, "Cash&1&");
    RunToEnd(login);
    // Three separate outcomes: the login holds, its save does not count as loaded, and saveDamaged
    // tells this apart from an account without a save.
    EXPECT_TRUE(login->GetResult()) << fault;
    EXPECT_FALSE(login->GetLoadSaveResult()) << fault;
    EXPECT_TRUE(login->saveDamaged) << fault;
  }
  // Each kind of damage leaves its own log line; both are looked for after the loop, when both
  // rounds have run.
  EXPECT_TRUE(Log::Contains("Invalid md5 of loaded save - resetting save"));
  EXPECT_TRUE(Log::Contains("server save - </SAVE_DATA> missing"));
}

// Runs the same login against five kinds of failure and checks that each ends as a failed request
// with one warning for the owner, after the notice of sending.
TEST_F(CloudRequestTest, FailuresReachTheOwner) {
  MakeAccount("kim@x.org", "right");
  struct {
    const char* what;
    // A JSON null means that no fault is set and the server answers in its normal way.
    nlohmann::json fault;
    std::string url;  // empty: the test server
    std::string info;
    bool transport;
  } cases[] = {
      {"wrong password", nullptr, "", "<ERROR=tCloudErrorWrongLogin>", false},
      {"plain text reply",
       {{"kind", "reply"}, {"body", "Down for maintenance"}},
       "",
       "Down for maintenance",
       false},
      {"cut connection", {{"kind", "cut"}, {"count", 2}}, "", "tCloudServerCantBeReached", true},
      {"HTTP error", {{"kind", "status"}, {"code", 500}}, "", "tCloudServerCantBeReached", true},
      {"redirect to http",
       {{"kind", "redirect"},
        {"location", "http://127.0.0.1:" + std::to_string(server->port()) + "/Game/Server.php"}},
       "",
       "tCloudServerCantBeReached",
       true},
  };
  for (auto& c : cases) {
    if (!c.fault.is_null()) server->Fault(c.fault);
    owner->infos.clear();
    // The log is emptied per case because the address hint is expected in some cases and must be
    // absent in others.
    Log::ClearCaptured();
    auto* login = Make<CloudSave_ServerCoroutine_Login>(Type::Login);
    // The password is wrong in every case, but only the first case leaves the answer to the
    // server's own check; in the others the fault decides it.
    login->InitParams(false, "kim@x.org", "wrong", false, "");
    RunToEnd(login);
    EXPECT_FALSE(login->GetResult()) << c.what;
    ASSERT_EQ(owner->infos.size(), 2u) << c.what;
    EXPECT_EQ(owner->infos[1], std::make_pair(c.info, true)) << c.what;
    // The hint about the address setting belongs to failures of the connection or the HTTP status.
    // A reply that arrived, even a refusal, must not raise it.
    EXPECT_EQ(Log::Contains("check the cloud server address setting"), c.transport) << c.what;
  }
  // The owner got the raw error tag; turning it into readable text is left to the screen.
  EXPECT_EQ(CloudSave_Screen::TranslateTextWithErrorParse("<ERROR=tCloudErrorWrongLogin>"),
            Trl::Get("tCloudErrorWrongLogin"));
}

// The second server has the same client key and salt as the first, so a refusal cannot come from
// those.
TEST_F(CloudRequestTest, ServerOfAnotherAuthorityIsRefused) {
  gwtest::HttpsTestServer other;
  ASSERT_TRUE(other.Start("cloud/cloud_server.py",
                          {"--client-key", gwtest::kTestClientKey, "--salt", gwtest::kTestSalt},
                          true));
  UseServer(other.port());
  auto* reg = Make<CloudSave_ServerCoroutine_Login>(Type::Login);
  reg->InitParams(true, "mal@x.org", "pass", false, "");
  RunToEnd(reg);
  EXPECT_FALSE(reg->GetResult());
  EXPECT_EQ(owner->infos.back(), std::make_pair(std::string("tCloudServerCantBeReached"), true));
  // Asks the second server directly: without an account there, the registration did not take
  // effect.
  EXPECT_FALSE(other.Command({{"cmd", "account"}, {"mail", "mal@x.org"}})["exists"].get<bool>());
}

// Requests started without what they need must end with a start and an end notice, no message and
// nothing sent.
TEST_F(CloudRequestTest, UnmetConditionsSendNothing) {
  auto* store = Make<CloudSave_ServerCoroutine_StoreGameSave>(Type::StoreGameSave);
  store->InitParams("Cash&1&");
  owner->StartCoroutine(store->Run());  // ends at once: nobody is logged in
  EXPECT_EQ(owner->events, (std::vector<std::string>{"start", "end"}));
  EXPECT_FALSE(store->GetResult());
  auto* login = Make<CloudSave_ServerCoroutine_Login>(Type::Login);
  // The empty password is the unmet condition here; the mail address is filled in.
  login->InitParams(false, "a@b.c", "", false, "");
  owner->StartCoroutine(login->Run());
  EXPECT_FALSE(login->GetResult());
  EXPECT_TRUE(CloudSave_ServerCoroutine_Login::firstLogin);  // nothing was built
  EXPECT_TRUE(server->RequestBodies().empty());
  // A value outside the known types gives a null pointer, so a caller with an unchecked number has
  // to test for it.
  EXPECT_EQ(CloudSave_ServerCoroutine::Create(static_cast<Type>(42), owner), nullptr);
  EXPECT_EQ(store->gameObject()->name, "StoreGameSave");
}

// The mark goes with the first login sent, whether or not the server accepts it, so the wrong
// password uses it up.
TEST_F(CloudRequestTest, ALaterLoginSendsNoFirstLoginMark) {
  MakeAccount("lu@x.org", "pass");
  for (const char* pw : {"bad", "pass"}) {
    auto* login = Make<CloudSave_ServerCoroutine_Login>(Type::Login);
    login->InitParams(false, "lu@x.org", pw, false, "");
    RunToEnd(login);
  }
  auto bodies = server->RequestBodies();
  // Three bodies for two logins: MakeAccount's own request is body 0, so the logins are 1 and 2.
  ASSERT_EQ(bodies.size(), 3u);
  EXPECT_NE(bodies[1].find("FirstLogin=1"), std::string::npos);  // failed at the server
  EXPECT_EQ(bodies[2].find("FirstLogin"), std::string::npos);
}

}  // namespace
