/*
 * Runs web requests on one background thread with a libcurl multi handle, while the main thread
 * polls for the result. Get and Post fill a Job, Start queues it with the Worker, and the worker's
 * loop begins, drives and finishes it. Handle and worker share the Job, and its `done` flag is the
 * hand-over: the worker writes the result fields before setting it, and the accessors look at them
 * only after seeing it set. Abort only raises a flag and wakes the loop, which then cuts the
 * exchange.
 */
#include "engine/web/WebRequest.h"

#include <curl/curl.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#include "engine/core/Strings.h"

namespace engine {

struct WebRequest::Job {
  std::string url;
  bool post = false;
  std::string postBody;
  Headers headers;
  WebOptions options;
  std::string caFile;

  std::atomic<bool> done{false};
  // Only a request to stop: an exchange that completes before the worker looks at this flag keeps
  // its real result.
  std::atomic<bool> abortRequested{false};
  // Written by the worker before `done` is set, read by the main thread after.
  bool failed = false;
  std::string error;
  long responseCode = 0;
  std::string body;

  // Worker only.
  CURL* easy = nullptr;
  curl_slist* headerList = nullptr;
  bool tooLarge = false;
  // libcurl writes here while the easy handle lives, so the buffer belongs to the Job, which
  // outlives that handle.
  char errbuf[CURL_ERROR_SIZE] = {};
};

namespace {

std::mutex caMutex;
std::string& CaFileSetting() {
  static std::string s;
  return s;
}

// Called once per arriving chunk. With a cap of 10 bytes and 8 stored, a chunk of 2 fits exactly,
// while one of 3 is refused whole and leaves the 8.
size_t WriteBody(char* data, size_t size, size_t count, void* user) {
  auto* job = static_cast<WebRequest::Job*>(user);
  size_t n = size * count;
  if (job->body.size() + n > job->options.maxBodyBytes) {
    job->tooLarge = true;
    return 0;  // makes libcurl stop with a write error
  }
  job->body.append(data, n);
  return n;
}

// The worker thread and its curl multi handle. Started on the first request, stopped by
// ResetState and at exit.
class Worker {
 public:
  static Worker& Get() {
    static Worker w;
    return w;
  }
  ~Worker() { Stop(); }

  void Add(std::shared_ptr<WebRequest::Job> job) {
    std::lock_guard lock(mutex_);
    if (!thread_.joinable()) StartLocked();
    pending_.push_back(std::move(job));
    ++inFlight_;
    // Cuts short the wait in Run, so a new request need not sit out the poll time.
    curl_multi_wakeup(multi_);
  }
  void Wake() {
    std::lock_guard lock(mutex_);
    if (multi_) curl_multi_wakeup(multi_);
  }
  size_t InFlight() {
    std::lock_guard lock(mutex_);
    return inFlight_;
  }
  void Stop() {
    std::thread t;
    {
      std::lock_guard lock(mutex_);
      if (!thread_.joinable()) return;
      stop_ = true;
      curl_multi_wakeup(multi_);
      // Moved out so that the join below happens without the lock: the worker takes mutex_ in Run
      // and Finish, and would never end if it were held here. It also leaves thread_ unjoinable,
      // so the next Add starts a new thread.
      t = std::move(thread_);
    }
    t.join();
    std::lock_guard lock(mutex_);
    curl_multi_cleanup(multi_);
    multi_ = nullptr;
    // Lowered again, or the next worker thread would quit in its first pass.
    stop_ = false;
    inFlight_ = 0;
  }

 private:
  Worker() { curl_global_init(CURL_GLOBAL_DEFAULT); }

  void StartLocked() {
    multi_ = curl_multi_init();
    thread_ = std::thread([this] { Run(); });
  }

