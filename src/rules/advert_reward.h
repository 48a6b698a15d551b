// The rewarded-advert flow of every advert reward: a held ad ticket is spent and the reward is
// granted at once; otherwise a rewarded video plays and its reward grants. With no video ready
// nothing is granted (a load starts).
#pragma once

#include <functional>
#include <string>

struct AdvertReward {
  // The whole flow: a watched advert also counts (WatchADTimes, which turns every third one into
  // a ticket) and advances the watch-advert achievements before `grant` runs; `what` names the
  // reward in the log line of a watched advert.
  static void Play(const std::string& what, std::function<void()> grant);
  // The bare choice: `grant` runs with true after a ticket was spent, with false and the
  // placement id when the advert's reward arrives; it never runs while no advert is ready.
  static void SpendTicketOrWatch(std::function<void(bool byTicket, const std::string& placeId)> grant);
};
