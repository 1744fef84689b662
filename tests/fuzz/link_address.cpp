// The address of a link button (from the configuration): only http and https addresses
// that name a host are handed to the browser.
#include "engine/core/Strings.h"
#include "engine/io/Application.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string url(gwfuzz::Text(data, size));
  if (!engine::Application::IsOpenableURL(url)) return 0;
  size_t scheme = engine::Str::StartsWithIgnoreCase(url, "http://")    ? 7
                  : engine::Str::StartsWithIgnoreCase(url, "https://") ? 8
                                                                       : 0;
  gwfuzz::Check(scheme != 0, "an address of another scheme opens");
  // The host: after the user part, before the port, up to the path.
  std::string authority = url.substr(scheme, url.find_first_of("/?#", scheme) - scheme);
  std::string host = authority.substr(authority.rfind('@') + 1);
  gwfuzz::Check(!host.empty() && host[0] != ':', "an address without a host opens");
  for (unsigned char c : url) gwfuzz::Check(c > 0x20 && c != 0x7f, "an address with a blank opens");
  return 0;
}
