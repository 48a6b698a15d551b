// The run referee's hooks that the binary's wiring fills from the skill layer and the player's
// equipment: the skills a support stop removes, the slot weapons and the last part's quality.
#include <gtest/gtest.h>

#include "app/battle_wiring.h"
#include "battle/flow/flow_hooks.h"
#include "battle/skills/skill_fixture.h"

namespace {

class RunWiringTest : public qo_test::SkillTest {
 protected:
  RunWiringTest() {
    FlowHooks::Reset();
    WireBattleRules();
  }
  ~RunWiringTest() override { FlowHooks::Reset(); }

  static Weapon MakeWeapon(int id, WeaponQuality quality) {
    Weapon w;
    w.weaponId = id;
    w.quality = quality;
    return w;
  }
};

TEST_F(RunWiringTest, ASupportStopRemovesOnlyTheSkillsMarkedForIt) {
  AddSkill(1).removeNextSupport = true;
  AddSkill(2);
  GameEntity* marked = Game().CreateEntity();
  marked->AddUnique(1);
  GameEntity* kept = Game().CreateEntity();
  kept->AddUnique(2);
  GameEntity* unknown = Game().CreateEntity();
  unknown->AddUnique(99);  // no config: left alone

  FlowHooks::Get().RemoveNextSupportSkills();
  EXPECT_TRUE(marked->isIsDelete());
  EXPECT_FALSE(kept->isIsDelete());
  EXPECT_FALSE(unknown->isIsDelete());
}

TEST_F(RunWiringTest, SlotWeaponsAndTheLastPartsQualityFollowTheEquipment) {
  const FlowHooks& hooks = FlowHooks::Get();
  GameEntity* player = Flight(true);
  EXPECT_EQ(hooks.PlayerSlotWeapons(), (std::vector<int>{0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(hooks.LastPartQuality(), -1) << "no part at all";

  // Ids without a config: the rolled quality stands in.
  Weapon main = MakeWeapon(9001, WeaponQuality::Blue);
  Weapon engine = MakeWeapon(9002, WeaponQuality::Orange);
  Weapon wing = MakeWeapon(9003, WeaponQuality::Purple);
  player->ReplaceMainWeapon(&main);
  player->ReplaceEngine(&engine);
  EXPECT_EQ(hooks.PlayerSlotWeapons(), (std::vector<int>{9001, 0, 0, 0, 0, 9002}));
  // Engine first, main weapon later in the order: the main weapon is the last present part.
  EXPECT_EQ(hooks.LastPartQuality(), static_cast<int>(WeaponQuality::Blue));
  player->ReplaceSecWingman(&wing, nullptr, nullptr);
  EXPECT_EQ(hooks.LastPartQuality(), static_cast<int>(WeaponQuality::Purple));
  player->ReplaceMainWeapon(nullptr);
  player->ReplaceSecWingman(nullptr, nullptr, nullptr);
  EXPECT_EQ(hooks.LastPartQuality(), static_cast<int>(WeaponQuality::Orange));
}

}  // namespace
