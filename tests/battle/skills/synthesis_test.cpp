/*
 * Checks weapon synthesis: the weights of the quality offset, the merge of two input slots into a
 * result slot, special pairs with their own result list, and the way back to the backpack. The
 * fixture offers one weapon per quality plus a second purple one, and 100 gold. Tests fill slots 1
 * and 2 first, then call an ordinary or special synthesis and read slot 3, the gold and the
 * achievements. A refused synthesis must leave both gold and inputs as they were.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "battle/skills/props_fixture.h"
#include "data/config/manager_config_achievements.h"
#include "data/save/save_data.h"
#include "engine/core/log.h"

namespace qo_test {
namespace {

struct OffsetCase {
  WeaponQuality q1, q2;
  int count;
  // Relative weights, not percentages: {10, 17, 75, 4} adds up to 106.
  std::vector<int> weights;  // offsets 0, +1, -1, +2
};
std::ostream& operator<<(std::ostream& os, const OffsetCase& c) {
  return os << EnumName(c.q1) << " + " << EnumName(c.q2) << " after " << c.count;
}
class SynthesisOffsets : public ::testing::TestWithParam<OffsetCase> {};
TEST_P(SynthesisOffsets, ByQualityGapAndSynthesesMade) {
  const OffsetCase c = GetParam();
  EXPECT_EQ(ManagerProps::SynthesisOffsetWeights(c.q1, c.q2, c.count), c.weights);
}
// Only the size of the quality gap counts, so White + Red and Red + White share a base row. Each
// synthesis made adds 1 to the weights of +1 and +2: after 3, {10, 14, 75, 1} becomes {10, 17, 75,
// 4}.
INSTANTIATE_TEST_SUITE_P(
    Table, SynthesisOffsets,
    ::testing::Values(OffsetCase{WeaponQuality::Purple, WeaponQuality::Purple, 0, {50, 30, 15, 5}},
                      OffsetCase{WeaponQuality::Purple, WeaponQuality::Purple, 2, {50, 32, 15, 7}},
                      OffsetCase{WeaponQuality::White, WeaponQuality::Red, 0, {10, 14, 75, 1}},
                      OffsetCase{WeaponQuality::Red, WeaponQuality::White, 3, {10, 17, 75, 4}},
                      OffsetCase{WeaponQuality::Blue, WeaponQuality::Purple, 1, {40, 27, 30, 5}}));

class SynthesisTest : public PropsTest {
 protected:
  SynthesisTest() {
    // Ids 10, 20, 30, 40 and 50 stand for the five qualities in enum order, so 10 is white and 30
    // purple.
    for (int q = 0; q < 5; ++q) AddWeapon(10 * (q + 1), static_cast<WeaponQuality>(q));
    AddWeapon(31, WeaponQuality::Purple, WeaponType::Wingman);
    Game().SetGatherGold(100);
    acms_.allPurpleToRedAcms = {900};
    acms_.allSynRedAcms = {901};
    acms_.allSynWhiteAcms = {902};
    Manager_Config_Achievements::Instance().SetAchievementIllustrated(&acms_);
  }
  // Slots 1 and 2 are the inputs. The pointers are kept so that a test can tell whether the same
  // records stay in place or move on.
  void Fill(int id1, int id2) {
    in1_ = Props().CreateProp_Weapon2(Manager_Config_Weapon::Instance().GetWeapon(id1), 1, false);
    in2_ = Props().CreateProp_Weapon2(Manager_Config_Weapon::Instance().GetWeapon(id2), 1, false);
    Props().SynthesisOneWeapon(1, in1_);
    Props().SynthesisOneWeapon(2, in2_);
  }
  static int Gold() { return Game().gatherGold().gather; }
  // The special pairs the rules would hold.
  static void UsePairs(const SpecialSynthesisConfig& pairs) {
    // The hook lambda captures nothing and reads this static pointer. Only the address is kept, so
    // the caller's config must outlive the synthesis call.
    static const SpecialSynthesisConfig* shared = nullptr;
    shared = &pairs;
    PropsHooks::specialSynIll = [] { return shared; };
  }
  Weapon* in1_ = nullptr;
  Weapon* in2_ = nullptr;
  AchievementIllustrated acms_;
};

// Two purple inputs give a weapon of an open type whose quality is purple plus the drawn offset;
// the gold is taken, the inputs go back to the pool and leave their slots.
TEST_F(SynthesisTest, OrdinarySynthesisMergesTwoInputsIntoSlotThree) {
  Fill(30, 30);
  Props().SynthesisWeapon(40, 0, true, false, false, false, false);
  Weapon* result = Props().GetSynthesis()[3];
  ASSERT_NE(result, nullptr);
  // The offset is random; the lowest one, -1, turns purple into blue, so blue is the lower bound.
  EXPECT_GE(static_cast<int>(result->quality), static_cast<int>(WeaponQuality::Blue));
  EXPECT_NE(result->weaponId, 31) << "the wingman type was closed";
  EXPECT_EQ(Gold(), 60);
  EXPECT_EQ(Props().GetSynthesis()[1], nullptr);
  EXPECT_EQ(Props().GetSynthesis()[2], nullptr);
  // One input record came back as the result; the other waits in the pool, held by no slot.
  EXPECT_EQ(Props().pooledWeapons(), 1u);
}

TEST_F(SynthesisTest, NothingHappensWithoutBothInputsOrTheGold) {
  Props().SynthesisOneWeapon(1, Props().CreateProp_Weapon2(Manager_Config_Weapon::Instance().GetWeapon(10), 1, false));
  Props().SynthesisWeapon(10, 0, true, true, true, true, true);
  EXPECT_EQ(Props().GetSynthesis()[3], nullptr);
  // Both slots are filled now, so the price of 500 against 100 gold is the only reason left to
  // refuse.
  Fill(10, 10);
  engine::LogCapture log;
  Props().SynthesisWeapon(500, 0, true, true, true, true, true);
  EXPECT_EQ(Props().GetSynthesis()[3], nullptr);
  EXPECT_EQ(Gold(), 100);
  EXPECT_TRUE(log.Contains("Synthesis refused"));
}

TEST_F(SynthesisTest, NoCandidateOfTheTargetQualityMergesNothing) {
  Fill(30, 30);
  engine::LogCapture log;
  // With all five type switches off no weapon can be a candidate, whatever offset is drawn.
  Props().SynthesisWeapon(10, 0, false, false, false, false, false);
  EXPECT_EQ(Props().GetSynthesis()[3], nullptr);
  EXPECT_EQ(Props().GetSynthesis()[1], in1_);
  EXPECT_EQ(Gold(), 100);
  EXPECT_TRUE(log.Contains("no weapon of quality"));
}

// A special pair draws from its own list (a weapon synthesis never yields included); its
// result counts the achievements: red from two purples counts both lists.
TEST_F(SynthesisTest, ASpecialPairDrawsItsOwnResultAndCountsAchievements) {
  AddWeapon(77, WeaponQuality::Red);
  ill_.allCantSynGet = {77};
  SpecialSynthesisConfig pairs;
  // One entry with weight 1 makes the draw certain. The slots need not hold the pair's ids: the
  // inputs below are 30 and 30, yet 77 comes out.
  pairs.allSpecials.push_back({30, 31, {77}, {1}});
  UsePairs(pairs);
  Fill(30, 30);
  Props().SpecialSynthesisWeapon(25, 0, 0, true, true, true, true, true);
  ASSERT_NE(Props().GetSynthesis()[3], nullptr);
  EXPECT_EQ(Props().GetSynthesis()[3]->weaponId, 77);
  EXPECT_EQ(Gold(), 75);
  auto& progress = Save().Achievements();
  EXPECT_EQ(progress[900], 1);
  EXPECT_EQ(progress[901], 1);
  // contains() looks without inserting, whereas operator[] would create the entry it is asked for.
  EXPECT_FALSE(progress.contains(902));
}

// A failed special draw (-1) is an ordinary synthesis of the same inputs.
TEST_F(SynthesisTest, AFailedSpecialDrawIsAnOrdinarySynthesis) {
  SpecialSynthesisConfig pairs;
  // -1 is the only entry, so the special draw is bound to fail.
  pairs.allSpecials.push_back({10, 10, {-1}, {1}});
  UsePairs(pairs);
  Fill(10, 10);
  Props().SpecialSynthesisWeapon(5, 0, 0, true, false, false, false, false);
  ASSERT_NE(Props().GetSynthesis()[3], nullptr);
  EXPECT_NE(Props().GetSynthesis()[3]->weaponId, 77);
  // The price of 5 is taken once, although two kinds of synthesis were tried.
  EXPECT_EQ(Gold(), 95);
}

TEST_F(SynthesisTest, LeavingTheStopReturnsSlotWeaponsToTheBackpack) {
  Fill(10, 20);
  Props().SynthesisDefault();
  EXPECT_EQ(Props().GetCollected(), (std::vector<Weapon*>{in1_, in2_}));
  // The slots keep their keys and hold null.
  for (auto& [key, w] : Props().GetSynthesis()) EXPECT_EQ(w, nullptr) << key;
  // Slot 7 does not exist; placing a weapon there must not add a fourth entry.
  Props().SynthesisOneWeapon(7, in1_);
  EXPECT_EQ(Props().GetSynthesis().size(), 3u);
}

}  // namespace
}  // namespace qo_test
