// HTTP GET with a time-out and a text body. Requests run on a worker thread (libcurl); the
// reply is delivered on the main thread at the start of a later frame.
//
//   engine::Http::Get(url, 5.0f, [](const engine::HttpResponse& r) {
//     if (r.ok()) Use(r.body); else engine::LogError("rank request failed: ", r.error);
//   });
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

class Engine;

enum class HttpResult {
  Ok,         // a reply with status 2xx
  HttpError,  // a reply with another status; `status` and `body` hold it
  Timeout,    // no complete reply within the time-out
  Network,    // no reply: bad URL, refused or failed connection, reply too large
};

const char* ToString(HttpResult result);

struct HttpResponse {
  HttpResult result = HttpResult::Network;
  long status = 0;  // the HTTP status, 0 without a reply
  std::string body;
  std::string error;  // what went wrong, empty when ok
  bool ok() const { return result == HttpResult::Ok; }
};

using HttpCallback = std::function<void(const HttpResponse&)>;

// A request in flight. Cancel drops the reply: the callback does not run.
class HttpRequest {
 public:
  HttpRequest() = default;
  void Cancel() const;
  bool done() const;
  bool cancelled() const;

 private:
  friend class Http;
  struct State {
    std::atomic<bool> cancelled{false};
    std::atomic<bool> done{false};
  };
  explicit HttpRequest(std::shared_ptr<State> s) : state_(std::move(s)) {}
  std::shared_ptr<State> state_;
};

// The HTTP client of an engine (Engine::Service<Http>()); its worker starts with the first
// request and stops with the engine, dropping replies not yet delivered.
class Http {
 public:
  Http();
  ~Http();
  Http(const Http&) = delete;
  Http& operator=(const Http&) = delete;

  // The largest body accepted; a longer reply fails as a network error.
  static constexpr size_t kMaxBodyBytes = 16u << 20;

  // GET `url` (http or https only) with a time-out in seconds for the whole request; 0 or less
  // leaves only the connection time-out of the transport. Through the current engine.
  static HttpRequest Get(std::string url, float timeoutSeconds, HttpCallback callback);
  HttpRequest Send(std::string url, float timeoutSeconds, HttpCallback callback);

  // The URL without its query and fragment, for log lines (queries may carry credentials).
  static std::string RedactUrl(const std::string& url);

 private:
  struct Job {
    std::string url;
    long timeout_ms;
    HttpCallback callback;
    std::shared_ptr<HttpRequest::State> state;
  };
  void Worker();
  void Deliver(Job& job, HttpResponse response);

  Engine* engine_;
  std::mutex mutex_;
  std::condition_variable cv_;
  std::deque<Job> queue_;
  bool stop_ = false;
  void* multi_ = nullptr;  // CURLM*, owned by the worker
  std::thread worker_;
};

}  // namespace engine
