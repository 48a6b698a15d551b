// The codex's weapons: the five lists of collected weapons, the weapon page with its claim, and
// the page's three text lists drawn from a weapon's config alone.
#include <algorithm>
#include <cmath>

#include "battle/combat/flight_manager.h"
#include "battle/skills/manager_props.h"
#include "battle/skills/manager_skill.h"
#include "data/config/game_const_data.h"
#include "data/config/manager_config_weapon.h"
#include "data/config/skill_config.h"
#include "data/config/weapon_config.h"
#include "data/save/save_data.h"
#include "engine/core/log.h"
#include "engine/gfx/layout.h"
#include "framework/core/runtime_utilities.h"
#include "framework/localization/localization_component.h"
#include "messages/manager_ui_messages.h"
#include "rules/manager_ui_helper.h"
#include "screens/collection/award_forms_common.h"
#include "screens/collection/illustrated.h"

namespace {
using award_forms::Save;
using award_forms::SetShown;
using codex::Height;
using codex::SetHeight;
using RuntimeUtilities::Text;

// Null when no index is set on the weapon config manager. IndexList and ResetIll test for that and
// treat it as nothing to list.
const Weaponillustrated* WeaponIndex() { return Manager_Config_Weapon::Instance().illustrated; }
Manager_Config_Weapon& Weapons() { return Manager_Config_Weapon::Instance(); }
const engine::Color kGray{0.5f, 0.5f, 0.5f, 1};

// Puts a scroll view back at its start, since a vertical normalized position of 1 is the top. A
// null transform or one without a ScrollRect is ignored.
void ScrollTop(engine::Transform* t) {
  if (auto* scroll = t ? t->gameObject()->GetComponent<engine::ScrollRect>() : nullptr)
    scroll->SetVerticalNormalizedPosition(1);
}
// Collect sets equips with these ids aside, so they get a damage row of their own instead of
// adding to the attribute lists.
bool IsRandomDamageEquip(const EquipConfig* e) { return e && (e->uniqueId == 104 || e->uniqueId == 204 || e->uniqueId == 304); }
// RowsFor and the main list's ShowLayout both ask this, which keeps the number of prepared rows
// equal to the number written. Change the set of types here and not in one of the callers.
bool HasShotsRow(WeaponType t) {
  return t == WeaponType::MainWeapon || t == WeaponType::SecondWeapon || t == WeaponType::Wingman;
}
// Attack attributes are labelled with the localized bullet damage text in the main list instead of
// their own attribute name.
bool IsAttack(AttributeType t) {
  return t == AttributeType::AttackMain || t == AttributeType::AttackSecond || t == AttributeType::AttackWingman;
}
// An attribute missing from the table gives an empty name, so its row still appears but without a
// label.
std::string AttributeName(AttributeType t) {
  const auto& names = GameConstData::Instance().AttributeTypeString;
  auto it = names.find(t);
  return it == names.end() ? std::string() : it->second;
}
std::string Pct(AttributeType t) { return ManagerFlights::IsPercentAttribute(t) ? "%" : ""; }
// Rounds down, so 12.9 shows as 12 and -0.5 as -1. Infinity and NaN become 0, because converting
// them to int is undefined.
int Floor(float v) { return std::isfinite(v) ? static_cast<int>(std::floor(v)) : 0; }
}  // namespace

// ---------------------------------------------------------------------------------------------
// The five lists

void illustratedWeaponList::BindFields(UIFieldBinder& b) {
  QO_BIND(b, m_ListContentRectTransform, "Content");
  QO_BIND(b, m_ContentItemRectTransform, "Content/Item");
  QO_BIND(b, m_ImageUnLockNUmText, "Image/UnLockNUm");
}

void illustratedWeaponList::InitUI(::UIFormTag tag) {
  UIFormGroupDynamicContent::InitUI(tag);
  // Hands the base class the container and the row inside it, both taken from the fields bound
  // above, so BindFields has to have run by now.
  SetContentAndChild(m_ListContentRectTransform, m_ContentItemRectTransform);
}

// Looks up the index list for this instance's type_, which is how one class serves the different
// weapon types. Null means there is no index.
const std::vector<illustratedInfo>* illustratedWeaponList::IndexList() const {
  const Weaponillustrated* index = WeaponIndex();
  return index ? index->ListOf(type_) : nullptr;
}

