// The config registries: load patterns, cascades, folding, release lists and registrations.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>

#include "config_test_env.h"
#include "engine/core/log.h"

namespace {

// Drives the config registries with records from a test source and checks which records a load
// makes reachable, which callbacks run and what the release lists hold. The key helpers for
// flights, weapons and skills build the development keys that the registries request by id, while
// bullets sit under test keys and are reached through references. A test fills the source, starts
// a load on one registry singleton and then asks the others what the cascade registered. Records
// must be in the source before the load that needs them, and with the deferred fixture nothing
// arrives until CompleteAll.
std::string FlightKey(int id) {
  return ConfigTest::Dev("Configs/FlightDB/Flight_" + std::to_string(id) + ".asset");
}
std::string WeaponKey(int id) {
  return ConfigTest::Dev("Configs/WeaponDB/Weapon_" + std::to_string(id) + ".asset");
}
std::string SkillKey(int id) {
  return ConfigTest::Dev("SkillStates/OutTrees/SkillState_" + std::to_string(id) + ".asset");
}
std::string BulletKey(int id) { return "Assets/Test/Bullet_" + std::to_string(id) + ".asset"; }

// Gives the object form of a reference, {"$ref": "<key>"}, ready to be pasted into the JSON of
// another record.
std::string Ref(const std::string& key) { return R"({"$ref": ")" + key + R"("})"; }

class RegistriesTest : public ConfigTest {
 protected:
  // `fields` holds further JSON members without braces. The comma is added only when there are
  // some, because a trailing comma would make the record invalid: Flight(8) gives just the type
  // and uniqueId 8.
  void Flight(int id, const std::string& fields = "") {
    source().Set(FlightKey(id), R"({"$type": "FlightConfig", "uniqueId": )" + std::to_string(id) +
                                    (fields.empty() ? "" : ", " + fields) + "}");
  }
  void Bullet(int id, const std::string& fields = "") {
    source().Set(BulletKey(id), R"({"$type": "BulletConfig", "uniqueId": )" + std::to_string(id) +
                                    (fields.empty() ? "" : ", " + fields) + "}");
  }
};

// Kept apart from RegistriesTest because requests wait in a queue here, which lets a test act
// while a load is still in flight.
class RegistriesDeferredTest : public DeferredConfigTest {};

TEST_F(RegistriesDeferredTest, SecondWeaponRequestInFlightRunsBothCallbacksInOrder) {
  source().Set(WeaponKey(5), R"({"$type": "WeaponConfig", "uniqueId": 5})");
  auto& weapons = Manager_Config_Weapon::Instance();
  std::vector<int> order;
  weapons.LoadWeapon(5, [&] { order.push_back(1); });
  weapons.LoadWeapon(5, [&] { order.push_back(2); });
  EXPECT_EQ(weapons.GetWeapon(5), nullptr);
  // The second request joined the first: two callbacks wait, but the source was asked once.
  EXPECT_EQ(source().queued(), 1u);
  source().CompleteAll();
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  ASSERT_NE(weapons.GetWeapon(5), nullptr);
  weapons.LoadWeapon(5, [&] { order.push_back(3); });  // loaded: the request is dropped
  // Completing again proves that the third callback was dropped and is not just waiting in the
  // queue.
  source().CompleteAll();
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  EXPECT_TRUE(weapons.loadWeaponCallback.empty());
}

TEST_F(RegistriesDeferredTest, SecondRequestsInFlightJoinTheCommonPattern) {
  source().Set(FlightKey(3), R"({"$type": "FlightConfig", "uniqueId": 3})");
  source().Set(Dev("Configs/AchievementDB/Achievement_34.asset"),
               R"({"$type": "AchievementConfig", "uniqueId": 34})");
  std::vector<std::string> order;
  Manager_Config_Flight::Instance().LoadFlight(3, [&] { order.push_back("f1"); }, false);
  Manager_Config_Flight::Instance().LoadFlight(3, [&] { order.push_back("f2"); }, false);
  Manager_Config_Achievements::Instance().LoadAchievement(34, [&] { order.push_back("a1"); });
  Manager_Config_Achievements::Instance().LoadAchievement(34, [&] { order.push_back("a2"); });
  // Four requests for two records lead to two loads, so requests are joined per record.
  EXPECT_EQ(source().queued(), 2u);
  source().CompleteAll();
  EXPECT_EQ(order, (std::vector<std::string>{"f1", "f2", "a1", "a2"}));
}

TEST_F(RegistriesTest, MissingRecordIsLoggedAndRetriedLater) {
  engine::LogCapture log;
  auto& flights = Manager_Config_Flight::Instance();
  int flightCalls = 0;
  flights.LoadFlight(8, [&] { ++flightCalls; }, false);
  EXPECT_EQ(flightCalls, 0);  // a failed flight load runs no callback
  EXPECT_EQ(flights.GetFlight(8), nullptr);
  // A failed load must not leave an entry with a null record behind; GetFlight alone couldn't show
  // that, as it answers null in both cases.
  EXPECT_EQ(flights.Flights.count(8), 0u);
  EXPECT_TRUE(log.ContainsAt(engine::LogLevel::Error, "Flight_8.asset: record not found"));

  int achievementCalls = 0;
  Manager_Config_Achievements::Instance().LoadAchievement(9, [&] { ++achievementCalls; });
  EXPECT_EQ(achievementCalls, 1);  // runs and finds nothing
  EXPECT_EQ(Manager_Config_Achievements::Instance().GetAchievement(9), nullptr);

  // The record appears only now. The same id has to be requested again, so a failure must not be
  // remembered as final.
  Flight(8);
  flights.LoadFlight(8, [&] { ++flightCalls; }, false);
  // The count is 1 and not 2: the callback of the failed request was discarded, and only the new
  // one ran. Weapons differ, as the next test shows.
  EXPECT_EQ(flightCalls, 1);
  EXPECT_NE(flights.GetFlight(8), nullptr);
}

TEST_F(RegistriesTest, FailedWeaponKeepsItsCallbacksForTheNextLoad) {
  auto& weapons = Manager_Config_Weapon::Instance();
  int calls = 0;
  weapons.LoadWeapon(6, [&] { ++calls; });
  EXPECT_EQ(calls, 0);
  source().Set(WeaponKey(6), R"({"$type": "WeaponConfig", "uniqueId": 6})");
  weapons.LoadWeapon(6, [&] { ++calls; });
  // Both callbacks ran on the second load: the one kept from the failed load and the new one.
  EXPECT_EQ(calls, 2);
}

struct FoldCase {
  int id;
  int folded;
};

void PrintTo(const FoldCase& c, std::ostream* os) { *os << c.id << " folds to " << c.folded; }

class MissionFoldTest : public RegistriesTest, public ::testing::WithParamInterface<FoldCase> {};

// The source holds the record only under the folded number, so a load by save key works only if
// the registry folds the id before it forms the asset key. GetMission has to fold in the same way,
// or a record loaded by save key couldn't be found by it.
TEST_P(MissionFoldTest, SaveKeysAndMissionIdsReachOneRecord) {
  EXPECT_EQ(Manager_Config_Achievements::FoldMissionId(GetParam().id), GetParam().folded);
  source().Set(Dev("Configs/MissionDB/Mission_" + std::to_string(GetParam().folded) + ".asset"),
               R"({"$type": "MissionConfig", "uniqueID": )" + std::to_string(GetParam().folded) + "}");
  auto& registry = Manager_Config_Achievements::Instance();
  registry.LoadMission(GetParam().id, {});
  const MissionConfig* byKey = registry.GetMission(GetParam().id);
  ASSERT_NE(byKey, nullptr);
  EXPECT_EQ(byKey, registry.GetMission(GetParam().folded));
  EXPECT_EQ(byKey->uniqueID, GetParam().folded);
}

// The six-digit keys lose their last two digits: 100205 / 100 = 1002 and 100301 / 100 = 1003.
// 100000 and 99999 sit on both sides of the limit; the first becomes 1000 and the second stays, as
// does a plain id such as 2001.
INSTANTIATE_TEST_SUITE_P(Keys, MissionFoldTest,
                         ::testing::Values(FoldCase{100205, 1002}, FoldCase{100000, 1000},
                                           FoldCase{100301, 1003}, FoldCase{99999, 99999},
                                           FoldCase{2001, 2001}));

// One load of flight 1 has to reach everything it names: bullets through shots, flights through
// nexts, support and others, and skills through the driver.
TEST_F(RegistriesTest, FlightCascadeRegistersBulletsFollowersAndPilotSkills) {
  Bullet(10, R"("stateCfgs": [{"stateConfig": )" + Ref(BulletKey(11)) + "}]");
  Bullet(11);
  source().Set(SkillKey(1), R"({"$type": "SkillStateConfig", "uniqueId": 1, "cost": [1]})");
  source().Set(SkillKey(2), R"({"$type": "SkillStateBase", "uniqueId": 2,
      "EffectDatas": [{"triggerBulletDatas": [{"shotLogic": {"bulletDB": )" + Ref(BulletKey(12)) + "}}]}]}");
  Bullet(12);
  source().Set("Assets/Test/Driver.asset", R"({"$type": "DriverConfig", "uniqueId": 1,
      "unLockSkill": )" + Ref(SkillKey(1)) + R"(, "passiveSkill": [)" + Ref(SkillKey(2)) + "]}");
  // The list `others` names flight 1 itself, a second way back to the start besides the cycle
  // through flight 2.
  Flight(1, R"("flightFlies": [{"shots": [{"bulletDB": )" + Ref(BulletKey(10)) + R"(}]}],
      "nexts": [{"nextFlight": 2}], "support": [{"uniqueId": 3}], "others": [4, 1],
      "driver": )" + Ref("Assets/Test/Driver.asset"));
  Flight(2, R"("nexts": [{"nextFlight": 1}])");  // a cycle back to the first flight
  Flight(3);
  Flight(4);
  int calls = 0;
  auto& flights = Manager_Config_Flight::Instance();
  flights.LoadFlight(1, [&] { ++calls; }, true);
  // The callback runs once, although flight 1 is reached again through flight 2 and through its
  // own list.
  EXPECT_EQ(calls, 1);
  for (int id : {1, 2, 3, 4}) EXPECT_NE(flights.GetFlight(id), nullptr) << id;
  // Each flight is listed once, in the order nexts, support, others after the first flight,
  // however often it is reached.
  EXPECT_EQ(flights.ReleaseRecord, (std::vector<std::int32_t>{1, 2, 3, 4}));
  auto& bullets = Manager_Config_Bullet::Instance();
  EXPECT_NE(bullets.GetBullet(10), nullptr);
  EXPECT_NE(bullets.GetBullet(11), nullptr);  // reached through the state change
  EXPECT_NE(bullets.GetBullet(12), nullptr);  // a pilot skill's trigger bullet
  // Bullet 12 is registered but not listed for release, because it came through a skill and not
  // through the shots of a flight.
  EXPECT_EQ(bullets.ReleaseRecord, (std::vector<std::int64_t>{10, 11}));
  auto& skills = Manager_Config_Skill::Instance();
  EXPECT_NE(skills.GetSkillBase(1), nullptr);
  // Skill 1 is a SkillStateConfig and answers both look-ups; skill 2 is only a SkillStateBase, so
  // the state look-up must give null for it.
  EXPECT_NE(skills.GetSkillState(1), nullptr);
  EXPECT_NE(skills.GetSkillBase(2), nullptr);
  EXPECT_EQ(skills.GetSkillState(2), nullptr);
}

