// A cpp-httplib server on 127.0.0.1 that listens on its own thread while the object lives.
// Handlers registered on server() before Start(); a handler may hold its reply with
// HoldUntilStopped, which returns when the server shuts down (at most a few seconds), so
// clients can be made to time out.
#pragma once

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace test_support {

class LoopbackHttp {
 public:
  LoopbackHttp() {
    // One request per connection: a worker of the server's pool is never held by an idle
    // keep-alive connection while other clients wait.
    server_.set_keep_alive_max_count(1);
  }
  ~LoopbackHttp() {
    {
      std::lock_guard lock(mutex_);
      released_ = true;
    }
    released_cv_.notify_all();
    server_.stop();
    if (thread_.joinable()) thread_.join();
  }
  LoopbackHttp(const LoopbackHttp&) = delete;
  LoopbackHttp& operator=(const LoopbackHttp&) = delete;

  httplib::Server& server() { return server_; }

  void Start() {
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // stop() only ends a loop that is running: wait for it (bounded).
    for (int i = 0; i < 2000 && !server_.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  // The lock that guards the test's own shared state and the hold.
  std::mutex& mutex() { return mutex_; }
  void HoldUntilStopped(std::unique_lock<std::mutex>& lock) {
    released_cv_.wait_for(lock, std::chrono::seconds(5), [this] { return released_; });
  }
  // Holds a reply until `go()` (checked under the lock) holds after a Wake, or the server stops
  // (at most a few seconds).
  template <typename Pred>
  void HoldUntil(std::unique_lock<std::mutex>& lock, Pred go) {
    released_cv_.wait_for(lock, std::chrono::seconds(5), [&] { return released_ || go(); });
  }
  void Wake() { released_cv_.notify_all(); }

  int port() const { return port_; }
  std::string host() const { return "http://127.0.0.1:" + std::to_string(port_); }
  std::string Url(const std::string& path) const { return host() + path; }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable released_cv_;
  bool released_ = false;
};

}  // namespace test_support
