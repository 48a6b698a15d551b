// Fixtures of the account tests: a scratch data folder with an engine over it, a loopback
// service whose replies each test sets, and a bounded wait for replies.
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/prefs.h"
#include "framework/account/service_settings.h"
#include "support/loopback_http.h"

namespace account_test {

// A loopback HTTP service on 127.0.0.1. Each path answers with the reply set for it (404 when
// none); a hanging reply is held until the service stops (at most a few seconds). Between
// HoldReplies and ReleaseReplies every request is recorded at once and answered on release.
class LoopbackService : public test_support::LoopbackHttp {
 public:
  struct Reply {
    int status = 200;
    std::string body;
    bool hang = false;
  };
  struct Request {
    std::string path;
    std::string target;  // path and raw query as sent
    std::multimap<std::string, std::string> params;
  };

  LoopbackService() {
    server().Get(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
      Reply reply;
      {
        std::unique_lock lock(mutex());
        Request r{req.path, req.target, {}};
        for (const auto& [k, v] : req.params) r.params.emplace(k, v);
        requests_.push_back(std::move(r));
        auto it = replies_.find(req.path);
        if (it == replies_.end()) {
          res.status = 404;
          return;
        }
        reply = it->second;
        if (reply.hang) HoldUntilStopped(lock);
        else HoldUntil(lock, [this] { return !held_; });
      }
      res.status = reply.status;
      res.set_content(reply.body, "application/json");
    });
    Start();
  }

  void Set(const std::string& path, Reply reply) {
    std::lock_guard lock(mutex());
    replies_[path] = std::move(reply);
  }
  void Set(const std::string& path, std::string body) { Set(path, Reply{200, std::move(body), false}); }
  void HoldReplies() {
    std::lock_guard lock(mutex());
    held_ = true;
  }
  void ReleaseReplies() {
    {
      std::lock_guard lock(mutex());
      held_ = false;
    }
    Wake();
  }
  std::vector<Request> requests() {
    std::lock_guard lock(mutex());
    return requests_;
  }
  size_t requestCount() {
    std::lock_guard lock(mutex());
    return requests_.size();
  }

 private:
  std::map<std::string, Reply> replies_;
  std::vector<Request> requests_;
  bool held_ = false;
};

// A scratch persistent data folder with an engine over it; the settings point both services at
// `accountHost` / `rankHost` when a test sets them before StartEngine.
class AccountTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "qo-account-XXXXXX").string();
    if (char* made = ::mkdtemp(pattern.data())) data_ = made;
    engine::Application::SetPersistentDataPath(data_.string());
    engine::Application::SetSystemLanguageOverride(std::string("zh-CN"));
    ServiceSettings::Override(settings);
    eng.emplace();
  }
  void TearDown() override {
    eng.reset();
    ServiceSettings::Override(std::nullopt);
    engine::Clock::Reset();
    engine::Application::SetSystemLanguageOverride(std::nullopt);
    engine::Application::SetPersistentDataPath("");
    std::error_code ec;
    std::filesystem::remove_all(data_, ec);
  }
  // A new engine over the same data folder, as a second start of the program.
  void Restart() {
    eng.reset();
    eng.emplace();
  }
  void UseSettings(const ServiceSettings& s) {
    settings = s;
    ServiceSettings::Override(settings);
  }

  // Steps frames until `done` holds, for at most ten seconds of real time.
  template <typename Pred>
  bool StepUntil(Pred done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (int frame = 1; !done(); ++frame) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      eng->StepFrames(1);
      // Replies of the loopback service arrive on another thread: give it time now and then.
      if (frame % 8 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  static std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  ServiceSettings settings;
  std::filesystem::path data_;
  std::optional<engine::Engine> eng;
};

inline engine::DateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  return *engine::DateTime::Make(y, mo, d, h, mi, s);
}

}  // namespace account_test

namespace account_test {

// Copies content files (keys under the source tree's content/) into `root`, plus the files of
// `extra` (key -> path of the file to copy), for a content root of a test's own.
inline void MakeContent(const std::filesystem::path& root, const std::vector<std::string>& keys,
                        const std::map<std::string, std::filesystem::path>& extra = {}) {
  auto copy = [&](const std::filesystem::path& from, const std::string& key) {
    const auto to = root / key;
    std::filesystem::create_directories(to.parent_path());
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
  };
  for (const std::string& key : keys) {
    const std::filesystem::path from = std::filesystem::path(QO_CONTENT_DIR) / key;
    copy(from, key);
    if (std::filesystem::exists(from.string() + ".labels")) copy(from.string() + ".labels", key + ".labels");
  }
  for (const auto& [key, from] : extra) copy(from, key);
}

// The dictionaries of both languages.
inline std::vector<std::string> DictionaryKeys() {
  std::vector<std::string> keys;
  const std::filesystem::path base = std::filesystem::path(QO_CONTENT_DIR) / "Assets/Resource/Localizations";
  for (const auto& e : std::filesystem::recursive_directory_iterator(base))
    if (e.is_regular_file() && e.path().extension() == ".xml")
      keys.push_back(std::filesystem::relative(e.path(), QO_CONTENT_DIR).generic_string());
  return keys;
}

}  // namespace account_test
