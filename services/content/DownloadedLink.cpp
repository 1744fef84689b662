/*
 * Lets a link through only if it passes both a prefix test and the platform's own check, then
 * hands it to the browser.
 */
#include "services/content/DownloadedLink.h"

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/io/Application.h"

using namespace engine;

bool DownloadedLink::IsOpenable(std::string_view url) {
  // The prefix test ignores letter case and runs first, so other schemes never reach the platform
  // check.
  return Str::StartsWithIgnoreCase(url, "https://") && Application::IsOpenableURL(std::string(url));
}

bool DownloadedLink::Open(const std::string& url, std::string_view logPrefix) {
  if (!IsOpenable(url)) {
    Log::Error(std::string(logPrefix) + "refused to open the link \"" + Str::ToValidUtf8(url) +
               "\" (only https addresses with a host open)");
    return false;
  }
  return Application::OpenURL(url);
}
