// The start-up road of the battle controller, entering the game, and the wall-clock
// bookkeeping of application pause and resume.
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "battle/flow/battle_scene.h"
#include "battle/flow/camera_controller.h"
#include "battle/flow/flow_hooks.h"
#include "battle/flow/game_manager.h"
#include "battle/flow/player_flight.h"
#include "battle/flow/systems_sort.h"
#include "battle/flow/tutorial_gate.h"
#include "battle/world/game_data.h"
#include "battle/world/game_entity_helper.h"
#include "data/config/assets_config_source.h"
#include "data/config/config_assets.h"
#include "data/config/config_paths.h"
#include "data/config/game_const_data.h"
#include "data/config/manager_config_achievements.h"
#include "data/config/manager_config_flight.h"
#include "data/config/manager_config_new_year_activity.h"
#include "data/config/manager_config_prop.h"
#include "data/config/manager_config_skill.h"
#include "data/config/manager_config_weapon.h"
#include "data/config/manager_configs.h"
#include "data/save/save_data.h"
#include "engine/core/application.h"
#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/prefs.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/canvas.h"
#include "framework/account/ads_manager.h"
#include "framework/account/auth_forbidden.h"
#include "framework/account/http_handler.h"
#include "framework/account/login_data.h"
#include "framework/account/login_manager.h"
#include "framework/account/user_names.h"
#include "framework/assets/assets_manager.h"
#include "framework/assets/objects_manager.h"
#include "framework/audio/manager_setting.h"
#include "framework/core/collection_pools.h"
#include "framework/localization/localization_component.h"
#include "framework/ui/manager_windows.h"
#include "framework/ui/ui_root.h"

