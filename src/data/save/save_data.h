// The owner of the player's save record: loading, creating, saving, upgrading and the daily
// reset, and one property per field of the record.
//
//   auto& save = SaveData::Instance().m_PlayerDataHelper;
//   save.LoadOrCreate(userId);
//   save.AgesGold(save.AgesGold() + 10);
//   save.SaveData();
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/save/player_data.h"
#include "data/save/player_data_store.h"
#include "data/save/save_data_rules.h"
#include "engine/core/application.h"
#include "framework/core/singleton.h"

class PlayerDataHelper {
 public:
  // The file name format; {0} is the user id in decimal.
  static constexpr const char* m_fileName = "SaveData_PlayerData_{0}_1.rd";
  static std::string FileName(std::int32_t userId);
  // The user id of the newest readable player save (or backup) in the save container's folder,
  // by modification time; none when there is none.
  static std::optional<std::int32_t> NewestSavedUserId();
  // Whether the save container's folder holds a file (or backup) of the user id, readable or not.
  static bool HasSaveOf(std::int32_t userId);
  // The sub version the container writes; older files are upgraded up to it.
  static constexpr std::int32_t kCurrentSubVersion = 8;

  PlayerDataHelper();
  ~PlayerDataHelper();
  PlayerDataHelper(const PlayerDataHelper&) = delete;
  PlayerDataHelper& operator=(const PlayerDataHelper&) = delete;

  // ---- wiring ----
  // The files (default: the save container). Not owned; null restores the default.
  void SetStore(PlayerDataStore* store);
  // The shared rules (default: SaveDataRules). Not owned; null restores the default.
  void SetRules(SaveDataRules* rules);
  SaveDataRules& rules() { return *rules_; }
  // Where the index records come from (default: the flight, achievement and New Year event
  // registries, as far as the start-up has loaded them).
  void SetIndexSource(std::function<PlayerDataIndexes()> source) { indexSource_ = std::move(source); }
  PlayerDataIndexes Indexes() const;
  // The logged-in user id under which SaveData writes (default: the id last given to
  // LoadOrCreate or SetCurrentUserId).
  void SetUserIdSource(std::function<std::int32_t()> source) { userIdSource_ = std::move(source); }
  void SetCurrentUserId(std::int32_t userId) { currentUserId_ = userId; }
  std::int32_t CurrentUserId() const { return userIdSource_ ? userIdSource_() : currentUserId_; }

  // ---- lifecycle ----
  bool HasPlayerData() const { return m_PlayerData != nullptr; }
  // Reads the file of `uId` (upgraded when older). False when there is no file or it could not
  // be read; a file (and its backup) that exists but cannot be read is moved aside first and
  // named in DamagedRecord(). A failed load drops the record held before.
  bool LoadData(std::int32_t uId);
  // Holds a new player's record and saves it; the result of SaveData().
  bool CreateData();
  // Writes the held record under the current user id; false when no record is held or the
  // write failed.
  bool SaveData();
  // Removes the file of user id 0.
  void DeleteDefault();
  // Brings a record read from a file of sub version `subVer` up to date.
  void UpdateSaveData(PlayerData& record, std::int32_t subVer);
  // Hands SaveData to the save container's autosave, every 600 s of real time (nothing in the
  // game calls it; records are written when code saves them).
  void EnableAutoSave();

  enum class LoadOutcome { Loaded, MovedFromDefault, Created, Failed };
  // Entering the game with the logged-in user id: loads its record; else moves the record of
  // id 0 to it (the id-0 file is removed only once the new file is written); else creates a
  // new player's record. Failed when even the new record could not be saved (the record is
  // held all the same).
  LoadOutcome LoadOrCreate(std::int32_t uId);

  // A new day: the local date of `now` is later than that of LastInGameDate (always for the
  // minimum date). A clock set back starts none.
  bool IsNewDay(const engine::DateTime& now);
  // The new-day tests on entering the game and when the main hall is shown: on a new day sets
  // LastInGameDate to the date part of the given time (running the daily reset). True when it ran.
  bool CheckNewDayOnEnter(const engine::DateTime& login);
  bool CheckNewDayOnHall(const engine::DateTime& now);