TEST_F(RegistriesTest, WeaponCascadeRegistersBulletsAndLoadsSkills) {
  Bullet(20);
  source().Set(SkillKey(7), R"({"$type": "SkillStateBase", "uniqueId": 7,
      "EffectDatas": [{"triggerBulletDatas": [{"shotLogic": {"bulletDB": )" + Ref(BulletKey(21)) + "}}]}]}");
  Bullet(21);
  // The bullet is named by reference but the skill by number, so the skill registry has to form
  // the key of skill 7 itself.
  source().Set(WeaponKey(3), R"({"$type": "WeaponConfig", "uniqueId": 3,
      "shots": [{"bulletDB": )" + Ref(BulletKey(20)) + R"(}], "skillIds": [7]})");
  Manager_Config_Weapon::Instance().LoadWeapon(3, {});
  EXPECT_NE(Manager_Config_Bullet::Instance().GetBullet(20), nullptr);
  EXPECT_NE(Manager_Config_Skill::Instance().GetSkillBase(7), nullptr);
  EXPECT_NE(Manager_Config_Bullet::Instance().GetBullet(21), nullptr);
  // Bullets that come with a weapon are not put on the release list, unlike those from the shots
  // of a flight in the test above.
  EXPECT_TRUE(Manager_Config_Bullet::Instance().ReleaseRecord.empty());
}

