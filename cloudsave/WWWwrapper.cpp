/*
 * Wraps one web request so that a coroutine can wait for it and then read the outcome. The
 * constructors start the request; after Dispose the wrapper counts as done, reports an error and
 * has an empty text.
 */
#include "cloudsave/WWWwrapper.h"

#include "engine/core/Strings.h"

using namespace engine;

namespace {
// A null map gives an empty list.
WebRequest::Headers ToList(const WWWwrapper::HeaderMap* headers) {
  WebRequest::Headers list;
  if (headers)
    for (const auto& [k, v] : *headers) list.emplace_back(k, v);
  return list;
}
}  // namespace

WWWwrapper::WWWwrapper(const std::string& url, const HeaderMap* headers, const WebOptions& options)
    : request(WebRequest::Get(url, options, ToList(headers))) {}

WWWwrapper::WWWwrapper(const std::string& url, const WebForm* form, const HeaderMap* headers,
                       const WebOptions& options)
    : request(form ? WebRequest::Post(url, *form, options, ToList(headers))
                   : WebRequest::Get(url, options, ToList(headers))) {}

std::optional<std::string> WWWwrapper::error() const {
  if (!request) return std::string("disposed");
  // A running request also reports no error, so wait for the end before taking nothing as success.
  if (!request->isDone()) return std::nullopt;
  if (!request->failed()) return std::nullopt;
  return request->error();
}

const std::string& WWWwrapper::text() const {
  // Returned by reference, so the empty text has to outlive the call.
  static const std::string none;
  return request ? request->body() : none;
}

std::string WWWwrapper::data2string() const {
  std::u32string s;
  // Reading through unsigned char keeps bytes from 0x80 up positive: 0xE9 becomes U+00E9, written
  // as the two bytes C3 A9.
  for (unsigned char c : text()) s += static_cast<char32_t>(c);
  return Str::EncodeUtf8(s);
}
