// Weapon synthesis at a support stop.
#include <algorithm>
#include <cstdlib>

#include "battle/skills/manager_props.h"
#include "battle/skills/props_lists.h"
#include "battle/skills/props_hooks.h"
#include "data/config/manager_config_achievements.h"
#include "data/config/manager_config_weapon.h"
#include "data/save/save_data.h"
#include "engine/core/log.h"
#include "framework/core/runtime_utilities.h"
#include "messages/manager_ui_messages.h"

namespace {
using Rand = RuntimeUtilities::Random;

using PropsLists::Holds;

// The configured quality wins; the record's own value is used only when its id has no config.
WeaponQuality ConfigQuality(const Weapon* w) {
  const WeaponConfig* cfg = Manager_Config_Weapon::Instance().GetWeapon(w->weaponId);
  return cfg ? cfg->weaponQuality : w->quality;
}

// A context without the gold component counts as 0 gold, so a synthesis with a positive cost is
// then refused.
int Gold() {
  GameContext& game = Contexts::sharedInstance().game;
  return game.hasGatherGold() ? game.gatherGold().gather : 0;
}
}  // namespace

// The weights belong to the quality offsets 0, +1, -1 and +2, in that order. A wider gap between
// the inputs makes a downgrade likelier, and a higher count favours the two upgrades. With
// qualities 3 and 1 and a count of 10 the gap is 2, which gives 30, 32, 45 and 13. Each weight is
// floored at 0, since a low count with a wide gap could push it below.
std::vector<int> ManagerProps::SynthesisOffsetWeights(WeaponQuality q1, WeaponQuality q2, int count) {
  const int a = std::abs(static_cast<int>(q1) - static_cast<int>(q2));
  return {std::max(0, 50 - 10 * a), std::max(0, count - 4 * a + 30), std::max(0, 15 * a + 15),
          std::max(0, count - a + 5)};
}

// Only a slot key already in the map is written; an unknown key is ignored. The old pointer is
// just replaced, so a caller that still needs that weapon must take it first.
void ManagerProps::SynthesisOneWeapon(int key, Weapon* weapon) {
  auto it = Synthesis.find(key);
  if (it != Synthesis.end()) it->second = weapon;
}

// Empties the synthesis slots into the backpack. The counter raised first is the one
// FinishSynthesis hands to WithWeaponConfig. The keys stay in the map with null values, because
// SynthesisOneWeapon fills only existing keys.
void ManagerProps::SynthesisDefault() {
  ++synthesisRoll_;
  for (auto& [key, weapon] : Synthesis) {
    if (weapon) CollectOneWeaponInGame(weapon);
    weapon = nullptr;
  }
}

// The ordinary synthesis: draws a quality offset, gathers the weapons of the target quality from
// the open types and picks one. The cost is only checked here; Merge takes it, so each early
// return leaves gold and inputs untouched.
void ManagerProps::SynthesisWeapon(int cost, int count, bool main, bool second, bool wingman, bool flank, bool engine) {
  Weapon* w1 = Synthesis[1];
  Weapon* w2 = Synthesis[2];
  if (!w1 || !w2) return;
  if (Gold() < cost) {
    engine::LogError("Synthesis refused: ", cost, " gold needed, ", Gold(), " held");
    return;
  }
  const WeaponQuality q1 = ConfigQuality(w1), q2 = ConfigQuality(w2);
  const std::vector<int> w = SynthesisOffsetWeights(q1, q2, count);
  // The list alternates offset and weight, so its order must match that of SynthesisOffsetWeights.
  const int offset = RandomPick(SetRandomData({0, w[0], 1, w[1], -1, w[2], 2, w[3]}));
  // The offset counts from the better input. Qualities 3 and 1 with offset -1 aim at 2, while
  // offset +2 would reach 5 and is held at 4.
  const int target = std::clamp(std::max(static_cast<int>(q1), static_cast<int>(q2)) + offset, 0, 4);

  const Weaponillustrated* ill = Manager_Config_Weapon::Instance().ILLUSTRATED();
  std::vector<int> candidates;
  if (ill) {
    const std::pair<bool, WeaponType> open[] = {{main, WeaponType::MainWeapon},
                                                {second, WeaponType::SecondWeapon},
                                                {wingman, WeaponType::Wingman},
                                                {flank, WeaponType::Flank},
                                                {engine, WeaponType::Engine}};
    // Closed types add nothing, and ids listed in allCantSynGet stay out even when their quality
    // fits.
    for (const auto& [isOpen, type] : open) {
      if (!isOpen) continue;
      for (const illustratedInfo& info : *ill->ListOf(type))
        if (static_cast<int>(info.quality) == target && !Holds(ill->allCantSynGet, info.id))
          candidates.push_back(info.id);
    }
  }
  if (candidates.empty()) {
    engine::LogError("Synthesis has no weapon of quality ", target, " among the open types; nothing is merged");
    return;
  }
  // The list has at least one entry here, so the random index is drawn over a non-empty range.
  Rand::RealRandomList(candidates);
  FinishSynthesis(candidates[static_cast<std::size_t>(Rand::GetRandom(static_cast<int>(candidates.size())))], cost,
                  offset);
}