namespace {

// The game's title, as the login screen shows it.
constexpr const char* kTitleKey = "[Login.Title]";

PlayerDataHelper& Save() { return SaveData::Instance().m_PlayerDataHelper; }

// An index record's key: its development path, or its release path in the current language.
std::string IndexPath(const std::string& dev, const std::string& release) { return ConfigPath(dev, release, 0); }

// A span of wall-clock time cut into whole days, hours, minutes and seconds; a negative span
// (the clock was moved back) counts as zero.
struct Span {
  long long days = 0, hours = 0, minutes = 0, seconds = 0;
  // Weighs the parts back together: 1 day, 2 hours, 3 minutes and 4 seconds give ((24 + 2) * 60 +
  // 3) * 60 + 4 = 93784 seconds. TotalMinutes drops the loose seconds, so the same span counts
  // 1563 minutes.
  long long TotalSeconds() const { return ((days * 24 + hours) * 60 + minutes) * 60 + seconds; }
  long long TotalMinutes() const { return (days * 24 + hours) * 60 + minutes; }
};

// Cuts the whole seconds between the two ticks by remainders: 93784 s is 1 day, 7384 s of the rest
// hold 2 hours, 184 s hold 3 minutes, and 4 s are left. Fractions of a second are lost in the
// first division. The clamp comes before the cutting, so no part can be negative.
Span SpanBetween(const engine::DateTime& later, const engine::DateTime& earlier) {
  long long s = (later.ticks - earlier.ticks) / engine::DateTime::kTicksPerSecond;
  if (s < 0) s = 0;
  Span span;
  span.days = s / 86400;
  span.hours = s % 86400 / 3600;
  span.minutes = s % 3600 / 60;
  span.seconds = s % 60;
  return span;
}

// GameData keeps the resume time as a time point; the clock speaks local dates.
constexpr std::int64_t kUnixEpochTicks = 621355968000000000LL;

// One tick is 100 ns, so the ticks since the epoch are multiplied by 100 before the cast to the
// clock's own unit. FromTimePoint is the inverse; a change to the epoch or the factor must be made
// in both.
GameData::LocalDateTime ToTimePoint(const engine::DateTime& t) {
  return GameData::LocalDateTime(std::chrono::duration_cast<GameData::LocalDateTime::duration>(
      std::chrono::nanoseconds((t.ticks - kUnixEpochTicks) * 100)));
}

// The smallest time point stands for "no start time set" and gives an empty result, which FocusOut
// and BookPlayTime turn into a zero span instead of a play time reaching back to the beginning of
// the clock.
std::optional<engine::DateTime> FromTimePoint(GameData::LocalDateTime t) {
  if (t == GameData::LocalDateTime::min()) return std::nullopt;
  const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
  return engine::DateTime::FromTicks(ns / 100 + kUnixEpochTicks);
}

// Stores the local time as six whole numbers, which GameEnter reads back under these same keys to
// measure the time away. The prefs are not saved here: both callers add further values and then
// save once.
void WriteStamp(const engine::DateTime& now) {
  auto& prefs = engine::Prefs::Store();
  prefs.SetInt("Year", now.year);
  prefs.SetInt("Month", now.month);
  prefs.SetInt("Day", now.day);
  prefs.SetInt("Hour", now.hour);
  prefs.SetInt("Minutes", now.minute);
  prefs.SetInt("Seconds", now.second);
}

// Loads one index record into its registry; `failed` hears of one that does not load.
template <typename T>
void LoadIndex(const std::string& key, const char* what, const std::function<void(const char*)>& failed,
               std::function<void(const T*)> store) {
  // The callback may run after LoadIndex has returned, so it holds its own copies of all it uses.
  // `what` is copied only as a pointer, so callers must pass text that outlives the load, such as
  // a string literal. Callers name T themselves, as it cannot be deduced from a lambda.
  ConfigAssets::Instance().Load<T>(key, [key, what, failed, store = std::move(store)](const T* record) {
    if (record) return store(record);
    engine::LogError("Start-up: the index ", key, " did not load");
    // `failed` may be empty, as it is for the camera shakes; the log line above is then the only
    // trace.
    if (failed) failed(what);
  });
}

// Loads the object templates the player flight may wear (the flight's own model and its
// pilot's skins), then runs `then`, so that the player flight has its view when it is made. A
// template that does not load is logged when the flight asks for it.
void LoadPlayerModels(const FlightConfig& flight, std::function<void()> then) {
  // The keys are copied out first, so the flight record is not needed again once this function has
  // returned.
  std::vector<std::string> keys;
  if (flight.obj.IsSet()) keys.push_back(flight.obj.key);
  if (flight.driver)
    for (const SkinInfo& skin : flight.driver->skins)
      if (skin.flightPrefeb.IsSet()) keys.push_back(skin.flightPrefeb.key);
  // The count is one higher than the number of keys; the extra one belongs to the call at the end.
  // With two keys it starts at 3, so even if both loads complete at once it stands at 1 after the
  // loop, and `then` runs only after every request has been made. The counter is shared by all
  // copies of `step` and has no locking, so the completions must arrive on one thread.
  auto left = std::make_shared<std::size_t>(keys.size() + 1);
  auto step = [left, then = std::move(then)] {
    if (--*left == 0) then();
  };
  // The handle is not looked at: a template that failed counts down like one that loaded, so a
  // missing skin cannot hold up the entry.
  for (const std::string& key : keys) AssetsManager::Instance().LoadAsset<engine::ObjectTemplate>(key).Completed(
      [step](const engine::AssetHandle&) { step(); });
  // Gives up the extra count. With no keys at all this takes the counter from 1 to 0 and runs
  // `then` straight away.
  step();
}

}  // namespace

// Finds the canvas by its name on first use and keeps it. While nothing is found the reference
// stays empty, so a later call searches again; callers can get null until the root exists. Bottom,
// Up and Loading cache their objects the same way.
engine::Canvas* GameManager::UiRoot() {
  if (!uiRoot.get())
    if (engine::GameObject* o = engine::GameObject::Find(UIRoot::kRootName)) uiRoot.Reset(o->GetComponent<engine::Canvas>());
  return uiRoot.get();
}

// The game object is what is kept, and its transform is fetched anew on each call.
engine::Transform* GameManager::Bottom() {
  if (!bottom.get())
    if (engine::Transform* t = UIRoot::Bottom()) bottom.Reset(t->gameObject());
  return bottom.get() ? bottom.get()->transform() : nullptr;
}