// Counts the collected ids for the heading and prepares the layout. With 3 of 20 weapons collected
// the heading reads " 3 / 20"; with no index it reads " 0 / 0".
void illustratedWeaponList::ResetUI() {
  const std::vector<illustratedInfo>* list = IndexList();
  std::size_t collected = 0;
  if (list)
    for (const illustratedInfo& info : *list) collected += Save().GatherWeapons().contains(info.id) ? 1 : 0;
  m_ImageUnLockNUmText->SetText(Text::Format(" {0} / {1}", collected, list ? list->size() : 0));
  // Sized for the whole index list, not just the collected part, so ShowLayout has an item for
  // each weapon that it may need to fill.
  InitLayout(list ? static_cast<int>(list->size()) : 0);
}

// Fills the prepared items from the front, in index order, skipping weapons not collected. With
// weapons A, B and C in the index and B missing, A takes item 0 and C takes item 1, leaving no
// gap.
engine::Routine illustratedWeaponList::ShowLayout() {
  // The record maps a weapon id to the item that shows it. It is emptied first because a refill
  // can put another weapon on the same item.
  record.clear();
  std::size_t k = 0;
  if (const std::vector<illustratedInfo>* list = IndexList()) {
    for (const illustratedInfo& info : *list) {
      if (!Save().GatherWeapons().contains(info.id)) continue;
      if (k >= itemCache.size()) break;
      // The slot is taken before the config is known to be loaded, so a weapon that arrives late
      // still lands in its index position.
      engine::Transform* item = itemCache[k++];
      const std::int32_t id = info.id;
      if (const WeaponConfig* cfg = Weapons().GetWeapon(id)) {
        Manager_UIHelper::Instance().SetWeapon(item, cfg);
        record[id] = item;
        continue;
      }
      // The load may finish after this list or the item is gone, so the callback holds engine
      // references and tests both before touching them. The config is fetched again by id, and a
      // load that yields none leaves the item unfilled and out of the record.
      Weapons().LoadWeapon(id, [ref = engine::Ref<illustratedWeaponList>(this),
                                obj = engine::Ref<engine::GameObject>(item->gameObject()), id] {
        const WeaponConfig* cfg = Manager_Config_Weapon::Instance().GetWeapon(id);
        if (!ref || !obj || !cfg) return;
        Manager_UIHelper::Instance().SetWeapon(obj->transform(), cfg);
        ref->record[id] = obj->transform();
      });
    }
  }
  // Includes items whose weapon is still loading. It is set before the base layout is awaited, so
  // a size change raised from there can already tell whether the list is empty.
  shown_ = k;
  co_await UIFormGroupDynamicContent::ShowLayout();
}

// An id without a recorded item is ignored: it may belong to a list of another type, or its weapon
// may not have loaded yet.
void illustratedWeaponList::OnReceive_GetAward(std::int32_t id) {
  auto it = record.find(id);
  if (it != record.end()) Manager_UIHelper::Instance().OnReceive_GetAward(id, it->second);
}

void illustratedWeaponList::ContentSizeChange() {
  // A type with nothing collected yet says so under its heading.
  constexpr float kEmptyRow = 90;
  const bool empty = shown_ == 0;
  award_forms::ShowChild(transform(), "Empty", empty);
  // The list's height is its content plus a fixed 50, and 90 more for the empty notice. Content of
  // 300 gives 350; content of 0 with nothing collected gives 140.
  SetHeight(transform(), Height(m_ListContentRectTransform) + 50 + (empty ? kEmptyRow : 0));
  UIFormGroupDynamicContent::ContentSizeChange();
}

// ---------------------------------------------------------------------------------------------
// The text lists

void illustratedTextRows::BindFields(UIFieldBinder& b) {
  QO_BIND(b, m_ContentRectTransform, "Content");
  QO_BIND(b, m_ContentitemRectTransform, "Content/item");
}

void illustratedTextRows::InitUI(::UIFormTag tag) {
  UIFormGroupDynamicContent::InitUI(tag);
  SetContentAndChild(m_ContentRectTransform, m_ContentitemRectTransform);
}

// Makes the list exactly as tall as its rows, without the extra margin that the weapon lists add.
void illustratedTextRows::ContentSizeChange() {
  SetHeight(transform(), Height(m_ContentRectTransform));
  UIFormGroupDynamicContent::ContentSizeChange();
}