// Draws the result from the fixed pair `sidx` instead of by quality. It falls back to
// SynthesisWeapon when there is no pair list, the index is out of range or the draw gives -1 or 0.
// The fallback checks the gold itself, so the bad-index branch can come before the check here.
void ManagerProps::SpecialSynthesisWeapon(int cost, int sidx, int count, bool main, bool second, bool wingman,
                                          bool flank, bool engine) {
  if (!Synthesis[1] || !Synthesis[2]) return;
  const SpecialSynthesisConfig* pairs = PropsHooks::specialSynIll ? PropsHooks::specialSynIll() : nullptr;
  if (!pairs || sidx < 0 || sidx >= static_cast<int>(pairs->allSpecials.size())) {
    if (pairs) engine::LogError("No special synthesis pair ", sidx, "; an ordinary synthesis runs");
    SynthesisWeapon(cost, count, main, second, wingman, flank, engine);
    return;
  }
  if (Gold() < cost) {
    engine::LogError("Synthesis refused: ", cost, " gold needed, ", Gold(), " held");
    return;
  }
  engine::LogDebug("索引：", sidx);
  const SpecialSynInfo& pair = pairs->allSpecials[static_cast<std::size_t>(sidx)];
  const int id = RandomPick(SetRandomDataSyn(pair.canGetWeapons, pair.successProbilities));
  engine::LogDebug("合出装备ID：", id);
  // Both values mean no special result, but only 0 is logged as an error; -1 passes quietly to the
  // ordinary synthesis.
  if (id == -1 || id == 0) {
    if (id == 0) engine::LogError("Special synthesis pair ", sidx, " gave no result; an ordinary synthesis runs");
    SynthesisWeapon(cost, count, main, second, wingman, flank, engine);
    return;
  }
  // The offset is 0 because this result was drawn by id and not by a quality step.
  FinishSynthesis(id, cost, 0);
}

// The slots are tested inside the callback, at the moment of the merge. If SynthesisDefault has
// emptied them by then, nothing is merged and no gold is taken.
void ManagerProps::FinishSynthesis(int resultId, int cost, int offset) {
  WithWeaponConfig(resultId, &synthesisRoll_, "Synthesis result", [this, cost, offset](const WeaponConfig* cfg) {
    if (Synthesis[1] && Synthesis[2]) Merge(cfg, cost, offset);
  });
}

// Needs both input slots filled and a valid config, as both are dereferenced without a test;
// FinishSynthesis checks the slots.
void ManagerProps::Merge(const WeaponConfig* cfg, int cost, int offset) {
  // The qualities are copied before the records are released, because the achievement checks below
  // still need them.
  const WeaponQuality q1 = Synthesis[1]->quality, q2 = Synthesis[2]->quality;
  // The inputs go back to the pool and leave their slots, so no record is held twice.
  ReleaseWeapon(Synthesis[1]);
  ReleaseWeapon(Synthesis[2]);
  Synthesis[1] = Synthesis[2] = nullptr;
  CheckSpecialSynthesisACm(cfg->weaponQuality, q1, q2);
  CheckSynthesisAchievement(cfg->weaponQuality);
  if (PropsHooks::checkWeaponIll) PropsHooks::checkWeaponIll(cfg->uniqueId);
  Weapon* result = CreateProp_Weapon2(cfg, LocalTag(), false);
  if (PropsHooks::checkGainWeaponMission) PropsHooks::checkGainWeaponMission(result);
  if (Weapon* left = Synthesis[3]) CollectOneWeaponInGame(left);  // an untaken result goes to the backpack
  Synthesis[3] = result;
  GameContext& game = Contexts::sharedInstance().game;
  // The balance is read again and floored at 0, since it was checked before the config was
  // requested: 120 held against a cost of 150 leaves 0.
  if (game.hasGatherGold()) game.ReplaceGatherGold(std::max(0, game.gatherGold().gather - cost));
  // This is the drawn offset, not the step really gained: a best input of 4 with offset +2 stays
  // at 4 but still reports 2.
  ManagerUIMessages::Instance().SendMessage_SynthesisSuccess(offset);
}

// Ids in either the unclaimed or the claimed award list are finished and no longer count. The
// counter goes up before the hook runs, so the hook can read the new value.
void ManagerProps::CountAchievements(const std::vector<std::int32_t>& ids) {
  auto& save = SaveData::Instance().m_PlayerDataHelper;
  for (std::int32_t id : ids) {
    if (Holds(save.NotGetAwardAcms(), id) || Holds(save.HasGetAwardAcms(), id)) continue;
    ++save.Achievements()[id];
    if (PropsHooks::checkAchievement) PropsHooks::checkAchievement(id);
  }
}

// Counts only when two purple inputs give a red result; one purple input is not enough.
void ManagerProps::CheckSpecialSynthesisACm(WeaponQuality result, WeaponQuality first, WeaponQuality second) {
  const AchievementIllustrated* acms = Manager_Config_Achievements::Instance().Acillustrated();
  if (acms && result == WeaponQuality::Red && first == WeaponQuality::Purple && second == WeaponQuality::Purple)
    CountAchievements(acms->allPurpleToRedAcms);
}

// Only white and red results have counters here; other qualities change nothing.
void ManagerProps::CheckSynthesisAchievement(WeaponQuality result) {
  const AchievementIllustrated* acms = Manager_Config_Achievements::Instance().Acillustrated();
  if (!acms) return;
  if (result == WeaponQuality::White) CountAchievements(acms->allSynWhiteAcms);
  if (result == WeaponQuality::Red) CountAchievements(acms->allSynRedAcms);
}
