/*
 * Sets each game state in turn through Controller_Control and compares what the controller then
 * reports, and what it changed, with one table. The rows carry the expected answers of five
 * predicates, and two further parameterised tests take only the state from the same rows. State is
 * written through the controller and read back from the GameData and CurrentPoint records that the
 * fixture fetched, so both sides must share the same instances.
 */
#include <ostream>

#include "flow_fixture.h"

namespace flow_test {
namespace {

using S = GameStateType;

struct PredicateRow {
  S state;
  bool noReady, noReady_, spurt, check, check_;
};

void PrintTo(const PredicateRow& r, std::ostream* os) { *os << "state " << static_cast<int>(r.state); }

// Every state against the five predicates.
const PredicateRow kRows[] = {
    {S::GameReady, false, false, false, true, true},
    {S::GameSpurt, false, false, true, false, false},
    {S::GamePause, false, false, false, false, false},
    {S::GameStart, false, false, false, false, false},
    {S::GameSettleBefore, false, false, false, false, false},
    {S::GameSettle, false, false, false, false, true},
    {S::GameSwitch, true, false, false, true, true},
    {S::GameEnd, true, true, false, true, true},
    {S::GameWaitRevive, true, true, false, true, true},
};

class StatePredicates : public FlowTest, public ::testing::WithParamInterface<PredicateRow> {};

TEST_P(StatePredicates, AnswerForTheState) {
  const PredicateRow& row = GetParam();
  Controller_Control& control = Controller_Control::Instance();
  control.SetGameState(row.state);
  EXPECT_EQ(data_->state, row.state);
  EXPECT_EQ(control.CheckGameState_NoReady(), row.noReady);
  EXPECT_EQ(control.CheckGameSatte_NoReady_(), row.noReady_);
  EXPECT_EQ(control.CheckGameState_Spurt(), row.spurt);
  EXPECT_EQ(control.CheckGameState(), row.check);
  EXPECT_EQ(control.CheckGameState_(), row.check_);
}

// The drag flag is raised before the state is set, so only the call itself can lower it.
TEST_P(StatePredicates, OnlyGameReadyEndsTheDrag) {
  point_->moving = true;
  Controller_Control::Instance().SetGameState(GetParam().state);
  EXPECT_EQ(point_->moving, GetParam().state != S::GameReady);
}

TEST_P(StatePredicates, ThePauseMaskResumesOnlyFromGamePause) {
  Controller_Control::Instance().SetGameState(GetParam().state);
  // ExitGamePause is called from every state: GamePause turns into GameStart, and the other eight
  // states must come back unchanged.
  Controller_Control::Instance().ExitGamePause();
  EXPECT_EQ(data_->state, GetParam().state == S::GamePause ? S::GameStart : GetParam().state);
}

std::string StateName(const ::testing::TestParamInfo<PredicateRow>& info) {
  // Indexed by the enumerator's number, so the order here has to follow GameStateType, not the
  // order of kRows.
  static const char* const names[] = {"GameReady",  "GameSpurt",  "GamePause", "GameStart",     "GameSettleBefore",
                                      "GameSettle", "GameSwitch", "GameEnd",   "GameWaitRevive"};
  return names[static_cast<int>(info.param.state)];
}

INSTANTIATE_TEST_SUITE_P(EveryState, StatePredicates, ::testing::ValuesIn(kRows), StateName);

// Nothing sets a state here, so these are the values that the fixture's reset leaves behind.
TEST_F(FlowTest, TheRunStateBeginsOutsideBattle) {
  EXPECT_EQ(data_->state, S::GameEnd);
  EXPECT_EQ(data_->mode, GameModeType::GameAll);
}

}  // namespace
}  // namespace flow_test