// Rows exist only up to the count given to InitLayout. Asking for one beyond it logs an error and
// returns null, which points to a row count that disagrees with ShowLayout.
engine::Transform* illustratedTextRows::RowItem(std::size_t r) {
  if (r < itemCache.size()) return itemCache[r];
  engine::LogError("illustrated: row ", r, " of ", gameObject()->name(), " was not prepared");
  return nullptr;
}

// Writes the text on the item itself and activates it. An item without a Text component is still
// activated and counts as success; false means that the row was never prepared.
bool illustratedTextRows::Row(std::size_t r, const std::string& s) {
  engine::Transform* item = RowItem(r);
  if (!item) return false;
  if (auto* t = item->gameObject()->GetComponent<engine::Text>()) t->SetText(s);
  item->gameObject()->SetActive(true);
  return true;
}

// Splits a weapon's equips of one kind into fixed and ranged attributes, each paired with its
// equip's growth. The lists hold pointers into the config's equip data, so that data must stay
// alive and unmoved until ShowLayout has used them.
void illustratedTextRows::Collect(const WeaponConfig& cfg, EquipType kind, bool keepRandomDamage) {
  weapon = &cfg;
  fixedAttr.clear();
  rangAttr.clear();
  rangeMain = nullptr;
  rangeGrowth = 0;
  for (const EquipData& d : cfg.equipDB) {
    if (!d.equipDB) continue;
    // Tested before the kind check, so a random damage equip is kept whatever its type. If a
    // weapon has several, the last one wins. With keepRandomDamage false, these equips go through
    // the kind check like the others.
    if (keepRandomDamage && IsRandomDamageEquip(d.equipDB)) {
      rangeMain = d.equipDB;
      rangeGrowth = d.growth;
      continue;
    }
    if (d.equipDB->et != kind) continue;
    for (const SingleAttributeBase& a : d.equipDB->fixedAttributes) fixedAttr.emplace_back(&a, d.growth);
    for (const SingleAttributeBaseRange& a : d.equipDB->rangeAttributes) rangAttr.emplace_back(&a, d.growth);
  }
}

// Counts the rows that ShowLayout will write and has to follow the same conditions. Collect must
// run first, as the count rests on fixedAttr and rangeMain. With mainCount 4, two fixed
// attributes, a shots row and no random damage equip, the result is 2 + 1 + 1 = 4.
std::size_t illustratedGroupDynamicContentChooseMainInfo::RowsFor(const WeaponConfig& cfg) {
  const std::size_t fixed = fixedAttr.size();
  // Can be zero or negative when the fixed attributes fill or exceed mainCount; the tests below
  // then add no row for random attributes.
  const int randoms = cfg.mainCount - static_cast<int>(fixed);
  std::size_t rows = fixed;
  if (HasShotsRow(cfg.weaponType) && !fixedAttr.empty() &&
      ManagerFlights::Instance().GetWeaponShotCountBase(cfg.uniqueId, nullptr) != 0)
    ++rows;
  // The random damage row stands for one of the random attributes, so a second row is needed only
  // when at least two are left. With randoms at 1 the damage row covers it.
  if (rangeMain) {
    ++rows;
    if (randoms >= 2) ++rows;
  } else if (randoms > 0) {
    ++rows;
  }
  return rows;
}

// Collects before counting, because RowsFor reads what Collect stored. A null config leaves the
// previous weapon and its rows in place.
void illustratedGroupDynamicContentChooseMainInfo::InitLayout(const WeaponConfig* cfg) {
  if (!cfg) return;
  Collect(*cfg, EquipType::Main, true);
  UIFormGroupDynamicContent::InitLayout(static_cast<int>(RowsFor(*cfg)));
}

