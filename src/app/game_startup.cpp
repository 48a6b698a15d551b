/*
 * Takes the program from an empty UI to the open main hall through a chain of callbacks. Init sets
 * up the config source and language and requests the login form; once that is made,
 * OnLoginFormReady hooks up the login and starts the index loads. A successful login calls
 * EnterGame, which loads or creates the save record and sees that its flight is loaded, and
 * OnFlightLoaded then opens the hall. Steps that finish later hold an engine::Ref to this
 * component and stop quietly when it is gone. StartOutcome is told of the entry, or of a login
 * form or save record that could not be made.
 */
#include "app/game_startup.h"

#include <string>

#include "app/start_outcome.h"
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
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "framework/account/ads_manager.h"
#include "framework/account/auth_forbidden.h"
#include "framework/account/http_handler.h"
#include "framework/account/login_data.h"
#include "framework/account/login_manager.h"
#include "framework/account/user_names.h"
#include "framework/assets/assets_manager.h"
#include "framework/localization/localization_component.h"
#include "framework/ui/manager_windows.h"
#include "framework/ui/ui_root.h"

namespace {

// The loading cover, shown while the program starts (when the scene has one).
constexpr const char* kLoadingPath = "UIRoot/Up/Loading";

// Loads one record of type T and hands it to `store` (null when the load gave another type).
template <typename T>
void LoadIndex(const std::string& key, std::function<void(const T*)> store) {
  // The callback may run after GameLoad has returned, so the lambdas passed in capture nothing and
  // fetch their manager when they are called.
  ConfigAssets::Instance().Load<T>(key, std::move(store));
}

// An index record's key: its development path, or its release path in the current language
// (index paths carry no id).
std::string IndexPath(const std::string& dev, const std::string& release) { return ConfigPath(dev, release, 0); }

}  // namespace

void GameStartup::Start() { StartCoroutine(Init()); }

engine::Routine GameStartup::Init() {
  // Clears the result of an earlier start first, so that a state read later belongs to this one.
  StartOutcome::Reset();
  // The root has to exist before the login form is requested, as the form is placed under
  // UIRoot::Bottom().
  UIRoot::Create();
  ConfigAssets::Instance().SetSource(std::make_shared<AssetsConfigSource>());
  ConfigAssets::Instance().SetDevelopment(development);
  // The routine waits here because the lines below read the chosen language and route label
  // lookups to the dictionary.
  co_await LocalizationComponent::Instance()->LoadLanguageDictionary();
  // Must precede GameLoad, whose release index paths depend on the language.
  ConfigAssets::Instance().SetLanguage(
      std::string(ToString(LocalizationComponent::Instance()->GetLanguage())));
  GameConstData::SetLabelLookup([](std::string_view key) { return LocalizationComponent::GS(key); });

  // The form may be ready only after this component was destroyed; the Ref then yields null, where
  // a captured this would dangle.
  engine::Ref<GameStartup> self(this);
  AssetsManager::Instance()
      .InitAsset2(GameConstData::UI_Login, UIRoot::Bottom())
      .Completed([self](const engine::AssetHandle& h) {
        if (GameStartup* me = self.get()) {
          if (h.instance())
            me->OnLoginFormReady(h.instance());
          else {
            engine::LogError("The login form could not be made: ", GameConstData::UI_Login);
            StartOutcome::Failed("the login form could not be made: " + std::string(GameConstData::UI_Login));
          }
        }
      });
}

void GameStartup::OnLoginFormReady(engine::GameObject* form) {
  // Kept so that OnFlightLoaded can remove the form once the hall is open.
  login_form_.Reset(form);
  engine::Ref<GameStartup> self(this);
  LoginManager* login = LoginManager::Instance();
  // The user id is read when the login succeeds, not when the callback is registered.
  login->AddLoginSuccessCallback([self] {
    if (GameStartup* me = self.get()) me->EnterGame(LoginData::Instance().GetUserId());
  });
  HttpHandler* http = HttpHandler::Instance();
  http->m_timeOut = 5;
  http->SetLoginController(login);
  http->SetAuthForbidden(AuthForbidden::Instance());
  GameLoad();
  AdsManager::Instance();
  // A scene without a cover is fine: Find gives null and nothing is destroyed.
  if (engine::GameObject* cover = engine::GameObject::Find(kLoadingPath)) engine::GameObject::Destroy(cover, 0.5f);
}

