/*
 * Turns a weapon and its config into rows of label, value, icon and comparison arrow for the
 * chosen and equipped panes. A list's InitLayout stores the pointers and asks the base class for a
 * row count; ShowLayout then runs Fill, resizes the list to its content and awaits the base
 * routine. InitLayout must therefore come first, and the weapon and config must stay alive until
 * Fill is done. Row counts and filling draw on the same helpers, so a change to which lines appear
 * has to be made on both sides. Fill stops writing when the cached rows run out.
 */
#include "screens/weapons/details_lists.h"

#include <cstdio>

#include "battle/combat/flight_manager.h"
#include "battle/skills/manager_props.h"
#include "battle/skills/manager_skill.h"
#include "data/config/bullet_config.h"
#include "data/config/game_const_data.h"
#include "data/config/manager_config_weapon.h"
#include "data/config/skill_config.h"
#include "data/config/weapon_config.h"
#include "engine/core/log.h"
#include "engine/gfx/graphic.h"
#include "engine/gfx/layout.h"
#include "engine/gfx/rect_transform.h"
#include "framework/core/runtime_utilities.h"
#include "framework/core/utility.h"
#include "framework/localization/localization_component.h"
#include "messages/manager_ui_messages.h"
#include "rules/manager_ui_helper.h"
#include "screens/weapons/weapon_bag_common.h"

namespace {

using AT = AttributeType;
using Fmt = RuntimeUtilities::Text;
using Math = Utility::Math;
using weapon_bag::SetShown;

// Returns a reference, so the fallback for an unnamed type is a static empty string that outlives
// the call.
const std::string& AttrName(AT type) {
  static const std::string none;
  const auto& names = GameConstData::Instance().AttributeTypeString;
  auto it = names.find(type);
  return it == names.end() ? none : it->second;
}

void SetElementIcon(engine::Image* image, int element, bool isPoint) {
  static constexpr ManagerProps::ElementType kinds[3] = {ManagerProps::ElementType::Fire, ManagerProps::ElementType::Ice,
                                                         ManagerProps::ElementType::Thunder};
  // An element outside 0 to 2 falls back to index 0, so the array is never read out of bounds.
  // Plain lines rely on this: they pass -1 together with isPoint set.
  if (!image) return;
  ManagerProps::SetWeaponDetailElement(kinds[element < 0 || element > 2 ? 0 : element], image, isPoint);
}

// Decides both whether a shot rate row is reserved and whether ShotRateText produces text. The
// main list also drops its comparison arrows for these kinds.
bool HasShotLine(WeaponType type) {
  return type == WeaponType::MainWeapon || type == WeaponType::SecondWeapon || type == WeaponType::Wingman;
}

// Lays the container out and answers its height.
float ContentHeight(engine::Transform* content) {
  if (!content) return 0;
  // The layout has to run before the size is read, otherwise the height would not reflect the rows
  // just filled.
  engine::ApplyLayoutGroups(content->gameObject());
  auto* rect = content->gameObject()->GetComponent<engine::RectTransform>();
  return rect ? rect->size().y : 0;
}

void SetHeight(engine::Component* self, float height) {
  if (auto* rect = self->gameObject()->GetComponent<engine::RectTransform>())
    rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
}

std::string OneDecimal(float v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.1f", static_cast<double>(v));
  return buffer;
}

}  // namespace