// Writes the rows in a fixed order: first attribute, shots, remaining attributes, then the random
// part. For the weapon with two fixed attributes and four in all, these are row 0, row 1, row 2
// and "+2" with its label in row 3.
engine::Routine illustratedGroupDynamicContentChooseMainInfo::ShowLayout() {
  if (weapon) {
    const WeaponConfig& cfg = *weapon;
    ManagerFlights& flights = ManagerFlights::Instance();
    std::size_t r = 0;
    for (const auto& [attr, growth] : fixedAttr) {
      const AttributeType t = attr->attributeType;
      const std::string label = IsAttack(t) ? LocalizationComponent::GS("[BulletDamage]") : AttributeName(t);
      const std::string pct = Pct(t);
      // Both ends of the range go through the same growth calculation and are then rounded down.
      // When the configured minimum and maximum are equal, a single value is shown.
      const int lo = Floor(flights.GetWeaponAttribute(*attr, growth, attr->minValue));
      const int hi = Floor(flights.GetWeaponAttribute(*attr, growth, attr->maxValue));
      if (attr->minValue != attr->maxValue)
        Row(r, IsAttack(t) ? Text::Format("{0}: {1}{2} ～ {3}{4}", label, lo, pct, hi, pct)
                           : Text::Format("{0}: {1}{2} ～ {3}{2}", label, lo, pct, hi));
      else
        Row(r, Text::Format("{0}: {1}{2}", label, lo, pct));
      // The shot count belongs directly under the first attribute, so the next attribute moves to
      // row 2. A count of 0 writes no row and the next attribute takes row 1, just as RowsFor
      // counted it.
      if (r == 0 && HasShotsRow(cfg.weaponType)) {
        const float shots = flights.GetWeaponShotCountBase(cfg.uniqueId, nullptr);
        if (shots != 0) {
          Row(1, LocalizationComponent::GS("[WeaponShots1]", Text::Format("{0:F1}", shots)));
          r = 2;
        } else {
          r = 1;
        }
      } else {
        ++r;
      }
    }
    const int randoms = cfg.mainCount - static_cast<int>(fixedAttr.size());
    if (rangeMain) {
      const auto& ranges = rangeMain->rangeAttributes;
      // Only the first range of the random damage equip is used, scaled by its growth: a growth of
      // 2 with a range of 10 to 15 shows 20 and 30. An equip without ranges shows 0 and 0.
      const float lo = ranges.empty() ? 0.0f : rangeGrowth * ranges.front().minValue;
      const float hi = ranges.empty() ? 0.0f : rangeGrowth * ranges.front().maxValue;
      Row(r, LocalizationComponent::GS("[RandomDamage]", lo, hi));
      // One random attribute is already shown as the damage row, so it is taken off: three random
      // attributes give the damage row and "+2".
      if (randoms >= 2)
        Row(r + 1, Text::Format("+{1}{0}", LocalizationComponent::GS("[RandomAttributes1]"), randoms - 1));
    } else if (randoms > 0) {
      Row(r, Text::Format("+{1}{0}", LocalizationComponent::GS("[RandomAttributes1]"), randoms));
    }
  }
  co_await UIFormGroupDynamicContent::ShowLayout();
}

// Prepares one row per fixed attribute, one for the random remainder if there is one, and one per
// skill id. That is an upper bound, since ShowLayout writes a skill row only for some skills. With
// one fixed attribute, secondCount 3 and two skills, it prepares 1 + 1 + 2 = 4.
void illustratedGroupDynamicContentSecondBGSecondInfo::InitLayout(const WeaponConfig* cfg) {
  if (!cfg) return;
  Collect(*cfg, EquipType::Second, false);
  const int fixed = static_cast<int>(fixedAttr.size());
  // Both checks only log a configuration error and carry on: more fixed attributes than
  // secondCount allows, or room for random ones with no ranges to draw them from.
  if (cfg->secondCount < fixed) engine::LogError("配置错误");
  if (fixed < cfg->secondCount && rangAttr.empty()) engine::LogError("配置错误");
  UIFormGroupDynamicContent::InitLayout(fixed + (fixed < cfg->secondCount ? 1 : 0) + static_cast<int>(cfg->skillIds.size()));
}

