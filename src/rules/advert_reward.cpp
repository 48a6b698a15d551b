#include "rules/advert_reward.h"

#include "data/save/save_data.h"
#include "framework/account/ads_manager.h"

void AdvertReward::SpendTicketOrWatch(std::function<void(bool byTicket, const std::string& placeId)> grant) {
  PlayerDataHelper& save = SaveData::Instance().m_PlayerDataHelper;
  if (save.HasPlayerData() && save.ADPropNum() > 0) {
    save.ADPropNum(save.ADPropNum() - 1);
    if (grant) grant(true, std::string());
    return;
  }
  AdsManager::Instance()->PlayRewordVideo([grant](const std::string& placeId) {
    if (grant) grant(false, placeId);
  });
}
