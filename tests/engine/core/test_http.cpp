/*
 * Runs the engine's asynchronous HTTP GET against a real loopback server and checks what reaches
 * the callback: result kind, status, body, error text, thread and frame. A test starts the server,
 * builds an Engine, sends requests whose callbacks fill a Reply, then steps frames until the reply
 * is there, because callbacks are delivered inside a frame. The callback writes through a
 * reference, so the Reply has to outlive its delivery. The server is declared before the engine
 * and is therefore destroyed after it.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/engine.h"
#include "engine/core/http.h"
#include "engine/core/log.h"
#include "support/loopback_http.h"

namespace {

using engine::Http;
using engine::HttpResponse;
using engine::HttpResult;

// A server on 127.0.0.1 for one test. "/slow" holds its reply until the test ends (at most a
// few seconds), so clients time out on it.
class LoopbackServer : public test_support::LoopbackHttp {
 public:
  LoopbackServer() {
    // Echoes the userId, so a body shows which request it answers.
    server().Get("/rank", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content("{\"errorCode\":0,\"user\":\"" + req.get_param_value("userId") + "\"}", "application/json");
    });
    server().Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("no such page", "text/plain");
    });
    server().Get("/broken", [](const httplib::Request&, httplib::Response& res) {
      res.status = 500;
      res.set_content("{\"errorCode\":1}", "application/json");
    });
    // The lock is taken first because HoldUntilStopped waits on a lock that the handler already
    // holds.
    server().Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      std::unique_lock lock(mutex());
      HoldUntilStopped(lock);
      res.set_content("late", "text/plain");
    });
    // Starts last, so the routes are in place before a request can arrive.
    Start();
  }
};

// A loopback port that nothing listens on: bound once, then closed.
int UnusedPort() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the kernel pick a free port; getsockname then reads back which one it chose.
  addr.sin_port = 0;
  socklen_t len = sizeof(addr);
  int port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
    port = ntohs(addr.sin_port);
  ::close(fd);
  // Stays 0 if bind or getsockname failed.
  return port;
}

// Steps frames until `done` holds, for at most ten seconds of real time.
template <typename Pred>
bool StepUntil(engine::Engine& eng, Pred done) {
  // A steady clock keeps the limit right even if the system time changes meanwhile.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done()) {
    // A lost reply fails the test here instead of hanging it.
    if (std::chrono::steady_clock::now() > deadline) return false;
    eng.StepFrames(1);
    // Transfers need real time, not just frames; the pause keeps the loop from racing through
    // thousands of frames.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

// An empty response means the callback has not run; frame stays -1 until then.
struct Reply {
  std::optional<HttpResponse> response;
  std::thread::id thread;
  long long frame = -1;
};

// Returns a callback that holds a reference, so the Reply must neither move nor die while the
// request is pending. It reads the current engine's clock and so needs a live Engine when it runs.
engine::HttpCallback Record(Reply& reply) {
  return [&reply](const HttpResponse& r) {
    reply.response = r;
    reply.thread = std::this_thread::get_id();
    reply.frame = engine::Engine::Current().clock().frame;
  };
}

TEST(Http, ReplyArrivesOnTheMainThreadInALaterFrame) {
  LoopbackServer server;
  engine::Engine eng;
  Reply reply;
  Http::Get(server.Url("/rank?userId=17&rankType=1"), 5.0f, Record(reply));
  // Gives a loopback reply time to come in, so the empty response below shows that delivery waits
  // for a frame rather than for the network.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(reply.response) << "nothing is delivered outside a frame";
  ASSERT_TRUE(StepUntil(eng, [&] { return reply.response.has_value(); }));
  EXPECT_EQ(reply.thread, std::this_thread::get_id());
  EXPECT_GE(reply.frame, 1);
  EXPECT_EQ(reply.response->result, HttpResult::Ok);
  EXPECT_TRUE(reply.response->ok());
  EXPECT_EQ(reply.response->status, 200);
  EXPECT_EQ(reply.response->body, "{\"errorCode\":0,\"user\":\"17\"}");
  EXPECT_TRUE(reply.response->error.empty());
}

TEST(Http, ErrorKinds) {
  LoopbackServer server;
  const int closed_port = UnusedPort();
  struct Case {
    std::string url;
    float timeout;
    HttpResult result;
    long status;
  };
  // Status is 0 wherever no HTTP reply came back. The 0.2 second limit runs out while "/slow" is
  // still holding its answer. A scheme other than HTTP and an unparsable URL still report through
  // the callback, as Network.
  const Case cases[] = {
      {server.Url("/missing"), 5.0f, HttpResult::HttpError, 404},
      {server.Url("/broken"), 5.0f, HttpResult::HttpError, 500},
      {server.Url("/slow"), 0.2f, HttpResult::Timeout, 0},
      {"http://127.0.0.1:" + std::to_string(closed_port) + "/rank", 5.0f, HttpResult::Network, 0},
      {"ftp://127.0.0.1/file", 5.0f, HttpResult::Network, 0},
      {"not a url", 5.0f, HttpResult::Network, 0},
  };
  for (const Case& c : cases) {
    engine::Engine eng;
    // A new capture per case, so an error logged by an earlier URL cannot satisfy the check for
    // this one.
    engine::LogCapture log;
    Reply reply;
    Http::Get(c.url, c.timeout, Record(reply));
    ASSERT_TRUE(StepUntil(eng, [&] { return reply.response.has_value(); })) << c.url;
    EXPECT_EQ(reply.response->result, c.result) << c.url << ": " << reply.response->error;
    EXPECT_EQ(reply.response->status, c.status) << c.url;
    EXPECT_FALSE(reply.response->ok());
    EXPECT_FALSE(reply.response->error.empty()) << c.url;
    EXPECT_TRUE(log.ContainsAt(engine::LogLevel::Error, "HTTP GET")) << c.url;
  }
}

TEST(Http, ErrorReplyKeepsItsBody) {
  LoopbackServer server;
  engine::Engine eng;
  Reply reply;
  Http::Get(server.Url("/broken"), 5.0f, Record(reply));
  ASSERT_TRUE(StepUntil(eng, [&] { return reply.response.has_value(); }));
  EXPECT_EQ(reply.response->body, "{\"errorCode\":1}");
}

TEST(Http, LoggedUrlsLeaveTheQueryOut) {
  // The cut falls at the first '?' or '#'; a URL with neither comes back unchanged.
  EXPECT_EQ(Http::RedactUrl("https://host/rank?userId=1&password=x"), "https://host/rank");
  EXPECT_EQ(Http::RedactUrl("https://host/a#frag"), "https://host/a");
  EXPECT_EQ(Http::RedactUrl("https://host/a"), "https://host/a");

  LoopbackServer server;
  engine::Engine eng;
  engine::LogCapture log;
  Reply reply;
  // The 404 makes the request log an error, which gives the checks below a line that holds the
  // URL.
  Http::Get(server.Url("/missing?token=secret"), 5.0f, Record(reply));
  ASSERT_TRUE(StepUntil(eng, [&] { return reply.response.has_value(); }));
  EXPECT_TRUE(log.Contains("/missing"));
  EXPECT_FALSE(log.Contains("secret"));
}

TEST(Http, CancelledRequestsNeverCallBack) {
  LoopbackServer server;
  engine::Engine eng;
  Reply cancelled, other;
  engine::HttpRequest req = Http::Get(server.Url("/rank?userId=1"), 5.0f, Record(cancelled));
  req.Cancel();
  // The second request serves as a marker: once it has completed, the first has had a fair chance
  // to call back as well.
  Http::Get(server.Url("/rank?userId=2"), 5.0f, Record(other));
  ASSERT_TRUE(StepUntil(eng, [&] { return other.response.has_value(); }));
  // A few more frames catch a callback that arrives late.
  eng.StepFrames(3);
  EXPECT_FALSE(cancelled.response);
  EXPECT_TRUE(req.cancelled());
  EXPECT_FALSE(req.done());
}

TEST(Http, ManyRequestsAtOnceAllComplete) {
  LoopbackServer server;
  engine::Engine eng;
  constexpr int kCount = 16;
  // Sized once up front, since the callbacks keep references to the elements and growth would move
  // them.
  std::vector<Reply> replies(kCount);
  for (int i = 0; i < kCount; ++i)
    Http::Get(server.Url("/rank?userId=" + std::to_string(i)), 5.0f, Record(replies[static_cast<size_t>(i)]));
  ASSERT_TRUE(StepUntil(eng, [&] {
    for (auto& r : replies)
      if (!r.response) return false;
    return true;
  }));
  for (int i = 0; i < kCount; ++i) {
    const HttpResponse& r = *replies[static_cast<size_t>(i)].response;
    EXPECT_EQ(r.body, "{\"errorCode\":0,\"user\":\"" + std::to_string(i) + "\"}") << r.error;
  }
}

TEST(Http, EngineShutdownDropsRequestsInFlight) {
  LoopbackServer server;
  // Declared outside the engine's scope, so a callback made during shutdown would still write to a
  // live object and be seen.
  Reply reply;
  {
    engine::Engine eng;
    Http::Get(server.Url("/slow"), 0, Record(reply));
    // Two frames let the request get under way; "/slow" is still holding its reply when the engine
    // is destroyed.
    eng.StepFrames(2);
  }
  EXPECT_FALSE(reply.response);
}

}  // namespace
