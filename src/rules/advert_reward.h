// The advert pattern of the screens that offer a reward for an advert: a held ad ticket is spent
// and the reward granted at once; otherwise a rewarded advert is played, and its reward grants.
#pragma once

#include <functional>
#include <string>

struct AdvertReward {
  // `grant` runs with true after a ticket was spent, with false and the placement id when the
  // advert's reward arrives; it never runs while no advert is ready.
  static void SpendTicketOrWatch(std::function<void(bool byTicket, const std::string& placeId)> grant);
};