  void Begin(const std::shared_ptr<WebRequest::Job>& job) {
    CURL* e = curl_easy_init();
    job->easy = e;
    const WebOptions& o = job->options;
    curl_easy_setopt(e, CURLOPT_URL, job->url.c_str());
    // Keeps libcurl from using signals for time-outs, which does not go well with several threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, job->errbuf);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &WriteBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, job.get());
    curl_easy_setopt(e, CURLOPT_USERAGENT, "Gravewatch");
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!job->caFile.empty()) {
      curl_easy_setopt(e, CURLOPT_CAINFO, job->caFile.c_str());
      // Without this a built-in directory of authorities could still count beside the file.
      curl_easy_setopt(e, CURLOPT_CAPATH, nullptr);
    }
    // Set for the first address and for redirects separately, because libcurl keeps a list for
    // each.
    const char* protocols = o.httpsOnly ? "https" : "http,https";
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, protocols);
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, protocols);
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, o.maxRedirects > 0 ? 1L : 0L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(o.maxRedirects));
    curl_easy_setopt(e, CURLOPT_TIMEOUT, o.timeoutSeconds);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, o.connectTimeoutSeconds);
    // Refuses a reply early when its announced length is over the cap; WriteBody counts the bytes
    // of those that announce none.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(o.maxBodyBytes));
    if (job->post) {
      // The size must come before the copy, which otherwise stops at the first zero byte.
      curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE, static_cast<long>(job->postBody.size()));
      curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, job->postBody.c_str());
    }
    for (const auto& [name, value] : job->headers)
      job->headerList = curl_slist_append(job->headerList, (name + ": " + value).c_str());
    if (job->headerList) curl_easy_setopt(e, CURLOPT_HTTPHEADER, job->headerList);
    // Keeps the Job alive while libcurl holds raw pointers into it.
    active_[e] = job;
    curl_multi_add_handle(multi_, e);
  }

  // Also takes jobs that never began, whose `easy` is still null. The status has to be read before
  // the handle is cleaned up.
  void Finish(const std::shared_ptr<WebRequest::Job>& job, CURLcode code, bool aborted) {
    if (job->easy) {
      curl_easy_getinfo(job->easy, CURLINFO_RESPONSE_CODE, &job->responseCode);
      curl_multi_remove_handle(multi_, job->easy);
      active_.erase(job->easy);
      curl_easy_cleanup(job->easy);
      job->easy = nullptr;
    }
    curl_slist_free_all(job->headerList);
    job->headerList = nullptr;
    // The order matters: a body cut off by WriteBody also arrives as a write error code, so the
    // size test comes before the general one.
    if (aborted) {
      job->failed = true;
      job->error = "aborted";
    } else if (job->tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
      job->failed = true;
      job->error = "reply larger than " + std::to_string(job->options.maxBodyBytes) + " bytes";
    } else if (code != CURLE_OK) {
      job->failed = true;
      job->error = job->errbuf[0] ? std::string(job->errbuf) : curl_easy_strerror(code);
    } else if (job->responseCode >= 400) {
      job->failed = true;
      job->error = "HTTP error " + std::to_string(job->responseCode);
    }
    // Other failures keep what arrived, such as the page sent with a 404.
    if (job->failed && aborted) job->body.clear();
    // Must stay the last write to the Job. The in-flight count drops just after it, so InFlight
    // may briefly still count a finished request.
    job->done.store(true, std::memory_order_release);
    std::lock_guard lock(mutex_);
    if (inFlight_) --inFlight_;
  }

  void Run() {
    for (;;) {
      std::vector<std::shared_ptr<WebRequest::Job>> fresh;
      bool stopping;
      {
        std::lock_guard lock(mutex_);
        fresh.swap(pending_);
        stopping = stop_;
      }
      for (auto& job : fresh) {
        if (stopping || job->abortRequested.load())
          Finish(job, CURLE_OK, true);
        else
          Begin(job);
      }
      // Collected first, because Finish erases from active_ and would break the loop over it.
      std::vector<std::shared_ptr<WebRequest::Job>> cut;
      for (auto& [e, job] : active_)
        if (stopping || job->abortRequested.load()) cut.push_back(job);
      for (auto& job : cut) Finish(job, CURLE_OK, true);
      // By now every queued and running job was finished as aborted, so nobody waits forever.
      if (stopping) return;

      int running = 0;
      curl_multi_perform(multi_, &running);
      int left = 0;
      while (CURLMsg* m = curl_multi_info_read(multi_, &left)) {
        if (m->msg != CURLMSG_DONE) continue;
        auto it = active_.find(m->easy_handle);
        if (it == active_.end()) continue;
        // A copy, since Finish erases the map entry that `it` points to.
        auto job = it->second;
        Finish(job, m->data.result, false);
      }
      // Sleeps until a socket stirs, a wake-up comes or 200 ms pass.
      curl_multi_poll(multi_, nullptr, 0, 200, nullptr);
    }
  }

  // Guards thread_, stop_, inFlight_ and pending_. The worker reads multi_ without it, as that is
  // set before the thread starts and freed after the join.
  std::mutex mutex_;
  std::thread thread_;
  CURLM* multi_ = nullptr;
  bool stop_ = false;
  size_t inFlight_ = 0;
  std::vector<std::shared_ptr<WebRequest::Job>> pending_;
  std::map<CURL*, std::shared_ptr<WebRequest::Job>> active_;  // worker only
};

}  // namespace

