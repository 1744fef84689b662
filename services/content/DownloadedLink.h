#pragma once
#include <string>
#include <string_view>

// Links that come in a download (an offer's store page, a promoted game's pages) open
// only as absolute https addresses that name a host; the browser is started without a
// shell. Anything else is refused with an error line under the caller's log prefix.
class DownloadedLink {
 public:
  static bool IsOpenable(std::string_view url);
  // Opens it, or logs prefix + the refusal; true when it was handed to the browser.
  static bool Open(const std::string& url, std::string_view logPrefix);
};