TEST_F(RegistriesTest, BattleRegistersWavesAndTheWeaponTableExceptForTheEndlessMap) {
  Flight(30);
  Flight(31);
  source().Set("Assets/Test/Wave_100.asset", R"({"$type": "BattleWaveConfig", "uniqueId": 100,
      "trash": [{"uniqueId": 30}, {"uniqueId": 31}]})");
  // Both battles get the same wave and a weapon table of their own. A table for 999 does exist in
  // the source, so its absence later comes from the rule for that map and not from a missing
  // record.
  for (int id : {1, 999}) {
    source().Set("Assets/Test/Battle_" + std::to_string(id) + ".asset",
                 R"({"$type": "BattleConfig", "uniqueId": )" + std::to_string(id) +
                     R"(, "waves": [)" + Ref("Assets/Test/Wave_100.asset") + "]}");
    source().Set("Assets/Resource/Configs/BattleWeapons/BattleWeapons_" + std::to_string(id) +
                     ".asset",
                 R"({"$type": "BattleWeaponConfigs", "uniqueId": )" + std::to_string(id) + "}");
  }
  auto& battles = Manager_Config_Battle::Instance();
  // 999 goes first so that the release list shows the order of registration; sorted ids would give
  // 1, 999.
  for (int id : {999, 1}) {
    ConfigAssets::Instance().Load<BattleConfig>(
        "Assets/Test/Battle_" + std::to_string(id) + ".asset",
        [&](const BattleConfig* battle) { battles.AddBattle(battle); });
  }
  EXPECT_NE(battles.GetBattle(999), nullptr);
  EXPECT_NE(battles.GetBattle(1), nullptr);
  EXPECT_NE(battles.GetWave(100), nullptr);
  EXPECT_EQ(battles.GetBattleWeapons(999), nullptr);
  EXPECT_NE(battles.GetBattleWeapons(1), nullptr);
  EXPECT_EQ(battles.ReleaseBattles, (std::vector<std::int32_t>{999, 1}));
  // Both battles refer to wave 100, yet it is listed once.
  EXPECT_EQ(battles.ReleaseWaves, (std::vector<std::int32_t>{100}));
  EXPECT_EQ(battles.ReleaseBw, (std::vector<std::int32_t>{1}));
  EXPECT_EQ(Manager_Config_Flight::Instance().ReleaseRecord, (std::vector<std::int32_t>{30, 31}));
  // Cache moves the current release lists to the cached ones, which frees the current lists for
  // the next battle.
  battles.Cache(false);
  EXPECT_TRUE(battles.ReleaseBattles.empty());
  EXPECT_EQ(battles.ReleaseBattlesCache, (std::vector<std::int32_t>{999, 1}));
  EXPECT_NE(battles.GetBattle(1), nullptr);  // records stay
}