engine::Transform* GameManager::Up() {
  if (!up.get())
    if (engine::Transform* t = UIRoot::Up()) up.Reset(t->gameObject());
  return up.get() ? up.get()->transform() : nullptr;
}

engine::GameObject* GameManager::Loading() {
  if (!loading.get()) loading.Reset(engine::GameObject::Find(BattleScene::kLoadingPath));
  return loading.get();
}

// With runStartup off the manager is set up but init never runs: no dictionary, no login screen
// and no GameLoad follow from here.
void GameManager::Start() {
  _system->Initialize();
  ManagerSetting::Instance();
  CameraController::Instance()->SetSupportCamera(false);
  if (engine::Camera* skin = CameraController::Instance()->SkinCamera()) skin->gameObject()->SetActive(false);
  if (runStartup) StartCoroutine(init());
}

// Every failure is logged and shown on the cover, but only the first is kept and reported through
// onStartupFailed. Nothing is stopped here: callers return by themselves when they cannot go on.
// The reason must not be empty, because an empty startup_error_ means that no failure has
// happened.
void GameManager::StartupFailed(const std::string& reason) {
  engine::LogError("Start-up failed: ", reason);
  const bool first = startup_error_.empty();
  if (first) startup_error_ = reason;
  BattleScene::ShowLoadingMessage(reason);
  if (first && onStartupFailed) onStartupFailed(reason);
}

// Runs the first stretch in a fixed order: the config source, the dictionary, the language, then
// the login form. The road goes on in OnLoginFormReady once that form exists.
engine::Routine GameManager::init() {
  ConfigAssets::Instance().SetSource(std::make_shared<AssetsConfigSource>());
  ConfigAssets::Instance().SetDevelopment(development);
  co_await LocalizationComponent::Instance()->LoadLanguageDictionary();
  // An empty dictionary is the sign of a failed load. The routine ends here, so the login form is
  // never requested and the cover stays with the reason on it.
  if (LocalizationComponent::Instance()->dictionarySize() == 0) {
    StartupFailed("The language dictionary could not be loaded.");
    co_return;
  }
  if (LocalizationComponent::Instance()->HasRawString(kTitleKey))
    BattleScene::ShowLoadingTitle(LocalizationComponent::GS(kTitleKey));
  // Must come before GameLoad, since the release paths of the index records depend on the current
  // language.
  ConfigAssets::Instance().SetLanguage(std::string(ToString(LocalizationComponent::Instance()->GetLanguage())));
  GameConstData::SetLabelLookup([](std::string_view key) { return LocalizationComponent::GS(key); });

  // The load can outlast this manager, so the callback holds a reference that it checks instead of
  // a bare `this`. The other callbacks on this road do the same.
  engine::Ref<GameManager> self(this);
  AssetsManager::Instance().InitAsset2(GameConstData::UI_Login, Bottom()).Completed([self](const engine::AssetHandle& h) {
    GameManager* me = self.get();
    if (!me) return;
    if (h.instance())
      me->OnLoginFormReady(h.instance());
    else
      me->StartupFailed("The login screen could not be loaded: " + std::string(GameConstData::UI_Login));
  });
}

// Ties login to entry: the success callback reads the user id at the moment the login succeeds,
// not now, and passes it to EnterGame. The record loads of GameLoad are started from here too, so
// they run while the player is still logging in.
void GameManager::OnLoginFormReady(engine::GameObject* form) {
  login_form_.Reset(form);
  engine::Ref<GameManager> self(this);
  LoginManager* login = LoginManager::Instance();
  login->AddLoginSuccessCallback([self] {
    if (GameManager* me = self.get()) me->EnterGame(LoginData::Instance().GetUserId());
  });
  HttpHandler* http = HttpHandler::Instance();
  http->m_timeOut = 5;
  http->SetLoginController(login);
  http->SetAuthForbidden(AuthForbidden::Instance());
  GameLoad();
  AdsManager::Instance();
  StartCoroutine(DropLoadingCover());
}

