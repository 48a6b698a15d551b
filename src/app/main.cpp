// quellorbits: reads the command line, picks a back end and runs the frame loop.
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "engine/core/application.h"
#include "engine/core/assets.h"
#include "engine/core/content_folder.h"
#include "engine/core/engine.h"
#include "engine/core/files.h"
#include "engine/core/jobs.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "engine/gfx/gfx_components.h"
#include "engine/gfx/sprite.h"
#include "engine/sdl/sdl_backend.h"
#include "app/console_debugger_helper.h"
#include "app/game_components.h"
#include "app/start_outcome.h"
#include "app/battle_wiring.h"
#include "app/run_command.h"
#include "app/script_command.h"
#include "battle/flow/battle_scene.h"
#include "battle/flow/game_manager.h"
#include "data/save/save_data.h"
#include "data/save/save_json.h"
#include "framework/account/account_components.h"
#include "framework/account/login_manager.h"
#include "framework/account/service_settings.h"
#include "framework/core/runtime_utilities.h"
#include "framework/ui/manager_windows.h"

namespace {

struct Options {
  bool headless = false;
  long long frames = -1;  // -1: until the game quits
  std::string save_dir;
  std::optional<std::int32_t> seed;
  std::string screenshot;
  bool demo = false;
  bool development = false;
  std::string run;  // "normal" or "endless"
  bool autopilot = false;
  int workers = 0;  // threads of the data-parallel jobs; 0: one per hardware thread
  std::string open;    // a form's UIFormTag name
  std::string script;  // a file of script steps
  std::string content;  // the content folder; empty: beside the binary, else the source tree
};

std::atomic<bool> g_interrupted{false};
std::atomic<int> g_signal{0};

void OnSignal(int signal) {
  g_signal = signal;
  g_interrupted = true;
}

// The widget demo shown by --demo instead of the game.
constexpr const char* kDemoTemplate = "Assets/Resource/Demo/WidgetDemo.prefab";
// --screenshot without --frames: the shot waits until the loading cover is gone and no form is
// loading, then for the screen to settle, at most kScreenshotMostFrames frames in all.
constexpr long long kScreenshotSettleFrames = 30;
constexpr long long kScreenshotMostFrames = 1200;
constexpr long long kRunScreenshotFrames = 720;  // the same with --run: the run is under way

// The SDL2 window back end, or null when no window can be opened.
std::unique_ptr<engine::SdlBackend> CreateWindowBackend(engine::Engine& eng, const Options& opt) {
  engine::SdlOptions so;
  so.capture_frames = !opt.screenshot.empty() || !opt.script.empty();
  so.wait_for_images = so.capture_frames;
  return engine::SdlBackend::Create(eng, so);
}

// The reason a headless game run fails, or empty when it reached the hall and no write of the
// player's record failed: the run's exit status tells the truth.
std::string HeadlessFailure(long long frames, const std::string& firstError) {
  std::string reason;
  if (StartOutcome::state() == StartOutcome::State::Failed) {
    reason = "the main hall was not reached: " + StartOutcome::reason();
  } else if (StartOutcome::state() != StartOutcome::State::Entered) {
    reason = "the main hall was not reached in " + std::to_string(frames) + " frames: " +
             (firstError.empty() ? std::string("the login did not finish") : firstError);
  } else if (SaveData::Instance().m_PlayerDataHelper.SaveFailed()) {
    reason = "the player's record could not be written";
  } else if (const std::string& damaged = SaveData::Instance().m_PlayerDataHelper.DamagedRecord(); !damaged.empty()) {
    reason = damaged;
  } else if (!engine::Prefs::Save()) {
    reason = "the preferences could not be written";
  } else if (const std::string shortfall = engine::Log::FirstShortfall(); !shortfall.empty()) {
    reason = shortfall;
  }
  for (char& c : reason)
    if (c == '\n' || c == '\r') c = ' ';
  return reason;
}

// What ends a run before its frames are up: the script's end, else the --run's return to the
// hall.
struct Automation {
  const RunCommand* command = nullptr;
  const ScriptCommand* script = nullptr;
  bool finished() const {
    if (command && !command->failure().empty()) return true;
    return script ? script->finished() : command && command->finished();
  }
};

bool KeepRunning(const engine::Engine& eng, long long done, long long frames, const Automation& automation) {
  return (frames < 0 || done < frames) && !eng.quitRequested() && !g_interrupted && !automation.finished();
}

// Whether the start-up shows what it will show: no loading cover (unless it holds a start-up
// failure), no loading bar and no form template loading.
bool ScreenLoaded() {
  if (engine::GameObject* cover = engine::GameObject::Find(BattleScene::kLoadingPath);
      cover && cover->activeInHierarchy() && StartOutcome::state() != StartOutcome::State::Failed)
    return false;
  // The login screen's loading bar shows until the game data is loaded.
  if (LoginManager::HasInstance())
    if (const engine::Slider* bar = LoginManager::Instance()->m_progress; bar && bar->gameObject()->activeInHierarchy())
      return false;
  ManagerWindows& windows = ManagerWindows::Instance();
  for (int i = 0; i < kUIFormTagCount; ++i)
    if (windows.IsLoading(static_cast<UIFormTag>(i))) return false;
  return true;
}

// Counts the frames the screen has been loaded; true once it settled.
struct ScreenSettle {
  long long quiet = 0;
  bool Step() {
    quiet = ScreenLoaded() ? quiet + 1 : 0;
    return quiet >= kScreenshotSettleFrames;
  }
};

// Headless: a stepped clock, one frame of 1/targetFrameRate seconds after another.
// Without a window the local clock starts at the whole second of the launch and advances with
// the stepped clock, so timers and stamps of the wall clock give one run per seed, however fast
// the machine is.
engine::DateTime FixHeadlessClock() {
  constexpr std::int64_t kTicksPerSecond = 10'000'000;
  const std::int64_t now = engine::Clock::Now().ticks;
  const engine::DateTime start = engine::DateTime::FromTicks(now - now % kTicksPerSecond);
  engine::Clock::SetNow(start);
  return start;
}

long long RunHeadless(engine::Engine& eng, long long frames, const engine::DateTime& start,
                      const Automation& automation) {
  long long done = 0;
  for (; KeepRunning(eng, done, frames, automation); ++done) {
    eng.StepFrames(1);
    engine::Clock::SetNow(start.AddSeconds(eng.clock().realtime));
  }
  return done;
}

// With a window: frames advance by the real time that passed.
// `untilSettled`: stop once the screen settled (the frames are then a bound).
long long RunWindowed(engine::Engine& eng, long long frames, const Automation& automation, bool untilSettled) {
  using clock = std::chrono::steady_clock;
  long long done = 0;
  auto last = clock::now();
  ScreenSettle settle;
  for (; KeepRunning(eng, done, frames, automation); ++done) {
    const auto now = clock::now();
    eng.Step(std::chrono::duration<float>(now - last).count());
    last = now;
    if (untilSettled && settle.Step()) return done + 1;
  }
  return done;
}

// The content folder to play from; Source::None (with one line on standard error) when there is
// none to use.
engine::ContentFolder FindContent(const std::string& option) {
  engine::ContentFolder root = engine::FindContentFolder(option, engine::ExecutableFolder(), QO_CONTENT_DIR);
  if (root.source == engine::ContentFolder::Source::None) std::fprintf(stderr, "quellorbits: %s\n", root.error.c_str());
  return root;
}

// Points the engine's assets and the sprites at the content folder. The source tree is served by
// the build's own manifest.
void UseContent(const engine::ContentFolder& root) {
  if (root.source == engine::ContentFolder::Source::SourceTree) return;
  engine::Assets::Get().UseContentRoot(root.folder);
  engine::SetContentRoot(root.folder.string());
}

}  // namespace