engine::Routine illustratedGroupDynamicContentSecondBGSecondInfo::ShowLayout() {
  if (weapon) {
    const WeaponConfig& cfg = *weapon;
    std::size_t r = 0;
    for (const auto& [attr, growth] : fixedAttr) {
      // Uses the minimum value alone and does not round it, unlike the main list, which shows a
      // range of whole numbers.
      const float v = ManagerFlights::Instance().GetWeaponAttribute(*attr, growth, attr->minValue);
      Row(r++, Text::Format("{0}: {1}{2}", AttributeName(attr->attributeType), v, Pct(attr->attributeType)));
    }
    const int fixed = static_cast<int>(fixedAttr.size());
    if (fixed < cfg.secondCount)
      Row(r++, Text::Format("+{1}{0}", LocalizationComponent::GS("[RandomAttributes2]"), cfg.secondCount - fixed));
    for (std::int32_t id : cfg.skillIds) {
      const SkillStateBase* skill = Manager_SkillCreator::Instance().GetSkillConfig(id);
      // A skill with a preskillname is left to the bullet info list, so that no skill appears in
      // both. Because r advances only on a written row, skipped skills leave no gap.
      if (skill && skill->preskillname.empty()) Row(r++, LocalizationComponent::GS(skill->truedesc));
    }
  }
  co_await UIFormGroupDynamicContent::ShowLayout();
}

// Has no use for equips, so it stores the weapon directly instead of calling Collect. The filter
// must match the one in ShowLayout, or the rows prepared will not fit the rows written.
void illustratedGroupDynamicContentSecondBGBulletInfo::InitLayout(const WeaponConfig* cfg) {
  if (!cfg) return;
  weapon = cfg;
  int rows = 0;
  for (std::int32_t id : cfg->skillIds) {
    const SkillStateBase* skill = Manager_SkillCreator::Instance().GetSkillConfig(id);
    if (skill && !skill->preskillname.empty()) ++rows;
  }
  UIFormGroupDynamicContent::InitLayout(rows);
}

// Three skills have texts with numbers taken from the weapon's first shot; the others use their
// plain description. The bullet is required for those three alone, and without it they log an
// error and fall back to the plain text.
std::string illustratedGroupDynamicContentSecondBGBulletInfo::SkillDescription(const WeaponConfig& cfg, std::int32_t skillId,
                                                                             const std::string& truedesc) {
  const BulletConfig* bullet = cfg.shots.empty() ? nullptr : cfg.shots.front().bulletDB;
  if ((skillId == 59 || skillId == 86 || skillId == 88) && !bullet) {
    engine::LogError("illustrated: weapon ", cfg.uniqueId, " has skill ", skillId, " but no bullet");
    return LocalizationComponent::GS(truedesc);
  }
  switch (skillId) {
    case 59: {
      const BulletConfig* state = bullet->stateCfgs.empty() ? nullptr : bullet->stateCfgs.front().stateConfig;
      // Weapon 10 multiplies the count by 6, so a bulletVerticalNum of 3 is shown as 18 there and
      // as 3 elsewhere. A bullet without a state config shows 0.
      const float f = cfg.uniqueId == 10 ? 6.0f : 1.0f;
      return LocalizationComponent::GS("[SkillDesc59_1]", f * static_cast<float>(state ? state->bulletVerticalNum : 0));
    }
    case 86:
      // A hit limit of 0 means no limit, so the word for unlimited replaces the number.
      return LocalizationComponent::GS(
          "[SkillDesc86_1]", bullet->hitCountLimit == 0 ? std::string("无限") : std::to_string(bullet->hitCountLimit));
    case 88:
      return LocalizationComponent::GS("[SkillDesc88_1]", bullet->maxDamageTime, Text::Format("{0:F1}", bullet->maxLife));
    default: return LocalizationComponent::GS(truedesc);
  }
}

// Each row carries two texts: the skill's name on the item itself and the description in its child
// named "Text". The counter i moves only for skills that are shown, which keeps the rows
// contiguous.
engine::Routine illustratedGroupDynamicContentSecondBGBulletInfo::ShowLayout() {
  if (weapon) {
    std::size_t i = 0;
    for (std::int32_t id : weapon->skillIds) {
      const SkillStateBase* skill = Manager_SkillCreator::Instance().GetSkillConfig(id);
      if (!skill || skill->preskillname.empty()) continue;
      engine::Transform* item = RowItem(i);
      // Running out of prepared rows ends the loop, as later skills would need rows further on
      // still.
      if (!item) break;
      Row(i, LocalizationComponent::GS(skill->preskillname));
      if (auto* desc = award_forms::ChildComponent<engine::Text>(item, "Text"))
        desc->SetText(SkillDescription(*weapon, skill->uniqueId, skill->truedesc));
      ++i;
    }
  }
  co_await UIFormGroupDynamicContent::ShowLayout();
}

// ---------------------------------------------------------------------------------------------
// The weapon page