// The failure check comes after the wait, so an index that fails within this half second still
// keeps the cover.
engine::Routine GameManager::DropLoadingCover() {
  co_await engine::Wait::Seconds(0.5f);
  // A start-up failure keeps the cover up with its reason.
  if (engine::GameObject* cover = Loading(); cover && startup_error_.empty()) engine::GameObject::Destroy(cover);
}

namespace {
constexpr std::string_view kConfigFolder = "Assets/Resource/Configs/LocalizationData/Configs/";
constexpr std::string_view kSkillStateFolder = "Assets/Resource/Configs/LocalizationData/SkillStates/";
}  // namespace

// Starts the loading and preparing for the hall and the battle, and does not wait for the index
// loads. Each index reaches its registry through its own callback, so no order between the
// registries may be relied on.
void GameManager::GameLoad() {
  const GameConstData& c = GameConstData::Instance();
  // Models of later parts of the game are preloaded once they are authored.
  auto preload = [](const std::string& key) {
    // The catalog is asked first, so a key with no asset behind it is passed over without a load
    // that would fail.
    if (engine::Assets::Get().Exists(key)) AssetsManager::Instance().LoadAsset<engine::ObjectTemplate>(key);
  };
  for (const char* colour : {"Yellow", "Green", "Purple", "Diamond"}) preload(FormatKey(GameConstData::ASSET_CRYSTAL, colour));
  for (std::string_view key : {GameConstData::ASSET_NUM, GameConstData::ASSET_NUM2, GameConstData::ASSET_WINGMAN,
                               GameConstData::ASSET_CLEAR_BULLET, GameConstData::ASSET_HEALING,
                               GameConstData::ASSET_APPEAR, GameConstData::ASSET_SYNTHESIS_Y,
                               GameConstData::ASSET_SYNTHESIS_B, GameConstData::ASSET_SYNTHESIS_W,
                               GameConstData::ASSET_SYNTHESIS_R, GameConstData::ASSET_SYNTHESIS_P,
                               GameConstData::ASSET_GOLDSCENE})
    preload(std::string(key));
  // The hall, the battle's screen and its results, and every model of play are parsed on a
  // worker while the login and the hall show, so that no frame of play parses a template.
  std::vector<std::string> prepared;
  for (UIFormTag tag : {UIFormTag::UIForm_MainHall, UIFormTag::UIForm_GameScene, UIFormTag::UIForm_GameSettle,
                        UIFormTag::UIForm_GameSettle2, UIFormTag::UIForm_Win})
    if (const std::string* path = UIFormConst::TryGetPath(tag)) prepared.push_back(*path);
  for (const engine::AssetEntry& entry : engine::Assets::Get().catalog().entries())
    if (entry.key.starts_with("Assets/Resource/Resource/") && entry.key.ends_with(".prefab"))
      prepared.push_back(entry.key);
  engine::Assets::Get().PrepareTemplates(prepared);
  // The records a run meets first at a wave's end (the goods' weapons and equipment, their
  // bullets and skills, the achievements) are built ahead; their loads still complete when
  // they would.
  std::vector<std::string> records;
  // Picks records by the start of their key: those ending in ".asset" below one of the three
  // folders of kConfigFolder, or below kSkillStateFolder. The folder names end in a slash, so a
  // folder whose name merely begins with "WeaponDB" does not match.
  for (const engine::AssetEntry& entry : engine::Assets::Get().catalog().entries()) {
    if (!entry.key.ends_with(".asset")) continue;
    for (std::string_view folder : {"WeaponDB/", "BulletDB/", "AchievementDB/"})
      if (entry.key.starts_with(std::string(kConfigFolder) + std::string(folder))) records.push_back(entry.key);
    if (entry.key.starts_with(kSkillStateFolder)) records.push_back(entry.key);
  }
  ConfigAssets::Instance().Prepare(records);
  // The battle's screen, the largest form, is built while the login's loading bar shows.
  ManagerWindows::Instance().PrepareSpare(UIFormTag::UIForm_GameScene);
  // The models a battle's first waves make most of wait as spares, so that their pools grow
  // without instantiating: about what a run has on screen at once, some 120 small objects.
  struct SpareModels {
    std::string key;
    int count;
  };
  // Each row pairs a template key with the number of spares to build; the counts add up to 108. A
  // new row needs the exact key under which play asks for the model, or its spares are never drawn
  // on.
  const SpareModels spareModels[] = {
      {FormatKey(GameConstData::ASSET_CRYSTAL, "Yellow"), 32},
      {FormatKey(GameConstData::ASSET_CRYSTAL, "Green"), 8},
      {std::string(GameConstData::ASSET_NUM), 24},
      {FormatKey(GameConstData::ASSET_BURST, "Hit_S"), 16},
      {std::string(GameConstData::ASSET_CLEAR_BULLET), 6},
      {std::string(GameConstData::ASSET_APPEAR), 4},
      {std::string(GameConstData::ASSET_PROP), 2},
      {FormatKey(GameConstData::ASSET_BURST, "Burst_1"), 4},
      {FormatKey(GameConstData::ASSET_BURST, "Burst_2"), 4},
      {FormatKey(GameConstData::ASSET_BURST, "Burst_3"), 4},
      {FormatKey(GameConstData::ASSET_BURST, "Burst_4"), 4},
  };
  for (const SpareModels& model : spareModels) ObjectsManager::Instance().PrepareSpares(model.key, model.count);
  // The lists the battle's enemies keep their shots and groups in wait with room.
  ListPool::Instance().Prepare(96, 8);

  // An index that does not load is shown on the loading cover; the game goes on without it.
  engine::Ref<GameManager> self(this);
  // Builds the sentence for the cover from the short name given to LoadIndex: "flight index"
  // becomes "The flight index could not be loaded." When several fail, the cover is given each
  // message in turn, while startup_error_ keeps the first.
  const std::function<void(const char*)> failed = [self](const char* what) {
    if (GameManager* me = self.get()) me->StartupFailed(std::string("The ") + what + " could not be loaded.");
  };
  // In each of these pairs the constant with the trailing underscore is the development path and
  // must come first, as IndexPath takes the two by position.
  LoadIndex<PropDropConfig>(IndexPath(c.ASSET_PROP_DROP_, c.ASSET_PROP_DROP), "prop drop table", failed,
      [](const PropDropConfig* r) { Manager_Config_Prop::Instance().SetPropDropConfig(r); });
  LoadIndex<Flightillustrated>(IndexPath(c.FLIGHT_ILLUSTRATED_, c.FLIGHT_ILLUSTRATED), "flight index", failed,
      [](const Flightillustrated* r) { Manager_Config_Flight::Instance().SetFlightillustrated(r); });
  LoadIndex<Weaponillustrated>(IndexPath(c.WEAPON_ILLUSTRATED_, c.WEAPON_ILLUSTRATED), "weapon index", failed,
      [](const Weaponillustrated* r) { Manager_Config_Weapon::Instance().SetWeaponillustrated(r); });
  LoadIndex<AchievementIllustrated>(IndexPath(c.ACHIEVEMENT_ILLUSTRATED_, c.ACHIEVEMENT_ILLUSTRATED),
      "achievement index", failed,
      [](const AchievementIllustrated* r) { Manager_Config_Achievements::Instance().SetAchievementIllustrated(r); });
  LoadIndex<Missionillustrated>(IndexPath(c.MISSION_ILL_, c.MISSION_ILL), "mission index", failed,
      [](const Missionillustrated* r) { Manager_Config_Achievements::Instance().SetMissionIll(r); });
  LoadIndex<ActivitiesIllustrated>(IndexPath(c.NEWYEAR_ACTIVITYILL_, c.NEWYEAR_ACTIVITYILL), "event index", failed,
      [](const ActivitiesIllustrated* r) { Manager_Config_NewYearActivity::Instance().SetActivityIllustrated(r); });
  LoadIndex<OutPropIllustrated>(IndexPath(c.OUTPROP_ILL_, c.OUTPROP_ILL), "shop index", failed,
      [](const OutPropIllustrated* r) { Manager_Config_Prop::Instance().SetOutProps(r); });
  LoadIndex<SkillStateFiles>(IndexPath(c.SKILL_STATE_FILES_, c.SKILL_STATE_FILES), "skill tree index", failed,
      [](const SkillStateFiles* r) {
        // One index record lists many skill states, and each is registered by itself.
        for (const SkillStateConfig* s : r->ssc) Manager_Config_Skill::Instance().AddSkillState(s);
      });
  // This key is used as it stands, with no choice between a development and a release path; the
  // weapon sets below do the same.
  LoadIndex<SpecialSynthesisConfig>(std::string(GameConstData::SPECIALSYN_ILLUSTRATED), "special synthesis index",
      failed, [](const SpecialSynthesisConfig* r) {
        // The hook is looked up when the record arrives, not when it is requested, so it may be
        // installed in between. If it is still empty then, the record is dropped.
        if (FlowHooks::Get().SetSpecialSynIll) FlowHooks::Get().SetSpecialSynIll(r);
      });
  LoadIndex<SuitWeaponConfig>(std::string(GameConstData::SUITS_WEAPON_ILLUSTRATED), "weapon set index", failed,
      [](const SuitWeaponConfig* r) { Manager_Config_Weapon::Instance().SetSuits(r); });
  // Passes no failure callback, so a missing shake is only logged and never counts as a start-up
  // failure, which would hold the cover up.
  for (int i = 1; i <= 4; ++i)
    LoadIndex<ShakeCameraConfig>(FormatKey(GameConstData::CAMERA_SHAKE_PATH, i), "camera shake", nullptr,
                                 [](const ShakeCameraConfig* r) { ManagerConfigs::Instance().AddShake(r); });
  for (const char* burst : {"Burst_1", "Burst_2", "Burst_3", "Burst_4", "Burst_5"})
    preload(FormatKey(GameConstData::ASSET_BURST, burst));
  UserNames::Instance().LoadNames();
}

