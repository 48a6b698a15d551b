// Index records, a recording rules double and an in-memory store for the save record tests.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/config/flight_config.h"
#include "data/config/mission_config.h"
#include "data/save/player_data.h"
#include "data/save/player_data_store.h"
#include "data/save/save_data.h"
#include "data/save/save_data_rules.h"
#include "engine/nrbf/codec.h"

namespace save_test {

// Two pilots (ids 1 and 3, with standings 11, 12 and 31), four codex flights, a few
// achievements and New Year tables.
struct Indexes {
  // These two objects are the targets of the raw pointers in flights.allDriver, so they have to
  // live exactly as long as the index that lists them.
  DriverConfig pilot1, pilot3;
  Flightillustrated flights;
  AchievementIllustrated achievements;
  ActivitiesIllustrated activities;

  Indexes() {
    pilot1.uniqueId = 1;
    pilot1.standings.resize(2);
    pilot1.standings[0].uniqueID = 11;
    pilot1.standings[1].uniqueID = 12;
    pilot3.uniqueId = 3;
    pilot3.standings.resize(1);
    pilot3.standings[0].uniqueID = 31;
    flights.allDriver = {&pilot1, &pilot3};
    flights.allInIllFlights = {1001, 1005, 1003, 2001};
    achievements.allAchievements = {501, 502, 503, 601, 602};
    // The two lists below split allAchievements with no overlap: 501 to 503 count as login ones,
    // 601 and 602 as pass-game ones. A new id belongs in allAchievements and in one of them to
    // keep that split.
    achievements.allLoginAcms = {501, 502, 503};
    achievements.allPassGameAcms = {601, 602};
    activities.allShopProps = {71, 72, 73};
    activities.allActivityMissions = {81, 82, 83, 84};
    // Both ids also stand in allActivityMissions, so 81 and 83 are the missions outside the day
    // list.
    activities.allDayActivity = {82, 84};
  }
  // A copied allDriver would still point at the pilots of the source object, so copying is
  // disabled. This also makes Wired, which holds an Indexes, impossible to copy.
  Indexes(const Indexes&) = delete;
  Indexes& operator=(const Indexes&) = delete;

  // The result holds addresses of this object's members and is valid only while the object lives.
  PlayerDataIndexes Get() const { return PlayerDataIndexes{&flights, &achievements, &activities}; }
};

// Records every rule call as a line of text.
class RecordingRules : public SaveDataRules {
 public:
  std::vector<std::string> calls;
  std::int32_t takeMax = 40;
  std::vector<std::int32_t> nextOffer = {905, 901, 903};
  // When set, InitOutGameProps writes this countdown (a rule that itself moves the timer).
  std::int32_t refillOutProps = 0;

  std::int32_t TakeMax(PlayerDataHelper&) override {
    calls.push_back("TakeMax");
    return takeMax;
  }
  void InitOutGameProps(PlayerDataHelper& save) override {
    calls.push_back("InitOutGameProps");
    // Appends 100 to 105 without clearing first, so a second call on the same list leaves twelve
    // entries, which exposes a caller that fills it twice.
    for (std::int32_t i = 0; i < 6; ++i) save.OutProps().push_back(100 + i);
  }
  void InitDayMission(PlayerDataHelper&) override { calls.push_back("InitDayMission"); }
  void CrystalCountDown(PlayerDataHelper&) override { calls.push_back("CrystalCountDown"); }
  void CheckAchievement(PlayerDataHelper& save, std::int32_t id) override {
    // The value is read at the moment of the call. An achievement 501 standing at 3 gives
    // "CheckAchievement 501=3", so a test can tell whether the caller changed the count before or
    // after asking for the check.
    calls.push_back("CheckAchievement " + std::to_string(id) + "=" +
                    std::to_string(save.Achievements()[id]));
  }
  void CheckOneStandings(PlayerDataHelper&, StandingsType type, std::int32_t num, std::int64_t bigNum) override {
    // Enums are logged as their integer values, so expected strings need the number, then the two
    // amounts, separated by single spaces.
    calls.push_back("CheckOneStandings " + std::to_string(static_cast<int>(type)) + " " + std::to_string(num) +
                    " " + std::to_string(bigNum));
  }
  void CheckOneNewYearMission(PlayerDataHelper&, NYMissionType type, std::int32_t num) override {
    calls.push_back("CheckOneNewYearMission " + std::to_string(static_cast<int>(type)) + " " +
                    std::to_string(num));
  }
  void SetEggPointImproveProp(std::int32_t num) override {
    calls.push_back("SetEggPointImproveProp " + std::to_string(num));
  }
  void ResetNewYearDayMission(PlayerDataHelper& save) override {
    calls.push_back("ResetNewYearDayMission");
    // Unlike the overrides that only log, this one goes on to the base rule, so the record really
    // changes and tests can check the outcome as well as the call.
    SaveDataRules::ResetNewYearDayMission(save);
  }
  void ResetDayLockProp(PlayerDataHelper& save) override {
    calls.push_back("ResetDayLockProp");
    SaveDataRules::ResetDayLockProp(save);
  }
  std::vector<std::int32_t> RandomForWarSupply(PlayerDataHelper&, std::int32_t count) override {
    // The count is only logged. The offer returned is nextOffer in full, three ids by default,
    // even if another number was asked for.
    calls.push_back("RandomForWarSupply " + std::to_string(count));
    return nextOffer;
  }

