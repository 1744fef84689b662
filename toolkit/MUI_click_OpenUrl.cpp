/*
 * Settles a link's address and opens it on click. Awake and SetUrl both end in CheckUrl, which
 * empties an address that cannot be opened, and an empty `url` is the state in which Click does
 * nothing.
 */
#include "toolkit/MUI_click_OpenUrl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/io/Application.h"
#include "toolkit/Platform.h"

using namespace engine;

void MUI_click_OpenUrl::Awake() {
  if (!url.empty() && url[0] == '#') {
    std::string key = url.substr(1);
    url = configValue ? configValue(key) : std::string();
    // A missing value, or no configValue at all, hides the link without the error line that a
    // malformed address gets.
    if (url.empty()) {
      gameObject()->SetActive(false);
      return;
    }
  }
  CheckUrl();
}

void MUI_click_OpenUrl::CheckUrl() {
  if (url.empty() || Application::IsOpenableURL(url)) return;
  Log::Error("MUI_click_OpenUrl: not an http or https address on " + gameObject()->name + ": \"" +
             url + "\"");
  url.clear();
  gameObject()->SetActive(false);
}

void MUI_click_OpenUrl::Click() {
  if (url.empty()) return;
  if (Platform::linuxStandalone && Platform::steam) return;
  Application::OpenURL(url);
}

void MUI_click_OpenUrl::SetUrl(std::string newUrl) {
  url = std::move(newUrl);
  CheckUrl();
}

void MUI_click_OpenUrl::Describe(TypeBuilder<MUI_click_OpenUrl>& t) {
  t.Field("url", &MUI_click_OpenUrl::url)
      .Message("Click", &MUI_click_OpenUrl::Click)
      .Message("SetUrl", &MUI_click_OpenUrl::SetUrl);
}
