/*
 * Checks how investments change the player's HP, shield and stored buffs. A stable investment adds
 * its gain at once; a risk investment first takes 60 % of the maximum and gives it back with a
 * gain when InvestFuction settles it. The tests set the counts and base values in data, call the
 * rule and compare both data and the flight, with the messages sent where they matter.
 */
#include <gtest/gtest.h>

#include "rules_fixture.h"

namespace rules_test {
namespace {

using Invest = RulesTest;

TEST_F(Invest, StableInvestAddsToHpAndShieldAtOnce) {
  // Current and total HP, then current and total shield. The gain is added to both values of each
  // pair, so 800 of 1000 becomes 1910 of 2110.
  MakePlayer(800, 1000, 100, 500);
  data->investCount = 1;
  data->baseHealth = 1000;
  data->baseShield = 500;
  data->takeEffectDelay = 0;
  Rules().AutoStableInvest();
  EXPECT_EQ(data->investCount, 0);
  EXPECT_EQ(data->useInvestCount, 1);
  // floor(1000 x 1.11), floor(500 x 1.11)
  EXPECT_EQ(data->healthBuff, 1110.0f);
  EXPECT_EQ(data->shieldBuff, 555.0f);
  EXPECT_EQ(data->injuryAddBuff, 10.0f);
  EXPECT_EQ(flight.m_currentHP, 1910.0f);
  EXPECT_EQ(flight.m_totalHP, 2110.0f);
  EXPECT_EQ(flight.m_currentShield, 655.0f);
  EXPECT_EQ(flight.m_totalShield, 1055.0f);
  // Through the HP and shield components, so their listeners run.
  ASSERT_TRUE(player->hasFlightCurrentHP());
  EXPECT_EQ(player->flightCurrentHP().current, 1910.0f);
  ASSERT_TRUE(player->hasFlightCurrentShield());
  EXPECT_EQ(player->flightCurrentShield().current, 655.0f);
  EXPECT_EQ(sent, std::vector<UIMessageTag>{UIMessageTag::Invest_Time});

  // None left: nothing changes and nothing is sent.
  Rules().AutoStableInvest();
  EXPECT_EQ(data->useInvestCount, 1);
  EXPECT_EQ(flight.m_currentHP, 1910.0f);
  EXPECT_EQ(sent.size(), 1u);

  // The next one grows by the count of investments made: floor(1000 x 1.12).
  data->investCount = 1;
  Rules().AutoStableInvest();
  // The buff adds up over investments, while the gain is still taken from baseHealth, not from the
  // raised HP.
  EXPECT_EQ(data->healthBuff, 1110.0f + 1120.0f);
}

TEST_F(Invest, RiskInvestPaysSixtyPercentThenReturnsItWithTheGain) {
  MakePlayer(800, 1000, 100, 500);
  data->investCount = 2;
  data->baseHealth = 1000;
  data->baseShield = 500;
  // With false the payout waits for takeEffectDelay, here 30; with true it follows within the same
  // call.
  Rules().AutoChooseInvest(false);
  EXPECT_EQ(data->investCount, 1);
  EXPECT_EQ(data->useInvestCount, 1);
  EXPECT_EQ(data->currTotalHealth, 600);
  EXPECT_EQ(data->currTotalShield, 300);
  EXPECT_EQ(data->healthBuff, -600.0f);
  EXPECT_EQ(data->shieldBuff, -300.0f);
  EXPECT_EQ(data->currInjuryAdd, 20);
  EXPECT_EQ(data->takeEffectDelay, 30.0f);
  EXPECT_EQ(flight.m_currentHP, 200.0f);
  EXPECT_EQ(flight.m_totalHP, 400.0f);
  EXPECT_EQ(flight.m_currentShield, 1.0f);  // 100 - 300: never below 1
  EXPECT_EQ(flight.m_totalShield, 200.0f);
  EXPECT_TRUE(sent.empty());  // the callers send the refresh

  // Pending: a second risk investment does nothing, even with one left.
  Rules().AutoChooseInvest(false);
  // Choosing automatically does not get round a pending investment either.
  Rules().AutoChooseInvest(true);
  EXPECT_EQ(data->investCount, 1);
  EXPECT_EQ(data->currTotalHealth, 600);

  // Falls due: what was paid plus 20 % of the base, floored together.
  data->takeEffectDelay = 0;
  Rules().InvestFuction(data);
  EXPECT_EQ(data->healthBuff, 200.0f);  // -600 + floor(200 + 600)
  EXPECT_EQ(data->shieldBuff, 100.0f);  // -300 + floor(100 + 300)
  EXPECT_EQ(data->injuryAddBuff, 20.0f);
  EXPECT_EQ(data->currTotalHealth, 0);
  EXPECT_EQ(data->currTotalShield, 0);
  EXPECT_EQ(data->currInjuryAdd, 0);
  EXPECT_EQ(flight.m_currentHP, 1000.0f);
  EXPECT_EQ(flight.m_totalHP, 1200.0f);
  // 1 + 400. The payment was cut short at 1 but the return is paid in full, so the shield ends
  // higher than 100 - 300 + 400 = 200.
  EXPECT_EQ(flight.m_currentShield, 401.0f);
  EXPECT_EQ(flight.m_totalShield, 600.0f);
}

TEST_F(Invest, AutoChosenRiskPaysOutAtOnceAndGainsGrowWithEarlierInvestments) {
  MakePlayer(50, 1000, 0, 0);
  data->investCount = 1;
  // The risk gain counts the investments made before this one: 0.10 + 3 x 0.01 = 0.13, doubled.
  // The stable gain also counts its own, hence 1.11 for the first.
  data->useInvestCount = 3;  // carried over from earlier runs
  data->baseHealth = 1000;
  data->baseShield = 0;
  Rules().queries.flightHP = [&](GameEntity* e) {
    EXPECT_EQ(e, player);
    // Differs from the total of 1000 on purpose: 60 % of that would be 600, not 1200.
    return 2000.0f;  // the stat formula's maximum, not the current total
  };
  Rules().AutoChooseInvest(true);
  EXPECT_EQ(data->takeEffectDelay, 0.0f);
  // Paid floor(0.6 x 2000) = 1200 (HP stays at 1), back floor(2 x 1000 x 0.13 + 1200) = 1460.
  EXPECT_EQ(data->healthBuff, -1200.0f + 1460.0f);
  EXPECT_EQ(data->injuryAddBuff, 20.0f);
  EXPECT_EQ(flight.m_currentHP, 1461.0f);
  EXPECT_EQ(flight.m_totalHP, 1461.0f);  // max(1, 1000 - 1200) + 1460
  // A shield of 0 is raised to 1 too, even though nothing was paid from it.
  EXPECT_EQ(flight.m_currentShield, 1.0f);
  EXPECT_EQ(flight.m_totalShield, 1.0f);
}

TEST_F(Invest, WithoutPlayerFlightNothingChanges) {
  // No MakePlayer here, so there is no flight to change. The investments must not be used up in
  // that case.
  data->investCount = 2;
  data->baseHealth = 1000;
  Rules().AutoStableInvest();
  Rules().AutoChooseInvest(false);
  EXPECT_EQ(data->investCount, 2);
  EXPECT_EQ(data->useInvestCount, 0);
  EXPECT_EQ(data->healthBuff, 0.0f);
  EXPECT_TRUE(sent.empty());
  // No check follows these two calls; they pass by returning without a crash.
  Rules().ReplaceMyInfo(10, 10);
  Rules().InvestFuction(nullptr);
}

TEST_F(Invest, ResetClearsTheRunsInvestStateButKeepsTheCount) {
  // Each field starts away from its reset value, so a field left out of the reset would show.
  data->investCount = 3;
  data->takeEffectDelay = 12;
  data->autoChooseDelay = 4;
  data->healthBuff = 5;
  data->shieldBuff = 6;
  data->injuryAddBuff = 7;
  data->currTotalHealth = 8;
  data->currTotalShield = 9;
  data->currInjuryAdd = 20;
  data->checkSpurtWave = 40;
  data->checkSpurtTimer = 3;
  data->useInvestCount = 4;
  Rules().ResetNoLimitBuff();
  EXPECT_EQ(data->investCount, 0);
  EXPECT_EQ(data->takeEffectDelay, 0.0f);
  EXPECT_EQ(data->autoChooseDelay, 0.0f);
  EXPECT_EQ(data->healthBuff, 0.0f);
  EXPECT_EQ(data->shieldBuff, 0.0f);
  EXPECT_EQ(data->injuryAddBuff, 0.0f);
  EXPECT_EQ(data->currTotalHealth, 0);
  EXPECT_EQ(data->currTotalShield, 0);
  EXPECT_EQ(data->currInjuryAdd, 0);
  // Goes back to 5, not to 0 like the fields around it.
  EXPECT_EQ(data->checkSpurtWave, 5);
  EXPECT_EQ(data->checkSpurtTimer, 0.0f);
  // This is the count that survives, and it raises later gains. The unspent investCount is
  // cleared.
  EXPECT_EQ(data->useInvestCount, 4);
  EXPECT_EQ(Manager_UIHelper::AutoChooseDelay, 5.0f);
}

}  // namespace
}  // namespace rules_test
