/*
 * Runs HTTP GETs on one worker thread and hands the outcomes back to the engine's main thread.
 * Send queues a job under the mutex and starts the worker, or wakes it; the worker drives its
 * transfers together through one curl multi handle and posts each outcome to the engine, which
 * runs the callback at the start of a frame. Cancelling only sets a flag, which the worker and the
 * posted closure check. The destructor stops and joins the worker, and requests still queued or in
 * transfer end without a callback.
 */
#include "engine/core/http.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {
namespace {

std::once_flag g_curl_init;

// Lives behind a unique_ptr because curl keeps raw pointers to it and to `error`; its address must
// not change when the list of active transfers shifts.
struct Transfer {
  CURL* easy = nullptr;
  std::string body;
  bool too_large = false;
  char error[CURL_ERROR_SIZE] = {};
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  if (t->body.size() + n > Http::kMaxBodyBytes) {
    // curl reports the short count only as a write error, so this flag lets the worker name the
    // real cause.
    t->too_large = true;
    return 0;  // aborts the transfer
  }
  t->body.append(data, n);
  return n;
}

}  // namespace

const char* ToString(HttpResult result) {
  switch (result) {
    case HttpResult::Ok: return "ok";
    case HttpResult::HttpError: return "http error";
    case HttpResult::Timeout: return "timeout";
    case HttpResult::Network: return "network error";
  }
  return "?";
}

void HttpRequest::Cancel() const {
  if (state_) state_->cancelled = true;
}
// A request cancelled before its delivery never becomes done, since the posted closure returns
// before setting the flag.
bool HttpRequest::done() const { return state_ && state_->done; }
bool HttpRequest::cancelled() const { return state_ && state_->cancelled; }