// Writes the starting prefs for a newly created record. The stamp of this moment and the zero
// "Time" let the first GameEnter find next to no time away and no play time to add. 14400 seconds
// make a refresh time of four hours, the same value GameEnter falls back on.
void GameManager::SetDefaultAnim() {
  auto& prefs = engine::Prefs::Store();
  for (const char* key : {"SkillTreeSys", "CrystalSys", "WarSupplySys", "DayMissionSys", "IllustratedSys",
                          "DriverRoomSys", "NoLimitModeSys"})
    prefs.SetInt(key, 0);
  prefs.SetFloat("Time", 0.0f);
  prefs.SetInt("AutoRefreshTime", 14400);
  WriteStamp(engine::Clock::Now());
  prefs.Save();
}

// Opens the player's record, then goes through a chain of callbacks: the flight record, its
// models, OnFlightLoaded, and from there the hall or the tutorial. Only at the end of that chain
// is entered_ set, so a return from this method does not mean that the game has been entered.
void GameManager::EnterGame(std::int32_t uId) {
  auto& save = Save();
  // The record is written under the id entered with, whatever the login holds.
  save.SetUserIdSource(nullptr);
  const auto outcome = save.LoadOrCreate(uId);
  if (outcome == PlayerDataHelper::LoadOutcome::Created) SetDefaultAnim();
  // Leaves before entered_user_id_ is set, so a failed entry does not leave its id behind.
  if (outcome == PlayerDataHelper::LoadOutcome::Failed) {
    StartupFailed("The player's record could not be saved.");
    return;
  }
  entered_user_id_ = uId;
  // The notice is started once per manager, even if EnterGame runs again. It starts now but waits
  // for entered_ before it shows anything.
  if (!save.DamagedCopies().empty() && !damaged_notice_shown_) {
    damaged_notice_shown_ = true;
    StartCoroutine(ShowDamagedRecordNotice(save.DamagedCopies()));
  }
  if (save.HasUnlockDayMission() && !save.Mission().empty())
    for (const auto& [id, value] : save.Mission())
      if (value != -1) Manager_Config_Achievements::Instance().LoadMission(id, nullptr);
  // A flight loaded before (an earlier entry of this process) is looked up: the registry drops
  // load requests for ids it holds.
  auto& flights = Manager_Config_Flight::Instance();
  engine::Ref<GameManager> self(this);
  // The flight id is copied now, so the callback looks up the same flight that was requested even
  // if the record's choice changes during the load.
  auto withModels = [self, id = save.FlightID()] {
    const FlightConfig* flight = Manager_Config_Flight::Instance().GetFlight(id);
    if (!flight) return;
    LoadPlayerModels(*flight, [self] {
      if (GameManager* me = self.get()) me->OnFlightLoaded();
    });
  };
  if (flights.GetFlight(save.FlightID())) {
    withModels();
    return;
  }
  flights.LoadFlight(save.FlightID(), withModels, false);
}

