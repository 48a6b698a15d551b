/*
 * Simulates a rewarded-advert platform locally, with switches that make loads or plays fail. A
 * successful load marks a place as ready, showing it uses that mark up, and a play then runs until
 * its time ends or Finish is called. Results are raised from coroutines at least one frame later,
 * so a caller can complete its own setup first; Finish raises its events directly. The coroutines
 * hold only weak references to the platform and stop quietly if it is gone.
 */
#include "framework/account/local_ads_platform.h"

#include "engine/core/log.h"
#include "framework/core/runtime_utilities.h"

namespace {
constexpr const char* kHost = "LocalAds";

engine::Routine RaiseNextFrame(std::function<void()> fn) {
  co_await engine::Wait::NextFrame();
  fn();
}
}  // namespace

void LocalAdsPlatform::Init(const std::string& id, const std::string& appKey, std::shared_ptr<InitEvent> initEvent,
                            const Param*) {
  ++initCalls_;
  const bool ok = !id.empty() && !appKey.empty();
  if (!ok) engine::LogWarning("local adverts: no app id or key is set");
  RuntimeUtilities::Coroutine::Run(kHost, RaiseNextFrame([initEvent, ok] {
                                     if (initEvent) initEvent->OnInitResult(ok);
                                   }));
}

void LocalAdsPlatform::LoadRewardedVideoAd(const std::string& placeId, std::shared_ptr<RewardVideoLoadEvent> event,
                                           const Param*) {
  ++loadRequests_;
  ++loadsInFlight_;
  RuntimeUtilities::Coroutine::Run(kHost, LoadAfter(weak_from_this(), placeId, std::move(event), loadSeconds));
}

engine::Routine LocalAdsPlatform::LoadAfter(std::weak_ptr<LocalAdsPlatform> self, std::string placeId,
                                            std::shared_ptr<RewardVideoLoadEvent> event, float seconds) {
  co_await engine::Wait::NextFrame();
  if (seconds > 0) co_await engine::Wait::RealSeconds(seconds);
  auto me = self.lock();
  if (!me) co_return;
  --me->loadsInFlight_;
  // The switch is read when the load completes, so changing it during the wait affects loads
  // already in flight.
  const bool ok = !me->failLoads;
  if (ok) me->ready_.insert(placeId);
  if (event) event->OnLoadResult(placeId, ok);
}

void LocalAdsPlatform::ShowRewardedVideoAd(const std::string& placeId, std::shared_ptr<RewardVideoPlayEvent> event,
                                           const Param*) {
  ++showRequests_;
  if (failPlays || playing_ || !IsRewardVideoReady(placeId)) {
    RuntimeUtilities::Coroutine::Run(kHost, RaiseNextFrame([event, placeId] {
                                       if (event) event->OnPlayFail(placeId);
                                     }));
    return;
  }
  // The load is consumed before the play starts, so showing the same place again needs a new load.
  ready_.erase(placeId);
  auto play = std::make_shared<Play>();
  play->placeId = placeId;
  play->event = std::move(event);
  playing_ = play;
  RuntimeUtilities::Coroutine::Run(kHost, PlayFor(weak_from_this(), play, playSeconds));
}

engine::Routine LocalAdsPlatform::PlayFor(std::weak_ptr<LocalAdsPlatform> self, std::shared_ptr<Play> play,
                                          float seconds) {
  co_await engine::Wait::NextFrame();
  {
    auto me = self.lock();
    // Finish may already have ended this play, or a newer one may have replaced it, during the
    // wait; comparing the pointers tells them apart.
    if (!me || me->playing_ != play || play->started) co_return;
    play->started = true;
    if (play->event) play->event->OnPlay(play->placeId);
    // A held play gets no timer and stays open until Finish is called. Leaving this block also
    // releases the strong reference, so the timed wait does not keep the platform alive.
    if (me->holdOpen) co_return;
  }
  co_await engine::Wait::RealSeconds(seconds);
  auto me = self.lock();
  if (me && me->playing_ == play) me->Finish(true);
}

bool LocalAdsPlatform::Finish(bool rewarded) {
  if (!playing_) return false;
  // The play is detached before its callbacks run, so a listener may start another advert from
  // OnClose without being refused as already playing.
  std::shared_ptr<Play> play = std::move(playing_);
  playing_.reset();
  if (!play->event) return true;
  // Finishing before the first frame has passed still raises OnPlay first, so listeners see play,
  // optional reward, then close. Setting started also stops PlayFor from raising OnPlay again.
  if (!play->started) {
    play->started = true;
    play->event->OnPlay(play->placeId);
  }
  if (rewarded) play->event->OnReward(play->placeId);
  play->event->OnClose(play->placeId);
  return true;
}