void illustratedGroupBaseBackGroundWeaponDetails::BindFields(UIFieldBinder& b) {
  QO_BIND(b, m_BaseInfopicImage, "BaseInfo/pic");
  QO_BIND(b, m_TitleTextText, "Title/Text");
  QO_BIND(b, m_ChooseStoryBGRectTransform, "ChooseStoryBG");
  QO_BIND(b, m_StoryBGTextText, "ChooseStoryBG/StoryBG/Text");
  QO_BIND(b, m_BaseInforegionText, "BaseInfo/region");
  QO_BIND(b, m_BaseInfoIconImage, "BaseInfo/Icon");
  QO_BIND(b, m_BaseInfoElementImage, "BaseInfo/Element");
  QO_BIND(b, m_BaseInfoImageImage, "BaseInfo/Image");
  QO_BIND(b, m_BaseInfoIconBorderImage, "BaseInfo/IconBorder");
  QO_BIND(b, m_ChooseMainInfoillustratedGroupDynamicContentChooseMainInfo, "Choose/MainInfo");
  QO_BIND(b, m_ViewPortSecondBGRectTransform, "ViewPort/SecondBG");
  QO_BIND(b, m_SecondBGSecondInfoillustratedGroupDynamicContentSecondBGSecondInfo, "ViewPort/SecondBG/SecondInfo");
  QO_BIND(b, m_SecondBGBulletInfoillustratedGroupDynamicContentSecondBGBulletInfo, "ViewPort/SecondBG/BulletInfo");
  QO_BIND(b, m_WeaponDetailsLastWeaponButton, "LastWeapon");
  QO_BIND(b, m_WeaponDetailsNextWeaponButton, "NextWeapon");
  QO_BIND(b, m_WeaponDetailsButtonButton, "Close");
  QO_BIND(b, m_AwardIconImage, "Award/Icon");
  QO_BIND(b, m_AwardDescText, "Award/Desc");
  QO_BIND(b, m_AwardGetBtnButton, "Award/GetBtn");
  QO_BIND(b, m_DeschasImage, "Award/has");
  QO_BIND(b, m_DesccantImage, "Award/cant");
  QO_BIND(b, m_DesccanImage, "Award/can");
}

void illustratedGroupBaseBackGroundWeaponDetails::InitUI(::UIFormTag tag) {
  UIFormGroupBase::InitUI(tag);
  // The three text lists are set up from here, before SetInfo asks them to lay out a weapon.
  m_ChooseMainInfoillustratedGroupDynamicContentChooseMainInfo->InitUI(tag);
  m_SecondBGSecondInfoillustratedGroupDynamicContentSecondBGSecondInfo->InitUI(tag);
  m_SecondBGBulletInfoillustratedGroupDynamicContentSecondBGBulletInfo->InitUI(tag);
  // Both lists sit inside the SecondBG container, so a change in the size of either one must lay
  // it out again. The main info list is outside that container and needs no such hook.
  m_SecondBGSecondInfoillustratedGroupDynamicContentSecondBGSecondInfo->changed = [this] { ContentChange(); };
  m_SecondBGBulletInfoillustratedGroupDynamicContentSecondBGBulletInfo->changed = [this] { ContentChange(); };
  RegisterButton(m_WeaponDetailsButtonButton, [this] { SetShown(this, false); });
  RegisterButton(m_WeaponDetailsLastWeaponButton, [this] { Step(-1); });
  RegisterButton(m_WeaponDetailsNextWeaponButton, [this] { Step(1); });
  RegisterButton(m_AwardGetBtnButton, [this] { Claim(); });
}

// Rebuilds the sequence that the previous and next buttons walk through: collected weapons only,
// grouped by type in the order of the lists below. Without an index it stays empty.
void illustratedGroupBaseBackGroundWeaponDetails::ResetIll() {
  allWeapons.clear();
  const Weaponillustrated* index = WeaponIndex();
  if (!index) return;
  for (const auto* list : {&index->allMains, &index->allSeconds, &index->allWingmans, &index->allFlanks, &index->allEngines})
    for (const illustratedInfo& info : *list)
      if (Save().GatherWeapons().contains(info.id)) allWeapons.push_back(info.id);
}

