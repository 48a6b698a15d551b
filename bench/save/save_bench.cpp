// Save and load of a record shaped like the player's save: every kind of field, with maps of a
// few hundred entries. Reports time and the stream and file sizes.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>

#include "engine/core/gzip.h"
#include "engine/core/log.h"
#include "framework/save/save_store.h"

namespace {

using engine::nrbf::OrderedMap;

enum class Cup { CopperCup = 0, SilverCup = 1, GoldCup = 2 };
// The stream knows this enum under the returned name, not under its C++ name, so renaming Cup
// leaves the data unchanged while editing this string does not.
constexpr std::string_view NrbfEnumName(Cup) { return "AchievementLevel"; }

struct Record {
  static constexpr std::string_view kNrbfName = "PlayerData";
  std::string nickName;
  std::int32_t flightId = 1, level = 1, exp = 0, agesGold = 200, catFood = 50, highestScore = 0;
  float minPassTime = 2147483648.0f, inGameHours = 0;
  std::int64_t highestBigScore = 0, ny_InfiniteScore = 0;
  bool guideEnd = false, firstGuideEnd = false, hasGetDayAward = false, dayNoLimitAward = false;
  engine::nrbf::DateTime lastInGameDate, openInfinityTime;
  OrderedMap<std::int32_t, std::int32_t> gatherWeapons, killRecord, beKilledRecord, monsterIllAwardTimes,
      achievements, mission, ny_ShopProps, skillFruits;
  OrderedMap<std::int32_t, bool> warSupplyWeapons;
  std::vector<std::int32_t> unLockPlaces, hasGetAwardAcms, notGetAwardAcms, outProps, sevenDaysHasGet;
  std::vector<bool> propState;
  OrderedMap<std::int32_t, std::vector<std::int32_t>> allSkins;
  OrderedMap<std::int32_t, std::int32_t> currSkin;
  OrderedMap<Cup, std::int32_t> achiCup;
  OrderedMap<std::int32_t, OrderedMap<std::int32_t, std::int32_t>> driverStandings, driverStandingsAwardTimes;

