#pragma once
// A game with the cloud save pointed at the test cloud server (tests/servers/cloud) on
// 127.0.0.1, with the test's own client key and save salt.
#include <functional>

#include "cloudsave/CloudSaveTypes.h"
#include "cloudsave/CloudSave_Config.h"
#include "cloudsave/CloudSave_Game.h"
#include "cloudsave/CloudSave_UserSession.h"
#include "cloudsave/CloudSave_Utils.h"
#include "engine/core/GameObject.h"
#include "engine/io/Device.h"
#include "engine/web/WebRequest.h"
#include "shell/translation/Trl.h"
#include "tests/support/GameTest.h"
#include "tests/support/HttpsTestServer.h"

namespace gwtest {

inline constexpr const char* kTestClientKey =
    "TestClientKey0123456789abcdefghijklmnopqrstuvwxyzABCDEFG";
inline constexpr const char* kTestSalt = "TestSaltTestSaltTestSaltTestSalt";

class CloudTest : public GameTest {
 protected:
  static void SetUpTestSuite() {
    server = new HttpsTestServer;
    if (!server->Start("cloud/cloud_server.py",
                       {"--client-key", kTestClientKey, "--salt", kTestSalt})) {
      delete server;
      server = nullptr;
    }
  }
  static void TearDownTestSuite() {
    delete server;
    server = nullptr;
  }
  void SetUp() override {
    GameTest::SetUp();
    RegisterCloudSaveTypes();
    ASSERT_NE(server, nullptr) << "the test cloud server did not start";
    server->Reset();
    engine::WebRequest::SetCAFile(TestPki::Get().caFile);
    UseServer(server->port());
    game = engine::CreateGameObject("CloudSave_Game")->AddComponent<CloudSave_Game>();
  }
  // The endpoint as the build stores it (plain scheme); requests use its https form.
  static void UseServer(int port) {
    CloudSave_Config::gameHashCode = kTestClientKey;
    CloudSave_Config::md5salt = kTestSalt;
    CloudSave_Config::URLtoServer = "http://127.0.0.1:" + std::to_string(port) + "/Game/Server.php";
  }
  // Frames that move no game time until the condition holds, within a generous bound of
  // real time: replies arrive on the web thread whatever the frame rate.
  static bool FramesUntil(const std::function<bool()>& done, double seconds = 60) {
    return gwtest::FramesUntil(done, seconds);
  }
  // An account made on the server directly, as another device would have made it.
  static void MakeAccount(const std::string& mail, const std::string& password) {
    engine::WebForm f;
    for (auto& kv : {std::pair<std::string, std::string>{"Action", "Register"},
                     {"Hash", kTestClientKey},
                     {"GameName", "Gravewatch"},
                     {"GameVersion", "1.0.0.0"},
                     {"SID", ""},
                     {"Mail", mail},
                     {"Password", CloudSave_Utils::MD5_encrypt(password)},
                     {"Newsletter", "0"}})
      f.AddField(kv.first, kv.second);
    auto r = engine::WebRequest::Post(server->BaseUrl() + "/Game/Server.php", f);
    FramesUntil([&] { return r->isDone(); });
    ASSERT_NE(r->body().find("<LOGIN_OK>"), std::string::npos) << r->body();
  }
  static nlohmann::json Account(const std::string& mail) {
    return server->Command({{"cmd", "account"}, {"mail", mail}});
  }

  static inline HttpsTestServer* server = nullptr;
  CloudSave_Game* game = nullptr;
};

}  // namespace gwtest