TEST_F(RegistriesTest, CacheReleasesTheModelsOfTheBattleBefore) {
  Bullet(40, R"("objPath": "b40.prefab", "collideEffectObj": {"effectPath": "hit.prefab"},
      "changes": [{"objPath": "b40b.prefab"}])");
  Flight(40, R"("objPath": "f40.prefab", "flightFlies": [{"shots": [{"bulletDB": )" +
                 Ref(BulletKey(40)) + "}]}]");
  Flight(41, R"("objPath": "f41.prefab")");
  std::vector<std::string> released;
  auto& flights = Manager_Config_Flight::Instance();
  auto& bullets = Manager_Config_Bullet::Instance();
  flights.SetModelRelease([&](const std::string& key) { released.push_back(key); });
  bullets.SetModelRelease([&](const std::string& key) { released.push_back(key); });

  // Flight 40 stands for the first battle. Its bullet is registered along with it, so both
  // registries have models on their lists.
  flights.LoadFlight(40, {}, true);
  flights.Cache(false);
  bullets.Cache(false);
  EXPECT_TRUE(released.empty());  // the battle just ended keeps its models
  // Flight 41 stands for the next battle. The second Cache call releases what the first one put
  // aside, so models live for one battle longer than their own.
  flights.LoadFlight(41, {}, true);
  flights.Cache(false);
  bullets.Cache(false);
  // Flight models come first because flights.Cache is called first. A bullet gives up its own
  // model, then its hit effect, then the models of its changes.
  EXPECT_EQ(released,
            (std::vector<std::string>{"f40.prefab", "b40.prefab", "hit.prefab", "b40b.prefab"}));
  released.clear();
  // After the second Cache call, flight 41 is what the cached list holds, so its model is released
  // here and both lists end up empty.
  flights.Cache(true);
  EXPECT_EQ(released, (std::vector<std::string>{"f41.prefab"}));
  EXPECT_TRUE(flights.ReleaseRecord.empty());
  EXPECT_TRUE(flights.ReleaseCache.empty());
  EXPECT_NE(flights.GetFlight(40), nullptr);
}