void GameManager::OnFlightLoaded() {
  FlowHooks& hooks = FlowHooks::Get();
  if (hooks.InitPlayer)
    hooks.InitPlayer();
  else
    PlayerFlight::MakePlayerFlight();
  if (hooks.SetBattleChoose) hooks.SetBattleChoose();
  Save().CheckNewDayOnEnter(LoginData::Instance().GetLoginTime());
  // Read before the hall is shown and handed on to OnHallShown, so both decisions rest on the same
  // answer.
  const bool guideOpen = !TutorialGate::GuideEnd();
  // Without a tutorial to lead a new player into, the hall opens for everyone.
  const bool tutorial = static_cast<bool>(hooks.CheckGuidStep);
  // The tutorial is entered directly only when the first guide is unfinished, the guide as a whole
  // is still open and the hook is there. If the first guide is done but later steps remain, the
  // hall opens and OnHallShown takes the guide further.
  if (TutorialGate::FirstGuideEnd() || !guideOpen || !tutorial) {
    engine::Ref<GameManager> self(this);
    ManagerWindows::Instance().ShowUIWindow(UIFormTag::UIForm_MainHall, UIFormShowMode::Normal, Bottom(),
                                            [self, guideOpen] {
                                              if (GameManager* me = self.get()) me->OnHallShown(guideOpen);
                                            });
    return;
  }
  hooks.CheckGuidStep();
  CloseLoginForm();
  // The flag is set before onEntered runs, so a listener already finds the game entered;
  // OnHallShown keeps the same order.
  entered_ = true;
  if (onEntered) onEntered();
}

