/*
 * Registers the banner's animation event from a function-local static, so the first call does it
 * and later calls do nothing.
 */
#include "screens/collection/award_forms_registry.h"

#include "screens/collection/achievement_tip.h"
#include "screens/collection/award_tip.h"
#include "screens/collection/extra_award.h"
#include "screens/collection/mission_center.h"
#include "screens/collection/sign_in_awards.h"

void RegisterAwardForms() {
  static const bool done = [] {
    AchievementTip::RegisterEvents();
    return true;
  }();
  (void)done;
}