namespace details_lists {

bool IsAttack(AT type) { return type == AT::AttackMain || type == AT::AttackSecond || type == AT::AttackWingman; }

// Wider than IsAttack: it adds the fire, ice and thunder damage of the three slots, but not the
// Add and Free bonuses.
bool IsAttackType(AT type) {
  switch (type) {
    case AT::AttackMain: case AT::AttackSecond: case AT::AttackWingman:
    case AT::FireElementMain: case AT::IceElementMain: case AT::ThunderElementMain:
    case AT::FireElementSecond: case AT::IceElementSecond: case AT::ThunderElementSecond:
    case AT::FireElementWingman: case AT::IceElementWingman: case AT::ThunderElementWingman:
      return true;
    default: return false;
  }
}

// The result indexes the icon table in SetElementIcon: 0 fire, 1 ice, 2 thunder, and -1 for a type
// without an element.
int ElementOf(AT type) {
  switch (type) {
    case AT::FireElementMain: case AT::FireElementSecond: case AT::FireElementWingman:
    case AT::FireAdd: case AT::FireFree:
      return 0;
    case AT::IceElementMain: case AT::IceElementSecond: case AT::IceElementWingman:
    case AT::IceAdd: case AT::IceFree:
      return 1;
    case AT::ThunderElementMain: case AT::ThunderElementSecond: case AT::ThunderElementWingman:
    case AT::ThunderAdd: case AT::ThunderFree:
      return 2;
    default: return -1;
  }
}

// The element bonus kinds only (the second list gathers them by element).
int BonusElementOf(AT type) {
  // Slot damage such as FireElementMain gives -1 here although ElementOf gives 0, so the second
  // list treats it as a plain line.
  switch (type) {
    case AT::FireAdd: case AT::FireFree: return 0;
    case AT::IceAdd: case AT::IceFree: return 1;
    case AT::ThunderAdd: case AT::ThunderFree: return 2;
    default: return -1;
  }
}

std::string ShotRateText(const WeaponConfig& cfg) {
  if (!HasShotLine(cfg.weaponType) || cfg.shots.empty()) return {};
  // The first shot alone decides this: a single continuous bullet has no meaningful rate, so an
  // infinity sign replaces the number.
  if (cfg.shots[0].bulletDB && cfg.shots[0].bulletDB->isOneBullet) return "<size=70>\u221E</size>";
  float r = 0;
  for (const FlightShot& s : cfg.shots) {
    // Shots without a bullet config, or whose bullet id ends in 9, add nothing to the sum.
    if (!s.bulletDB || s.bulletDB->uniqueId % 10 == 9) continue;
    r += s.shotRate * static_cast<float>(s.bulletDB->bulletVerticalNum) * static_cast<float>(s.bulletDB->bulletHorizonNum);
  }
  // A wingman's rate is doubled. One shot with rate 5 and a 1 by 2 bullet grid sums to 10, so a
  // wingman shows 20.0 and a main weapon 10.0.
  if (cfg.weaponType == WeaponType::Wingman) r *= 2;
  return OneDecimal(r);
}

std::string ChosenSkillTip(const WeaponConfig& cfg, const SkillStateBase& skill) {
  const BulletConfig* shot = cfg.shots.empty() ? nullptr : cfg.shots[0].bulletDB;
  const std::string plain = Fmt::Format("{0} {1}", skill.preskillname, skill.truedesc);
  // Logs what the tip lacks and falls back to the plain name and description, so a config gap
  // still leaves readable text.
  auto missing = [&](const char* what) {
    engine::LogError("Details: weapon ", cfg.uniqueId, " skill ", skill.uniqueId, " has no ", what, " for its tip");
    return plain;
  };
  switch (skill.uniqueId) {
    case 59: {
      if (!shot || shot->stateCfgs.empty() || !shot->stateCfgs[0].stateConfig) return missing("state bullet");
      float n = static_cast<float>(shot->stateCfgs[0].stateConfig->bulletVerticalNum);
      // Weapon 10 shows six times the state bullet's vertical count: a count of 3 reads as 18.
      if (cfg.uniqueId == 10) n *= 6;
      return LocalizationComponent::GS("[SkillDesc59]", skill.preskillname, n);
    }
    case 86: {
      if (!shot) return missing("bullet");
      // A hit limit of 0 stands for unlimited and is shown as the localized infinity text.
      const std::string h =
          shot->hitCountLimit == 0 ? LocalizationComponent::GS("[Infinity]") : std::to_string(shot->hitCountLimit);
      return LocalizationComponent::GS("[SkillDesc86]", skill.preskillname, h);
    }
    case 88:
      if (!shot) return missing("bullet");
      return LocalizationComponent::GS("[SkillDesc88]", skill.preskillname, shot->maxDamageTime, OneDecimal(shot->maxLife));
    default: return plain;
  }
}

// Splits the skills by whether they have a preskillname: named ones go to the bullet list, unnamed
// ones to the second list. Config order and repeated ids are kept, and an id without a config is
// logged and skipped. The layout and fill steps both call this, so their counts agree.
std::vector<const SkillStateBase*> Skills(const WeaponConfig& cfg, bool named) {
  std::vector<const SkillStateBase*> out;
  for (std::int32_t id : cfg.skillIds) {
    const SkillStateBase* skill = Manager_SkillCreator::Instance().GetSkillConfig(id);
    if (!skill) {
      engine::LogError("Details: weapon ", cfg.uniqueId, " names skill ", id, ", which has no config");
      continue;
    }
    if (skill->preskillname.empty() != named) out.push_back(skill);
  }
  return out;
}

// The sign is written by hand, so the number goes through abs to avoid a second minus: -5 on a
// percent attribute reads "- 5%" in red. With twoDecimals set, the percent test is not reached and
// no percent sign is added.
std::string SecondLine(const AttributeDetails& a, bool twoDecimals) {
  const bool positive = a.attributeNum > 0;
  std::string value;
  if (twoDecimals) value = Fmt::Format("{0}", std::abs(Math::GetFloatTwo(a.attributeNum)));
  else if (ManagerFlights::IsPercentAttribute(a.attributeType))
    value = Fmt::Format("{0}%", std::abs(Math::GetFloorFloat(a.attributeNum)));
  else value = Fmt::Format("{0}", std::abs(Math::GetFloorFloat(a.attributeNum)));
  return Fmt::Format("{0}\uFF1A<color={1}>{2}{3}</color>", AttrName(a.attributeType), positive ? "#FFCC00" : "#FF3333",
                     positive ? "+" : "- ", value);
}

}  // namespace details_lists