// The list is taken by value because the routine lives on after EnterGame has returned, and a
// reference could outlast its source.
engine::Routine GameManager::ShowDamagedRecordNotice(std::vector<std::string> copies) {
  // Once the hall or the tutorial is up, on top of it.
  while (!entered_) {
    // After a start-up failure the routine gives up, so that its text does not replace the reason
    // on the cover. The check also ends a wait for an entry that may never come.
    if (!startup_error_.empty()) co_return;
    co_await engine::Wait::RealSeconds(0.1f);
  }
  std::string text = "Your saved game could not be read, so a new one was started. The damaged copies are kept as:";
  for (const std::string& copy : copies) text += "\n" + copy;
  BattleScene::ShowLoadingMessage(text);
  co_await engine::Wait::RealSeconds(8.0f);
  // The cover is looked up again, as it may have gone during the eight seconds, and it is hidden
  // only if no failure has meanwhile put its reason there.
  if (engine::GameObject* cover = engine::GameObject::Find(BattleScene::kLoadingPath); cover && startup_error_.empty())
    cover->SetActive(false);
}

// Hides the form at once and destroys it half a second later. Without a form it does nothing.
void GameManager::CloseLoginForm() {
  if (engine::GameObject* form = login_form_.get()) {
    form->SetActive(false);
    engine::GameObject::Destroy(form, 0.5f);
  }
}

// Finishes the entry by way of the hall. GameEnter comes before the guide step and onEntered, so
// both find the time away already counted in the record.
void GameManager::OnHallShown(bool guideOpen) {
  CloseLoginForm();
  ManagerWindows::Instance().ShowUIWindow(UIFormTag::UIForm_MyInfoDetail, UIFormShowMode::AlwaysShow, Up());
  GameEnter();
  if (guideOpen && FlowHooks::Get().CheckGuidStep) FlowHooks::Get().CheckGuidStep();
  entered_ = true;
  if (onEntered) onEntered();
}

