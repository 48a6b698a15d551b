// The rewarded-advert flow of every advert reward: a held ad ticket is spent and the reward is
// granted at once; otherwise a rewarded video plays and its reward callback counts the watched
// advert (WatchADTimes, which turns every third one into a ticket), advances the watch-advert
// achievements and grants. With no video ready nothing is granted (a load starts).
#pragma once

#include <functional>
#include <string>

struct AdvertReward {
  // `grant` runs once the reward is earned (at once for a ticket); `what` names the reward in
  // the log line of a watched advert.
  static void Play(const std::string& what, std::function<void()> grant);
};
