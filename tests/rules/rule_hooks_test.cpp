/*
 * Runs the installed rule hooks against the fixture's save, run state and player, and checks what
 * they publish or compute. Score changes and weapon details travel as UI messages to plain
 * function handlers, which pass results back through globals aimed at a test's locals. Those
 * globals, the score notifier and the weapon lookup are cleared at the end of the test that set
 * them, because the locals behind them die there.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "rules/rule_hooks.h"
#include "rules_fixture.h"

namespace rules_test {
namespace {

using Hooks = RulesTest;

std::vector<std::pair<UIMessageTag, std::int32_t>>* scores = nullptr;
// Reads the payload without a null check, so the key and the int32 type must match what the sender
// stores.
void OnScore(WinData* d) { scores->push_back({UIMessageTag::GAME_SCORING, *d->GetAs<std::int32_t>("AddScore")}); }
void OnGraze(WinData* d) { scores->push_back({UIMessageTag::PASSBULLET_POINT, *d->GetAs<std::int32_t>("Point")}); }

TEST_F(Hooks, ScoreNoticesBecomeScoreAndGrazeMessages) {
  std::vector<std::pair<UIMessageTag, std::int32_t>> seen;
  scores = &seen;
  ManagerMessages::Instance().RegisterMsgHandler(UIMessageTag::GAME_SCORING, MessageDelegate(&OnScore));
  ManagerMessages::Instance().RegisterMsgHandler(UIMessageTag::PASSBULLET_POINT, MessageDelegate(&OnGraze));
  InstallRuleHooks();
  // The rate multiplies both calls, 10 x 3 = 30 and 2 x 3 = 6, and the flag picks the message:
  // false for scoring, true for a graze.
  data->scoreRate = 3;
  data->AddScore(10, false);
  data->AddScore(2, true);
  EXPECT_EQ(seen, (std::vector<std::pair<UIMessageTag, std::int32_t>>{{UIMessageTag::GAME_SCORING, 30},
                                                                       {UIMessageTag::PASSBULLET_POINT, 6}}));
  // The notifier is static, so the fresh GameData that SetUp assigns would not clear it for the
  // next test.
  GameData::SetScoreNotifier(nullptr);
  scores = nullptr;
}

// Three outcomes are kept apart: nullopt when the message lacks the key, an engaged null when it
// carries a null weapon, and otherwise the weapon.
std::optional<Weapon*>* lastNow = nullptr;
int details = 0;
void OnDetail(WinData* d) {
  ++details;
  const std::any* v = d->GetData("NowWeapon");
  *lastNow = v ? std::optional<Weapon*>(std::any_cast<Weapon*>(*v)) : std::nullopt;
}

TEST_F(Hooks, WeaponDetailComparesWithThePlayersWeaponOfTheSameSlot) {
  // The cells only lend distinct addresses. Config ids come from the map, so nothing may read
  // these pointers as real weapons.
  int cells[4];
  Weapon* mainW = reinterpret_cast<Weapon*>(&cells[0]);
  Weapon* wingA = reinterpret_cast<Weapon*>(&cells[1]);
  Weapon* wingB = reinterpret_cast<Weapon*>(&cells[2]);
  Weapon* shownWing = reinterpret_cast<Weapon*>(&cells[3]);
  const std::map<const Weapon*, std::int32_t> ids = {{mainW, 11}, {wingA, 22}, {wingB, 22}, {shownWing, 22}};
  WeaponConfig mainCfg, wingCfg;
  mainCfg.uniqueId = 11;
  mainCfg.weaponType = WeaponType::MainWeapon;
  wingCfg.uniqueId = 22;
  wingCfg.weaponType = WeaponType::Wingman;
  Manager_Config_Weapon::Instance().Weapons[11] = &mainCfg;
  Manager_Config_Weapon::Instance().Weapons[22] = &wingCfg;
  InstallNowWeaponLookup([&](const Weapon* w) { return ids.at(w); });

  std::optional<Weapon*> now;
  lastNow = &now;
  ManagerMessages::Instance().RegisterMsgHandler(UIMessageTag::WEAPON_DETAIL, MessageDelegate(&OnDetail));
  // Requires exactly one delivery before the send returns; otherwise now would still hold the
  // previous answer.
  auto detail = [&](Weapon* w) {
    const int before = details;
    ManagerUIMessages::Instance().SendMessage_WeaponDetail(w, true, false, 0, false, 0, false);
    EXPECT_EQ(details, before + 1);
    return now;
  };

  // No player flight: nothing to compare.
  EXPECT_EQ(detail(mainW), std::nullopt);

  MakePlayer(10, 10, 0, 0);
  EXPECT_EQ(detail(mainW), std::nullopt);  // no main weapon equipped: absent
  player->AddMainWeapon(mainW);
  EXPECT_EQ(detail(mainW), mainW);
  player->AddWingman(wingA, nullptr, nullptr);
  EXPECT_EQ(detail(shownWing), wingA);

  // The double-wingman pilot: null for a wingman it carries, else the first wingman.
  pilot.effect = DriverEffect::CantTakeSecondWeapon;
  player->AddSecWingman(wingB, nullptr, nullptr);
  EXPECT_EQ(detail(wingB), std::optional<Weapon*>(nullptr));
  EXPECT_EQ(detail(wingA), std::optional<Weapon*>(nullptr));
  EXPECT_EQ(detail(shownWing), wingA);
  // wingB is still in the second slot, yet the answer is null: the comparison falls back to the
  // first slot only.
  player->RemoveWingman();
  EXPECT_EQ(detail(shownWing), std::optional<Weapon*>(nullptr));
  lastNow = nullptr;
  ManagerUIMessages::SetNowWeaponLookup(nullptr);
}

TEST_F(Hooks, FillsForTheStatFormulasAndTheController) {
  MakePlayer(10, 10, 0, 0);
  OpenCaDanPoint(true);
  StandingsInfo hits;
  hits.uniqueID = 41;
  hits.standingsType = StandingsType::BeAttackedTime;
  hits.standingsAwardType = StandingsAwardType::RemoteSkill;
  hits.requireNum = {5, 10, 20};
  hits.awardNum = 2;
  pilot.standings = {hits};
  RuleFills::CountPlayerHit();
  RuleFills::CountPlayerHit();
  EXPECT_EQ(Save().DriverStandings()[kPilot][41], 2);
  // Set by hand, since two hits are short of the first requirement of 5. Two awards of 2 give the
  // 4 expected in award2.
  Save().DriverStandingsAwardTimes()[kPilot][41] = 2;
  EXPECT_FLOAT_EQ(RuleFills::RemoteSkillAward(), 0.2f);
  float award = 0, award2 = 0;
  RuleFills::DriverStandingsAward(&pilot, StandingsAwardType::RemoteSkill, award, award2);
  EXPECT_FLOAT_EQ(award2, 4.0f);
  Save().SkillFruits()[static_cast<std::int32_t>(FruitEffectType::PhysicTol)] = 2;
  EXPECT_FLOAT_EQ(RuleFills::FruitEffect(FruitEffectType::PhysicTol, true), 0.093f);
  EXPECT_FLOAT_EQ(RuleFills::FruitEffect(FruitEffectType::PhysicTol, false), 9.3f);

  data->investCount = 1;
  data->baseHealth = 100;
  RuleFills::AutoStableInvest();
  EXPECT_EQ(data->useInvestCount, 1);
  // Put back to 1 so this call starts from one invest whatever the call before left.
  data->investCount = 1;
  RuleFills::AutoChooseInvest(false);
  EXPECT_EQ(data->takeEffectDelay, 30.0f);
  RuleFills::InvestFuction(data);
  EXPECT_EQ(data->currInjuryAdd, 0);
}

}  // namespace
}  // namespace rules_test
