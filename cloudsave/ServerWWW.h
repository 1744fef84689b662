#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"

enum class ServerWWWErrorCode {
  CloudSaveNotInitialized = 0,  // no cloud game interface exists
  CloudSaveNotLoggedIn = 1,
  ErrorConnectingServer = 2,
};

// A request of the game's own to the cloud server on behalf of the logged-in player,
// on an object of its own kept across scene loads; it removes itself when it ends.
class ServerWWW : public engine::Component {
 public:
  using Parameters = std::vector<std::pair<std::string, std::string>>;  // in order

  std::string action;
  Parameters parameters;
  std::function<void(ServerWWWErrorCode)> errorCallback;
  // Called when the server answered without an error.
  std::function<void()> successCallback;
  bool cancelRequest = false;

  static ServerWWW* CreateRequest(const std::string& action, const Parameters& params,
                                  std::function<void(ServerWWWErrorCode)> errorCallback);
  // Sends the newsletter choice; once the server has it, the session holds it too.
  static ServerWWW* SetNewsletterSetting(bool agree);
  static void SetNewsletterSettingRetVoid(bool agree) { SetNewsletterSetting(agree); }
  void CancelRequest();
  static const char* ErrorName(ServerWWWErrorCode code);

  void Start() override { StartCoroutine(Run()); }
  static void Describe(engine::TypeBuilder<ServerWWW>& t);

 private:
  engine::Task Run();
  void Fail(ServerWWWErrorCode code);
};
