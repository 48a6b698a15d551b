// The windowed pacing probe: starts the game in a real window (run it under Xvfb, or with
// SDL_VIDEODRIVER=offscreen), times the start-up (to the login's first drawn frame and to the
// main hall), then lets the autopilot play a seeded normal run and prints the distribution of
// the frame times a player sees: median, p99, max and the frames over 50 ms, with the slowest
// frames and what the run was doing then.
//
//   qo_pacing_probe [--seed N] [--frames N] [--stops N] [--save-dir DIR] [--slowest N]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "app/battle_wiring.h"
#include "app/game_components.h"
#include "app/run_command.h"
#include "app/run_stand_ins.h"
#include "app/start_outcome.h"
#include "battle/flow/game_manager.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/sdl/sdl_backend.h"
#include "framework/account/login_manager.h"
#include "framework/core/manager_messages.h"
#include "framework/core/runtime_utilities.h"
#include "messages/manager_ui_messages.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// What the run is doing, as the frames are tagged with it.
enum class Phase { Start, Login, Hall, Battle, Stop, AfterBattle };
const char* Name(Phase p) {
  switch (p) {
    case Phase::Start: return "start-up";
    case Phase::Login: return "login";
    case Phase::Hall: return "hall";
    case Phase::Battle: return "battle";
    case Phase::Stop: return "support stop";
    case Phase::AfterBattle: return "results";
  }
  return "?";
}

// Written by the support shop handler and read by the frame loop: the left count decides when the
// run ends, and both counts go into the final report.
int g_stopsShown = 0;
int g_stopsLeft = 0;
bool g_inStop = false;

// Counts changes, not messages: a message without a bool "Show", or one that repeats the current
// state, is dropped. Show true, true, false therefore gives one stop shown and one left, and a
// hide before the first show counts nothing.
void OnSupportShop(WinData* data) {
  const bool* show = data ? data->GetAs<bool>("Show") : nullptr;
  if (!show || *show == g_inStop) return;
  g_inStop = *show;
  ++(*show ? g_stopsShown : g_stopsLeft);
}

// Times each render (the back end's draw, present and pacing wait) of the window back end.
class TimedBackend : public engine::Backend {
 public:
  // Keeps a reference only, so the wrapped back end has to outlive this object.
  explicit TimedBackend(engine::SdlBackend& inner) : inner_(inner) {}
  bool PollEvents() override { return inner_.PollEvents(); }
  void BeginInput() override { inner_.BeginInput(); }
  void Render() override {
    const auto t0 = Clock::now();
    inner_.Render();
    // Overwritten by each render; a reader has to compare the renders count before and after a
    // step to know whether this value belongs to that step.
    last_render = Clock::now() - t0;
    ++renders;
  }
  bool headless() const override { return false; }
  Clock::duration last_render{};
  long long renders = 0;

 private:
  engine::SdlBackend& inner_;
};

struct Frame {
  double ms = 0;         // from this frame's start to the next one's
  double render_ms = 0;  // of it, the back end's render
  Phase phase = Phase::Start;
};

// Picks an existing sample by nearest rank, without interpolating. With 200 values, q 0.5 gives
// 0.5 * 199 + 0.5 = 100, the upper of the two middle values, and q 0.99 gives 197.51, cut to index
// 197. The vector is taken by value because it is sorted here, while the caller goes on using its
// own in frame order.
double Percentile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const auto i = static_cast<std::size_t>(q * static_cast<double>(v.size() - 1) + 0.5);
  return v[std::min(i, v.size() - 1)];
}

}  // namespace