  // The visitor is a template parameter, so this one list serves writing and reading alike. Each
  // string is the member's name in the stream and must stay paired with its field. The calls
  // follow their own order, not that of the declarations: catFood, for instance, is declared
  // beside agesGold but visited after notGetAwardAcms.
  template <typename V>
  void NrbfMembers(V& v) {
    v("nickName", nickName);
    v("flightId", flightId);
    v("level", level);
    v("exp", exp);
    v("agesGold", agesGold);
    v("minPassTime", minPassTime);
    v("gatherWeapons", gatherWeapons);
    v("unLockPlaces", unLockPlaces);
    v("monsterIllAwardTimes", monsterIllAwardTimes);
    v("killRecord", killRecord);
    v("beKilledRecord", beKilledRecord);
    v("inGameHours", inGameHours);
    v("lastInGameDate", lastInGameDate);
    v("mission", mission);
    v("achievements", achievements);
    v("hasGetAwardAcms", hasGetAwardAcms);
    v("notGetAwardAcms", notGetAwardAcms);
    v("catFood", catFood);
    v("warSupplyWeapons", warSupplyWeapons);
    v("hasGetDayAward", hasGetDayAward);
    v("outProps", outProps);
    v("propState", propState);
    v("guideEnd", guideEnd);
    v("firstGuideEnd", firstGuideEnd);
    v("allSkins", allSkins);
    v("currSkin", currSkin);
    v("sevenDaysHasGet", sevenDaysHasGet);
    v("highestScore", highestScore);
    v("achiCup", achiCup);
    v("dayNoLimitAward", dayNoLimitAward);
    v("driverStandings", driverStandings);
    v("driverStandingsAwardTimes", driverStandingsAwardTimes);
    v("openInfinityTime", openInfinityTime);
    v("highestBigScore", highestBigScore);
    v("ny_InfiniteScore", ny_InfiniteScore);
    v("ny_ShopProps", ny_ShopProps);
    v("skillFruits", skillFruits);
  }
};

// Builds the same record on every call, so sizes can be compared between runs. The bulk comes from
// three maps of 300 entries, two of 200 and two nested maps of 10 times 10. Members not touched
// here, such as notGetAwardAcms and sevenDaysHasGet, stay empty or at their defaults.
Record MakeRecord() {
  Record r;
  // Three characters of three UTF-8 bytes each and four ASCII ones make 13 bytes. The space also
  // ends the last hex escape: an A directly after it would be read as one more hex digit.
  r.nickName = "\xE9\xA3\x9E\xE8\xA1\x8C\xE5\x91\x98 Ace";
  r.level = 37;
  // Too large for 32 bits, so the value needs the full width of the 64-bit member.
  r.highestBigScore = 98765432100LL;
  r.lastInGameDate = {638400000000000000LL, engine::nrbf::DateTimeKind::Local};
  for (int i = 0; i < 300; ++i) {
    r.killRecord.insert(10000 + i, i * 3);
    r.beKilledRecord.insert(10000 + i, i % 7);
    r.monsterIllAwardTimes.insert(10000 + i, i % 3);
  }
  for (int i = 0; i < 200; ++i) {
    r.achievements.insert(500 + i, i);
    r.gatherWeapons.insert(2000 + i, 1 + i % 5);
    // Only even i are added, giving 100 ids: 500, 502 and so on up to 698.
    if (i % 2 == 0) r.hasGetAwardAcms.push_back(500 + i);
  }
  for (int i = 0; i < 40; ++i) r.unLockPlaces.push_back(i);
  for (int i = 0; i < 12; ++i) r.warSupplyWeapons.insert(i, i % 2 == 0);
  for (int i = 0; i < 6; ++i) {
    r.outProps.push_back(300 + i);
    r.propState.push_back(i % 3 == 0);
  }
  for (int i = 0; i < 4; ++i) r.mission.insert(7000 + i * 100, i);
  for (int pilot = 1; pilot <= 10; ++pilot) {
    r.allSkins.insert(pilot, {0, pilot});
    r.currSkin.insert(pilot, 0);
    OrderedMap<std::int32_t, std::int32_t> standings;
    // Pilot 3, for example, gets the keys 300 to 309 with the values 0 to 9, and the same map goes
    // into both nested members.
    for (int s = 0; s < 10; ++s) standings.insert(pilot * 100 + s, s);
    r.driverStandings.insert(pilot, standings);
    r.driverStandingsAwardTimes.insert(pilot, standings);
  }
  r.achiCup = {{Cup::CopperCup, 4}, {Cup::SilverCup, 2}, {Cup::GoldCup, 1}};
  for (int i = 0; i < 30; ++i) r.ny_ShopProps.insert(900 + i, 0);
  for (int i = 0; i <= 6; ++i) r.skillFruits.insert(i, i);
  return r;
}

// The record is built once, outside the timed loop, and does not change, so the size kept from the
// last iteration holds for all of them. The codec call inside needs its namespace, because the
// bare name would find this function.
void Serialize(benchmark::State& state) {
  Record r = MakeRecord();
  std::size_t bytes = 0;
  for (auto _ : state) {
    auto stream = engine::nrbf::Serialize(r);
    bytes = stream.size();
    benchmark::DoNotOptimize(stream.data());
  }
  state.counters["stream_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(Serialize);

void Deserialize(benchmark::State& state) {
  auto stream = engine::nrbf::Serialize(MakeRecord());
  for (auto _ : state) {
    // A new record per iteration makes every read fill empty maps and vectors. Its construction
    // and destruction are therefore part of the measured time.
    Record r;
    bool ok = engine::nrbf::DeserializeInto(stream, r);
    benchmark::DoNotOptimize(ok);
  }
  state.counters["stream_bytes"] = static_cast<double>(stream.size());
}
BENCHMARK(Deserialize);

// Owns a temporary folder for the lifetime of one benchmark run. The process id in the name keeps
// benchmarks running at the same time apart. Console logging is switched off so that log output
// does not enter the timings, and the destructor does not switch it back on.
struct Folder {
  Folder() : path(std::filesystem::temp_directory_path() / ("qo-save-bench-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(path);
    engine::Log::SetConsoleEnabled(false);
  }
  ~Folder() { std::filesystem::remove_all(path); }
  std::filesystem::path path;
};

// The whole save: stream, gzip, backup of the previous file, flushed write and rename.
void SaveFile(benchmark::State& state) {
  Folder folder;
  // The path has no trailing separator of its own, so the slash is added before the store receives
  // it.
  SaveStore store(folder.path.string() + "/");
  Record r = MakeRecord();
  // The folder starts empty, so only the first iteration saves without an earlier file in place.
  for (auto _ : state) {
    bool ok = store.Save("SaveData_PlayerData_1_1.rd", r);
    benchmark::DoNotOptimize(ok);
  }
  // The size has to be read here, while folder is alive, since its destructor deletes the file.
  // The file_size call throws if no save produced one.
  state.counters["file_bytes"] =
      static_cast<double>(std::filesystem::file_size(folder.path / "SaveData_PlayerData_1_1.rd"));
}
BENCHMARK(SaveFile)->Unit(benchmark::kMillisecond);

// The file is written once before timing starts, and each iteration then loads that same file
// again. Later loads will usually find it in the system's file cache, so the figure mainly
// reflects reading and decoding, not the disk.
void LoadFile(benchmark::State& state) {
  Folder folder;
  SaveStore store(folder.path.string() + "/");
  store.Save("SaveData_PlayerData_1_1.rd", MakeRecord());
  for (auto _ : state) {
    auto r = store.Load<Record>("SaveData_PlayerData_1_1.rd");
    benchmark::DoNotOptimize(r.get());
  }
  state.counters["file_bytes"] =
      static_cast<double>(std::filesystem::file_size(folder.path / "SaveData_PlayerData_1_1.rd"));
}
BENCHMARK(LoadFile)->Unit(benchmark::kMicrosecond);

}  // namespace