  // The held record (null when none).
  PlayerData* record() { return m_PlayerData.get(); }
  const PlayerData* record() const { return m_PlayerData.get(); }
  // Holds `record` in place of the current one (tests, tools).
  void Hold(std::unique_ptr<PlayerData> record) {
    m_PlayerData = std::move(record);
    written_.reset();
  }
  // Whether the held record is what its file holds under the current user id: written by the
  // last save, or read and not changed (nor upgraded) since.
  bool IsSaved() const;
  // Whether the last write of the record failed (no write since succeeded).
  bool SaveFailed() const { return saveFailed_; }
  // Set when a load found a record that could not be read: which file, and where its copies
  // were moved aside (empty otherwise).
  const std::string& DamagedRecord() const { return damagedRecord_; }
  const std::vector<std::string>& DamagedCopies() const { return damagedCopies_; }

  // ---- properties ----
#define QO_SAVE_VALUE(Type, Name, field) \
  Type Name() { return Data().field; }   \
  void Name(Type value) { Data().field = value; }
#define QO_SAVE_TABLE(Type, Name, field) \
  Type& Name() { return Data().field; }
#define QO_SAVE_TABLE_RW(Type, Name, field) \
  Type& Name() { return Data().field; }     \
  void Name(Type value) { Data().field = std::move(value); }

