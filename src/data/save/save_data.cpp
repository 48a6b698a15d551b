/*
 * Loads, creates, saves, upgrades and daily resets the player's record, and gives some of its
 * fields side effects. LoadOrCreate sets the user id, then tries that id's file, the file of id 0
 * and finally a new record, which ends up in m_PlayerData. Accessors reach it through Data(), and
 * game rules run through the replaceable rules_ hooks. Changes stay in memory until SaveData runs;
 * written_ keeps the bytes last known to be in the file, and IsSaved compares against them.
 */
#include "data/save/save_data.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <limits>

#include "data/config/flight_config.h"
#include "data/config/manager_config_achievements.h"
#include "data/config/manager_config_flight.h"
#include "data/config/manager_config_new_year_activity.h"
#include "data/config/mission_config.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "framework/account/login_data.h"
#include "framework/save/save_component.h"

namespace {

constexpr std::int32_t kShopRefreshSeconds = 14400;

SaveDataRules& DefaultRules() {
  static SaveDataRules rules;
  return rules;
}

bool Contains(const std::vector<std::int32_t>& list, std::int32_t id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

// A guest whose id record was lost keeps the id of its newest readable save.
[[maybe_unused]] const bool g_userIdRecovery = [] {
  LoginData::SetUserIdRecovery([](int storedId) -> std::optional<int> {
    // A stored id is kept as soon as a file or backup exists for it, readable or not; id 0 goes on
    // to the search even when it has a file.
    if (storedId != 0 && PlayerDataHelper::HasSaveOf(storedId)) return std::nullopt;
    return PlayerDataHelper::NewestSavedUserId();
  });
  return true;
}();

// The user id in a player save's file name ("SaveData_PlayerData_<id>_1.rd", or its backup).
std::optional<std::int32_t> SavedUserIdOf(std::string_view name) {
  constexpr std::string_view kPrefix = "SaveData_PlayerData_";
  // The backup ending goes first, so SaveData_PlayerData_42_1.rd.bak gives 42 just as the plain
  // file does.
  if (name.size() > 4 && name.substr(name.size() - 4) == ".bak") name.remove_suffix(4);
  constexpr std::string_view kSuffix = "_1.rd";
  if (name.size() <= kPrefix.size() + kSuffix.size() || name.substr(0, kPrefix.size()) != kPrefix ||
      name.substr(name.size() - kSuffix.size()) != kSuffix)
    return std::nullopt;
  name = name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
  std::int64_t id = 0;
  auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), id);
  // The whole middle part has to be a number: 42 passes, while 42x stops early and is refused.
  // Parsing in 64 bits lets IsValidUserId judge the full value before the cast narrows it.
  if (ec != std::errc() || end != name.data() + name.size() || !LoginData::IsValidUserId(id)) return std::nullopt;
  return static_cast<std::int32_t>(id);
}

}  // namespace

// ---- default rules ----

std::int32_t SaveDataRules::TakeMax(PlayerDataHelper&) { return 0; }

void SaveDataRules::ResetNewYearDayMission(PlayerDataHelper& save) {
  const ActivitiesIllustrated* activities = save.Indexes().activities;
  if (!activities) return;
  IntIntMap& missions = save.NY_Missions();
  std::vector<std::int32_t>& finished = save.NY_HasFinfishMissions();
  for (std::int32_t id : activities->allDayActivity) {
    if (auto it = missions.find(id); it != missions.end()) it->second = 0;
    if (auto it = std::find(finished.begin(), finished.end(), id); it != finished.end()) finished.erase(it);
  }
}

void SaveDataRules::ResetDayLockProp(PlayerDataHelper& save) {
  for (auto& entry : save.DayLockPropsState()) entry.second = 0;
}

// Answers the weapons already on offer and ignores the count, so under the default rules a reroll
// keeps the selection and only sets the flags back to false.
std::vector<std::int32_t> SaveDataRules::RandomForWarSupply(PlayerDataHelper& save, std::int32_t) {
  std::vector<std::int32_t> keys;
  for (const auto& entry : save.WarSupplyWeapons()) keys.push_back(entry.first);
  return keys;
}

