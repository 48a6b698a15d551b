// Rewarded adverts: the platform interface, its event holders and the advert manager that keeps
// one rewarded video loaded, plays it on request and reports the reward to the caller.
#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/core/mono_singleton.h"

// The advert settings (from ServiceSettings). Only Ads_APP_KEY, Ads_APP_ID_ANDROID_INTER and
// Ads_REWORDVIDEO_ANDROID_INTER are used.
struct AdsConstData {
  static const std::string& Ads_APP_KEY();
  static const std::string& Ads_APP_ID_ANDROID();
  static const std::string& Ads_REWORDVIDEO_ANDROID();
  static const std::string& Ads_APP_ID_IOS();
  static const std::string& Ads_REWORDVIDEO_IOS();
  static const std::string& Ads_APP_ID_ANDROID_INTER();
  static const std::string& Ads_REWORDVIDEO_ANDROID_INTER();
};

// Optional named extra values for the platform calls.
class Param {
 public:
  std::map<std::string, std::any> Params;

  // The default of T when the key is absent; a stored value of another type is a usage error
  // (std::bad_any_cast).
  template <typename T>
  T GetPara(const std::string& key) const {
    auto it = Params.find(key);
    if (it == Params.end() || !it->second.has_value()) return T{};
    return std::any_cast<T>(it->second);
  }
};

// A list of callbacks that may be added and removed from any thread; raising calls a snapshot.
template <typename... Args>
class AdsEvent {
 public:
  using Fn = std::function<void(Args...)>;
  int Add(Fn fn) {
    std::lock_guard lock(mutex_);
    auto next = std::make_shared<List>(list_ ? *list_ : List());
    next->emplace_back(++lastId_, std::move(fn));
    list_ = std::move(next);
    return lastId_;
  }
  void Remove(int id) {
    std::lock_guard lock(mutex_);
    if (!list_) return;
    auto next = std::make_shared<List>(*list_);
    std::erase_if(*next, [id](const auto& e) { return e.first == id; });
    list_ = std::move(next);
  }
  bool empty() const {
    std::lock_guard lock(mutex_);
    return !list_ || list_->empty();
  }
  void Invoke(Args... args) const {
    std::shared_ptr<const List> snapshot;
    {
      std::lock_guard lock(mutex_);
      snapshot = list_;
    }
    if (!snapshot) return;
    for (const auto& e : *snapshot) e.second(args...);
  }

 private:
  using List = std::vector<std::pair<int, Fn>>;
  mutable std::mutex mutex_;
  std::shared_ptr<const List> list_;
  int lastId_ = 0;
};

struct InitEvent {
  AdsEvent<bool> InitResult;
  void OnInitResult(bool ok) const { InitResult.Invoke(ok); }
};

struct RewardVideoLoadEvent {
  AdsEvent<const std::string&, bool> LoadResult;
  void OnLoadResult(const std::string& placeId, bool ok) const { LoadResult.Invoke(placeId, ok); }
};

struct RewardVideoPlayEvent {
  AdsEvent<const std::string&> PlayStart;
  std::function<void(const std::string&)> PlayEnd;
  AdsEvent<const std::string&> PlayFail;
  std::function<void(const std::string&)> PlayClick;
  AdsEvent<const std::string&> Close;
  AdsEvent<const std::string&> Reward;

  void OnPlay(const std::string& placeId) const { PlayStart.Invoke(placeId); }
  void OnPlayEnd(const std::string& placeId) const {
    if (PlayEnd) PlayEnd(placeId);
  }
  void OnPlayFail(const std::string& placeId) const { PlayFail.Invoke(placeId); }
  void OnPlayClick(const std::string& placeId) const {
    if (PlayClick) PlayClick(placeId);
  }
  void OnClose(const std::string& placeId) const { Close.Invoke(placeId); }
  void OnReward(const std::string& placeId) const { Reward.Invoke(placeId); }
};