TEST_F(RegistriesTest, RegistrationRules) {
  // The registries answer with the very addresses they were given, so these objects must outlive
  // the look-ups below.
  auto first = std::make_unique<ShakeCameraConfig>();
  first->id = 2;
  auto second = std::make_unique<ShakeCameraConfig>();
  second->id = 2;
  ManagerConfigs::Instance().AddShake(first.get());
  ManagerConfigs::Instance().AddShake(second.get());
  // For shakes the first registration of an id wins, and the second is ignored.
  EXPECT_EQ(ManagerConfigs::Instance().GetShake(2), first.get());
  EXPECT_EQ(ManagerConfigs::Instance().GetShake(3), nullptr);

  auto skill = std::make_unique<SkillStateBase>();
  skill->uniqueId = 50;
  auto propA = std::make_unique<PropConfig>();
  propA->uniqueId = 1;
  // Adding the prop must register its skills as well, which the look-up of skill 50 below relies
  // on.
  propA->skills = {skill.get()};
  auto propB = std::make_unique<PropConfig>();
  propB->uniqueId = 1;
  auto& props = Manager_Config_Prop::Instance();
  props.AddProp(propA.get());
  props.AddProp(propB.get());
  EXPECT_EQ(props.GetProp(1), propB.get());  // props are replaced
  EXPECT_EQ(Manager_Config_Skill::Instance().GetSkillBase(50), skill.get());

  auto item = std::make_unique<OutGamePropConfig>();
  item->uniqueId = 3;
  OutPropIllustrated index;
  index.allOutProps = {item.get()};
  props.SetOutProps(&index);
  EXPECT_EQ(props.GetOutProp(3), item.get());
  EXPECT_EQ(props.GetOutProp(4), nullptr);

  PropDropConfig drops;
  drops.drops = {propA.get()};
  int handled = 0;
  // The handler must be set before the config arrives, because SetPropDropConfig calls it at once.
  // It adds up the drops it sees, so 1 means one call with one drop.
  props.SetDropConfigHandler([&](const PropDropConfig& config) { handled += config.drops.size(); });
  props.SetPropDropConfig(&drops);
  EXPECT_EQ(handled, 1);
  EXPECT_EQ(props.DropConfig(), &drops);
}