int main(int argc, char** argv) {
  Options opt;
  CLI::App cli{"Quell Orbits, a vertical shooter steered with one finger."};
  cli.add_flag("--headless", opt.headless, "Run without a window on a stepped clock");
  auto* frames_opt = cli.add_option("--frames", opt.frames, "Stop after this many frames (default: when the game quits)");
  auto* save_dir_opt = cli.add_option("--save-dir", opt.save_dir, "Folder for saves and preferences");
  cli.add_option("--seed", opt.seed, "Seed of the random generators");
  cli.add_option("--screenshot", opt.screenshot, "Write a screenshot of the last frame to this PNG file");
  cli.add_flag("--demo", opt.demo, "Show the widget demo instead of the game");
  cli.add_flag("--development", opt.development, "Development build: the debug overlay and its cheat buttons");
  cli.add_option("--run", opt.run, "Start a run right after the login: normal or endless")
      ->check(CLI::IsMember({"normal", "endless"}));
  cli.add_flag("--autopilot", opt.autopilot, "A scripted finger steers the run");
  auto* workers_opt =
      cli.add_option("--workers", opt.workers, "Threads of the data-parallel jobs (default: all cores; 1: serial)");
  cli.add_option("--open", opt.open, "Open the form of this UIFormTag name once the player entered the game");
  cli.add_option("--script", opt.script, "Play the steps of this file (tap, touch, until, wait, cheat, screen, screenshot)");
  cli.add_option("--content", opt.content, "The content folder (default: ../share/quellorbits beside the binary, else the source tree)");
  cli.set_version_flag("--version", std::string("quellorbits ") + QO_VERSION, "Print the version and exit");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::Success& e) {  // --help
    return cli.exit(e);
  } catch (const CLI::ParseError& e) {
    // One line and status 2, as the game's own checks of the values.
    std::string what = e.what();
    for (char& c : what)
      if (c == '\n' || c == '\r') c = ' ';
    std::fprintf(stderr, "%s\n", what.c_str());
    return 2;
  }
  const engine::ContentFolder content = FindContent(opt.content);
  if (content.source == engine::ContentFolder::Source::None) return 1;
  std::optional<UIFormTag> openTag;
  if (!opt.open.empty() && !(openTag = ScriptCommand::ParseTag(opt.open))) {
    std::fprintf(stderr, "--open: no form is named %s\n", opt.open.c_str());
    return 2;
  }
  std::vector<ScriptCommand::Step> steps;
  if (!opt.script.empty()) {
    const engine::FileRead file = engine::ReadRegularFile(opt.script);
    if (!file.ok()) {
      std::fprintf(stderr, "--script: %s: %s\n", opt.script.c_str(),
                   file.status == engine::ReadStatus::Missing ? "no such file" : file.error.c_str());
      return 2;
    }
    std::string error;
    if (!ScriptCommand::Parse(file.bytes, steps, error)) {
      std::fprintf(stderr, "--script: %s: %s\n", opt.script.c_str(), error.c_str());
      return 2;
    }
    // Cheats exist only in a development start.
    for (const ScriptCommand::Step& step : steps)
      if (step.kind == ScriptCommand::Step::Kind::Cheat && !opt.development) {
        std::fprintf(stderr, "--script: %s: line %d: cheat %s needs --development\n", opt.script.c_str(), step.line,
                     step.arg.c_str());
        return 2;
      }
  }
  if (frames_opt->count() > 0 && opt.frames < 0) {
    std::fprintf(stderr, "--frames: expected a number of frames, 0 or more\n");
    return 2;
  }
  if (workers_opt->count() > 0 && (opt.workers < 1 || opt.workers > engine::Jobs::kMaxWorkers)) {
    std::fprintf(stderr, "--workers: expected a number of threads, 1 to %d\n", engine::Jobs::kMaxWorkers);
    return 2;
  }
  if (save_dir_opt->count() > 0 && opt.save_dir.empty()) {
    std::fprintf(stderr, "--save-dir: expected a folder, not an empty text\n");
    return 2;
  }
  engine::Jobs::SetWorkerCount(opt.workers);

  engine::Engine eng;
  UseContent(content);  // the asset system is the engine's
  std::unique_ptr<engine::SdlBackend> window;
  if (!opt.headless) {
    window = CreateWindowBackend(eng, opt);
    if (!window) std::printf("quellorbits: no window could be opened; running headless\n");
  }
  if (window) {
    eng.SetBackend(window.get());
    if (!opt.screenshot.empty() && frames_opt->count() == 0)
      opt.frames = opt.run.empty() ? kScreenshotMostFrames : kRunScreenshotFrames;
  }
  const engine::DateTime headlessStart = window ? engine::DateTime{} : FixHeadlessClock();

  // After the back end, which may set the platform's own data folder: the option wins.
  if (!opt.save_dir.empty()) engine::Application::SetPersistentDataPath(opt.save_dir);
  // One instance per data folder: a second one would write the same saves.
  std::string lockError;
  const auto folderLock = engine::FolderLock::Acquire(engine::Application::persistentDataPath(), &lockError);
  if (!folderLock) {
    std::fprintf(stderr, "quellorbits: %s\n", lockError.c_str());
    eng.SetBackend(nullptr);
    return 1;
  }
  if (opt.seed) {
    engine::Application::SetLaunchSeed(opt.seed);
    engine::Random::InitState(*opt.seed);
    RuntimeUtilities::Random::SetSeed(*opt.seed);
  } else {
    engine::Random::InitState(engine::ClockSeed());
  }
  engine::SetMaxFileBytes(ServiceSettings::Current().maxFileBytes);
  engine::SetMaxImageSide(ServiceSettings::Current().maxImageSide);
  RegisterGameComponents();
  // The cheat set comes before the overlay, whose console takes its buttons at creation.
  if (opt.development) StartDevelopmentTools();

  // The first error of the run: the reason given when the hall is not reached.
  std::string firstError;
  const int errorSink = engine::Log::AddSink(
      [&firstError](const engine::LogRecord& r) {
        if (r.level == engine::LogLevel::Error && firstError.empty()) firstError = r.message;
      },
      true);

  GameManager* startup = nullptr;
  RunCommand* command = nullptr;
  ScriptCommand* script = nullptr;
  if (opt.demo) {
    engine::Assets::Get().Instantiate(kDemoTemplate, nullptr);
  } else {
    // Without a window, with the autopilot or with a script, nobody clicks: the login screen
    // takes the login it offers.
    LoginManager::SetAutoLogin(!window || opt.autopilot || !opt.script.empty() || !opt.open.empty());
    engine::Log::SetEnabled(false);
    WireBattleRules();
    auto* root = engine::GameObject::Create("GameManager");
    engine::GameObject::DontDestroyOnLoad(root);
    startup = root->AddComponent<GameManager>();
    StartOutcome::Watch(*startup);
    // Only the automation presses on through the result screens; a plain start leaves them to
    // the player.
    if (!opt.run.empty() || opt.autopilot) {
      command = RunCommand::Install(startup, RunCommand::ParseMode(opt.run), opt.autopilot, opt.seed.value_or(0));
      // Nobody else can answer a headless or autopiloted run: its wait for play is bounded.
      if (!window || opt.autopilot) command->SetWaitBound(ServiceSettings::Current().runWaitSeconds);
    }
    if (openTag || !opt.script.empty()) {
      std::function<bool(const std::string&)> shot;
      if (window) shot = [&window](const std::string& file) { return window->WriteScreenshot(file); };
      script = ScriptCommand::Install(startup, openTag, std::move(steps), std::move(shot));
    }
  }
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  if (!opt.screenshot.empty() && !window)
    std::printf("quellorbits: no screenshot is written without a window back end\n");

  const Automation automation{command, script && !opt.script.empty() ? script : nullptr};
  const bool shotWhenSettled = !opt.screenshot.empty() && frames_opt->count() == 0 && opt.run.empty();
  const long long frames = window ? RunWindowed(eng, opt.frames, automation, shotWhenSettled)
                                  : RunHeadless(eng, opt.frames, headlessStart, automation);
  std::printf("quellorbits: ran %lld frames%s\n", frames, window ? "" : " headless");
  int status = 0;
  engine::Log::RemoveSink(errorSink);
  if (startup && !window) {
    if (command && !opt.run.empty())
      if (const std::string line = command->RunLine(); !line.empty()) std::printf("%s\n", line.c_str());
    std::printf("%s\n", RenderSaveLine(SaveData::Instance().m_PlayerDataHelper).c_str());
    const std::string failure = HeadlessFailure(frames, firstError);
    if (!failure.empty()) {
      std::fflush(stdout);
      std::fprintf(stderr, "quellorbits: %s\n", failure.c_str());
      status = 1;
    }
  }
  // Where the run ends up: the battle entered (or not), or given up.
  if (command && !command->failure().empty()) {
    std::fflush(stdout);
    std::fprintf(stderr, "quellorbits: %s\n", command->failure().c_str());
    status = 1;
  } else if (command && !opt.run.empty()) {
    if (command->battleEntered()) {
      std::printf("quellorbits: the %s run entered the battle: %s\n", opt.run.c_str(), command->Summary().c_str());
    } else {
      std::fprintf(stderr, "quellorbits: the %s run never entered the battle\n", opt.run.c_str());
      status = 1;
    }
  }
  if (script && !script->failure().empty()) {
    std::fflush(stdout);
    std::fprintf(stderr, "quellorbits: %s\n", script->failure().c_str());
    status = 3;
  }
  if (window && !opt.screenshot.empty()) {
    if (window->WriteScreenshot(opt.screenshot))
      std::printf("quellorbits: screenshot written to %s\n", opt.screenshot.c_str());
    else
      status = 1;
  }
  if (const int signal = g_signal.load(); signal != 0) {
    // Stopped from outside: not a run that ended as it should.
    std::fflush(stdout);
    std::fprintf(stderr, "quellorbits: stopped by signal %d\n", signal);
    status = 128 + signal;
  }
  eng.SetBackend(nullptr);
  return status;
}