void illustratedGroupBaseBackGroundWeaponDetails::OnReceive_IllDetails(WinData* data) {
  // The stored value is itself a pointer, so the data, the entry and the config pointer inside it
  // are each tested. If one is null the page stays as it is.
  const WeaponConfig* const* cfgp = data ? data->GetAs<const WeaponConfig*>("Config") : nullptr;
  const WeaponConfig* cfg = cfgp ? *cfgp : nullptr;
  if (!cfg) return;
  SetShown(this, true);
  ResetUI();
  auto it = std::find(allWeapons.begin(), allWeapons.end(), cfg->uniqueId);
  if (it == allWeapons.end()) {
    // A weapon collected since the page's list was built.
    allWeapons.push_back(cfg->uniqueId);
    // The iterator is taken again because push_back may reallocate the vector and invalidate the
    // old one.
    it = allWeapons.end() - 1;
  }
  index = static_cast<int>(it - allWeapons.begin());
  SetInfo(cfg);
  auto* skills = m_SecondBGBulletInfoillustratedGroupDynamicContentSecondBGBulletInfo;
  auto* seconds = m_SecondBGSecondInfoillustratedGroupDynamicContentSecondBGSecondInfo;
  // Comes after SetInfo, which lays out both lists for this weapon; measured earlier, the heights
  // would belong to the previous one.
  SetHeight(m_ViewPortSecondBGRectTransform, Height(skills->content()) + Height(seconds->content()));
  SetAwardPart(cfg->uniqueId);
}

// Fills the page from the config, which must not be null; both callers check that. The award part
// is separate, as it depends on the save and not on the config.
void illustratedGroupBaseBackGroundWeaponDetails::SetInfo(const WeaponConfig* cfg) {
  award_forms::SetPicture(cfg->obj.key, m_BaseInfopicImage);
  ScrollTop(m_ChooseStoryBGRectTransform);
  ManagerProps::SetShopWeaponIconImage(cfg->weaponType, m_BaseInfoIconImage);
  Manager_UIHelper::Instance().CheckWeaponElement(cfg, m_BaseInfoElementImage, nullptr);
  ManagerProps::SetSupportEquipsImage(cfg->weaponQuality, m_BaseInfoImageImage);
  ManagerProps::SetSupportEquipIcon(cfg->weaponQuality, m_BaseInfoIconBorderImage);
  m_TitleTextText->SetText(award_forms::Loc(cfg->nickName));
  m_StoryBGTextText->SetText(award_forms::Loc(cfg->detail));
  const auto& names = GameConstData::Instance().WeaponTypeString;
  auto it = names.find(cfg->weaponType);
  m_BaseInforegionText->SetText(it == names.end() ? std::string() : Text::Format("{0}", it->second));
  m_ChooseMainInfoillustratedGroupDynamicContentChooseMainInfo->InitLayout(cfg);
  m_SecondBGSecondInfoillustratedGroupDynamicContentSecondBGSecondInfo->InitLayout(cfg);
  m_SecondBGBulletInfoillustratedGroupDynamicContentSecondBGBulletInfo->InitLayout(cfg);
}

// Moves through allWeapons and wraps at both ends: with five weapons, a step back from 0 goes to 4
// and a step on from 4 goes to 0. An empty list does nothing.
void illustratedGroupBaseBackGroundWeaponDetails::Step(int delta) {
  const int n = static_cast<int>(allWeapons.size());
  if (n == 0) return;
  if (delta < 0)
    index = index <= 0 ? n - 1 : index - 1;
  else
    index = index >= n - 1 ? 0 : index + 1;
  const std::int32_t id = allWeapons[static_cast<std::size_t>(index)];
  if (const WeaponConfig* cfg = Weapons().GetWeapon(id)) {
    SetChoosedWeapon(cfg);
    SetAwardPart(id);
    return;
  }
  // The page can be destroyed while the weapon loads, so the callback holds a reference to it and
  // tests that first.
  Weapons().LoadWeapon(id, [ref = engine::Ref<illustratedGroupBaseBackGroundWeaponDetails>(this), id] {
    if (!ref) return;
    ref->SetChoosedWeapon(Manager_Config_Weapon::Instance().GetWeapon(id));
    ref->SetAwardPart(id);
  });
}

void illustratedGroupBaseBackGroundWeaponDetails::SetChoosedWeapon(const WeaponConfig* cfg) {
  if (!cfg) return;
  SetShown(this, true);
  SetInfo(cfg);
}