  std::string NickName() { return Data().nickName; }
  void NickName(std::string value) { Data().nickName = std::move(value); }
  QO_SAVE_VALUE(std::int32_t, FlightID, flightId)
  QO_SAVE_VALUE(std::int32_t, Level, level)
  QO_SAVE_VALUE(std::int32_t, Exp, exp)
  std::int32_t AgesGold();  // a negative value is set to 0
  void AgesGold(std::int32_t value) { Data().agesGold = value; }
  QO_SAVE_VALUE(std::int32_t, SkillPoint, skillPoint)
  std::int32_t GamePassed() { return Data().gamePassed; }
  void GamePassed(std::int32_t value);  // unlocks, standings, pass-game achievements
  QO_SAVE_VALUE(float, MinPassTime, minPassTime)
  QO_SAVE_TABLE(IntIntMap, GatherWeapons, gatherWeapons)
  QO_SAVE_TABLE_RW(IntIntMap, HasMeetEnemies, hasMeetEnemies)
  QO_SAVE_TABLE_RW(std::vector<std::int32_t>, UnLockPlaces, unLockPlaces)
  QO_SAVE_TABLE_RW(IntIntMap, MonsterIllAwardTimes, monsterIllAwardTimes)
  QO_SAVE_TABLE(IntIntMap, MonsterIllAreaTimes, monsterIllAreaTimes)
  QO_SAVE_TABLE(IntIntMap, SkillTrees, skillTrees)
  QO_SAVE_TABLE_RW(IntIntMap, Drivers, driver)
  QO_SAVE_TABLE_RW(IntIntMap, DriversExp, driverExp)
  QO_SAVE_TABLE(IntIntMap, KillRecord, killRecord)
  QO_SAVE_TABLE(IntIntMap, BeKilledRecord, beKilledRecord)
  std::int32_t PlayerStartGameTimes() { return Data().playerStartGameTimes; }
  void PlayerStartGameTimes(std::int32_t value);  // war-supply unlock and roll, standings
  QO_SAVE_VALUE(float, InGameHours, inGameHours)
  engine::DateTime LastInGameDate() { return save_date::ToLocal(Data().lastInGameDate); }
  void LastInGameDate(const engine::DateTime& value);  // the daily reset
  QO_SAVE_TABLE_RW(IntIntMap, Mission, mission)
  QO_SAVE_TABLE_RW(IntIntMap, MissionSupport, missionSupport)
  QO_SAVE_TABLE_RW(IntIntMap, Achievements, achievements)
  QO_SAVE_TABLE_RW(std::vector<std::int32_t>, HasGetAwardAcms, hasGetAwardAcms)
  QO_SAVE_TABLE_RW(std::vector<std::int32_t>, NotGetAwardAcms, notGetAwardAcms)
  QO_SAVE_TABLE_RW(IntIntMap, WeaponAwardLevel, weaponAwardLevel)
  std::int32_t CatFood();  // a negative value is set to 0
  void CatFood(std::int32_t value) { Data().catFood = value; }
  std::int32_t CrystalSysLevel();  // 0 is set to 1; outside 1 ... 10 the nearer bound (logged)
  void CrystalSysLevel(std::int32_t value) { Data().crystalSysLevel = value; }
  QO_SAVE_VALUE(std::int32_t, CurrSaveCrystal, currSaveCrystal)
  QO_SAVE_VALUE(std::int32_t, ExtraCrystal, extraCrystal)
  QO_SAVE_VALUE(std::int32_t, CatInspire, catInspire)
  QO_SAVE_VALUE(std::int32_t, ADInspire, adInspire)
  std::int32_t TakeCrystal();  // a negative value is replaced by the store's capacity
  void TakeCrystal(std::int32_t value) { Data().takeCrystal = value; }
  QO_SAVE_VALUE(std::int32_t, CrystalCountDown, crystalCountDown)
  std::int32_t WarSupplySysLevel();  // 0 is set to 1; outside 1 ... 10 the nearer bound (logged)
  void WarSupplySysLevel(std::int32_t value) { Data().BeforeSuppyLevel = value; }
  QO_SAVE_TABLE_RW(IntBoolMap, WarSupplyWeapons, warSupplyWeapons)
  bool HasUnlockDayMission() { return Data().hasUnlockDayMission; }
  void HasUnlockDayMission(bool value);  // true draws today's missions
  bool HasUnLockCrystalSys() { return Data().hasUnLockCrystalSys; }
  void HasUnLockCrystalSys(bool value);  // starts the store's countdown, saves
  QO_SAVE_VALUE(bool, HasUnLockWarSupply, hasUnLockWarSupplySys)
  QO_SAVE_VALUE(bool, HasUnLockIllSys, hasUnLockIllSys)
  QO_SAVE_VALUE(bool, HasUnLockDriverRoom, hasUnLockDriverRoom)
  QO_SAVE_VALUE(bool, HasUnLockSkillTree, hasUnLockSkillTree)
  QO_SAVE_VALUE(bool, HasGetDayAward, hasGetDayAward)
  QO_SAVE_VALUE(bool, HasUnlockNolimtMode, hasUnlockNolimitMode)
  QO_SAVE_VALUE(std::int32_t, RestReviveTimes, restReviveTimes)
  QO_SAVE_TABLE_RW(std::vector<std::int32_t>, OutProps, outProps)
  std::vector<bool>& PropState();  // an empty list first gets six false entries
  void PropState(std::vector<bool> value) { Data().propState = std::move(value); }
  QO_SAVE_TABLE(IntIntMap, DayLockPropsState, dayLockProps)
  QO_SAVE_VALUE(std::int32_t, outRefreshTimes, outRefreshTimes)
  std::int32_t OutAutoRefreshTime();        // capped at 14400
  void OutAutoRefreshTime(std::int32_t value);  // 0 or less refills the hall shop
  QO_SAVE_VALUE(std::int32_t, ExpWaterNum, expWaterNum)
  QO_SAVE_VALUE(std::int32_t, OverLoadPropNum, overLoadPropNum)
  std::int32_t WatchADTimes() { return Data().watchADTimes; }
  void WatchADTimes(std::int32_t value);  // a multiple of 3 gives an ad-free ticket
  QO_SAVE_VALUE(std::int32_t, ADPropNum, adPropNum)
  QO_SAVE_VALUE(bool, GuideEnd, guideEnd)
  QO_SAVE_VALUE(bool, FirstGuideEnd, firstGuideEnd)
  QO_SAVE_VALUE(bool, SecondGuideEnd, secondGuideEnd)
  QO_SAVE_VALUE(bool, SkillGuideEnd, skillGuideEnd)
  QO_SAVE_TABLE_RW(IntListMap, AllSkins, allSkins)
  QO_SAVE_TABLE_RW(IntIntMap, CurrSkin, currSkin)
  QO_SAVE_TABLE_RW(std::vector<std::int32_t>, SevenDaysState, sevenDaysHasGet)
  QO_SAVE_VALUE(std::int32_t, HighestScore, highestScore)
  QO_SAVE_VALUE(std::int32_t, NoLimitHighestWave, noLimitHighestWave)
  QO_SAVE_VALUE(std::int32_t, DeadNum, deadNum)
  QO_SAVE_TABLE(CupMap, AchiCup, achiCup)
  QO_SAVE_VALUE(std::int32_t, DayNoLimitTimes, dayNoLimitTimes)
  QO_SAVE_VALUE(bool, DayNoLimitAward, dayNoLimitAward)
  QO_SAVE_VALUE(std::int32_t, NoLimitModeKey, noLimitModeKeys)
  QO_SAVE_VALUE(bool, SetCenterPoint, setCenterPoint)
  QO_SAVE_VALUE(bool, TodaySignUp, todaySignAward)
  QO_SAVE_VALUE(bool, HasGetBuChang, hasGetBuChang)
  QO_SAVE_TABLE(IntIntMapMap, DriverStandings, driverStandings)
  QO_SAVE_TABLE(IntIntMapMap, DriverStandingsAwardTimes, driverStandingsAwardTimes)
  engine::DateTime OpenInifityTime() { return save_date::ToLocal(Data().openInfinityTime); }
  void OpenInifityTime(const engine::DateTime& value);
  QO_SAVE_VALUE(std::int64_t, HighestBigScore, highestBigScore)
  QO_SAVE_VALUE(std::int32_t, NY_EggPoint, eggPoint)
  QO_SAVE_VALUE(std::int64_t, NY_InfiniteScore, ny_InfiniteScore)
  QO_SAVE_TABLE_RW(std::vector<std::int32_t>, NY_InfiniteFinishMission, ny_InfiniteFinishMission)
  QO_SAVE_TABLE(IntIntMap, NY_ShopProps, ny_ShopProps)
  QO_SAVE_TABLE(IntIntMap, NY_Missions, ny_Missions)
  QO_SAVE_TABLE_RW(std::vector<std::int32_t>, NY_HasFinfishMissions, ny_HasFinishMissions)
  QO_SAVE_TABLE(IntIntMap, SkillFruits, skillFruits)

#undef QO_SAVE_VALUE
#undef QO_SAVE_TABLE
#undef QO_SAVE_TABLE_RW

