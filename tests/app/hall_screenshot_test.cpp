// End to end: a player past the tutorial starts the game in a window (SDL's offscreen driver, or
// the X display when one is set): a script writes the main hall with its info bar, taps the
// avatar and writes the statistics page.
// The save is made by a first headless start and then given a finished tutorial and some
// unlocked systems whose animations were seen.
#include <gtest/gtest.h>

#include "support/game_run.h"
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "data/config/game_const_data.h"
#include "data/save/save_data.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/prefs.h"

namespace fs = std::filesystem;

namespace {

using qo_test::GameRun;
using qo_test::RunGame;

int UserIdOf(const std::string& out) {
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("{\"save\"", 0) != 0) continue;
    const auto j = nlohmann::json::parse(line, nullptr, false);
    if (j.is_object() && j["save"].is_object()) return j["save"]["userId"].get<int>();
  }
  return 0;
}

// A veteran's record under the user id the first start created.
void MakeVeteran(const fs::path& dir, int userId) {
  engine::Application::SetPersistentDataPath(dir.string());
  {
    engine::Engine eng;
    PlayerDataHelper& save = SaveData::Instance().m_PlayerDataHelper;
    ASSERT_EQ(save.LoadOrCreate(userId), PlayerDataHelper::LoadOutcome::Loaded);
    save.GuideEnd(true);
    save.FirstGuideEnd(true);
    save.SecondGuideEnd(true);
    save.NickName("Vega Orion");
    save.Level(12);
    save.AgesGold(12800);
    save.CatFood(365);
    save.HasUnLockSkillTree(true);
    save.HasUnLockDriverRoom(true);
    save.HasUnLockIllSys(true);
    save.TodaySignUp(true);
    save.HasGetBuChang(true);
    ASSERT_TRUE(save.SaveData());
    for (SystemKind kind : {SystemKind::SkillTree, SystemKind::DriverRoom, SystemKind::Illustrated})
      engine::Prefs::SetInt(GameConstData::PlayPrefsSaveInfo.at(kind), 1);
    ASSERT_TRUE(engine::Prefs::Save());
    save.Hold(nullptr);
  }
  engine::Application::SetPersistentDataPath("");
}

TEST(HallScreenshot, TheHallAndItsStatisticsPageAreDrawn) {
  const fs::path dir = fs::temp_directory_path() / ("qo-hall-shot-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  GameRun first = RunGame("--headless --frames 300 --seed 7 --save-dir " + dir.string());
  ASSERT_EQ(first.status, 0) << first.out;
  const int userId = UserIdOf(first.out);
  ASSERT_GT(userId, 0) << first.out;
  MakeVeteran(dir, userId);

  const fs::path hall = dir / "hall.png";
  const fs::path stats = dir / "statistics.png";
  {
    std::ofstream script(dir / "hall.script");
    script << "until MainHall\nuntil MyInfoDetails\nwait 1\nscreenshot " << hall.string()
           << "\ntap MyInfo/Image/Button\nwait 0.5\nscreenshot " << stats.string() << "\n";
  }
  const char* display = std::getenv("DISPLAY");
  const std::string env = std::string(display && *display ? "" : "SDL_VIDEODRIVER=offscreen ") +
                          "SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0";
  GameRun shot = RunGame("--seed 7 --script " + (dir / "hall.script").string() + " --save-dir " + dir.string(), env);
  if (shot.out.find("no window could be opened") != std::string::npos) GTEST_SKIP() << "no SDL video";
  ASSERT_EQ(shot.status, 0) << shot.out;
  for (const fs::path& png : {hall, stats}) {
    ASSERT_TRUE(fs::exists(png)) << png << shot.out;
    if (const char* keep = std::getenv("QO_KEEP_SCREENSHOTS"); keep && *keep)
      fs::copy_file(png, fs::path(keep) / png.filename(), fs::copy_options::overwrite_existing);
    // The backdrop, the buttons, the panels and the texts compress to far more than a flat colour.
    EXPECT_GT(fs::file_size(png), 60000u) << png;
  }
  fs::remove_all(dir);
}

}  // namespace