// ---- helper ----

PlayerDataHelper::PlayerDataHelper() : store_(nullptr), rules_(&DefaultRules()) {}
PlayerDataHelper::~PlayerDataHelper() = default;

// SavedUserIdOf takes this name apart again, so the prefix and suffix must change in both places
// together.
std::string PlayerDataHelper::FileName(std::int32_t userId) {
  return "SaveData_PlayerData_" + std::to_string(userId) + "_1.rd";
}

std::optional<std::int32_t> PlayerDataHelper::NewestSavedUserId() {
  SaveComponent* container = SaveComponent::Instance();
  if (!container) return std::nullopt;
  const SaveStore store(container->m_DirPath, container->SaveFileSignature, container->SaveFileMainVersion,
                        container->SaveFileSubVersion);
  namespace fs = std::filesystem;
  std::optional<std::int32_t> best;
  fs::file_time_type bestTime{};
  std::error_code ec;
  // Errors go to ec instead of being thrown; an unreadable folder or a failed step ends the scan
  // with the best id found so far.
  for (fs::directory_iterator it(container->m_DirPath, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& path = it->path();
    const auto id = SavedUserIdOf(path.filename().string());
    if (!id || !engine::IsRegularFile(path)) continue;
    std::error_code timeError;
    const fs::file_time_type time = fs::last_write_time(path, timeError);
    // Skips a file whose time cannot be read, an older one, and on equal times one whose id is not
    // lower. With ids 5 and 9 saved at the same moment, 5 wins in whatever order the folder lists
    // them.
    if (timeError || (best && (time < bestTime || (time == bestTime && *id >= *best)))) continue;
    if (!store.IsSound(path.string())) continue;
    best = id;
    bestTime = time;
  }
  return best;
}

bool PlayerDataHelper::HasSaveOf(std::int32_t userId) {
  SaveComponent* container = SaveComponent::Instance();
  if (!container) return false;
  const std::string path = container->m_DirPath + FileName(userId);
  return engine::IsPresent(path) || engine::IsPresent(SaveStore::BackupPathOf(path));
}

PlayerDataIndexes PlayerDataHelper::Indexes() const {
  if (indexSource_) return indexSource_();
  return PlayerDataIndexes{Manager_Config_Flight::Instance().Flightillustrated(),
                           Manager_Config_Achievements::Instance().Acillustrated(),
                           Manager_Config_NewYearActivity::Instance().ActivitiesIllustrated()};
}

void PlayerDataHelper::SetStore(PlayerDataStore* store) { store_ = store; }

void PlayerDataHelper::SetRules(SaveDataRules* rules) { rules_ = rules ? rules : &DefaultRules(); }

// A reference to the held record lasts until a load, CreateData or Hold replaces it. Values put
// into the scratch record can be read back by later calls, but SaveData does not write them.
PlayerData& PlayerDataHelper::Data() {
  if (m_PlayerData) return *m_PlayerData;
  engine::LogError("PlayerDataHelper: no player record is loaded");
  if (!scratch_) scratch_ = std::make_unique<PlayerData>();
  return *scratch_;
}

bool PlayerDataHelper::LoadData(std::int32_t uId) {
  PlayerDataStore& store = store_ ? *store_ : DefaultPlayerDataStore();
  const std::string name = FileName(uId);
  engine::LogDebug("load record ", name);
  bool upgraded = false;
  // Forget the old bytes first, or after an upgrading load IsSaved would compare the record with
  // those of an earlier one.
  written_.reset();
  // During the upgrade m_PlayerData still holds the previous record, so UpdateSaveData must work
  // on the record it is given and not through Data().
  m_PlayerData = store.Load(name, [this, &upgraded](PlayerData& record, std::int32_t subVer) {
    upgraded = true;
    UpdateSaveData(record, subVer);
  });
  if (m_PlayerData) {
    // An upgraded record counts as changed: it is not noted as written, and IsSaved stays false
    // until a save succeeds.
    if (!upgraded) NoteWritten(uId);
    return true;
  }
  if (store.Exists(name)) {
    // Keep what could not be read, the file and its backup: a new record must never be written
    // over either.
    const std::vector<std::string> kept = store.MoveAside(name);
    if (kept.empty()) {
      engine::LogError("PlayerDataHelper: unreadable record ", name, " could not be moved aside");
    } else {
      std::string names;
      for (const std::string& k : kept) names += (names.empty() ? "" : " and ") + k;
      damagedRecord_ = "the saved record " + name + " could not be read; its copies are kept as " + names;
      damagedCopies_ = kept;
      engine::LogError("PlayerDataHelper: ", damagedRecord_);
    }
  }
  return false;
}

// A record already held is logged and replaced. The new one stays held even when saving fails, so
// a later SaveData can try again.
bool PlayerDataHelper::CreateData() {
  if (m_PlayerData) engine::LogError("已有玩家数据存档");
  m_PlayerData = std::make_unique<PlayerData>(Indexes());
  return SaveData();
}

// Serializes once, hands those bytes to the store and remembers them after a successful write. The
// early refusals for a missing record or a negative id leave saveFailed_ as it was, since no write
// was tried.
bool PlayerDataHelper::SaveData() {
  if (!m_PlayerData) return false;
  if (CurrentUserId() < 0) {
    engine::LogError("PlayerDataHelper: the user id ", CurrentUserId(), " is not a positive 32-bit number; nothing is saved");
    return false;
  }
  PlayerDataStore& store = store_ ? *store_ : DefaultPlayerDataStore();
  const std::string name = FileName(CurrentUserId());
  engine::LogDebug("save record ", name);
  // The stream written is the one kept as written; a record the format cannot hold goes the
  // store's own way, which logs why it is not written.
  std::vector<std::uint8_t> stream;
  try {
    stream = engine::nrbf::Serialize(*m_PlayerData);
  } catch (const std::exception&) {
    saveFailed_ = !store.Save(name, *m_PlayerData);
    // A record that cannot be serialized has no stream to compare with later.
    if (!saveFailed_) written_.reset();
    return !saveFailed_;
  }
  saveFailed_ = !store.SaveSerialized(name, *m_PlayerData, stream);
  if (saveFailed_) return false;
  written_ = Written{std::move(stream), CurrentUserId()};
  return true;
}

void PlayerDataHelper::NoteWritten(std::int32_t userId) {
  try {
    written_ = Written{engine::nrbf::Serialize(*m_PlayerData), userId};
  } catch (const std::exception&) {
    written_.reset();
  }
}

// Comparing whole streams also catches edits made through the references that table accessors hand
// out, at the price of serializing the complete record on each call that gets past the first test.
bool PlayerDataHelper::IsSaved() const {
  if (!m_PlayerData || !written_ || written_->userId != CurrentUserId()) return false;
  try {
    return engine::nrbf::Serialize(*m_PlayerData) == written_->stream;
  } catch (const std::exception&) {
    return false;
  }
}

void PlayerDataHelper::DeleteDefault() {
  PlayerDataStore& store = store_ ? *store_ : DefaultPlayerDataStore();
  const std::string name = FileName(0);
  engine::LogDebug("delete record ", name);
  store.Remove(name);
}

void PlayerDataHelper::EnableAutoSave() {
  if (SaveComponent* container = SaveComponent::Instance()) {
    // The callback captures this, so the helper must live as long as the container may call it.
    // The result is dropped here; SaveFailed() still reports a failed write.
    container->EnableAutoSave([this] { SaveData(); }, 600.0f);
  } else {
    engine::LogError("PlayerDataHelper: no save container for the autosave");
  }
}

PlayerDataHelper::LoadOutcome PlayerDataHelper::LoadOrCreate(std::int32_t uId) {
  if (uId < 0) {
    engine::LogError("PlayerDataHelper: the user id ", uId, " is not a positive 32-bit number; no record is loaded");
    return LoadOutcome::Failed;
  }
  // Set before loading, because the saves below write under the current id. A user id source, when
  // one is set, takes precedence over this value.
  SetCurrentUserId(uId);
  if (LoadData(uId)) return LoadOutcome::Loaded;
  // For example, when user 42 has no file that loads, the record of id 0 is read, written as user
  // 42's file, and only then is the id-0 file deleted.
  if (uId != 0 && LoadData(0)) {
    // The id-0 file goes only once the record stands under the new id.
    if (SaveData()) {
      DeleteDefault();
    } else {
      engine::LogError("PlayerDataHelper: record of user 0 not moved to user ", uId,
                       "; its file is kept");
    }
    return LoadOutcome::MovedFromDefault;
  }
  if (CreateData()) return LoadOutcome::Created;
  engine::LogError("PlayerDataHelper: the new player's record could not be saved");
  return LoadOutcome::Failed;
}

// Compares midnights, not elapsed time: 23:50 to 00:10 is a new day after 20 minutes, while 00:10
// to 23:50 on one date is not.
bool PlayerDataHelper::IsNewDay(const engine::DateTime& now) {
  const SaveDate last = Data().lastInGameDate;
  if (save_date::IsMin(last)) return true;
  // A later local date; a clock set back starts no new day.
  return save_date::DatePart(now).ticks > save_date::DatePart(save_date::ToLocal(last)).ticks;
}

bool PlayerDataHelper::CheckNewDayOnEnter(const engine::DateTime& login) {
  if (!IsNewDay(login)) return false;
  LastInGameDate(save_date::DatePart(login));
  return true;
}

bool PlayerDataHelper::CheckNewDayOnHall(const engine::DateTime& now) {
  if (!IsNewDay(now)) return false;
  LastInGameDate(save_date::DatePart(now));
  return true;
}

// Each case raises the record by one sub version: a file of version 5 runs cases 5, 6 and 7 and
// ends at 8, and one of version 8 runs none. A further step needs both its own case and a higher
// kCurrentSubVersion.
void PlayerDataHelper::UpdateSaveData(PlayerData& record, std::int32_t subVer) {
  engine::LogDebug("Update SaveData: ", subVer);
  const PlayerDataIndexes idx = Indexes();
  // Steps 0 to 2 change nothing.
  for (std::int32_t step = std::max(subVer, 3); step + 1 <= kCurrentSubVersion; ++step) {
    switch (step) {
      case 3:
        if (!idx.flights) {
          engine::LogError("Update SaveData: flight index not loaded; pilot and codex tables kept as they are");
        } else {
          record.driverStandings = PlayerData::NewStandings(*idx.flights);
          record.driverStandingsAwardTimes = PlayerData::NewStandings(*idx.flights);
          for (const DriverConfig* d : idx.flights->allDriver) {
            if (!d) continue;
            record.currSkin.insert(d->uniqueId, 0);
            record.allSkins.insert(d->uniqueId, std::vector<std::int32_t>{0});
          }
          for (std::int32_t id : idx.flights->allInIllFlights) {
            record.monsterIllAwardTimes.insert(id, 0);
            record.beKilledRecord.insert(id, 0);
            record.killRecord.insert(id, 0);
          }
        }
        // Needs no index, so it is done even when the flight tables were skipped.
        record.monsterIllAreaTimes.insert(7, 0);
        break;
      case 4:
        record.openInfinityTime = save_date::kMin;
        break;
      case 5:
        record.highestBigScore = 0;
        break;
      case 6:
        record.ny_InfiniteScore = 0;
        record.eggPoint = 0;
        record.ny_InfiniteFinishMission.clear();
        record.ny_ShopProps.clear();
        record.ny_Missions.clear();
        if (idx.activities) {
          for (std::int32_t id : idx.activities->allShopProps) record.ny_ShopProps.set(id, 0);
          for (std::int32_t id : idx.activities->allActivityMissions) record.ny_Missions.set(id, 0);
        } else {
          engine::LogError("Update SaveData: event index not loaded; event tables left empty");
        }
        record.ny_HasFinishMissions.clear();
        break;
      case 7:
        record.skillFruits = PlayerData::NewSkillFruits();
        break;
      default:
        break;
    }
  }
}

// ---- properties with behaviour ----

std::int32_t PlayerDataHelper::AgesGold() {
  // The repair goes into the record, not just the answer, so the next save writes 0 in place of a
  // negative amount.
  PlayerData& d = Data();
  if (d.agesGold < 0) d.agesGold = 0;
  return d.agesGold;
}

std::int32_t PlayerDataHelper::CatFood() {
  PlayerData& d = Data();
  if (d.catFood < 0) d.catFood = 0;
  return d.catFood;
}

std::int32_t PlayerDataHelper::CrystalSysLevel() {
  PlayerData& d = Data();
  if (d.crystalSysLevel == 0) d.crystalSysLevel = 1;
  return d.crystalSysLevel;
}

// 0 becomes 1 silently. Other values out of range are logged and replaced by the nearer bound, so
// -3 becomes 1 and 14 becomes 10; as the result is stored, the next read finds a valid level.
std::int32_t PlayerDataHelper::WarSupplySysLevel() {
  PlayerData& d = Data();
  if (d.BeforeSuppyLevel == 0) d.BeforeSuppyLevel = 1;
  if (d.BeforeSuppyLevel < 1 || d.BeforeSuppyLevel > 10) {
    const std::int32_t nearer = d.BeforeSuppyLevel < 1 ? 1 : 10;
    engine::LogError("SaveData: war-supply level ", d.BeforeSuppyLevel, " is outside 1 to 10; read as ", nearer);
    d.BeforeSuppyLevel = nearer;
  }
  return d.BeforeSuppyLevel;
}

// A negative value acts as a request for the maximum from the rules, which is 0 under the default
// rules.
std::int32_t PlayerDataHelper::TakeCrystal() {
  PlayerData& d = Data();
  if (d.takeCrystal < 0) d.takeCrystal = rules_->TakeMax(*this);
  return d.takeCrystal;
}

std::vector<bool>& PlayerDataHelper::PropState() {
  PlayerData& d = Data();
  if (d.propState.empty()) d.propState.assign(6, false);
  return d.propState;
}

std::int32_t PlayerDataHelper::OutAutoRefreshTime() {
  PlayerData& d = Data();
  if (d.refreshTime > kShopRefreshSeconds) d.refreshTime = kShopRefreshSeconds;
  return d.refreshTime;
}

void PlayerDataHelper::OutAutoRefreshTime(std::int32_t value) {
  PlayerData& d = Data();
  d.refreshTime = value;
  if (value > 0) return;
  engine::LogDebug("刷新大厅商店");
  d.outProps.clear();
  rules_->InitOutGameProps(*this);
  // Steps of 14400 (each capped at 14400) until the countdown is above 0.
  const std::int64_t t = Data().refreshTime;
  if (t <= 0) {
    // Whole periods missed plus one: -100 takes 1 step and gives 14300, -20000 takes 2 and gives
    // 8800, and exactly -14400 also takes 2 and gives 14400. In 64 bits, negating the smallest
    // 32-bit value cannot overflow.
    const std::int64_t steps = -t / kShopRefreshSeconds + 1;
    Data().refreshTime =
        static_cast<std::int32_t>(std::min<std::int64_t>(t + steps * kShopRefreshSeconds, kShopRefreshSeconds));
  }
}

// The count is stored before the rules run, so they can read the new value. 2 opens the driver
// room; 3 also opens the no-limit mode, whose opening date is stamped only while its flag is still
// false.
void PlayerDataHelper::GamePassed(std::int32_t value) {
  PlayerData& d = Data();
  d.gamePassed = value;
  if (value > 1) d.hasUnLockDriverRoom = true;
  if (value > 2 && !d.hasUnlockNolimitMode) {
    d.hasUnlockNolimitMode = true;
    d.openInfinityTime = save_date::FromLocal(save_date::DatePart(engine::Clock::Now()));
  }
  rules_->CheckOneStandings(*this, StandingsType::PassGameCount, 1, 0);
  if (const AchievementIllustrated* acms = Indexes().achievements) {
    CountAchievements(acms->allPassGameAcms);
  }
}

void PlayerDataHelper::PlayerStartGameTimes(std::int32_t value) {
  PlayerData& d = Data();
  d.playerStartGameTimes = value;
  // The fifth start sets the flag; from then on each assignment rerolls the offer, whatever its
  // value.
  if (value > 4) d.hasUnLockWarSupplySys = true;
  if (d.hasUnLockWarSupplySys) RerollWarSupply();
  rules_->CheckOneStandings(*this, StandingsType::PlayGamesNum, 1, 0);
}

void PlayerDataHelper::HasUnlockDayMission(bool value) {
  Data().hasUnlockDayMission = value;
  if (value) rules_->InitDayMission(*this);
}

void PlayerDataHelper::HasUnLockCrystalSys(bool value) {
  Data().hasUnLockCrystalSys = value;
  rules_->CrystalCountDown(*this);
  SaveData();
}

void PlayerDataHelper::WatchADTimes(std::int32_t value) {
  PlayerData& d = Data();
  d.watchADTimes = value;
  if (value % 3 == 0) {
    d.adPropNum += 1;
    d.watchADTimes = 0;
  }
}

void PlayerDataHelper::OpenInifityTime(const engine::DateTime& value) {
  Data().openInfinityTime = save_date::FromLocal(value);
}

// Storing the date is what triggers the daily reset, so assigning it twice resets twice; the
// CheckNewDay methods guard against that. Data() is asked again after the hooks, so no reference
// is kept across one that replaces the record.
void PlayerDataHelper::LastInGameDate(const engine::DateTime& value) {
  Data().lastInGameDate = save_date::FromLocal(value);
  if (Data().hasUnLockWarSupplySys) RerollWarSupply();
  rules_->ResetNewYearDayMission(*this);
  // Has to follow the reset above: counted earlier, a login mission that is among the daily ones
  // would be set back to 0.
  rules_->CheckOneNewYearMission(*this, NYMissionType::LoginGame, 1);
  rules_->SetEggPointImproveProp(0);
  Data().restReviveTimes = 2;
  Data().hasGetDayAward = false;
  if (const AchievementIllustrated* acms = Indexes().achievements) {
    CountAchievements(acms->allLoginAcms);
  }
  Data().todaySignAward = false;
  Data().outRefreshTimes = 3;
  rules_->ResetDayLockProp(*this);
  Data().dayNoLimitTimes = 0;
  Data().dayNoLimitAward = false;
  if (Data().hasUnlockDayMission) rules_->InitDayMission(*this);
  // Seven entries make a full round and the list starts over; six or fewer carry on.
  if (Data().sevenDaysHasGet.size() > 6) Data().sevenDaysHasGet.clear();
  SaveData();
}

void PlayerDataHelper::RerollWarSupply() {
  const auto count = static_cast<std::int32_t>(Data().warSupplyWeapons.size());
  // Draw before clearing: the default rules read the current offer, and an emptied map would leave
  // them no weapons to answer.
  std::vector<std::int32_t> keys = rules_->RandomForWarSupply(*this, count);
  IntBoolMap& offer = Data().warSupplyWeapons;
  offer.clear();
  for (std::int32_t key : keys) offer.set(key, false);
}

bool PlayerDataHelper::AchievementDone(std::int32_t id) {
  return Contains(Data().hasGetAwardAcms, id) || Contains(Data().notGetAwardAcms, id);
}

// An id in either award list is finished and no longer counted. The count is raised before
// CheckAchievement, so the rules can judge the new total, and it stops at the 32-bit maximum
// instead of overflowing.
void PlayerDataHelper::CountAchievements(const std::vector<std::int32_t>& ids) {
  for (std::int32_t id : ids) {
    if (AchievementDone(id)) continue;
    std::int32_t& count = Data().achievements[id];
    if (count < std::numeric_limits<std::int32_t>::max()) ++count;
    rules_->CheckAchievement(*this, id);
  }
}