 private:
  // The held record; without one an error is logged and a scratch record answers, so a
  // caller that forgot to load cannot crash the game (nothing of it is saved).
  PlayerData& Data();
  // Rerolls the war-supply offer and rebuilds WarSupplyWeapons from it, all unsold.
  void RerollWarSupply();
  // Adds 1 to each listed achievement that is neither awarded nor waiting, and checks it.
  void CountAchievements(const std::vector<std::int32_t>& ids);
  bool AchievementDone(std::int32_t id);

  // The stream of the held record as its file holds it, and the user id of that file.
  struct Written {
    std::vector<std::uint8_t> stream;
    std::int32_t userId = 0;
  };
  void NoteWritten(std::int32_t userId);

  std::unique_ptr<PlayerData> m_PlayerData;
  std::unique_ptr<PlayerData> scratch_;
  std::optional<Written> written_;
  bool saveFailed_ = false;
  std::string damagedRecord_;
  std::vector<std::string> damagedCopies_;
  PlayerDataStore* store_;
  SaveDataRules* rules_;
  std::function<PlayerDataIndexes()> indexSource_;
  std::function<std::int32_t()> userIdSource_;
  std::int32_t currentUserId_ = 0;
};

// The process-wide owner of the player's save record.
class SaveData : public Singleton<SaveData> {
 public:
  // The helper is also reached by its nested name, SaveData::PlayerDataHelper.
  using PlayerDataHelper = ::PlayerDataHelper;

  PlayerDataHelper m_PlayerDataHelper;
  PlayerDataHelper& _PlayerData() { return m_PlayerDataHelper; }

 private:
  friend class Singleton<SaveData>;
  SaveData() = default;
};
