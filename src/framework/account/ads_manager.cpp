/*
 * Keeps a rewarded video loaded for a single placement and freezes game time while one plays.
 * Start initialises the platform, its result triggers the first load, and a failed play or a close
 * triggers the next. Closing also spends one owed advert from delayAdCounts, so adverts can chain.
 * Without a platform or a placement id, loading and playing do nothing.
 */
#include "framework/account/ads_manager.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "framework/account/local_ads_platform.h"
#include "framework/account/service_settings.h"

const std::string& AdsConstData::Ads_APP_KEY() { return ServiceSettings::Current().Ads_APP_KEY; }
const std::string& AdsConstData::Ads_APP_ID_ANDROID() { return ServiceSettings::Current().Ads_APP_ID_ANDROID; }
const std::string& AdsConstData::Ads_REWORDVIDEO_ANDROID() {
  return ServiceSettings::Current().Ads_REWORDVIDEO_ANDROID;
}
const std::string& AdsConstData::Ads_APP_ID_IOS() { return ServiceSettings::Current().Ads_APP_ID_IOS; }
const std::string& AdsConstData::Ads_REWORDVIDEO_IOS() { return ServiceSettings::Current().Ads_REWORDVIDEO_IOS; }
const std::string& AdsConstData::Ads_APP_ID_ANDROID_INTER() {
  return ServiceSettings::Current().Ads_APP_ID_ANDROID_INTER;
}
const std::string& AdsConstData::Ads_REWORDVIDEO_ANDROID_INTER() {
  return ServiceSettings::Current().Ads_REWORDVIDEO_ANDROID_INTER;
}

void AdsManager::Awake() {
  // A platform assigned beforehand is kept; with a setting other than "local" the pointer stays as
  // it was, possibly null.
  if (!adsPlatform && ServiceSettings::Current().adsPlatform == "local")
    adsPlatform = std::make_shared<LocalAdsPlatform>();
  delayAdCounts = 0;
}

void AdsManager::Start() {
  if (!adsPlatform) return;
  auto ev = std::make_shared<InitEvent>();
  engine::Ref<AdsManager> self(this);
  // The callback can outlive this component, so it holds a Ref and checks it rather than capturing
  // this.
  ev->InitResult.Add([self](bool ok) {
    if (AdsManager* me = self.get()) me->OnInitResult(ok);
  });
  adsPlatform->Init(AdsConstData::Ads_APP_ID_ANDROID_INTER(), AdsConstData::Ads_APP_KEY(), ev, nullptr);
}

void AdsManager::OnInitResult(bool ok) {
  if (!ok) engine::LogWarning("advert service did not start; a video is asked for all the same");
  if (adsPlatform) LoadRewardVideo();
}

void AdsManager::LoadRewardVideo() {
  const std::string& placeId = AdsConstData::Ads_REWORDVIDEO_ANDROID_INTER();
  if (placeId.empty() || !adsPlatform) return;
  auto ev = std::make_shared<RewardVideoLoadEvent>();
  ev->LoadResult.Add([](const std::string& id, bool ok) {
    engine::LogDebug("rewarded video ", id, ok ? " loaded" : " failed to load");
  });
  adsPlatform->LoadRewardedVideoAd(placeId, ev, nullptr);
}

void AdsManager::CheckRewardVideoReady() {
  const std::string& placeId = AdsConstData::Ads_REWORDVIDEO_ANDROID_INTER();
  if (placeId.empty() || !adsPlatform) return;
  if (!adsPlatform->IsRewardVideoReady(placeId)) LoadRewardVideo();
}

void AdsManager::CheckDelayAdCount() {
  // With a count of 2 and a video ready each time, one close plays a second advert (count 1), its
  // close a third (count 0), and the next close stops.
  if (delayAdCounts > 0) {
    --delayAdCounts;
    PlayRewordVideo(nullptr);
  }
}

void AdsManager::PlayRewordVideo(std::function<void(const std::string&)> callback) {
  const std::string placeId = AdsConstData::Ads_REWORDVIDEO_ANDROID_INTER();
  if (!adsPlatform || placeId.empty()) return;
  if (!adsPlatform->IsRewardVideoReady(placeId)) {
    LoadRewardVideo();
    return;
  }
  auto ev = std::make_shared<RewardVideoPlayEvent>();
  // CheckDelayAdCount passes nullptr, and invoking an empty std::function throws, so only a real
  // callback is added.
  if (callback) ev->Reward.Add(std::move(callback));
  ev->PlayStart.Add([](const std::string&) { engine::Time::SetTimeScale(0); });
  engine::Ref<AdsManager> self(this);
  ev->PlayFail.Add([self](const std::string&) {
    if (AdsManager* me = self.get()) me->LoadRewardVideo();
  });
  ev->Close.Add([self](const std::string&) {
    if (AdsManager* me = self.get()) me->OnClose();
    else engine::Time::SetTimeScale(1);
  });
  adsPlatform->ShowRewardedVideoAd(placeId, ev, nullptr);
}

void AdsManager::OnClose() {
  engine::Time::SetTimeScale(1);
  LoadRewardVideo();
  CheckDelayAdCount();
}
