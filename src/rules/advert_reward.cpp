/*
 * Grants a reward either at once, against a held ad ticket, or later from the callback of a
 * rewarded video. Both entry points try the ticket first and turn to the advert service when none
 * is held. Play also saves the record and, after a video, counts the view and moves the
 * achievements on; SpendTicketOrWatch does neither and only tells its callback which way was
 * taken.
 */
#include "rules/advert_reward.h"

#include <utility>

#include "data/config/manager_config_achievements.h"
#include "data/config/mission_config.h"
#include "data/save/save_data.h"
#include "engine/core/log.h"
#include "framework/account/ads_manager.h"
#include "rules/manager_ui_helper.h"

void AdvertReward::Play(const std::string& what, std::function<void()> grant) {
  PlayerDataHelper& save = SaveData::Instance().m_PlayerDataHelper;
  if (save.ADPropNum() > 0) {
    save.ADPropNum(save.ADPropNum() - 1);
    save.SaveData();
    if (grant) grant();
    return;
  }
  AdsManager* ads = AdsManager::HasInstance() ? AdsManager::Instance() : nullptr;
  if (!ads) {
    engine::LogWarning("AdvertReward: no advert service; nothing is granted");
    return;
  }
  ads->PlayRewordVideo([what, grant = std::move(grant)](const std::string& placeId) {
    PlayerDataHelper& record = SaveData::Instance().m_PlayerDataHelper;
    record.WatchADTimes(record.WatchADTimes() + 1);
    if (const AchievementIllustrated* index = Manager_Config_Achievements::Instance().Acillustrated()) {
      for (std::int32_t id : index->allWathchADAcms) {
        // Raised before the check, because CheckAchievement compares the stored count with the
        // config's needNum.
        record.Achievements()[id] += 1;
        Manager_UIHelper::Instance().CheckAchievement(id);
      }
    }
    // Saves the view count and the achievement progress together; changes made by `grant` come
    // after this save.
    record.SaveData();
    engine::LogDebug(what + " " + placeId);
    if (grant) grant();
  });
}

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
