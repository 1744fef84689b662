#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Coroutine.h"
#include "engine/web/WebRequest.h"

// One web exchange that a timed task can wait on (co_await wrapper.Wait()).
class WWWwrapper {
 public:
  using HeaderMap = std::map<std::string, std::string>;

  // A GET of the address, sent at once.
  explicit WWWwrapper(const std::string& url, const HeaderMap* headers = nullptr,
                      const engine::WebOptions& options = {});
  // A POST of the form's fields; no form makes it a GET.
  WWWwrapper(const std::string& url, const engine::WebForm* form, const HeaderMap* headers,
             const engine::WebOptions& options = {});

  bool keepWaiting() const { return !isDone(); }
  bool isDone() const { return !request || request->isDone(); }
  engine::WaitAwaiter Wait() const { return engine::WaitForRequest(request); }
  // Nothing when the exchange ended without a network error or HTTP error status.
  std::optional<std::string> error() const;
  const std::string& text() const;
  const std::string& data() const { return text(); }
  // The bytes as a text of one character per byte (Latin-1 read as UTF-8).
  std::string data2string() const;
  void Dispose() { request.reset(); }
  static std::string EscapeURL(const std::string& text) { return engine::WebForm::EscapeURL(text); }

  std::shared_ptr<engine::WebRequest> request;
};
