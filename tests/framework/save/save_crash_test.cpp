// A save killed at any moment leaves the last good save loadable, and no save that reported
// success is lost.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <thread>

#include "engine/core/log.h"
#include "framework/save/save_store.h"
#include "save_test_support.h"

namespace {

using save_test::MakeProgress;
using save_test::Progress;

// The child saves records with rising counters without end, writing each counter to `ackFd`
// once its save has reported success.
[[noreturn]] void SaveForever(const std::string& dir, std::int32_t counter, int ackFd) {
  engine::Log::SetConsoleEnabled(false);
  SaveStore store(dir);
  for (;; ++counter) {
    if (store.Save("crash.rd", MakeProgress(counter, 400))) {
      if (::write(ackFd, &counter, sizeof counter) != sizeof counter) ::_exit(3);
    }
  }
}

TEST(SaveCrash, KilledWhileSavingAlwaysLeavesALoadableFile) {
  save_test::TempDir dir;
  SaveStore store(dir.slashed());
  engine::Log::SetConsoleEnabled(false);
  ASSERT_TRUE(store.Save("crash.rd", MakeProgress(0, 400)));

  std::mt19937 rng(2024);
  std::int32_t next = 1;
  std::int32_t lastSeen = 0;
  for (int round = 0; round < 50; ++round) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(fds[0]);
      SaveForever(dir.slashed(), next, fds[1]);
    }
    ::close(fds[1]);
    std::this_thread::sleep_for(std::chrono::microseconds(rng() % 20000));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    std::int32_t acked = lastSeen;
    std::int32_t value;
    while (::read(fds[0], &value, sizeof value) == sizeof value) acked = value;
    ::close(fds[0]);

    auto loaded = store.Load<Progress>("crash.rd");
    ASSERT_NE(loaded, nullptr) << "round " << round;
    // Every save that reported success is there: the file holds the last one or the one after.
    EXPECT_GE(loaded->counter, acked) << "round " << round;
    EXPECT_EQ(*loaded, MakeProgress(loaded->counter, 400));
    lastSeen = loaded->counter;
    next = lastSeen + 1;
  }
  engine::Log::SetConsoleEnabled(true);
}

}  // namespace
