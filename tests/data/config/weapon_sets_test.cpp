// Weapon sets: finding a weapon's set, counting equipped pieces and the set effects in force.
#include <algorithm>
#include <map>

#include <gtest/gtest.h>

#include "config_test_env.h"

namespace {

// The battle side of the set check: equipped weapons, the run's effect record and the
// player's skills.
class FakeSuitHost : public ISuitEquipHost {
 public:
  std::vector<std::int32_t> equipped;
  std::map<int, std::vector<std::int32_t>> records;
  std::vector<std::int32_t> skills;  // the player's set skills, in creation order
  int poolTakes = 0, poolReturns = 0;

  std::vector<std::int32_t> EquippedWeaponIds() override { return equipped; }
  std::vector<std::int32_t>* SuitRecord(int set) override {
    auto it = records.find(set);
    return it == records.end() ? nullptr : &it->second;
  }
  std::vector<std::int32_t>& AddSuitRecord(int set) override {
    ++poolTakes;
    return records[set];
  }
  void RemoveSuitRecord(int set) override {
    ++poolReturns;
    records.erase(set);
  }
  void CreatePlayerSkill(std::int32_t id) override { skills.push_back(id); }
  void DeletePlayerSkill(std::int32_t id) override {
    auto it = std::find(skills.begin(), skills.end(), id);
    if (it != skills.end()) skills.erase(it);
  }
};

class WeaponSetsTest : public ConfigTest {
 protected:
  WeaponSetsTest() {
    // Set 0: weapons 31, 41, 42; two pieces give skill 901 (attribute 5), three give 902 and
    // 903. Set 1: weapon 44 alone gives 904.
    OneSuit first;
    first.suits = {31, 41, 42};
    first.effects = {SuitEffect{2, 5, {901}}, SuitEffect{3, 0, {902, 903}}};
    OneSuit second;
    second.suits = {44, 41};
    second.effects = {SuitEffect{1, 0, {904}}};
    suits_.allSuits = {first, second};
    weapons().SetSuits(&suits_);
    weapons().SetSuitHost(&host_);
  }

  Manager_Config_Weapon& weapons() { return Manager_Config_Weapon::Instance(); }
  void Equip(std::vector<std::int32_t> ids) {
    host_.equipped = std::move(ids);
    weapons().CheckEquipSuit();
  }

  SuitWeaponConfig suits_;
  FakeSuitHost host_;
};

TEST_F(WeaponSetsTest, AWeaponBelongsToTheFirstSetListingIt) {
  EXPECT_EQ(weapons().IsSuit(31), 0);
  EXPECT_EQ(weapons().IsSuit(41), 0);
  EXPECT_EQ(weapons().IsSuit(44), 1);
  EXPECT_EQ(weapons().IsSuit(7), -1);
  // Finding a set starts loading its effect skills.
  EXPECT_TRUE(Manager_Config_Skill::Instance().SkillBase.empty());  // nothing exists to load
  source().Set(Dev("SkillStates/OutTrees/SkillState_904.asset"),
               R"({"$type": "SkillStateBase", "uniqueId": 904})");
  weapons().IsSuit(44);
  EXPECT_NE(Manager_Config_Skill::Instance().GetSkillBase(904), nullptr);
  weapons().AddRecord(31);
  weapons().AddRecord(42);
  weapons().AddRecord(7);
  EXPECT_EQ(weapons().suitEquip, (std::map<int, int>{{0, 2}}));
}

TEST_F(WeaponSetsTest, EffectsComeOnceWhenReachedAndGoWhenTheCountDrops) {
  Equip({31});
  EXPECT_TRUE(host_.skills.empty());
  EXPECT_TRUE(host_.records.empty());
  Equip({31, 41});
  EXPECT_EQ(host_.skills, (std::vector<std::int32_t>{901}));
  EXPECT_EQ(host_.records.at(0), (std::vector<std::int32_t>{2}));
  Equip({31, 41});  // the same check again changes nothing
  EXPECT_EQ(host_.skills, (std::vector<std::int32_t>{901}));
  Equip({31, 41, 42});
  EXPECT_EQ(host_.skills, (std::vector<std::int32_t>{901, 902, 903}));
  EXPECT_EQ(host_.records.at(0), (std::vector<std::int32_t>{2, 3}));
  Equip({31, 42});
  EXPECT_EQ(host_.skills, (std::vector<std::int32_t>{901}));
  EXPECT_EQ(host_.records.at(0), (std::vector<std::int32_t>{2}));
  Equip({31, 7});  // one piece left: the last effect goes and the record returns to the pool
  EXPECT_TRUE(host_.skills.empty());
  EXPECT_EQ(host_.records.count(0), 0u);
  EXPECT_EQ(host_.poolTakes, 1);
  EXPECT_EQ(host_.poolReturns, 1);
}

TEST_F(WeaponSetsTest, TwoThresholdsReachedInOneCheckShareOneRecord) {
  Equip({31, 41, 42, 44});
  EXPECT_EQ(host_.skills, (std::vector<std::int32_t>{901, 902, 903, 904}));
  EXPECT_EQ(host_.records.at(0), (std::vector<std::int32_t>{2, 3}));
  EXPECT_EQ(host_.records.at(1), (std::vector<std::int32_t>{1}));
  EXPECT_EQ(host_.poolTakes, 2);
}

TEST_F(WeaponSetsTest, ASetNoLongerEquippedKeepsItsEffects) {
  Equip({31, 41});
  Equip({7});
  // The set is no longer counted, so the check does not visit it.
  EXPECT_EQ(host_.skills, (std::vector<std::int32_t>{901}));
  EXPECT_EQ(host_.records.count(0), 1u);
}

TEST_F(WeaponSetsTest, AttributesGovernedByASetNeedTheirEffectInForce) {
  EXPECT_FALSE(weapons().CheckEquipSuitForAttribute(-1, 5));
  EXPECT_FALSE(weapons().CheckEquipSuitForAttribute(2, 5));
  EXPECT_TRUE(weapons().CheckEquipSuitForAttribute(0, 6));   // not governed
  EXPECT_FALSE(weapons().CheckEquipSuitForAttribute(0, 5));  // governed, not in force
  Equip({31, 41});
  EXPECT_TRUE(weapons().CheckEquipSuitForAttribute(0, 5));
  EXPECT_FALSE(weapons().CheckEquipSuitForAttribute(1, 0));  // governed by set 1, not in force
}

TEST_F(WeaponSetsTest, WithoutAHostTheCheckIsLoggedAndDoesNothing) {
  weapons().SetSuitHost(nullptr);
  engine::LogCapture log;
  weapons().CheckEquipSuit();
  EXPECT_TRUE(log.ContainsAt(engine::LogLevel::Error, "no battle host"));
  EXPECT_TRUE(weapons().suitEquip.empty());
}

}  // namespace
