/*
 * Pins the generated component catalogue: how many entries it has, which name sits at which index,
 * how the names are sorted and what a newly made component holds. The index ties it together,
 * because the constants, componentNames and componentTypes are parallel and must agree slot by
 * slot. Slots 0 to 8 hold the listener components and slots 9 to 129 the rest, each part sorted by
 * itself. Adding or renaming a component can therefore shift literal numbers in several tests at
 * once.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <typeinfo>

#include "battle/world/generated/game_components.h"
#include "battle/world/generated/game_components_lookup.h"
#include "battle/world/generated/game_entity.h"

namespace {

using L = GameComponentsLookup;

std::string Lower(std::string s) {
  // The lambda takes unsigned char because std::tolower is undefined for a negative char value
  // other than EOF.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

TEST(GameCatalogue, SizesEndsAndTypeNames) {
  // These are ASSERTs so that a wrong size ends the test before the loop below can index past
  // either table.
  ASSERT_EQ(L::TotalComponents, 130);
  ASSERT_EQ(L::componentNames.size(), 130u);
  ASSERT_EQ(L::componentTypes.size(), 130u);
  EXPECT_EQ(L::componentNames[0], "AnyBulletHitedListener");
  EXPECT_EQ(L::componentNames[9], "AddBulletShotVertical");
  EXPECT_EQ(L::componentNames[129], "Wingman");
  EXPECT_EQ(*L::componentTypes[0].type, typeid(AnyBulletHitedListenerComponent));
  EXPECT_EQ(*L::componentTypes[129].type, typeid(Wingman));
  for (size_t i = 0; i < 130; ++i) {
    // Only the listeners differ between the two tables: slot 0 is named AnyBulletHitedListener but
    // typed AnyBulletHitedListenerComponent, while slot 129 is Wingman in both.
    const std::string expected = L::componentNames[i] + (i < 9 ? "Component" : "");
    EXPECT_EQ(L::componentTypes[i].name, expected) << i;
    std::unique_ptr<engine::ecs::IComponent> made(L::componentTypes[i].create());
    // Through a reference to the base, typeid reports the type that create() really made, so a
    // factory wired to the wrong slot is caught.
    const engine::ecs::IComponent& component = *made;
    EXPECT_EQ(typeid(component), *L::componentTypes[i].type) << i;
  }
}

TEST(GameCatalogue, OrderIsListenersThenByNameIgnoringCase) {
  for (size_t i = 0; i < 9; ++i) EXPECT_EQ(L::componentNames[i].rfind("Any", 0), 0u) << i;
  for (size_t i = 1; i < 130; ++i) {
    if (i == 9) continue;  // the second part starts again
    // Strictly less, so two names that differ only in case would fail as well.
    EXPECT_LT(Lower(L::componentNames[i - 1]), Lower(L::componentNames[i])) << i;
  }
  struct Pair {
    int before, after;
  };
  // A case-sensitive sort would swap the first three pairs: 'K' precedes 'd' in ASCII, so
  // ConKillEnemy would come before ConditionLimitTime. In the last two pairs the first name,
  // ignoring case, is a prefix of the second, and the shorter one goes first.
  const Pair pairs[] = {{L::ConditionLimitTime, L::ConKillEnemy}, {L::LastSecondWeaponShot, L::LastSecWingmanShot},
                        {L::SecondWeapon, L::SecWingman},       {L::ShieldResume, L::ShieldResumeCD},
                        {L::AddHP, L::AddHpPackageDownRatio}};
  for (const Pair& p : pairs) EXPECT_EQ(p.before + 1, p.after) << L::componentNames[static_cast<size_t>(p.before)];
  EXPECT_EQ(L::ConditionLimitTime, 35);
  EXPECT_EQ(L::SecondWeapon, 82);
  EXPECT_EQ(L::ShieldResume, 85);
  EXPECT_EQ(L::AddHP, 11);
  EXPECT_EQ(L::IsDelete, 62);
}

TEST(GameCatalogue, FlagsAndUniquesSitAtTheirIndices) {
  const std::pair<int, const char*> flags[] = {
      {22, "BulletEffect"},   {23, "BulletEnemy"},       {25, "BulletHited"},       {27, "BulletMyself"},
      {28, "CanTrigger"},     {50, "FlightHited"},       {57, "GoldEnd"},           {62, "IsDelete"},
      {63, "IsMyself"},       {64, "IsMyselfSkill"},     {70, "LobbyPlayer"},       {93, "ShotSymmetric"},
      {95, "ShowInUI"},       {96, "SkillAddFromOther"}, {97, "SkillAddLayer"},     {106, "SkillEffectUpdate"},
      {109, "SkillResetStart"}, {112, "SkillTreeState"}, {120, "TransformChildren"}};
  for (auto [i, name] : flags) EXPECT_EQ(L::componentNames[static_cast<size_t>(i)], name);
  // IsMyself (63) and LobbyPlayer (70) stand in both tables, being a flag and unique at once.
  const std::pair<int, const char*> uniques[] = {
      {39, "CurrentPoint"}, {45, "Engine"}, {46, "Flank"}, {52, "GameEntityData"}, {53, "GameMapIndex"},
      {55, "GatherExp"}, {56, "GatherGold"}, {63, "IsMyself"}, {66, "LastMainWeaponShot"},
      {67, "LastSecondWeaponShot"}, {68, "LastSecWingmanShot"}, {69, "LastWingmanShot"}, {70, "LobbyPlayer"},
      {71, "LobbyPosition"}, {73, "MainWeapon"}, {75, "PlayerActiveSkillStateID"},
      {77, "PlayerSkillEffectCountLimit"}, {81, "Resurgence"}, {82, "SecondWeapon"}, {83, "SecWingman"},
      {84, "ShakeCamera"}, {115, "SkillUIUpdate"}, {129, "Wingman"}};
  for (auto [i, name] : uniques) EXPECT_EQ(L::componentNames[static_cast<size_t>(i)], name);
}

TEST(GameCatalogue, FreshComponentsAreAllZero) {
  // The objects are declared without braces, so the zeros must come from the components' own
  // defaults and not from value-initialisation here.
  CurrentPoint cp;
  EXPECT_FALSE(cp.affect);
  EXPECT_EQ(cp.lastPoint, engine::Vector2());
  EXPECT_EQ(cp.currentPoint, engine::Vector2());
  EXPECT_FALSE(cp.paused || cp.moving);
  GameMapRandomCreator creator;
  EXPECT_EQ(creator.waveKey, 0);
  EXPECT_FALSE(creator.valid || creator.createEnd);
  EXPECT_EQ(creator.type, EnemyType::Trash);
  EXPECT_TRUE(creator.waves.empty() && creator.waitRecord.empty() && creator.freeCounts.empty());
  EXPECT_EQ(creator.current, 0.0f);
  ShakeCamera shake;
  EXPECT_EQ(static_cast<int>(shake.shakeLevel), 0);
  EXPECT_TRUE(shake.shakeCount.empty());
  ShotCreatorEntity shot;
  EXPECT_EQ(shot.creator.get(), nullptr);
  TransformView view;
  EXPECT_TRUE(view.assetPath.empty());
  EXPECT_EQ(view.viewObj, nullptr);
  SupportFlightCreator support;
  EXPECT_EQ(support.shows, nullptr);
  EXPECT_EQ(support.flightIdx, 0);
  // AddHP and AddShield share a field name but not its kind: one holds a container, the other a
  // pointer, so "nothing" is tested differently.
  AddHP addHp;
  EXPECT_TRUE(addHp.skillEffectData.empty());
  AddShield addShield;
  EXPECT_EQ(addShield.skillEffectData, nullptr);
  IsProp prop;
  EXPECT_EQ(prop.pt, PropType::Equip);
  SecWingman wing;
  EXPECT_EQ(wing.secWingman, nullptr);
  EXPECT_EQ(wing.left, nullptr);
  AnyGatherGoldListenerComponent listeners;
  EXPECT_TRUE(listeners.value.empty());
}

}  // namespace