// Draws the award state from the save alone and changes nothing in it, so it can be called again
// after each change. A weapon with no level entry counts as level 0 and one with no copies entry
// as 0 copies; neither can be claimed.
void illustratedGroupBaseBackGroundWeaponDetails::SetAwardPart(std::int32_t id) {
  const std::int32_t* levelp = codex::Entry(Save().WeaponAwardLevel(), id);
  const std::int32_t level = levelp ? *levelp : 0;
  // Level 6 is past the last claim, so its 100 is just the number shown in the text and plays no
  // part in whether a claim is possible.
  const std::int32_t need = level == 6 ? 100 : codex::WeaponLevelNeed(level);
  const std::int32_t* copiesp = codex::Entry(Save().GatherWeapons(), id);
  const std::int32_t copies = copiesp ? *copiesp : 0;
  const bool done = level >= 6;
  // Ready only at a level 1 to 5 that has its copies: a bad level is never claimable.
  const bool can = !done && level >= 1 && copies >= need;
  const Manager_UIHelper& colours = Manager_UIHelper::Instance();
  // The icon shows what the next claim pays; nothing once every level is claimed.
  if (auto* amount = award_forms::ChildComponent<engine::Text>(m_AwardIconImage->transform(), "Text"))
    amount->SetText(done || level < 1 ? std::string() : Text::Format("+{0}", codex::WeaponPagePay(level)));
  m_AwardGetBtnButton->SetInteractable(can);
  // A finished weapon passes true for both marks, while one that is ready to claim passes true for
  // the second alone.
  SetAwardIcon(done, done || can);
  m_AwardDescText->SetText(LocalizationComponent::GS("[Gets]", need));
  m_AwardDescText->SetColor(can ? colours.highGreen : colours.deepGreen);
  if (auto* label = award_forms::ChildComponent<engine::Text>(m_AwardGetBtnButton->transform(), "Text"))
    label->SetColor(can ? colours.canColor : kGray);
}

void illustratedGroupBaseBackGroundWeaponDetails::SetAwardIcon(bool has, bool can) {
  codex::ShowAwardMarks(m_DeschasImage, m_DesccantImage, m_DesccanImage, has, can);
}

// Pays out one level of the weapon on the page. A claim at level 5 pays that level's amount and
// stores 6, after which SetAwardPart treats the weapon as finished.
void illustratedGroupBaseBackGroundWeaponDetails::Claim() {
  // An index outside the list, as when no weapon is collected, claims nothing.
  if (index < 0 || index >= static_cast<int>(allWeapons.size())) return;
  const std::int32_t id = allWeapons[static_cast<std::size_t>(index)];
  PlayerDataHelper& save = Save();
  const std::int32_t* levelp = codex::Entry(save.WeaponAwardLevel(), id);
  const std::int32_t* copies = codex::Entry(save.GatherWeapons(), id);
  // The level is tested again: a level is paid once, and only with its copies.
  if (!levelp || !copies || *levelp < 1 || *levelp > 5 || *copies < codex::WeaponLevelNeed(*levelp)) {
    // A refused claim redraws the award part, so the button and marks match the save again.
    SetAwardPart(id);
    return;
  }
  // Copied out before the entry is written below, so the payment and the new level both come from
  // the level that was tested.
  const std::int32_t level = *levelp;
  const std::int32_t amount = codex::WeaponPagePay(level);
  save.CatFood(save.CatFood() + amount);
  save.WeaponAwardLevel().set(id, level + 1);
  SetAwardPart(id);
  // Saved after both the currency and the level have changed, so the payment and the raised level
  // are written together. The messages follow, so their receivers find the new values in the save.
  save.SaveData();
  // The lambda captures the amount by value, since it may run after this method has returned.
  award_forms::OpenAwardTip(
      [amount] { ManagerUIMessages::Instance().SendMessage_AchievementAward(amount, MoneyType::Mao, false); });
  ManagerUIMessages& messages = ManagerUIMessages::Instance();
  messages.SendMessage_WeaponNewTip();
  messages.SendMessage_InitMyInfo();
  messages.SendMessage_WeaponIllAwardId(id);
}

void illustratedGroupBaseBackGroundWeaponDetails::ContentChange() {
  if (m_ViewPortSecondBGRectTransform) engine::ApplyLayoutGroups(m_ViewPortSecondBGRectTransform->gameObject());
}