void GameManager::OnApplicationPause(bool paused) {
  if (paused)
    FocusOut();
  else
    GameEnter();
}

// Leaves in the prefs what GameEnter needs: the play time since startTime, the refresh time still
// to run and the moment of leaving. They are saved at once, because a paused process may be ended
// without another call; the next start then picks them up when the hall opens.
void GameManager::FocusOut() {
  if (!Save().HasPlayerData()) return;
  const engine::DateTime now = engine::Clock::Now();
  GameData* data = GameEntityHelper::Instance().GetGameData();
  const std::optional<engine::DateTime> start = FromTimePoint(data->startTime);
  const Span span = start ? SpanBetween(now, *start) : Span{};
  auto& prefs = engine::Prefs::Store();
  prefs.SetFloat("Time", static_cast<float>(span.hours * 3600 + span.minutes * 60 + span.seconds));
  prefs.SetInt("AutoRefreshTime", Save().OutAutoRefreshTime());
  WriteStamp(now);
  prefs.Save();
}

// Adds the play time so far to the record without a pause, then moves startTime to now so that
// FocusOut counts only what follows. Started at 10:00 and booked at 10:10, it adds 600 seconds; a
// pause at 10:15 then stores 300, not 900.
void GameManager::BookPlayTime() {
  if (!Save().HasPlayerData()) return;
  const engine::DateTime now = engine::Clock::Now();
  GameData* data = GameEntityHelper::Instance().GetGameData();
  const std::optional<engine::DateTime> start = FromTimePoint(data->startTime);
  const Span span = start ? SpanBetween(now, *start) : Span{};
  Save().InGameHours(Save().InGameHours() + static_cast<float>(span.TotalSeconds()));
  data->startTime = ToTimePoint(now);
}

// Runs when the hall opens and on each resume: starts a new stretch of play, books the one stored
// by FocusOut, and credits the time away to the refresh time and the crystals.
void GameManager::GameEnter() {
  if (!Save().HasPlayerData()) return;
  const engine::DateTime now = engine::Clock::Now();
  GameEntityHelper::Instance().GetGameData()->startTime = ToTimePoint(now);
  auto& prefs = engine::Prefs::Store();
  // A part that is not stored defaults to the present one, so without any stamp the span is zero.
  // Stored parts that make no valid date also give a zero span.
  const auto stamp = engine::DateTime::Make(prefs.GetInt("Year", now.year), prefs.GetInt("Month", now.month),
                                            prefs.GetInt("Day", now.day), prefs.GetInt("Hour", now.hour),
                                            prefs.GetInt("Minutes", now.minute), prefs.GetInt("Seconds", now.second));
  if (!stamp) engine::LogWarning("The stored wall-clock stamp is not a valid date; no time away is counted");
  const Span span = stamp ? SpanBetween(now, *stamp) : Span{};
  auto& save = Save();
  save.InGameHours(save.InGameHours() + prefs.GetFloat("Time", 0.0f));
  // The time away runs the refresh down: 14400 stored and one hour away leave 10800. The result is
  // not held at zero; five hours away give -3600.
  save.OutAutoRefreshTime(prefs.GetInt("AutoRefreshTime", 14400) - static_cast<std::int32_t>(span.TotalSeconds()));
  FlowHooks& hooks = FlowHooks::Get();
  if (save.HasUnLockCrystalSys() && hooks.TakeMax && hooks.SaveSpeed) {
    const std::int32_t takeMax = hooks.TakeMax();
    // A holding at or above the maximum is left alone; without this test the min below would cut a
    // larger one down.
    if (save.TakeCrystal() < takeMax) {
      // Only whole minutes earn: 90 seconds count as one. With a speed of 2, a maximum of 500 and
      // 400 held, 90 minutes gain 180, and the sum of 580 is capped at 500. The cap is applied in
      // 64 bits before the cast, so a long absence cannot overflow the stored value.
      const long long gained = span.TotalMinutes() * hooks.SaveSpeed();
      save.TakeCrystal(static_cast<std::int32_t>(std::min<long long>(takeMax, save.TakeCrystal() + gained)));
    }
  }
}
