#pragma once
// A game with the services pointed at the test content server (tests/servers/content) on
// 127.0.0.1: it serves the files a test puts under its root (the offer list and icons,
// the promotion list and its pictures) and the faults a test scripts.
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/web/WebRequest.h"
#include "services/ServicesTypes.h"
#include "services/offerwall/OfferWall.h"
#include "shell/config/GameConfig.h"
#include "tests/support/GameTest.h"
#include "tests/support/HttpsTestServer.h"

namespace gwtest {

class ContentTest : public GameTest {
 protected:
  static void SetUpTestSuite() {
    root = new std::string(MakeTempDir());
    server = new HttpsTestServer;
    if (!server->Start("content/content_server.py", {"--root", *root})) {
      delete server;
      server = nullptr;
    }
  }
  static void TearDownTestSuite() {
    delete server;
    server = nullptr;
    std::error_code ec;
    std::filesystem::remove_all(*root, ec);
    delete root;
    root = nullptr;
  }
  void SetUp() override {
    GameTest::SetUp();
    RegisterServicesTypes();
    ASSERT_NE(server, nullptr) << "the test content server did not start";
    server->Reset();
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(*root, ec))
      std::filesystem::remove_all(e.path(), ec);
    engine::WebRequest::SetCAFile(TestPki::Get().caFile);
    OfferWall::contentServer() = server->BaseUrl();
  }

  // A file the server answers at this path ("/Gravewatch/Offer_Data.txt").
  static void Put(const std::string& path, const std::string& bytes) {
    std::filesystem::path file = std::filesystem::path(*root) / path.substr(1);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
  }
  // The address of a path as the game's settings would write it (plain scheme).
  static std::string Address(const std::string& path) {
    return "http://127.0.0.1:" + std::to_string(server->port()) + path;
  }
  // A PNG of w x h opaque pixels of one grey.
  static std::string Png(int w, int h, unsigned char shade = 200) {
    engine::Image img;
    img.width = w;
    img.height = h;
    img.rgba.assign(static_cast<size_t>(w) * h * 4, shade);
    for (size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
    std::string file = MakeTempDir() + "/p.png";
    img.SavePng(file);
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove_all(std::filesystem::path(file).parent_path());
    return bytes;
  }
  // How many requests for the path the server received.
  static int Requests(const std::string& path) {
    int n = 0;
    nlohmann::json answer = server->Command({{"cmd", "requests"}});
    for (auto& q : answer["requests"]) n += q["path"] == path;
    return n;
  }
  static int Held() { return server->Command({{"cmd", "held"}})["held"].get<int>(); }
  static void Release(const std::string& name) {
    server->Command({{"cmd", "release"}, {"name", name}});
  }

  // Presses and releases the pointer over the object, as a player's click (a frame each).
  static bool Tap(engine::GameObject* g) {
    if (!g) return false;
    auto cams = engine::Camera::allCameras();  // the last drawn sees it first
    for (auto it = cams.rbegin(); it != cams.rend(); ++it) {
      engine::Camera* c = *it;
      if (!(c->cullingMask & (1 << g->layer))) continue;
      engine::Vector3 p = c->WorldToScreenPoint(g->transform()->position());
      if (p.z < 0) continue;
      engine::Input::SetMousePosition({p.x, p.y});
      engine::Input::SetMouseButton(0, true);
      engine::World::Frame(1.0f / 60);
      engine::Input::SetMouseButton(0, false);
      engine::World::Frame(1.0f / 60);
      return true;
    }
    return false;
  }

  static inline HttpsTestServer* server = nullptr;
  static inline std::string* root = nullptr;
};

}  // namespace gwtest