// The bullet registry's flat index answers every registered id, and only those, through its
// growth; ids with equal low or high bits share home slots at some size.
TEST_F(RegistriesTest, BulletLookUpFindsEveryRegisteredIdAndNoOther) {
  // Zero, both signs and both ends of the range, then ids that differ only in their top bits.
  std::vector<std::int64_t> ids = {0, -1, 1, INT64_MIN, INT64_MAX, std::int64_t{1} << 62, std::int64_t{3} << 60,
                                   std::int64_t{5} << 60, -(std::int64_t{1} << 60)};
  // Adds 100 ids from 1000 to 1297. The nine ids above come before them, so 1000 sits at index 9,
  // which the check after the loop uses.
  for (std::int64_t id = 1000; id < 1300; id += 3) ids.push_back(id);
  // Forty ids whose low 40 bits are all zero; an index that placed ids by their low bits alone
  // would pile them up.
  for (std::int64_t k = 1; k <= 40; ++k) ids.push_back(k << 40);
  std::vector<std::unique_ptr<BulletConfig>> configs;
  auto& bullets = Manager_Config_Bullet::Instance();
  for (size_t n = 0; n < ids.size(); ++n) {
    // Each config is allocated by itself, so its address stays the same when the vector grows; the
    // registry keeps that address.
    configs.push_back(std::make_unique<BulletConfig>());
    configs.back()->uniqueId = ids[n];
    bullets.AddBullet(configs.back().get(), false);
    // All earlier ids are checked again after each addition, so an id lost when the index grows is
    // caught at the step that lost it.
    for (size_t k = 0; k <= n; ++k) ASSERT_EQ(bullets.GetBullet(ids[k]), configs[k].get()) << ids[k] << " after " << n;
    // These ids lie between or just beyond registered ones: 1001 follows 1000, and 41 << 40 is the
    // next step after the last multiple.
    for (std::int64_t absent : {std::int64_t{2}, std::int64_t{1001}, std::int64_t{1299}, std::int64_t{-2}, std::int64_t{41} << 40})
      ASSERT_EQ(bullets.GetBullet(absent), nullptr) << absent << " after " << n;
  }
  // A second config with a registered id leaves the first in place.
  BulletConfig again;
  again.uniqueId = 1000;
  bullets.AddBullet(&again, false);
  EXPECT_EQ(bullets.GetBullet(1000), configs[9].get());
  std::vector<std::int64_t> order;
  for (const auto& [id, config] : bullets.Bullets) order.push_back(id);
  std::vector<std::int64_t> sorted = ids;
  std::sort(sorted.begin(), sorted.end());
  // The table itself walks in ascending order of id. Equal lists also show that the second config
  // for 1000 added no entry.
  EXPECT_EQ(order, sorted);
}

// The flight look-up answers as the table is after every kind of write to it, ids that share a
// memo slot included.
TEST_F(RegistriesTest, FlightLookUpFollowsEveryWriteToTheTable) {
  auto& flights = Manager_Config_Flight::Instance();
  FlightConfig a, b, c;
  const std::int32_t ids[] = {7, 15, 23, -1, 0, INT32_MIN, INT32_MAX};  // 7, 15, 23 share a slot
  // The expected answer is read from the table with find at the time of the check, so no step has
  // to state what it should lead to.
  auto check = [&](const char* after) {
    for (std::int32_t id : ids) {
      const auto it = flights.Flights.find(id);
      const FlightConfig* want = it == flights.Flights.end() ? nullptr : it->second;
      // The second call may be answered from what the first one remembered, so both ways to an
      // answer are compared.
      for (int twice = 0; twice < 2; ++twice) ASSERT_EQ(flights.GetFlight(id), want) << id << " after " << after;
    }
  };
  struct Step {
    const char* name;
    std::function<void()> write;
  };
  // The steps build on each other and must run in this order. The erase and add step removes 7 and
  // adds -1, so the size stays at three and a check of the size alone wouldn't notice the change.
  // The step after it brings back id 7, which the look-up has just answered with null.
  const Step steps[] = {
      {"nothing", [] {}},
      {"adding", [&] { flights.Flights[7] = &a; flights.Flights[15] = &b; flights.Flights[INT32_MIN] = &c; }},
      {"a value written in place", [&] { flights.Flights[7] = &c; }},
      {"a placeholder", [&] { flights.Flights[23] = nullptr; }},
      {"the placeholder filled", [&] { flights.Flights.find(23)->second = &a; }},
      {"an erase", [&] { flights.Flights.erase(15); }},
      {"an erase and an add", [&] { flights.Flights.erase(7); flights.Flights.emplace(-1, &b); }},
      {"the same id again", [&] { flights.Flights.emplace(7, &b); }},
      {"a clear", [&] { flights.Flights.clear(); }},
      {"adding after the clear", [&] { flights.Flights[INT32_MAX] = &a; flights.Flights[0] = &c; }},
  };
  for (const Step& step : steps) {
    step.write();
    check(step.name);
  }
  Manager_Config_Flight::ResetInstance();
  // Id 0 had a record before the reset, so a remembered answer carried over would fail here.
  // Instance() is called anew because `flights` refers to the registry from before.
  EXPECT_EQ(Manager_Config_Flight::Instance().GetFlight(0), nullptr) << "a new registry starts empty";
}