int main(int argc, char** argv) {
  const auto launched = Clock::now();
  std::int32_t seed = 1;
  long long maxFrames = 12000;
  int stops = 2;
  int slowest = 10;
  long long afterStops = 600;
  std::string saveDir;
  CLI::App cli{"Windowed pacing probe: frame times of a seeded autopilot run and start-up times."};
  cli.add_option("--seed", seed, "Seed of the run");
  cli.add_option("--frames", maxFrames, "Frames at most after the hall opened");
  cli.add_option("--stops", stops, "Support stops to play through before the probe ends");
  cli.add_option("--after", afterStops, "Frames played after the last support stop was left");
  cli.add_option("--slowest", slowest, "Slowest frames to list");
  cli.add_option("--save-dir", saveDir, "Folder for saves (default: a fresh one in the temp folder)");
  CLI11_PARSE(cli, argc, argv);

  // Only the default folder is emptied, so a run with the same seed starts without the saves of
  // the one before; a folder given with --save-dir keeps its contents. A failed removal is ignored
  // through the error code.
  if (saveDir.empty()) {
    saveDir = (std::filesystem::temp_directory_path() / ("qo-pacing-" + std::to_string(seed))).string();
    std::error_code ec;
    std::filesystem::remove_all(saveDir, ec);
  }

  engine::Engine eng;
  engine::SdlOptions so;
  auto window = engine::SdlBackend::Create(eng, so);
  const double windowMs = Ms(Clock::now() - launched);
  if (!window) {
    std::fprintf(stderr, "qo_pacing_probe: no window could be opened (set DISPLAY or SDL_VIDEODRIVER)\n");
    return 1;
  }
  TimedBackend timed(*window);
  eng.SetBackend(&timed);
  engine::Application::SetPersistentDataPath(saveDir);
  engine::Application::SetLaunchSeed(seed);
  engine::Random::InitState(seed);
  RuntimeUtilities::Random::SetSeed(seed);
  RegisterGameComponents();
  LoginManager::SetAutoLogin(true);
  engine::Log::SetEnabled(false);
  WireBattleRules();
  auto* root = engine::GameObject::Create("GameManager");
  engine::GameObject::DontDestroyOnLoad(root);
  auto* manager = root->AddComponent<GameManager>();
  StartOutcome::Watch(*manager);
  RunStandIns::Install(manager, true);
  RunCommand* command = RunCommand::Install(manager, GameModeType::GameNormal, true, seed);
  ManagerMessages::Instance().RegisterMsgHandler(UIMessageTag::SUPPORT_SHOP, MessageDelegate(&OnSupportShop));

  std::vector<Frame> frames;
  // Room for the frames after the hall plus 4096 for those before it, so that the vector does not
  // normally reallocate and copy itself inside a frame being timed.
  frames.reserve(static_cast<std::size_t>(maxFrames) + 4096);
  // -1 marks a moment not reached yet; each of these is set once, and a time that was never
  // reached is printed as -1.
  double loginMs = -1, hallMs = -1, firstFrameMs = -1;
  long long hallFrame = -1, lastStopLeftFrame = -1;
  auto last = Clock::now();
  for (long long i = 0;; ++i) {
    const auto start = Clock::now();
    const auto delta = start - last;
    // A frame's length is known only when the next one starts, so it is filled in one turn later
    // and takes in the probe's own bookkeeping between the steps.
    if (!frames.empty()) frames.back().ms = Ms(delta);
    last = start;
    if (eng.quitRequested() || command->finished()) break;
    // hallFrame is the first frame begun after the hall opened. If the hall opens during frame
    // 300, hallFrame is 301, and a limit of 12000 ends the loop at i = 12301, after frames 301 to
    // 12300. Before the hall this limit does not apply.
    if (hallFrame >= 0 && i - hallFrame >= maxFrames) break;
    if (lastStopLeftFrame >= 0 && i - lastStopLeftFrame >= afterStops) break;
    if (StartOutcome::state() == StartOutcome::State::Failed) {
      std::fprintf(stderr, "qo_pacing_probe: the start-up failed: %s\n", StartOutcome::reason().c_str());
      return 1;
    }

    Frame f;
    // The phase is read before the step, so a frame carries the state it began in: the one that
    // enters the hall is still tagged login or start-up. The stop is tested ahead of the battle
    // because a run that has started and is not settled would otherwise claim those frames.
    if (StartOutcome::state() != StartOutcome::State::Entered)
      f.phase = LoginManager::HasInstance() ? Phase::Login : Phase::Start;
    else if (g_inStop)
      f.phase = Phase::Stop;
    else if (manager->runStarted() && !manager->runResult().settled)
      f.phase = Phase::Battle;
    else if (manager->runResult().settled)
      f.phase = Phase::AfterBattle;
    else
      f.phase = Phase::Hall;
    const long long renders = timed.renders;
    // The step advances by the measured length of the previous frame, so game time follows real
    // time; the first step gets almost zero.
    eng.Step(std::chrono::duration<float>(delta).count());
    // A step that did not render keeps render_ms at 0 instead of taking over the time of an older
    // render.
    if (timed.renders > renders) {
      f.render_ms = Ms(timed.last_render);
      if (firstFrameMs < 0) firstFrameMs = Ms(Clock::now() - launched);
      if (loginMs < 0 && f.phase == Phase::Login) loginMs = Ms(Clock::now() - launched);
    }
    frames.push_back(f);
    if (hallMs < 0 && StartOutcome::state() == StartOutcome::State::Entered) {
      hallMs = Ms(Clock::now() - launched);
      hallFrame = i + 1;
    }
    if (lastStopLeftFrame < 0 && g_stopsLeft >= stops) lastStopLeftFrame = i;
  }
  if (!frames.empty()) frames.back().ms = Ms(Clock::now() - last);

  std::printf("start-up: window %.0f ms, first frame %.0f ms, login's first frame %.0f ms, main hall %.0f ms\n",
              windowMs, firstFrameMs, loginMs, hallMs);
  // The distribution after the login, as a player sees it.
  std::vector<double> ms;
  // Indexes into frames are sorted rather than the times, so each slow frame can still be listed
  // with its number, render time and phase.
  std::vector<std::size_t> order;
  // Without the clamp, a hallFrame of -1 would turn into a huge unsigned index.
  for (std::size_t i = static_cast<std::size_t>(std::max(0LL, hallFrame)); i < frames.size(); ++i) {
    ms.push_back(frames[i].ms);
    order.push_back(i);
  }
  const long long over50 = std::count_if(ms.begin(), ms.end(), [](double v) { return v > 50; });
  const double max = ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end());
  std::printf("frames %zu after the hall: median %.1f ms, p99 %.1f ms, max %.0f ms, %lld over 50 ms; "
              "support stops %d shown, %d left; battle %s\n",
              ms.size(), Percentile(ms, 0.5), Percentile(ms, 0.99), max, over50, g_stopsShown, g_stopsLeft,
              command->battleEntered() ? "entered" : "never entered");
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return frames[a].ms > frames[b].ms; });
  for (std::size_t k = 0; k < order.size() && k < static_cast<std::size_t>(slowest); ++k) {
    const Frame& f = frames[order[k]];
    // Numbers count from hallFrame: index 350 with hallFrame 301 is printed as frame 49, and the
    // first frame after the hall as 0.
    std::printf("  frame %lld after the hall: %.1f ms (render %.1f ms), %s\n",
                static_cast<long long>(order[k]) - hallFrame, f.ms, f.render_ms, Name(f.phase));
  }
  // The engine was declared before the timed back end and is destroyed after it, so the pointer is
  // taken back while its target still exists.
  eng.SetBackend(nullptr);
  return 0;
}
