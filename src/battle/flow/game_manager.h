// The battle controller: the one scene singleton that starts the program (dictionary, login
// form, config indexes, entering the game), owns the battle's system pipeline and drives it
// every frame, every fixed step and after every frame, with the time-scale rules of pause and
// slow motion.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/world/contexts.h"
#include "battle/world/feature.h"
#include "data/config/config_enums.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "framework/core/mono_singleton.h"

namespace engine {
class Canvas;
}
class SystemsSort;

class GameManager : public MonoSingleton<GameManager> {
 public:
  // The fixed step of the platform, in seconds: drives the firing schedule and the dash.
  static constexpr float kFixedStep = 0.02f;
  // Real seconds behind the pause mask after which the game stops completely.
  static constexpr float kPauseStopSeconds = 10.0f;
  // The time scale during an endless dash.
  static constexpr float kSpurtTimeScale = 2.5f;

  GameManager();
  const char* typeName() const override { return "GameManager"; }

  // The root group "Systems" holding the pipeline.
  std::shared_ptr<Feature> _system;
  Contexts* _contexts = nullptr;
  // Scene-supplied switches.
  bool OpenCaDanPoint = true;
  bool onlySynthesis = false;
  float pauseTime = 0;
  float deltaTime = 0;
  float delayMoveTime = 0;
  engine::Vector3 moveSpeed;
  bool shoting = false;
  bool development = true;
  int countDown = 0;

  // Whether Start runs the start-up road (dictionary, login form, ...). Tests of the frame loop
  // clear it before the first frame.
  bool runStartup = true;
  // Runs once the player has entered the game (the hall open, or the tutorial stepped).
  std::function<void()> onEntered;
  // Runs with the reason when the start-up or entering the game cannot go on (the reason also
  // stays on the loading cover).
  std::function<void(const std::string&)> onStartupFailed;

  // The UI root's canvas and layers and the loading cover; null when missing.
  engine::Canvas* UiRoot();
  engine::Transform* Bottom();
  engine::Transform* Up();
  engine::GameObject* Loading();

  bool ShotInUI() const { return shoting; }
  void ShotInUI(bool on) { shoting = on; }

  // Preloads the models and loads the config indexes; nothing waits for them.
  void GameLoad();
  // Loads, moves or creates the save record of `uId` and enters the hall or the tutorial.
  void EnterGame(std::int32_t uId);
  // The preference keys of a new player.
  static void SetDefaultAnim();
  // The resume bookkeeping: play time, the shop's refresh countdown, offline crystals.
  void GameEnter();
  // The pause bookkeeping: the play time and the wall-clock stamp.
  void FocusOut();
  // Bound to a debug console button; does nothing.
  void EquipNextWeapon() {}

  // ---- run flows (game_manager_run_flow.cpp) ----
  // The run start from the hall or the endless entry: the run state is reset for `mode`, the
  // battle screen opens and the map's fly-in begins.
  engine::Routine GameStart(GameModeType mode, bool spurt);
  // The run-state reset of a new battle choice, and the skill switches of the run start.
  void SetDefault();
  void SetDefault_();
  // The player's health and shield follow their totals (a higher total adds its gain).
  void PlayerAttributeReflash();
  // The support screens' leave: support None, the totals again, the synthesis slots emptied.
  void EndSupportPart();
  // The player's death: revive offer (revive) or the run's settle (settle).
  engine::Routine PlayerDeath(bool revive, bool settle);
  // The revive offer's countdown: SHOW_REVIVE 10 ... -1 a second apart, then the settle.
  engine::Routine CountDownForSettleEnd();
  engine::Routine PlayerRevive(bool useCard);
  // The end of a run (once per run): the run's record is kept and the result screen opens;
  // the result screens book the results.
  void Settle(bool win);
  // The experience raises before the normal results: the fruit bonus, then the account's
  // experience factor, on the player's gathered experience.
  void RaiseSettleExperience();
  // Opens the normal results, which are sent GAME_SETTLE with `win` and GAME_PROGRESS.
  void OpenNormalResults(bool win);
  // Adds the whole wall-clock seconds since the run state's start stamp to the played time and
  // restarts the stamp.
  static void BookPlayTime();
  // The field clear-out at the end of a run.
  void Clear(bool win);
  // Every skill but the player's skill-tree and pilot skills is flagged for deletion.
  void ClearSkill();
  void CheckSpecialWeaponAchievement();
  // Whether an achievement is claimed or waiting to be claimed.
  static bool AchievementSettled(int id);

  // What the run came to, as the headless run line prints it.
  struct RunResult {
    GameModeType mode = GameModeType::GameNormal;
    int mapId = 0;
    int wave = 0;
    std::int64_t score = 0;
    int kills = 0;
    int gold = 0;
    int experience = 0;
    int deaths = 0;
    int revives = 0;
    bool settled = false;
    bool win = false;
  };
  // The current (or last) run; `started` is false before the first run.
  const RunResult& runResult() const { return run_; }
  bool runStarted() const { return run_started_; }
  // A new run's record: counts from zero, results not yet booked (the run start calls it).
  void BeginRunRecord(GameModeType mode);

  // The state the program reached: the hall (or tutorial) entered, the start-up failed with a
  // reason shown on the loading cover.
  bool entered() const { return entered_; }
  std::int32_t enteredUserId() const { return entered_user_id_; }
  const std::string& startupError() const { return startup_error_; }

  SystemsSort* systemsSort() const { return systems_sort_; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void LateUpdate() override;
  void OnApplicationPause(bool paused) override;

 private:
  engine::Routine init();
  void OnLoginFormReady(engine::GameObject* form);
  engine::Routine DropLoadingCover();
  void OnFlightLoaded();
  void OnHallShown(bool guideOpen);
  // Logs `reason` and shows it on the loading cover (made visible again when hidden).
  void StartupFailed(const std::string& reason);
  // The endless dash: the player drifts towards random targets near the top.
  void RandomPos();
  void SpurtStep();
  void CloseLoginForm();
  // Tells the player once, on the loading cover for a few seconds, that the saved record could
  // not be read and where its copies are kept.
  engine::Routine ShowDamagedRecordNotice(std::vector<std::string> copies);

  // Keeps what the run came to in the run record.
  void RecordRunResult(bool win);
  RunResult run_;
  bool run_started_ = false;

  engine::Ref<engine::Canvas> uiRoot;
  engine::Ref<engine::GameObject> bottom;
  engine::Ref<engine::GameObject> up;
  engine::Ref<engine::GameObject> loading;
  engine::Ref<engine::GameObject> login_form_;
  SystemsSort* systems_sort_ = nullptr;
  bool entered_ = false;
  bool damaged_notice_shown_ = false;
  std::int32_t entered_user_id_ = 0;
  std::string startup_error_;
};