TEST(SkillTriggerBullets, ReplaceTheBulletsOfTheirSlot) {
  SkillStateBase skill;
  skill.EffectDatas.resize(2);
  skill.EffectDatas[1].triggerBulletDatas.resize(2);
  // The flag sits in the last trigger of the last effect, so the search has to go through all
  // effects and all their triggers.
  skill.EffectDatas[1].triggerBulletDatas[1].replaceSecondWeaponBullet = true;
  auto& registry = Manager_Config_Skill::Instance();
  // No skill answers false instead of failing, so a caller may pass the result of a failed
  // look-up.
  EXPECT_FALSE(registry.GetSkillTriggerBulletData(nullptr, 2));
  EXPECT_FALSE(registry.GetSkillTriggerBulletData(&skill, 0));
  EXPECT_FALSE(registry.GetSkillTriggerBulletData(&skill, 1));
  EXPECT_TRUE(registry.GetSkillTriggerBulletData(&skill, 2));
  // Slots 0 and 1 were false before. The main and wingman flags on one trigger together turn on
  // slots 0, 1 and 3, so a single trigger can replace the bullets of several slots.
  skill.EffectDatas[0].triggerBulletDatas.resize(1);
  skill.EffectDatas[0].triggerBulletDatas[0].replaceMainWeaponBullet = true;
  skill.EffectDatas[0].triggerBulletDatas[0].replaceWingmanBullet = true;
  EXPECT_TRUE(registry.GetSkillTriggerBulletData(&skill, 0));
  EXPECT_TRUE(registry.GetSkillTriggerBulletData(&skill, 1));
  EXPECT_TRUE(registry.GetSkillTriggerBulletData(&skill, 3));
  EXPECT_FALSE(registry.GetSkillTriggerBulletData(&skill, 4));
}

TEST(ConfigRecordOperations, LookupsByIdAndType) {
  DriverConfig driver;
  driver.skins.resize(2);
  driver.skins[1].uniqueId = 3;
  EXPECT_EQ(driver.GetSkin(3), &driver.skins[1]);
  // The first skin was never given an id and is found under 0, the default. The result points into
  // the vector, so it holds only until `skins` is resized.
  EXPECT_EQ(driver.GetSkin(0), &driver.skins[0]);
  EXPECT_EQ(driver.GetSkin(7), nullptr);

  Weaponillustrated index;
  index.allEngines = {{42, WeaponQuality::Red}};
  index.allMains = {{41, WeaponQuality::Red}};
  EXPECT_TRUE(index.GetWeaponInIll(42, WeaponType::Engine));
  // Id 41 is in the index, but only among the mains: the weapon type picks the list that is
  // searched.
  EXPECT_FALSE(index.GetWeaponInIll(41, WeaponType::Engine));
  EXPECT_FALSE(index.GetWeaponInIll(42, static_cast<WeaponType>(7)));

  SkillEffectNeedData need;
  need.effectTime = 2;
  need.nowProgress = 0.5f;
  need.realProgress = 0.7f;
  need.nowLayer = 3;
  need.alreadyImproveData = {1};
  need.alreadyImproveRatio = {2};
  // Not a full reset: the effect time, the layer and both improvement lists are cleared, while
  // realProgress keeps its 0.7. Code that reuses the object must not expect that field to start at
  // zero.
  need.DefaultData();
  EXPECT_EQ(need.effectTime, 0);
  EXPECT_EQ(need.nowLayer, 0);
  EXPECT_TRUE(need.alreadyImproveData.empty());
  EXPECT_TRUE(need.alreadyImproveRatio.empty());
  EXPECT_FLOAT_EQ(need.realProgress, 0.7f);
}

}  // namespace