// The interstitial and banner events of the platform interface (no user in the game).
struct InterstitialLoadEvent {
  std::function<void(const std::string&, bool)> LoadResult;
  void OnLoadResult(const std::string& placeId, bool ok) const {
    if (LoadResult) LoadResult(placeId, ok);
  }
};

struct InterstitialPlayEvent {
  std::function<void(const std::string&)> AdShow, AdStartPlayingVideo, AdClick, AdClose, AdFailedToPlayVideo,
      AdEndPlayingVideo;
  void OnAdShow(const std::string& p) const { Raise(AdShow, p); }
  void OnAdStartPlayingVideo(const std::string& p) const { Raise(AdStartPlayingVideo, p); }
  void OnAdClick(const std::string& p) const { Raise(AdClick, p); }
  void OnAdClose(const std::string& p) const { Raise(AdClose, p); }
  void OnAdFailedToPlayVideo(const std::string& p) const { Raise(AdFailedToPlayVideo, p); }
  void OnAdEndPlayingVideo(const std::string& p) const { Raise(AdEndPlayingVideo, p); }

 private:
  static void Raise(const std::function<void(const std::string&)>& f, const std::string& p) {
    if (f) f(p);
  }
};

struct BannerEvent {
  std::function<void(const std::string&)> AutoRefresh, AutoRefreshFailed, Click, Impress, Close;
  std::function<void(const std::string&, bool)> LoadResult;
  void OnAutoRefresh(const std::string& p) const { Raise(AutoRefresh, p); }
  void OnAutoRefreshFailed(const std::string& p) const { Raise(AutoRefreshFailed, p); }
  void OnClick(const std::string& p) const { Raise(Click, p); }
  void OnImpress(const std::string& p) const { Raise(Impress, p); }
  void OnLoadResult(const std::string& p, bool ok) const {
    if (LoadResult) LoadResult(p, ok);
  }
  void OnClose(const std::string& p) const { Raise(Close, p); }

 private:
  static void Raise(const std::function<void(const std::string&)>& f, const std::string& p) {
    if (f) f(p);
  }
};

// The advert mediation service as the game reaches it. Implementations raise every event on
// the main thread.
class IAdsPlatform {
 public:
  virtual ~IAdsPlatform() = default;
  // Raises InitResult once with the outcome.
  virtual void Init(const std::string& id, const std::string& appKey, std::shared_ptr<InitEvent> initEvent,
                    const Param* param) = 0;
  // Starts loading a video for the placement and raises LoadResult.
  virtual void LoadRewardedVideoAd(const std::string& placeId,
                                   std::shared_ptr<RewardVideoLoadEvent> rewardVideoLoadEvent, const Param* param) = 0;
  // Plays a loaded video: PlayStart when it starts, Reward when earned, PlayFail when it cannot
  // play, Close when the player closes it.
  virtual void ShowRewardedVideoAd(const std::string& placeId,
                                   std::shared_ptr<RewardVideoPlayEvent> rewardVideoLoadEvent, const Param* param) = 0;
  virtual bool IsRewardVideoReady(const std::string& placeId) = 0;
};

class AdsManager : public MonoSingleton<AdsManager> {
 public:
  const char* typeName() const override { return "AdsManager"; }

  // The platform chosen by the "adsPlatform" setting; null when adverts are off.
  std::shared_ptr<IAdsPlatform> adsPlatform;
  // Adverts to play one after another when an advert closes.
  int delayAdCounts = 0;

  // Plays a ready rewarded video: the time scale is 0 while it plays and 1 after it closes, and
  // `callback(placeId)` runs when the reward is earned. When none is ready, a load starts and
  // the callback never runs. Nothing without a platform or a placement id.
  void PlayRewordVideo(std::function<void(const std::string&)> callback);
  // Starts a load when the placement is set and no video is ready.
  void CheckRewardVideoReady();
  void AddDelayCount() { ++delayAdCounts; }
  // When adverts are owed, takes one and plays it without a callback.
  void CheckDelayAdCount();
  void LoadRewardVideo();

 protected:
  void Awake() override;
  void Start() override;

 private:
  void OnInitResult(bool ok);
  void OnClose();
};
