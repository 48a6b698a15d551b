// Runs the game binary of the app tests (QO_GAME_BINARY) and collects what it prints.
#pragma once

#include <array>
#include <cstdio>
#include <string>

namespace qo_test {

struct GameRun {
  int status = -1;  // as pclose gives it: WEXITSTATUS for the exit code
  std::string out;
};

// Runs the binary with `args`; its standard error is dropped, or kept in `out` after its output.
inline GameRun RunGame(const std::string& args, const std::string& env = "", bool keepErrors = false) {
  GameRun r;
  const std::string cmd = (env.empty() ? "" : "env " + env + " ") + std::string(QO_GAME_BINARY) + " " + args +
                          (keepErrors ? " 2>&1" : " 2>/dev/null");
  FILE* pipe = popen(cmd.c_str(), "r");
  if (!pipe) return r;
  std::array<char, 4096> buf{};
  while (size_t n = fread(buf.data(), 1, buf.size(), pipe)) r.out.append(buf.data(), n);
  r.status = pclose(pipe);
  return r;
}

}  // namespace qo_test