using namespace details_lists;

void DetailsInfoList::InitUI(UIFormTag tag) {
  // content_ and item_ must already be bound here, since they are handed to the base class as the
  // container and the row template.
  UIFormGroupDynamicContent::InitUI(tag);
  SetContentAndChild(content_, item_);
}

engine::Routine DetailsInfoList::ShowLayout() {
  // Rows are filled before measuring because their text and active state determine the content
  // height.
  Fill();
  ContentSizeChange();
  co_await UIFormGroupDynamicContent::ShowLayout();
}

void DetailsInfoList::ContentSizeChange() {
  const float h = ContentHeight(content_);
  // A padded list gets 30 extra units, but an empty one collapses to 0 rather than leaving a blank
  // strip: 120 becomes 150, 0 stays 0.
  SetHeight(this, !padded_ ? h : h == 0 ? 0 : h + 30);
}

// ---- main-info lists ----

void DetailsGroupDynamicContentChooseMainInfo_Choose::BindFields(UIFieldBinder& b) {
  b.Bind("m_MainInfo_ChooseContentRectTransform", content_, "Content");
  b.Bind("m_ContentitemRectTransform", item_, "Content/item");
}
void DetailsGroupDynamicContentNowMainInfo_Now::BindFields(UIFieldBinder& b) {
  b.Bind("m_MainInfo_NowContentRectTransform", content_, "Content");
  b.Bind("m_ContentitemRectTransform", item_, "Content/item");
}

