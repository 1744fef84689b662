#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"

// A link: "Click" opens `url` in the system browser. A `url` of "#KEY" takes the game
// configuration's value of KEY when the object is created; the link hides itself when
// that value is empty or is no http or https address.
class MUI_click_OpenUrl : public engine::Component {
 public:
  std::string url = "https://play.google.com/store/apps/developer?id=Velmora";

  // Set by the game at start-up: the game configuration's text for a key ("" when the
  // key is missing). The toolkit cannot reach the configuration itself.
  static inline std::function<std::string(const std::string& key)> configValue;

  void Click();
  void SetUrl(std::string newUrl);

  void Awake() override;
  static void Describe(engine::TypeBuilder<MUI_click_OpenUrl>& t);

 private:
  // Hides the link, with an error line, when the address could never be opened.
  void CheckUrl();
};
