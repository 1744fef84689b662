#pragma once
// The game's cloud scene (data/scenes/CloudSave.json) against the test cloud server,
// driven as a player drives it: presses through the input hub at the controls' screen
// points, typed keys, and frames until the server answered.
#include <string>

#include "cloudsave/CloudSave_Controller.h"
#include "cloudsave/CloudSave_InfoMessage.h"
#include "cloudsave/CloudSave_ServerCoroutine.h"
#include "cloudsave/CloudSave_StoreLogin.h"
#include "cloudsave/ServerWWW.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/SceneManager.h"
#include "shell/campaign/SaveLoad.h"
#include "shell/storage/SaveWrapper.h"
#include "shell/translation/Trl.h"
#include "tests/cloudsave/CloudTestSupport.h"
#include "toolkit/MUI_Input.h"
#include "toolkit/MUI_InputText.h"

namespace gwtest {

class CloudScreensTest : public CloudTest {
 protected:
  using C = CloudSave_Controller;
  using S = CloudSave_UserSession;

  void SetUp() override {
    CloudTest::SetUp();
    PastTheFirstDay();
  }
  // Past the first day of play, with a language chosen.
  static void PastTheFirstDay() {
    engine::PlayerPrefs::SetString(C::prefsKeyFirstTime, "2020-01-01T00:00:00");
    engine::PlayerPrefs::SetString("Language", "EN");
  }

  // The cloud scene as the main menu's cloud button opens it: a later decision of the run.
  static void OpenFromMenu() {
    C::firstRun = false;
    engine::SceneManager::LoadScene("CloudSave");
    Frames(2);
  }
  static engine::GameObject* Find(const std::string& path) {
    engine::Transform* t = engine::GameObject::Find("Screens")->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
  }
  template <class T>
  static T* Get(const std::string& path) {
    engine::GameObject* g = Find(path);
    return g ? g->GetComponent<T>() : nullptr;
  }
  static bool Shown(const std::string& screen) {
    engine::GameObject* g = Find(screen);
    return g && g->activeInHierarchy();
  }
  static C* Controller() { return C::instance.Get(); }

  // A press and release at the control's place on the screen.
  static void Tap(const std::string& path) {
    engine::GameObject* g = Find(path);
    ASSERT_NE(g, nullptr) << path;
    ASSERT_TRUE(g->activeInHierarchy()) << path;
    engine::Vector3 p = g->transform()->position();
    engine::Vector3 s = MUI_Input::GetCamera()->WorldToScreenPoint(p);
    engine::Input::SetMousePosition({s.x, s.y});
    engine::Input::SetMouseButton(0, true);
    engine::World::Frame(0);
    engine::Input::SetMouseButton(0, false);
    engine::World::Frame(0);
  }
  static void Type(const std::string& text) {
    engine::Input::AddTyped(text);
    engine::World::Frame(0);
  }
  static void Key(engine::KeyCode k) {
    engine::Input::SetKey(k, true);
    engine::World::Frame(0);
    engine::Input::SetKey(k, false);
    engine::World::Frame(0);
  }
  // Presses the field and types into it.
  static void TypeInto(const std::string& field, const std::string& text) {
    Tap(field);
    Type(text);
  }
  static std::string FieldText(const std::string& field) {
    return Get<MUI_InputText>(field)->text();
  }
  static CloudSave_InfoMessage* Info(const std::string& screen) {
    return Get<CloudSave_InfoMessage>(screen + "/Info");
  }
  // A wrapped text as one line.
  static std::string Flat(std::string s) {
    for (char& c : s)
      if (c == '\n') c = ' ';
    return s;
  }
  static std::string InfoText(const std::string& screen) {
    CloudSave_InfoMessage* m = Info(screen);
    return m && m->gameObject()->activeInHierarchy() ? Flat(m->GetText()) : "";
  }
  static std::string TextOf(const std::string& path) { return Get<engine::TextMesh>(path)->text; }
  // Frames until no request of the screens or the controller waits any more.
  static bool RequestsWaiting() {
    for (engine::GameObject* o : engine::World::Objects())
      if (o && !o->IsDestroying() &&
          (o->GetComponent<CloudSave_ServerCoroutine>() || o->GetComponent<ServerWWW>()))
        return true;
    return false;
  }
  static bool UntilAnswered() {
    bool done = FramesUntil([] { return !RequestsWaiting(); });
    engine::World::Frame(0);  // removals happen at the end of a frame
    return done;
  }
  // Logs in from the login screen with typed values.
  static void LogIn(const std::string& mail, const std::string& password) {
    if (!Get<CloudSave_Checkbox>("Login/TabLogin")->isChecked()) Tap("Login/TabLogin");
    Get<MUI_InputText>("Login/EmailField")->SetText("");
    Get<MUI_InputText>("Login/PasswordField")->SetText("");
    TypeInto("Login/EmailField", mail);
    TypeInto("Login/PasswordField", password);
    Tap("Login/LoginButton");
    UntilAnswered();
  }
  // A progress text of another device: this much cash and these upgrades.
  static std::string Progress(int cash, int upgrades, uint32_t user, const std::string& uid) {
    std::string s = "Cash&" + std::to_string(cash) + "&Upg&";
    for (int u = 1; u <= upgrades; ++u) s += std::to_string(u) + "&";
    return s + "End&Mis&End&Shield&0&AnyUnit&0&OtherSaveChanges&0&CloudSaveUserId&" +
           std::to_string(user) + "&SaveUID&" + uid + "&";
  }
  static void LocalProgress(int cash, int upgrades) {
    SaveWrapper::SetInt("Cash", cash);
    for (int u = 1; u <= upgrades; ++u) SaveWrapper::SetInt("Upgrade" + std::to_string(u), 1);
  }
  // Whether the server takes this e-mail and password.
  static bool ServerTakes(const std::string& mail, const std::string& password) {
    engine::WebForm f;
    for (auto& [k, v] : {std::pair<std::string, std::string>{"Action", "Login"},
                         {"Hash", kTestClientKey},
                         {"GameName", "Gravewatch"},
                         {"GameVersion", "1.0.0.0"},
                         {"SID", ""},
                         {"Mail", mail},
                         {"Password", CloudSave_Utils::MD5_encrypt(password)}})
      f.AddField(k, v);
    auto r = engine::WebRequest::Post(server->BaseUrl() + "/Game/Server.php", f);
    FramesUntil([&] { return r->isDone(); });
    return r->body().find("<LOGIN_OK>") != std::string::npos;
  }
  // The menu shows the disabled look of its import or export button.
  static bool Disabled(const std::string& button) {
    return Find("Menu/" + button + "Disabled")->activeSelf();
  }
  static std::string CloudSaveOf(const std::string& mail) {
    auto a = Account(mail);
    return a["save"].is_string() ? a["save"].get<std::string>() : "<none>";
  }
};

}  // namespace gwtest