std::shared_ptr<WebRequest> WebRequest::Start(std::shared_ptr<Job> job) {
  {
    std::lock_guard lock(caMutex);
    job->caFile = CaFileSetting();
  }
  Worker::Get().Add(job);
  return std::shared_ptr<WebRequest>(new WebRequest(std::move(job)));
}

std::string WebRequest::WithSecureScheme(std::string_view url) {
  if (Str::StartsWithIgnoreCase(url, "https://")) return std::string(url);
  if (Str::StartsWithIgnoreCase(url, "http://")) return "https://" + std::string(url.substr(7));
  return "https://" + std::string(url);
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url, const WebOptions& options,
                                            const Headers& headers) {
  auto job = std::make_shared<Job>();
  job->url = std::move(url);
  job->options = options;
  job->headers = headers;
  return Start(std::move(job));
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, const WebForm& form,
                                             const WebOptions& options, const Headers& headers) {
  auto job = std::make_shared<Job>();
  job->url = std::move(url);
  job->post = true;
  job->postBody = form.Encode();
  job->options = options;
  job->headers = headers;
  return Start(std::move(job));
}

WebRequest::~WebRequest() { Abort(); }

const std::string& WebRequest::url() const { return job_->url; }
bool WebRequest::isDone() const { return job_->done.load(std::memory_order_acquire); }
bool WebRequest::failed() const { return isDone() && job_->failed; }
const std::string& WebRequest::error() const {
  static const std::string none;
  return isDone() ? job_->error : none;
}
long WebRequest::responseCode() const { return isDone() ? job_->responseCode : 0; }
const std::string& WebRequest::body() const {
  static const std::string none;
  return isDone() ? job_->body : none;
}

void WebRequest::Abort() {
  // exchange returns the former value, so only the first call wakes the worker.
  if (isDone() || job_->abortRequested.exchange(true)) return;
  Worker::Get().Wake();
}

void WebRequest::SetCAFile(std::string path) {
  std::lock_guard lock(caMutex);
  CaFileSetting() = std::move(path);
}
const std::string& WebRequest::CAFile() {
  std::lock_guard lock(caMutex);
  return CaFileSetting();
}
size_t WebRequest::InFlight() { return Worker::Get().InFlight(); }
void WebRequest::ResetState() {
  Worker::Get().Stop();
  SetCAFile("");
}

WaitAwaiter WaitForRequest(std::shared_ptr<WebRequest> request) {
  // A null request counts as complete. The captured pointer keeps the request from being dropped,
  // and so aborted, while the task waits.
  return WaitUntil([request] { return !request || request->isDone(); });
}

}  // namespace engine
