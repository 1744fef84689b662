#pragma once
#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/web/WebForm.h"

namespace engine {

// Per-request choices. TLS peer and host verification are always on; there is no switch
// to turn them off and none to allow plain http where httpsOnly is set.
struct WebOptions {
  // Only https for the request and for every redirect it follows (a redirect to http
  // then fails the request).
  bool httpsOnly = false;
  // Redirects followed before the request fails; 0 follows none (a 3xx reply is then
  // the result).
  int maxRedirects = 5;
  // Limit on the whole exchange in seconds; 0 for none.
  long timeoutSeconds = 60;
  // Limit on connecting in seconds; 0 for the library's own.
  long connectTimeoutSeconds = 20;
  // A body larger than this fails the request.
  size_t maxBodyBytes = 16u << 20;
};

// One web exchange run by libcurl on the engine's web worker thread. The main thread
// polls isDone() (or a task waits with WaitForRequest) and then reads the result; the
// worker never calls back into game code. Dropping the last handle aborts the exchange.
class WebRequest {
 public:
  using Headers = std::vector<std::pair<std::string, std::string>>;

  static std::shared_ptr<WebRequest> Get(std::string url, const WebOptions& options = {},
                                         const Headers& headers = {});
  // POST of the form's URL-encoded fields.
  static std::shared_ptr<WebRequest> Post(std::string url, const WebForm& form,
                                          const WebOptions& options = {},
                                          const Headers& headers = {});
  ~WebRequest();
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  const std::string& url() const;
  bool isDone() const;
  // The rest is valid once isDone() is true.
  // A transport failure, an HTTP status of 400 or more, a body over the cap, a time-out
  // or an abort.
  bool failed() const;
  // What went wrong ("" when nothing did).
  const std::string& error() const;
  // The HTTP status of the last reply (0 when none came).
  long responseCode() const;
  // The response body (text or bytes alike).
  const std::string& body() const;

  // Ends the exchange; the request then completes as failed with "aborted".
  void Abort();

  // The address in its secure form: "http://" becomes "https://", an address without a
  // scheme gets "https://", an https address stays.
  static std::string WithSecureScheme(std::string_view url);

  // A file of certificate authorities that replaces the system's (tests point it at their
  // own authority); empty for the system's. Taken by each request when it is made.
  static void SetCAFile(std::string path);
  static const std::string& CAFile();
  // Requests still running on the worker.
  static size_t InFlight();
  // Aborts every request, stops the worker (it starts again on the next request) and
  // forgets the CA file setting.
  static void ResetState();

  struct Job;

 private:
  explicit WebRequest(std::shared_ptr<Job> job) : job_(std::move(job)) {}
  static std::shared_ptr<WebRequest> Start(std::shared_ptr<Job> job);
  std::shared_ptr<Job> job_;
};

// A task's wait for a request to complete (resumes in the first frame after it did).
WaitAwaiter WaitForRequest(std::shared_ptr<WebRequest> request);

}  // namespace engine