void GameStartup::GameLoad() {
  const GameConstData& c = GameConstData::Instance();
  // In these pairs the name ending in an underscore is the development path and the other the
  // release path. The loads are independent, so no callback may count on another record being
  // there already.
  LoadIndex<PropDropConfig>(IndexPath(c.ASSET_PROP_DROP_, c.ASSET_PROP_DROP),
                            [](const PropDropConfig* r) { Manager_Config_Prop::Instance().SetPropDropConfig(r); });
  LoadIndex<Flightillustrated>(IndexPath(c.FLIGHT_ILLUSTRATED_, c.FLIGHT_ILLUSTRATED),
                               [](const Flightillustrated* r) { Manager_Config_Flight::Instance().SetFlightillustrated(r); });
  LoadIndex<Weaponillustrated>(IndexPath(c.WEAPON_ILLUSTRATED_, c.WEAPON_ILLUSTRATED),
                               [](const Weaponillustrated* r) { Manager_Config_Weapon::Instance().SetWeaponillustrated(r); });
  LoadIndex<AchievementIllustrated>(
      IndexPath(c.ACHIEVEMENT_ILLUSTRATED_, c.ACHIEVEMENT_ILLUSTRATED),
      [](const AchievementIllustrated* r) { Manager_Config_Achievements::Instance().SetAchievementIllustrated(r); });
  LoadIndex<Missionillustrated>(IndexPath(c.MISSION_ILL_, c.MISSION_ILL),
                                [](const Missionillustrated* r) { Manager_Config_Achievements::Instance().SetMissionIll(r); });
  LoadIndex<ActivitiesIllustrated>(
      IndexPath(c.NEWYEAR_ACTIVITYILL_, c.NEWYEAR_ACTIVITYILL),
      [](const ActivitiesIllustrated* r) { Manager_Config_NewYearActivity::Instance().SetActivityIllustrated(r); });
  LoadIndex<OutPropIllustrated>(IndexPath(c.OUTPROP_ILL_, c.OUTPROP_ILL),
                                [](const OutPropIllustrated* r) { Manager_Config_Prop::Instance().SetOutProps(r); });
  LoadIndex<SkillStateFiles>(IndexPath(c.SKILL_STATE_FILES_, c.SKILL_STATE_FILES), [](const SkillStateFiles* r) {
    // This callback reads through the record, so a failed load has to end here. The setters above
    // are handed the pointer as it is, null included.
    if (!r) return;
    for (const SkillStateConfig* s : r->ssc) Manager_Config_Skill::Instance().AddSkillState(s);
  });
  // The key is used directly, without IndexPath, so it is the same in development and release.
  LoadIndex<SuitWeaponConfig>(std::string(GameConstData::SUITS_WEAPON_ILLUSTRATED),
                              [](const SuitWeaponConfig* r) { Manager_Config_Weapon::Instance().SetSuits(r); });
  // Requests four records, with 1 to 4 put into the key. They are added in the order their loads
  // finish, which need not be the order of the numbers.
  for (int i = 1; i <= 4; ++i)
    LoadIndex<ShakeCameraConfig>(FormatKey(GameConstData::CAMERA_SHAKE_PATH, i), [](const ShakeCameraConfig* r) {
      if (r) ManagerConfigs::Instance().AddShake(r);
    });
  UserNames::Instance().LoadNames();
}

void GameStartup::SetDefaultAnim() {
  auto& prefs = engine::Prefs::Store();
  for (const char* key : {"SkillTreeSys", "CrystalSys", "WarSupplySys", "DayMissionSys", "IllustratedSys",
                          "DriverRoomSys", "NoLimitModeSys"})
    prefs.SetInt(key, 0);
  prefs.SetFloat("Time", 0.0f);
  prefs.SetInt("AutoRefreshTime", 14400);
  // The clock is read once so that the six fields describe one moment. Separate reads around
  // 10:59:59 could store hour 10 with minute 0, almost an hour off.
  const engine::DateTime now = engine::Clock::Now();
  prefs.SetInt("Year", now.year);
  prefs.SetInt("Month", now.month);
  prefs.SetInt("Day", now.day);
  prefs.SetInt("Hour", now.hour);
  prefs.SetInt("Minutes", now.minute);
  prefs.SetInt("Seconds", now.second);
  prefs.Save();
}

void GameStartup::EnterGame(std::int32_t uId) {
  auto& save = SaveData::Instance().m_PlayerDataHelper;
  // Set before the record is touched. It is a function and not a value, so a later login's id is
  // picked up too.
  save.SetUserIdSource([] { return LoginData::Instance().GetUserId(); });
  const auto outcome = save.LoadOrCreate(uId);
  // Only a newly created record resets the preferences; a player whose record was loaded keeps the
  // stored ones.
  if (outcome == PlayerDataHelper::LoadOutcome::Created) SetDefaultAnim();
  if (outcome == PlayerDataHelper::LoadOutcome::Failed) {
    engine::LogError("Entering the game failed: the new record could not be saved");
    StartOutcome::Failed("entering the game failed: the player's record of user " + std::to_string(uId) +
                         " could not be saved");
    return;
  }
  // Reached only with a usable record, so a failed entry leaves the id unchanged. entered() turns
  // true later, when the hall is open.
  entered_user_id_ = uId;
  // A flight loaded before (an earlier entry of this process) is looked up: the registry drops
  // load requests for ids it holds.
  auto& flights = Manager_Config_Flight::Instance();
  if (flights.GetFlight(save.FlightID())) {
    OnFlightLoaded();
    return;
  }
  engine::Ref<GameStartup> self(this);
  flights.LoadFlight(
      save.FlightID(),
      [self] {
        if (GameStartup* me = self.get()) me->OnFlightLoaded();
      },
      false);
}

void GameStartup::OnFlightLoaded() {
  auto& save = SaveData::Instance().m_PlayerDataHelper;
  // Needs the loaded record, and comes before the hall is requested so that the hall opens on the
  // state after the day check.
  save.CheckNewDayOnEnter(LoginData::Instance().GetLoginTime());
  engine::Ref<GameStartup> self(this);
  ManagerWindows::Instance().ShowUIWindow(UIFormTag::UIForm_MainHall, UIFormShowMode::Normal, UIRoot::Bottom(), [self] {
    GameStartup* me = self.get();
    if (!me) return;
    // The form is hidden at once, so it does not cover the hall during the half second until it is
    // destroyed. On a later entry the Ref is already null and this is skipped.
    if (engine::GameObject* form = me->login_form_.get()) {
      form->SetActive(false);
      engine::GameObject::Destroy(form, 0.5f);
    }
    ManagerWindows::Instance().ShowUIWindow(UIFormTag::UIForm_MyInfoDetail, UIFormShowMode::AlwaysShow, UIRoot::Up());
    // The flag and the outcome are set before the hook runs, so code in onEntered already sees the
    // game as entered. The hook is optional and is tested because calling an empty std::function
    // throws.
    me->entered_ = true;
    StartOutcome::Entered();
    if (me->onEntered) me->onEntered();
  });
}
