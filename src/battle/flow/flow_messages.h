// The UI messages the battle flow sends, each under its sender's name. They go straight onto
// the message bus with their tags and keys; this is the one place to swap for the typed senders.
#pragma once

namespace FlowMessages {

void SendMessage_GamePause();
void SendMessage_GameStart();
void SendMessage_PlayMask();
void SendMessage_StartTime();
void SendMessage_ShowInvest();
void SendMessage_RefreshScoreRate(int rate);
void SendMessage_InvestTimeRefresh(float time);
void SendMessage_HitMask(bool callHide, int tag);
void SendMessage_FlightHp(float percent);
void SendMessage_FlightShield(float percent);
void Sendmessage_SkillPercent(float percent);
void SendMessage_SkillUpdate();
void SendMessage_GatherGold(int num);
void SendMessage_HideSkillGuide();

}  // namespace FlowMessages
