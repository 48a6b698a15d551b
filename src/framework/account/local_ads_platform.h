// The built-in stand-in of the advert service: a load makes a video ready after a short real-time
// delay; a play starts on the next frame and, after a few real seconds, earns its reward and
// closes. Tests and tools can hold an advert open, end it with or without the reward, and make
// loads or plays fail. Every event is raised on the main thread, on a later frame than the call.
#pragma once

#include <memory>
#include <set>
#include <string>

#include "engine/core/routine.h"
#include "framework/account/ads_manager.h"

class LocalAdsPlatform : public IAdsPlatform, public std::enable_shared_from_this<LocalAdsPlatform> {
 public:
  // Real seconds a load takes and an advert plays.
  float loadSeconds = 0.5f;
  float playSeconds = 3.0f;
  // Loads (plays) fail instead of making a video ready (of playing).
  bool failLoads = false;
  bool failPlays = false;
  // An advert stays open until Finish.
  bool holdOpen = false;

  void Init(const std::string& id, const std::string& appKey, std::shared_ptr<InitEvent> initEvent,
            const Param* param) override;
  void LoadRewardedVideoAd(const std::string& placeId, std::shared_ptr<RewardVideoLoadEvent> event,
                           const Param* param) override;
  void ShowRewardedVideoAd(const std::string& placeId, std::shared_ptr<RewardVideoPlayEvent> event,
                           const Param* param) override;
  bool IsRewardVideoReady(const std::string& placeId) override { return ready_.count(placeId) > 0; }

  // A video of the placement is ready at once (no event is raised).
  void MakeReady(const std::string& placeId) { ready_.insert(placeId); }
  // Ends the advert that plays: Reward when `rewarded`, then Close. False when none plays.
  bool Finish(bool rewarded);

  bool playing() const { return static_cast<bool>(playing_); }
  bool loading() const { return loadsInFlight_ > 0; }
  int initCalls() const { return initCalls_; }
  int loadRequests() const { return loadRequests_; }
  int showRequests() const { return showRequests_; }

 private:
  struct Play {
    std::string placeId;
    std::shared_ptr<RewardVideoPlayEvent> event;
    bool started = false;
  };
  engine::Routine LoadAfter(std::weak_ptr<LocalAdsPlatform> self, std::string placeId,
                            std::shared_ptr<RewardVideoLoadEvent> event, float seconds);
  engine::Routine PlayFor(std::weak_ptr<LocalAdsPlatform> self, std::shared_ptr<Play> play, float seconds);

  std::set<std::string> ready_;
  std::shared_ptr<Play> playing_;
  int loadsInFlight_ = 0;
  int initCalls_ = 0;
  int loadRequests_ = 0;
  int showRequests_ = 0;
};