Http::Http() : engine_(Engine::TryCurrent()) {
  std::call_once(g_curl_init, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

Http::~Http() {
  {
    // The lock must be released before the join, because the worker takes the same mutex to see
    // `stop_` and again on its way out.
    std::lock_guard lock(mutex_);
    stop_ = true;
    if (multi_) curl_multi_wakeup(static_cast<CURLM*>(multi_));
  }
  cv_.notify_all();
  if (worker_.joinable()) worker_.join();
}

std::string Http::RedactUrl(const std::string& url) {
  // The query may carry keys or personal data that do not belong in a log: "/a?k=1" becomes "/a".
  size_t cut = url.find_first_of("?#");
  return cut == std::string::npos ? url : url.substr(0, cut);
}

HttpRequest Http::Get(std::string url, float timeoutSeconds, HttpCallback callback) {
  return Engine::Current().Service<Http>().Send(std::move(url), timeoutSeconds, std::move(callback));
}

HttpRequest Http::Send(std::string url, float timeoutSeconds, HttpCallback callback) {
  auto state = std::make_shared<HttpRequest::State>();
  long timeout_ms = 0;
  // Zero, negative, infinite and NaN timeouts leave 0, for which the worker sets no limit. A tiny
  // one such as 0.0001 s rounds to 0 ms and is raised to 1, so that it does not turn into no
  // limit. The cap is one day.
  if (std::isfinite(timeoutSeconds) && timeoutSeconds > 0)
    timeout_ms = std::max(1L, static_cast<long>(std::lround(std::min(timeoutSeconds, 86400.0f) * 1000.0f)));
  std::lock_guard lock(mutex_);
  if (!engine_) engine_ = &Engine::Current();
  queue_.push_back(Job{std::move(url), timeout_ms, std::move(callback), state});
  if (!worker_.joinable()) {
    // Must exist before the thread starts, as the worker reads `multi_` without the lock.
    multi_ = curl_multi_init();
    worker_ = std::thread([this] { Worker(); });
  } else if (multi_) {
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
  }
  return HttpRequest(state);
}

void Http::Deliver(Job& job, HttpResponse response) {
  engine_->Post([callback = std::move(job.callback), state = job.state, url = RedactUrl(job.url),
                 response = std::move(response)] {
    // Checked again here because the request may be cancelled between the reply and this frame.
    if (state->cancelled) return;
    // Set before the callback, which therefore sees its own request as done.
    state->done = true;
    if (!response.ok())
      LogError("HTTP GET ", url, " failed (", ToString(response.result), "): ", response.error);
    if (callback) callback(response);
  });
}

void Http::Worker() {
  auto* multi = static_cast<CURLM*>(multi_);
  struct Active {
    Job job;
    std::unique_ptr<Transfer> transfer;
  };
  std::vector<Active> active;

  // The entry is moved out first, as erasing shifts the later ones. The handle must leave the
  // multi handle before it is cleaned up. Without a response no callback is posted.
  auto finish = [&](size_t index, std::optional<HttpResponse> response) {
    Active a = std::move(active[index]);
    active.erase(active.begin() + static_cast<std::ptrdiff_t>(index));
    curl_multi_remove_handle(multi, a.transfer->easy);
    curl_easy_cleanup(a.transfer->easy);
    if (response) Deliver(a.job, std::move(*response));
  };

  for (;;) {
    std::deque<Job> incoming;
    {
      std::lock_guard lock(mutex_);
      if (stop_) break;
      // Taking the whole queue at once keeps the curl work outside the lock, so Send does not wait
      // for it.
      incoming.swap(queue_);
    }
    for (Job& job : incoming) {
      if (job.state->cancelled) continue;
      auto t = std::make_unique<Transfer>();
      t->easy = curl_easy_init();
      if (!t->easy) {
        Deliver(job, HttpResponse{HttpResult::Network, 0, {}, "cannot create a transfer"});
        continue;
      }
      CURL* e = t->easy;
      // curl copies the string, so the job may be moved afterwards.
      curl_easy_setopt(e, CURLOPT_URL, job.url.c_str());
      curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
      // Keeps curl from using signals for timeouts, which does not work well with several threads.
      curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
      curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
      curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
      curl_easy_setopt(e, CURLOPT_USERAGENT, "quellorbits");
      curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnBody);
      curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
      curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
      if (job.timeout_ms > 0) curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, job.timeout_ms);
      curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
      if (curl_multi_add_handle(multi, e) != CURLM_OK) {
        curl_easy_cleanup(e);
        Deliver(job, HttpResponse{HttpResult::Network, 0, {}, "cannot start the transfer"});
        continue;
      }
      active.push_back(Active{std::move(job), std::move(t)});
    }

    int running = 0;
    curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      size_t index = 0;
      while (index < active.size() && active[index].transfer->easy != msg->easy_handle) ++index;
      if (index == active.size()) continue;
      Transfer& t = *active[index].transfer;
      // Copied now, because removing the handle in finish() invalidates `msg`.
      const CURLcode code = msg->data.result;
      HttpResponse r;
      if (code == CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        r.status = status;
        r.body = std::move(t.body);
        // Redirects are not followed, so a 301 ends as HttpError while a 204 is Ok. The body is
        // kept in both cases.
        if (status >= 200 && status < 300) {
          r.result = HttpResult::Ok;
        } else {
          r.result = HttpResult::HttpError;
          r.error = "status " + std::to_string(status);
        }
      } else if (code == CURLE_OPERATION_TIMEDOUT) {
        r.result = HttpResult::Timeout;
        r.error = "no reply within " + std::to_string(active[index].job.timeout_ms) + " ms";
      } else {
        r.result = HttpResult::Network;
        r.error = t.too_large ? "reply larger than " + std::to_string(kMaxBodyBytes) + " bytes"
                              : std::string(t.error[0] ? t.error : curl_easy_strerror(code));
      }
      finish(index, std::move(r));
    }
    // Runs backwards because finish() erases entry i, which moves only entries already visited.
    for (size_t i = active.size(); i-- > 0;)
      if (active[i].job.state->cancelled) finish(i, std::nullopt);

    // Cancel does not wake the worker, so with transfers active the wait is at most 100 ms to
    // notice the flag soon. When idle it may last a second, as Send and the destructor interrupt
    // it.
    curl_multi_poll(multi, nullptr, 0, active.empty() ? 1000 : 100, nullptr);
  }

  while (!active.empty()) finish(active.size() - 1, std::nullopt);
  // Send and the destructor use `multi_` under this lock, so they find either a live handle or
  // null.
  std::lock_guard lock(mutex_);
  curl_multi_cleanup(multi);
  multi_ = nullptr;
}

}  // namespace engine