  // Compares whole lines, so arguments must be included: "CheckAchievement 501" does not match
  // "CheckAchievement 501=3".
  bool Called(const std::string& call) const {
    for (const auto& c : calls)
      if (c == call) return true;
    return false;
  }
  int Count(const std::string& call) const {
    int n = 0;
    for (const auto& c : calls) n += c == call ? 1 : 0;
    return n;
  }
};

// Files as serialized records with their sub version; a file may hold bytes that do not read.
class MemoryStore : public PlayerDataStore {
 public:
  struct File {
    // Keeping serialized bytes instead of objects sends every Save and Load through the codec, and
    // a loaded record shares no state with the stored one.
    std::vector<std::uint8_t> bytes;
    std::int32_t subVersion = PlayerDataHelper::kCurrentSubVersion;
  };
  std::map<std::string, File> files;
  std::vector<std::string> movedAside;
  std::vector<std::string> log;  // "save NAME", "remove NAME", "move NAME"
  bool failSaves = false;

  bool Save(const std::string& name, const PlayerData& record) override {
    // Logged before the failure switch is looked at, so a refused save still shows up in the log
    // while the files stay as they were.
    log.push_back("save " + name);
    if (failSaves) return false;
    // Replaces any earlier file of that name and stamps the current sub version, so a file put in
    // place as an old one no longer triggers an upgrade after it is saved.
    files[name] = File{engine::nrbf::Serialize(record), PlayerDataHelper::kCurrentSubVersion};
    return true;
  }
  std::unique_ptr<PlayerData> Load(const std::string& name, const Upgrade& upgrade) override {
    // An absent file and unreadable bytes both give null; Exists tells them apart, since it looks
    // only at the name.
    auto it = files.find(name);
    if (it == files.end()) return nullptr;
    auto record = std::make_unique<PlayerData>();
    if (!engine::nrbf::DeserializeInto(it->second.bytes, *record)) return nullptr;
    // The upgrade changes just the record being returned. The stored bytes and sub version stay
    // old, so loading again upgrades again until a Save replaces the file.
    if (it->second.subVersion < PlayerDataHelper::kCurrentSubVersion && upgrade) upgrade(*record, it->second.subVersion);
    return record;
  }
  bool Exists(const std::string& name) override { return files.count(name) != 0; }
  std::vector<std::string> MoveAside(const std::string& name) override {
    log.push_back("move " + name);
    auto it = files.find(name);
    if (it == files.end()) return {};
    // The suffix is fixed, so moving the same name aside twice keeps only the later bytes.
    // Inserting into a map leaves `it` valid, and the erase that follows removes the emptied
    // entry, without which Exists would still report the file.
    files[name + ".damaged-1"] = std::move(it->second);
    files.erase(name);
    movedAside.push_back(name);
    return {name + ".damaged-1"};
  }
  void Remove(const std::string& name) override {
    log.push_back("remove " + name);
    files.erase(name);
  }

  // Puts `record` in place as file `name` of sub version `subVersion`.
  void Put(const std::string& name, const PlayerData& record, std::int32_t subVersion) {
    // Bypasses the log and failSaves, so preparing a file leaves no trace in what a test checks. A
    // sub version below the current one makes Load run the upgrade.
    files[name] = File{engine::nrbf::Serialize(record), subVersion};
  }
};

// A helper wired to the store, rules and indexes of one test.
struct Wired {
  // Members are destroyed in reverse order, so `save` goes first, while the store, rules and
  // indexes it was given still exist. Keep it declared last.
  Indexes indexes;
  RecordingRules rules;
  MemoryStore store;
  PlayerDataHelper save;

  Wired() {
    save.SetStore(&store);
    save.SetRules(&rules);
    // The lambda captures `this` and asks for the indexes on each call, so a test may edit
    // `indexes` after construction and later calls see the same objects.
    save.SetIndexSource([this] { return indexes.Get(); });
  }
  // Holds a new player's record without saving it.
  PlayerData& HoldNew() {
    // Ownership of the record passes to the helper. The store gets no file and no log line from
    // this method itself.
    save.Hold(std::make_unique<PlayerData>(indexes.Get()));
    return *save.record();
  }
};

inline engine::DateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  // Make's result is dereferenced unchecked, so the arguments must form a real date and time.
  // Omitted time parts are zero, giving midnight.
  return *engine::DateTime::Make(y, mo, d, h, mi, s);
}

}  // namespace save_test
