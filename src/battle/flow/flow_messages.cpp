/*
 * Turns plain calls from the battle flow into tagged messages on the ManagerMessages bus. A signal
 * without content sends its tag alone; one with a value first takes a data object from the bus,
 * fills it under a string key and hands it over. Receivers have to read the value under the same
 * key.
 */
#include "battle/flow/flow_messages.h"

#include <string_view>

#include "framework/core/manager_messages.h"

namespace FlowMessages {
namespace {

void Send(UIMessageTag tag) { ManagerMessages::Instance().SendMessage(tag); }

// T follows the caller's argument, so a rate is added as int and a percent as float. The data
// object is moved into the send and must not be used afterwards.
template <typename T>
void Send(UIMessageTag tag, std::string_view key, T value) {
  auto data = ManagerMessages::Instance().GetOneData();
  data->AddData(key, value);
  ManagerMessages::Instance().SendMessage(tag, std::move(data));
}

}  // namespace

void SendMessage_GamePause() { Send(UIMessageTag::GAME_PAUSE_MASK); }
void SendMessage_GameStart() { Send(UIMessageTag::GAME_START_MASK); }
void SendMessage_PlayMask() { Send(UIMessageTag::PLAY_MASK); }
void SendMessage_StartTime() { Send(UIMessageTag::GAME_STARTTIME); }
void SendMessage_ShowInvest() { Send(UIMessageTag::Invest_Time); }
void SendMessage_RefreshScoreRate(int rate) { Send(UIMessageTag::NOLIMIT_SCORERATE, "Rate", rate); }
void SendMessage_InvestTimeRefresh(float time) { Send(UIMessageTag::INVEST_UITIME_REFRESH, "Time", time); }
// Fills the data itself because the helper above carries just one key.
void SendMessage_HitMask(bool callHide, int tag) {
  auto data = ManagerMessages::Instance().GetOneData();
  data->AddData("CallHide", callHide);
  data->AddData("AnimTag", tag);
  ManagerMessages::Instance().SendMessage(UIMessageTag::HIT_MASK, std::move(data));
}
void SendMessage_FlightHp(float percent) { Send(UIMessageTag::FLIGHT_HP, "Percent", percent); }
void SendMessage_FlightShield(float percent) { Send(UIMessageTag::FLIGHT_SHIELD, "Percent", percent); }
void Sendmessage_SkillPercent(float percent) { Send(UIMessageTag::FLIGHT_SKILL, "Percent", percent); }
void SendMessage_SkillUpdate() { Send(UIMessageTag::SKILL_UPDATE); }
void SendMessage_GatherGold(int num) { Send(UIMessageTag::GATHERGOLD_UPDATE, "Number", num); }
void SendMessage_HideSkillGuide() { Send(UIMessageTag::HIDE_SKILLGUIDE); }

}  // namespace FlowMessages