// A null weapon or missing config gives zero rows, and Fill then returns early. The other weapon
// may be null, which means there is nothing to compare with.
void DetailsMainInfoList::InitLayout(const Weapon* shown, const Weapon* other) {
  weapon = shown;
  m_weapon = other;
  cfg = weapon_bag::ConfigOf(shown);
  if (!weapon || !cfg) {
    UIFormGroupDynamicContent::InitLayout(0);
    return;
  }
  // Two attributes on a main weapon make 3 rows, or 4 in the chosen pane. The shot row is reserved
  // by kind alone, so it stays unfilled when the config has no shots.
  int lines = static_cast<int>(weapon->mainAttributes.size()) + (HasShotLine(cfg->weaponType) ? 1 : 0);
  if (chosen_) lines += 1;  // the spare line, never filled
  UIFormGroupDynamicContent::InitLayout(lines);
}

// Shows one arrow by the sign of the difference; 0 hides both.
void DetailsMainInfoList::State(float temp, engine::GameObject* up, engine::GameObject* down) {
  SetShown(up, temp > 0);
  SetShown(down, temp < 0);
}

void DetailsMainInfoList::Fill() {
  if (!weapon || !cfg) return;
  Manager_UIHelper& helper = Manager_UIHelper::Instance();
  const auto& attrs = weapon->mainAttributes;
  std::size_t line = 0;
  for (const AttributeDetails& a : attrs) {
    if (line >= itemCache.size()) break;
    engine::Transform* item = itemCache[line++];
    auto* label = item->gameObject()->GetComponent<engine::Text>();
    auto* num = weapon_bag::ChildAs<engine::Text>(item, "Num");
    std::string value;
    // Shield recovery keeps two decimals, while the other attributes are floored.
    if (a.attributeType == AT::ShieldResume) {
      weapon_bag::SetText(label, Fmt::Format("\u3000{0}: ", AttrName(AT::ShieldResume)));
      value = Fmt::Format("{0}", Math::GetFloatTwo(a.attributeNum));
    } else {
      const std::string name = IsAttack(a.attributeType) ? LocalizationComponent::GS("[BulletDamage]") : AttrName(a.attributeType);
      weapon_bag::SetText(label, Fmt::Format("\u3000{0}", name));
      // In the chosen pane, element damage lines also show the attack computed by the helper for
      // the whole weapon. The compare pane does so for the plain attack kinds and shows element
      // lines with their own number.
      const bool slotAttack = chosen_ ? IsAttackType(a.attributeType) : IsAttack(a.attributeType);
      if (slotAttack) value = Fmt::Format("{0}", Math::GetFloorToInt(helper.GetAttack(weapon, cfg->weaponType)));
      else if (ManagerFlights::IsPercentAttribute(a.attributeType))
        value = Fmt::Format("{0}%", Math::GetFloorFloat(a.attributeNum));
      else value = Fmt::Format("{0}", Math::GetFloorFloat(a.attributeNum));
    }
    weapon_bag::SetText(num, value);
    weapon_bag::SetColor(num, a.attributeNum < 0 ? helper.deepRed : normalColor);
    auto* element = weapon_bag::ChildAs<engine::Image>(item, "Element");
    SetShown(element, false);
    const int kind = ElementOf(a.attributeType);
    // Bonus kinds such as FireAdd have an element too, but the attack test keeps them from setting
    // an icon in this list.
    if (kind >= 0 && IsAttackType(a.attributeType)) SetElementIcon(element, kind, false);
    item->gameObject()->SetActive(true);
    if (!chosen_) continue;
    engine::GameObject* up = weapon_bag::Child(item, "Up");
    engine::GameObject* down = weapon_bag::Child(item, "Down");
    if (!m_weapon) {
      State(0, up, down);
    } else if (HasShotLine(cfg->weaponType)) {
      SetShown(up, false);
      SetShown(down, false);
    } else if (!m_weapon->mainAttributes.empty()) {
      // Reaching the other weapon's last attribute without a match means it lacks this one, so the
      // value is compared with zero: 12 against nothing shows the up arrow.
      const AT last = m_weapon->mainAttributes.back().attributeType;
      for (const AttributeDetails& b : m_weapon->mainAttributes) {
        if (b.attributeType == a.attributeType) {
          // Both sides are floored first, so the arrow agrees with the displayed numbers: 10.9
          // against 10.2 gives 0 and no arrow.
          State(Math::GetFloorFloat(a.attributeNum) - Math::GetFloorFloat(b.attributeNum), up, down);
          break;
        }
        // Attack kinds are compared with each other even when their types differ, such as fire
        // damage against plain attack. Each State call overwrites the one before, so the other
        // weapon's last attack line decides. The inner loop has scanned the whole list, hence the
        // break.
        if (IsAttackType(a.attributeType)) {
          for (const AttributeDetails& c : m_weapon->mainAttributes)
            if (IsAttackType(c.attributeType))
              State(Math::GetFloorFloat(a.attributeNum) - Math::GetFloorFloat(c.attributeNum), up, down);
          break;
        }
        if (b.attributeType == last) State(Math::GetFloorFloat(a.attributeNum), up, down);
      }
    }
  }
  const std::string rate = ShotRateText(*cfg);
  // The rate takes the row after the attributes. An empty string means the weapon has no rate to
  // show.
  if (!rate.empty() && line < itemCache.size()) {
    engine::Transform* item = itemCache[line++];
    weapon_bag::SetText(item->gameObject()->GetComponent<engine::Text>(), LocalizationComponent::GS("[WeaponShots]"));
    auto* num = weapon_bag::ChildAs<engine::Text>(item, "Num");
    weapon_bag::SetText(num, rate);
    weapon_bag::SetColor(num, normalColor);
    SetShown(weapon_bag::Child(item, "Element"), false);
    if (chosen_) {
      SetShown(weapon_bag::Child(item, "Up"), false);
      SetShown(weapon_bag::Child(item, "Down"), false);
    }
    item->gameObject()->SetActive(true);
  }
}


