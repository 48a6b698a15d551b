#include <gtest/gtest.h>

#include <map>
#include <ostream>

#include "battle/skills/props_scene.h"
#include "data/save/save_data.h"
#include "engine/core/log.h"

namespace qo_test {
namespace {

struct BoxCase {
  EnemyType type;
  int k;
  float luck;
  std::vector<int> weights;
};
std::ostream& operator<<(std::ostream& os, const BoxCase& c) {
  return os << EnumName(c.type) << " K=" << c.k << " L=" << c.luck;
}
class BoxWeights : public ::testing::TestWithParam<BoxCase> {};
TEST_P(BoxWeights, ByKindBossesAndLuck) {
  EXPECT_EQ(PropsCreateSystem::BoxWeights(GetParam().type, GetParam().k, GetParam().luck), GetParam().weights);
}
INSTANTIATE_TEST_SUITE_P(Table, BoxWeights,
                         ::testing::Values(BoxCase{EnemyType::Trash, 0, 0, {5774, 2586, 1012, 92, 25}},
                                           BoxCase{EnemyType::Trash, 0, 9, {578, 2586, 2832, 1747, 696}},
                                           BoxCase{EnemyType::Boss, 1, 0, {1, 259, 3832, 214, 58}},
                                           BoxCase{EnemyType::Elite, 0, 0, {100, 1293, 2024, 92, 25}}));

struct KeyCase {
  int dayRuns, keys, range;
};
class KeyChance : public ::testing::TestWithParam<KeyCase> {};
// A key drops on 1 of [1, n], n = floor((0.3 x today's endless runs + 1 + 0.4 x keys held) x 2500).
TEST_P(KeyChance, FallsWithRunsAndKeysHeld) {
  EXPECT_EQ(PropsCreateSystem::KeyRange(GetParam().dayRuns, GetParam().keys), GetParam().range);
}
INSTANTIATE_TEST_SUITE_P(Table, KeyChance,
                         ::testing::Values(KeyCase{0, 0, 2500}, KeyCase{1, 0, 3250}, KeyCase{0, 1, 3500},
                                           KeyCase{2, 5, 9000}));

class LootTest : public PropsSceneTest {
 protected:
  LootTest() {
    for (int q = 0; q < 5; ++q) {
      AddWeapon(10 * (q + 1), static_cast<WeaponQuality>(q));
      drops_.push_back({10 * (q + 1), 10, static_cast<WeaponQuality>(q)});
    }
    SetMapWeapons(drops_);
    Flight(true);
    Game().SetGatherExp(0);
  }
  std::map<int, int> BoxesByWeapon() {
    std::map<int, int> boxes;
    for (GameEntity* p : Props().GetAllProps())
      if (p->isProp().pt == PropType::Equip) ++boxes[p->propWeapon().uniqueId];
    return boxes;
  }
  std::vector<WeaponDrop> drops_;
  PropsCreateSystem system_;
};

// A boss drops 100 crystals in four colours, two or three weapon boxes (never a red
// box), and its loot only once.
TEST_F(LootTest, ABossDropsCrystalsAndBoxesButNeverARedBox) {
  AddFlightConfig(5, EnemyType::Boss);
  for (int i = 0; i < 30; ++i) {
    GameEntity* boss = Wreck(EnemyType::Boss, {0, 2, 0}, 5);
    const auto before = BoxesByWeapon();
    int boxesBefore = 0;
    for (auto& [id, n] : before) boxesBefore += n;
    system_.DropLoot(boss);
    int boxes = 0;
    for (auto& [id, n] : BoxesByWeapon()) {
      boxes += n;
      EXPECT_NE(id, 50) << "red box";
    }
    EXPECT_GE(boxes - boxesBefore, 2);
    EXPECT_LE(boxes - boxesBefore, 3);
    system_.DropLoot(boss);  // once only
    int again = 0;
    for (auto& [id, n] : BoxesByWeapon()) again += n;
    EXPECT_EQ(again, boxes);
  }
  const int crystals = CountProps(PropType::YellowCrystal) + CountProps(PropType::GreenCrystal) +
                       CountProps(PropType::PurpleCrystal) + CountProps(PropType::DiamondCrystal);
  EXPECT_EQ(crystals, 30 * 100);
  EXPECT_GT(CountProps(PropType::DiamondCrystal), 0);
  EXPECT_GT(Game().gatherExp().gather, 30 * 800 - 1);
  EXPECT_GT(system_.redCount, -1);
}

// The system drops in the frame the removal delay runs out, not before, and only in play.
TEST_F(LootTest, AWreckDropsWhenItsDelayRunsOut) {
  AddFlightConfig(1, EnemyType::Trash);
  GameEntity* trash = Wreck(EnemyType::Trash, {0, 0, 0}, 1);
  trash->flightEntityData().flight->m_transform = trash->flightEntityData().flight->m_transform
                                                      ? trash->flightEntityData().flight->m_transform
                                                      : engine::GameObject::Create("Wreck")->transform();
  EnemyData* d = trash->enemyEntityData().enemy;
  d->m_now = 0.2f;
  system_.Execute();
  EXPECT_TRUE(Props().GetAllProps().empty());
  Data().state = GameStateType::GameReady;
  d->m_now = 1;
  system_.Execute();
  EXPECT_TRUE(Props().GetAllProps().empty());
  Data().state = GameStateType::GameStart;
  system_.Execute();
  EXPECT_GE(CountProps(PropType::YellowCrystal) + CountProps(PropType::GreenCrystal), 2);
  EXPECT_FALSE(d->m_enemyAward);
}

// notWeapon keeps boxes, packages and skill props away but not experience and crystals; an
// endless run gives no experience, crystals or boxes.
TEST_F(LootTest, NoWeaponAndEndlessRunsLimitTheLoot) {
  AddFlightConfig(2, EnemyType::Elite).notWeapon = true;
  system_.DropLoot(Wreck(EnemyType::Elite, {0, 0, 0}, 2));
  EXPECT_GE(CountProps(PropType::YellowCrystal) + CountProps(PropType::GreenCrystal) +
                CountProps(PropType::PurpleCrystal),
            60);
  EXPECT_TRUE(BoxesByWeapon().empty());
  EXPECT_GT(Game().gatherExp().gather, 0);

  for (GameEntity* p : std::vector<GameEntity*>(Props().GetAllProps())) p->Destroy();
  Game().ReplaceGatherExp(0);
  Data().mode = GameModeType::GameInfinite;
  AddFlightConfig(3, EnemyType::Elite);
  system_.DropLoot(Wreck(EnemyType::Elite, {0, 0, 0}, 3));
  EXPECT_TRUE(Props().GetAllProps().empty());
  EXPECT_EQ(Game().gatherExp().gather, 0);
}

TEST_F(LootTest, OwedTrashBoxesAreDroppedOnceEach) {
  AddFlightConfig(1, EnemyType::Trash);
  Data().waveCount = 2;
  Data().trashDropWaves = {{1, 1}, {3, 1}, {4, 1}};  // waves 1 and 3 are due, 4 not yet
  system_.DropLoot(Wreck(EnemyType::Trash, {0, 0, 0}, 1));
  int boxes = 0;
  for (auto& [id, n] : BoxesByWeapon()) boxes += n;
  EXPECT_EQ(boxes, 2);
  EXPECT_EQ(Data().trashDropWaves, (std::map<int, int>{{1, 0}, {3, 0}, {4, 1}}));
}

// A ring of 4 crystals with a 90 degree step: the first lands left of the start, the third right
// of it, each between offsetX and multiple away in x; a type that is no crystal makes nothing.
TEST_F(LootTest, TheCrystalRingScattersAroundTheStart) {
  Props().CreateProp_Crystal(4, {1, 1, 0}, 90, PropType::GreenCrystal, 0.5f, 0.5f, 2);
  auto props = Props().GetAllProps();
  ASSERT_EQ(props.size(), 4u);
  std::vector<engine::Vector3> targets;
  for (GameEntity* p : props) targets.push_back(p->transformLerpPos().lerpPos);
  std::sort(targets.begin(), targets.end(), [](auto& a, auto& b) { return a.x < b.x; });
  EXPECT_GE(1 - targets.front().x, 0.5f);
  EXPECT_LE(1 - targets.front().x, 2.0f);
  EXPECT_GE(targets.back().x - 1, 0.5f);
  EXPECT_LE(targets.back().x - 1, 2.0f);
  for (GameEntity* p : props) EXPECT_FLOAT_EQ(p->transformLerpPos().lerpTime, 0.3f);
  EXPECT_EQ(Props().CreateProp_Crystal({0, 0, 0}, {0, 0, 0}, PropType::Equip), nullptr);
  EXPECT_EQ(Props().GetAllProps().size(), 4u);
}

TEST_F(LootTest, BoxesMysteryBoxesAndKeysCarryTheirParts) {
  GameEntity* box = Props().CreateProp_Box(RuntimeUtilities::Text::Format(GameConstData::ASSET_PROP_BOX, 3), {0, 0, 0},
                                           {1, 1, 0}, 30, true);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->propWeapon().uniqueId, 30);
  EXPECT_TRUE(box->propWeapon().fromBoss);
  EXPECT_TRUE(box->hasPropDir());
  GameEntity* mystery = Props().CreateProp_MysteriousBox({2, 2, 0});
  ASSERT_NE(mystery, nullptr);
  EXPECT_EQ(mystery->transformLerpPos().lerpPos, (engine::Vector3{2, 2, 0}));
  EXPECT_TRUE(mystery->transformView().viewObj->GetChild(0)->gameObject()->activeSelf());
  GameEntity* key = Props().CreateProp_NoLimitModeKey({3, 2, 0});
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(key->isProp().pt, PropType::NoLimitModeKey);
}


// A hand-stepped stretch of battle: wrecks drop crystals, the pickup sends each to the gold
// counter (as the collision dispatch does), and the run's gold ends equal to the crystals
// credited, each counted once.
TEST_F(LootTest, TheRunsGoldEqualsTheCrystalsCredited) {
  AddFlightConfig(1, EnemyType::Trash);
  AddFlightConfig(2, EnemyType::Elite);
  Game().SetGatherGold(0);
  for (int i = 0; i < 6; ++i) system_.DropLoot(Wreck(i % 3 ? EnemyType::Trash : EnemyType::Elite, {0, 3, 0}, i % 3 ? 1 : 2));
  int owed = 0;
  for (GameEntity* p : Props().GetAllProps()) {
    const int value = PropsFlySystem::CrystalValue(p->isProp().pt);
    if (value == 0) continue;
    owed += value;
    p->isGoldEnd(true);
    p->ReplaceTransformLerpPos(0, 0.5f, p->transformPos().v3Pos, Props().GetGoldEndPos(), false);
  }
  ASSERT_GT(owed, 0);
  PropsFlySystem fly;
  for (int frame = 0; frame < 120; ++frame) {
    eng().StepFrames(1);
    fly.Execute();
    for (GameEntity* p : std::vector<GameEntity*>(Props().GetAllProps()))
      if (p->isIsDelete()) p->Destroy();  // the clean-up after the frame
  }
  EXPECT_EQ(Game().gatherGold().gather, owed);
}

}  // namespace
}  // namespace qo_test