// ---- second-info lists ----

void DetailsSecondInfoList::BindFields(UIFieldBinder& b) {
  b.Bind("m_SecondInfoContentRectTransform", content_, "Content");
  b.Bind("m_ContentitemRectTransform", item_, "Content/item");
}

void DetailsSecondInfoList::InitLayout(const Weapon* shown) {
  weapon = shown;
  const WeaponConfig* cfg = weapon_bag::ConfigOf(shown);
  if (!weapon || !cfg) {
    UIFormGroupDynamicContent::InitLayout(0);
    return;
  }
  // This is an upper bound, since Fill skips unnamed skills whose showDesc is off: 4 attributes
  // and 2 such skills reserve 6 rows even if one skill is hidden.
  UIFormGroupDynamicContent::InitLayout(static_cast<int>(weapon->secondAttributes.size() + Skills(*cfg, false).size()));
}

void DetailsSecondInfoList::Fill() {
  // The element lists are members, so they are emptied before the early return; otherwise entries
  // of an earlier weapon would remain.
  fire.clear();
  ice.clear();
  thunder.clear();
  const WeaponConfig* cfg = weapon_bag::ConfigOf(weapon);
  if (!weapon || !cfg) return;
  std::size_t line = 0;
  const engine::Color white = weapon_bag::QualityColor(WeaponQuality::White);
  // Writes one line into the next cached row and advances; lines beyond the last row are dropped.
  auto put = [&](const std::string& text, engine::Color color, int element, bool isPoint) {
    if (line >= itemCache.size()) return;
    engine::Transform* item = itemCache[line++];
    auto* label = item->gameObject()->GetComponent<engine::Text>();
    weapon_bag::SetText(label, text);
    weapon_bag::SetColor(label, color);
    SetElementIcon(weapon_bag::ChildAs<engine::Image>(item, "Image"), element, isPoint);
    item->gameObject()->SetActive(true);
  };
  // The chosen pane puts fixed attributes at the top, and the next loop skips them so they don't
  // appear twice. The compare pane leaves them in their usual place.
  if (chosen_)
    for (const AttributeDetails& a : weapon->secondAttributes)
      if (a.isFixed) {
        const int element = BonusElementOf(a.attributeType);
        put(SecondLine(a, false), white, element, element < 0);
      }
  for (const AttributeDetails& a : weapon->secondAttributes) {
    if (chosen_ && a.isFixed) continue;
    switch (BonusElementOf(a.attributeType)) {
      case 0: fire.push_back(a); break;
      case 1: ice.push_back(a); break;
      case 2: thunder.push_back(a); break;
      default: put(SecondLine(a, a.attributeType == AT::ShieldResume), white, -1, true); break;
    }
  }
  const AT adds[3] = {AT::FireAdd, AT::IceAdd, AT::ThunderAdd};
  std::vector<AttributeDetails>* lists[3] = {&fire, &ice, &thunder};
  for (int k = 0; k < 3; ++k) {
    auto& list = *lists[k];
    // Puts the Add bonus ahead of the Free one: FireFree, FireAdd becomes FireAdd, FireFree. A
    // list with a single entry is left alone.
    if (list.size() >= 2 && list[0].attributeType != adds[k]) std::swap(list[0], list[1]);
    for (const AttributeDetails& a : list) put(SecondLine(a, false), white, k, false);
  }
  const int suit = Manager_Config_Weapon::Instance().IsSuit(cfg->uniqueId);
  const engine::Color blue = weapon_bag::QualityColor(WeaponQuality::Blue);
  const engine::Color gray{0.5f, 0.5f, 0.5f, 1};
  for (const SkillStateBase* skill : Skills(*cfg, false)) {
    if (!skill->showDesc) continue;
    // A suit of -1 means the weapon belongs to no suit, so its skills always count as active.
    // Otherwise the equipped suit check chooses between blue and gray.
    const bool active = suit == -1 || Manager_Config_Weapon::Instance().CheckEquipSuitForAttribute(suit, skill->uniqueId);
    put(Fmt::Format("{0}", skill->truedesc), active ? blue : gray, -1, true);
  }
}


// ---- bullet-info lists ----

void DetailsBulletInfoList::BindFields(UIFieldBinder& b) {
  b.Bind("m_BulletInfoContentRectTransform", content_, "Content");
  b.Bind("m_ContentitemRectTransform", item_, "Content/item");
}

// Takes the config rather than the weapon, because the skill rows need nothing from the rolled
// item. Null gives an empty list.
void DetailsBulletInfoList::InitLayout(const WeaponConfig* weapon) {
  weapon_ = weapon;
  UIFormGroupDynamicContent::InitLayout(weapon ? static_cast<int>(Skills(*weapon, true).size()) : 0);
}

void DetailsBulletInfoList::Fill() {
  if (!weapon_) return;
  std::size_t line = 0;
  for (const SkillStateBase* skill : Skills(*weapon_, true)) {
    if (line >= itemCache.size()) break;
    engine::Transform* item = itemCache[line++];
    weapon_bag::SetText(item->gameObject()->GetComponent<engine::Text>(), Fmt::Format("{0}", skill->preskillname));
    // The chosen pane's tip may carry numbers read from the weapon's first bullet; the compare
    // pane uses the plain name and description.
    const std::string desc = chosen_ ? ChosenSkillTip(*weapon_, *skill)
                                     : Fmt::Format("{0} {1}", skill->preskillname, skill->truedesc);
    const bool isNow = !chosen_;
    // The handler captures the text and pane flag by value because it runs on a later click, after
    // these locals are gone.
    RegisterButton(weapon_bag::ChildAs<engine::Button>(item, "Button"),
                   [desc, isNow] { ManagerUIMessages::Instance().SendMessage_WeaponSkillPreInfo(desc, isNow); });
    item->gameObject()->SetActive(true);
  }
}

