// The synthesis panel of a synthesis stop: two inputs picked from the backpack (or filled with
// the lowest-quality weapons), the cost, the type locks and the result slot; and its picker.
#include <algorithm>
#include <cmath>
#include <string>

#include "battle/skills/manager_props.h"
#include "battle/skills/manager_skill_effect.h"
#include "battle/skills/weapon.h"
#include "battle/world/game_data.h"
#include "data/config/battle_config.h"
#include "data/config/game_const_data.h"
#include "data/config/weapon_config.h"
#include "engine/core/log.h"
#include "engine/gfx/animator.h"
#include "engine/gfx/graphic.h"
#include "engine/gfx/renderer.h"
#include "engine/gfx/widgets.h"
#include "framework/assets/objects_manager.h"
#include "framework/core/runtime_utilities.h"
#include "framework/core/utility.h"
#include "messages/manager_ui_messages.h"
#include "rules/manager_ui_helper.h"
#include "rules/weapon_icons.h"
#include "screens/battle/support_stop.h"
#include "screens/battle/support_stop_common.h"

using namespace support_stop;

namespace {
ManagerProps& Props() { return ManagerProps::Instance(); }
ManagerUIMessages& Messages() { return ManagerUIMessages::Instance(); }

// Names the effect model for a result's quality; qualities without a case share the last key. The
// same mapping serves for getting and releasing a model, so both calls must pass the same quality.
std::string_view EffectKey(WeaponQuality q) {
  switch (q) {
    case WeaponQuality::Blue: return GameConstData::ASSET_SYNTHESIS_B;
    case WeaponQuality::Purple: return GameConstData::ASSET_SYNTHESIS_P;
    case WeaponQuality::Orange: return GameConstData::ASSET_SYNTHESIS_Y;
    case WeaponQuality::Red: return GameConstData::ASSET_SYNTHESIS_R;
    default: return GameConstData::ASSET_SYNTHESIS_W;
  }
}

void Remove(std::vector<Weapon*>& list, Weapon* w) { list.erase(std::remove(list.begin(), list.end(), w), list.end()); }

// Back to the backpack, at most once.
void ToBackpack(Weapon* w) {
  // ReturnBag offers weapons from both the placed list and the slots, which can name the same one.
  // The membership test lets the second offer do nothing, and null is accepted for an empty slot.
  if (w && !Props().IsInCollected(w)) Props().CollectOneWeaponInGame(w);
}

// The cost animation's events, on the cost animator's object, reach the panel above it.
class SynthesisCostEvents : public engine::Component {
  QO_COMPONENT(SynthesisCostEvents, "SynthesisCostEvents")
 public:
  void AnimEvent() {
    if (auto* p = Panel()) p->SynthesisAnimEvent();
  }
  void EndAnim() {
    if (auto* p = Panel()) p->SynthesisEndAnim();
  }

 private:
  // Climbs from the parent upwards to the nearest object carrying the panel. If there is none the
  // result is null, and both event methods do nothing.
  GameSceneGroupBaseSupportShopSynthesis* Panel() const {
    for (engine::Transform* t = transform()->parent(); t; t = t->parent())
      if (auto* p = t->gameObject()->GetComponent<GameSceneGroupBaseSupportShopSynthesis>()) return p;
    return nullptr;
  }
  // Registered during static initialisation. The names the clips use differ from the method names
  // here, so renaming a method is harmless but changing a string cuts off the clip's event.
  static inline const bool registered_ = [] {
    engine::AnimationEvents::Register<SynthesisCostEvents>("SynthesisAnimEvent", &SynthesisCostEvents::AnimEvent);
    engine::AnimationEvents::Register<SynthesisCostEvents>("SynthesisEndAnim", &SynthesisCostEvents::EndAnim);
    return true;
  }();
};
}  // namespace

// ---- the picker ----

void GameSceneGroupDynamicContentSynthesisWeaponsContent::BindFields(UIFieldBinder& b) {
  QO_BIND(b, m_ViewPortContentRectTransform, "ViewPort/Content");
  QO_BIND(b, m_ContentItemRectTransform, "ViewPort/Content/Item");
}

void GameSceneGroupDynamicContentSynthesisWeaponsContent::InitUI(UIFormTag tag) {
  UIFormGroupDynamicContent::InitUI(tag);
  SetContentAndChild(m_ViewPortContentRectTransform, m_ContentItemRectTransform);
}

void GameSceneGroupDynamicContentSynthesisWeaponsContent::ResetUI() {
  // The order is a contract: weapons already placed come first, the backpack follows. With two
  // placed and three in the backpack, rows 0 and 1 are placed and rows 2 to 4 can be picked.
  // ShowLayout and BackpackWeapon tell them apart by comparing the index with the size of
  // allWeapon.
  shown_ = allWeapon;
  for (Weapon* w : Props().GetCollected()) shown_.push_back(w);
  InitLayout(static_cast<int>(shown_.size()));
}

Weapon* GameSceneGroupDynamicContentSynthesisWeaponsContent::BackpackWeapon(int item) const {
  const int i = item;
  // Rows of placed weapons and indices past the end give null, so a caller gets just what can
  // still be picked.
  if (i < static_cast<int>(allWeapon.size()) || i >= static_cast<int>(shown_.size())) return nullptr;
  return shown_[i];
}

// Fills one row. A weapon without a config hides the row instead of leaving the look of an earlier
// one. A placed weapon stays visible with its AddInfo mark, but its button is off and its handler
// empty, so it can't be picked twice.
void GameSceneGroupDynamicContentSynthesisWeaponsContent::DrawItem(engine::Transform* item, Weapon* weapon, bool placed) {
  const WeaponConfig* cfg = ConfigOf(weapon);
  if (!cfg) {
    engine::LogError("synthesis picker: weapon ", weapon ? weapon->weaponId : 0, " has no config");
    Show(item, false);
    return;
  }
  ManagerProps::SetSupportEquipsImage(cfg->weaponQuality, ChildOf<engine::Image>(item, "Image"));
  Manager_UIHelper::Instance().CheckWeaponElement(cfg, ChildOf<engine::Image>(item, "Element"), weapon);
  weapon_icons::ShowSprite(ChildOf<engine::Image>(item, "root"), cfg->obj.key);
  ManagerProps::SetShopWeaponIconImage(cfg->weaponType, ChildOf<engine::Image>(item, "Icon"));
  ManagerProps::SetSupportEquipIcon(cfg->weaponQuality, ChildOf<engine::Image>(item, "IconBorder"));
  ShowChild(item, "AddInfo", placed);
  auto* button = ChildOf<engine::Button>(item, "Button");
  SetInteractable(button, !placed);
  RegisterButton(button, placed ? std::function<void()>([] {}) : std::function<void()>([this, weapon] { Pick(weapon); }));
  Show(item, true);
}

engine::Routine GameSceneGroupDynamicContentSynthesisWeaponsContent::ShowLayout() {
  // Stops at the shorter of the two lists, as there may be fewer cached rows than weapons. The
  // function has no co_await of its own, so the rows are drawn during the call, before the base
  // class's routine is created.
  for (std::size_t i = 0; i < shown_.size() && i < itemCache.size(); ++i)
    DrawItem(itemCache[i], shown_[i], i < allWeapon.size());
  return UIFormGroupDynamicContent::ShowLayout();
}

void GameSceneGroupDynamicContentSynthesisWeaponsContent::Pick(Weapon* weapon) {
  // The row's handler holds the weapon from when it was drawn; it may have left the backpack
  // since, and then the click does nothing.
  if (!weapon || !Props().IsInCollected(weapon)) return;
  // Recorded as placed before the messages go out, and never twice, since the list's size marks
  // the border between placed and backpack rows.
  if (std::find(allWeapon.begin(), allWeapon.end(), weapon) == allWeapon.end()) allWeapon.push_back(weapon);
  Messages().SendMessage_WeaponSynthesis(weapon);
  Messages().SendMessage_WarehouseRefalsh(false);
  gameObject()->SetActive(false);
  if (frame) Show(frame->m_SupportShopSynthesisGameSceneGroupBaseSupportShopSynthesis->m_SynthesisAddOneEquipButton, false);
}

// ---- the panel ----

void GameSceneGroupBaseSupportShopSynthesis::BindFields(UIFieldBinder& b) {
  QO_BIND(b, m_SynthesisItem1RectTransform, "Item1");
  QO_BIND(b, m_SynthesisItem2RectTransform, "Item2");
  QO_BIND(b, m_SynthesisItem3RectTransform, "Item3");
  QO_BIND(b, m_SynthesisAddBtnButton, "AddBtn");
  QO_BIND(b, m_SynthesisSynthesisBtnButton, "SynthesisBtn");
  QO_BIND(b, m_SynthesisBtnTextText, "SynthesisBtn/Text");
  QO_BIND(b, m_SynthesisCostgoldText, "SynthesisCost/gold");
  QO_BIND(b, m_SynthesisSynthesisCostAnimator, "SynthesisCost");
  QO_BIND(b, m_SynthesisGatherGoldText, "GatherGold");
  QO_BIND(b, m_SynthesisWeaponsContentGameSceneGroupDynamicContentSynthesisWeaponsContent, "WeaponsContent");
  QO_BIND(b, m_SynthesisAddOneEquipButton, "AddOneEquip");
  QO_BIND(b, m_SynthesisReturnBagBtnButton, "ReturnBagBtn");
  QO_BIND(b, m_SynthesisWeaponProbabilityRectTransform, "WeaponProbability");
  QO_BIND(b, m_WeaponProbabilityMainButton, "WeaponProbability/Main");
  QO_BIND(b, m_WeaponProbabilitySecondButton, "WeaponProbability/Second");
  QO_BIND(b, m_WeaponProbabilityWingmanButton, "WeaponProbability/Wingman");
  QO_BIND(b, m_WeaponProbabilityFlankButton, "WeaponProbability/Flank");
  QO_BIND(b, m_WeaponProbabilityEngineButton, "WeaponProbability/Engine");
}

engine::Transform* GameSceneGroupBaseSupportShopSynthesis::Slot(int slot) const {
  switch (slot) {
    case 1: return m_SynthesisItem1RectTransform;
    case 2: return m_SynthesisItem2RectTransform;
    case 3: return m_SynthesisItem3RectTransform;
    default: return nullptr;
  }
}

void GameSceneGroupBaseSupportShopSynthesis::InitUI(UIFormTag tag) {
  UIFormGroupBase::InitUI(tag);
  myAnim = gameObject()->GetComponent<engine::Animator>();
  // The animator stays off until StartSynthesis turns it on; SynthesisEndAnim turns it off again.
  if (myAnim) myAnim->SetEnabled(false);
  roundAnim = engine::Animator::StringToHash("Round");
  RegisterButton(m_SynthesisAddBtnButton, [this] {
    if (pickerShown() || (frame && frame->leaving())) return;
    Messages().SendMessage_SynthesisOne();
    Messages().SendMessage_WarehouseRefalsh(false);
  });
  RegisterButton(m_SynthesisSynthesisBtnButton, [this] { StartSynthesis(); });
  // This button is shown together with the picker and closes it without a choice.
  RegisterButton(m_SynthesisAddOneEquipButton, [this] {
    Show(m_SynthesisWeaponsContentGameSceneGroupDynamicContentSynthesisWeaponsContent, false);
    Show(m_SynthesisAddOneEquipButton, false);
  });
  RegisterButton(m_SynthesisReturnBagBtnButton, [this] {
    if (!(frame && frame->leaving())) ReturnBag();
  });
  // Buttons and types are matched by index: 0 main, 1 second, 2 wingman, 3 flank, 4 engine.
  // ToggleLock uses the same order for its flags and buttons, so a change in one array must be
  // made in all of them.
  engine::Button* locks[] = {m_WeaponProbabilityMainButton, m_WeaponProbabilitySecondButton,
                             m_WeaponProbabilityWingmanButton, m_WeaponProbabilityFlankButton,
                             m_WeaponProbabilityEngineButton};
  const WeaponType lockTypes[] = {WeaponType::MainWeapon, WeaponType::SecondWeapon, WeaponType::Wingman,
                                  WeaponType::Flank, WeaponType::Engine};
  for (int i = 0; i < 5; ++i) {
    RegisterButton(locks[i], [this, i] { ToggleLock(i); });
    if (locks[i]) ManagerProps::SetShopWeaponIconImage(lockTypes[i], ChildOf<engine::Image>(locks[i]->transform(), "Icon"));
  }
  m_SynthesisWeaponsContentGameSceneGroupDynamicContentSynthesisWeaponsContent->frame = frame;
  m_SynthesisWeaponsContentGameSceneGroupDynamicContentSynthesisWeaponsContent->InitUI(tag);
  // Draws all three slots empty and records them as empty in ManagerProps, so both start out in
  // agreement.
  for (int s = 1; s <= 3; ++s) SetItem(s, nullptr, nullptr);
}

bool GameSceneGroupBaseSupportShopSynthesis::pickerShown() const {
  return Shown(m_SynthesisWeaponsContentGameSceneGroupDynamicContentSynthesisWeaponsContent);
}

void GameSceneGroupBaseSupportShopSynthesis::ResetUI() {
  UIFormGroupBase::ResetUI();
  SetInteractable(m_SynthesisAddBtnButton, true);
  Show(m_SynthesisWeaponsContentGameSceneGroupDynamicContentSynthesisWeaponsContent, false);
  Show(m_SynthesisAddOneEquipButton, false);
  Show(m_SynthesisReturnBagBtnButton, true);
  m_SynthesisWeaponsContentGameSceneGroupDynamicContentSynthesisWeaponsContent->ResetUI();
  const bool offered = Data().shopChoose;
  Show(m_SynthesisWeaponProbabilityRectTransform, offered);
  // True means the type is open, so a fresh visit has no locks. Where locks are offered and the
  // pilot flies a second wingman, the second weapon is closed by force. That isn't counted in
  // lockCount, which leaves the player both locks of their own.
  main = second = wingman = flank = engine_ = true;
  lockCount = 0;
  if (offered) {
    if (PilotEffect1()) second = false;
    SetProbabilityButtonImage(m_WeaponProbabilityMainButton, main);
    SetProbabilityButtonImage(m_WeaponProbabilitySecondButton, second);
    SetProbabilityButtonImage(m_WeaponProbabilityWingmanButton, wingman);
    SetProbabilityButtonImage(m_WeaponProbabilityFlankButton, flank);
    SetProbabilityButtonImage(m_WeaponProbabilityEngineButton, engine_);
  }
  SetText(m_SynthesisCostgoldText, "----");
  SetText(m_SynthesisGatherGoldText, std::to_string(Gold()));
  // Called for its side effect, the colours of the cost and of the button's text; the value isn't
  // needed here.
  CalCost();
}

// Resets the panel to its starting state. The slots are emptied with no returned weapon, so
// nothing is handed to the backpack from here. Clearing count also brings the cost growth back to
// 1.
void GameSceneGroupBaseSupportShopSynthesis::ResetDefault() {
  ResetUI();
  for (int s = 1; s <= 3; ++s) SetItem(s, nullptr, nullptr);
  m_SynthesisWeaponsContentGameSceneGroupDynamicContentSynthesisWeaponsContent->AllWeapon().clear();
  count = 0;
}

void GameSceneGroupBaseSupportShopSynthesis::SetProbabilityButtonImage(engine::Button* button, bool unlocked) {
  if (!button) return;
  engine::Transform* t = button->transform();
  ShowChild(t, "UnLock", unlocked);
  ShowChild(t, "Icon", unlocked);
  ShowChild(t, "Lock", !unlocked);
}

// Computes the cost and recolours its texts, which is why some callers ignore the result. Each
// lock adds 0.4 to a factor that starts at 1.3 to the power of count; this multiplies 40% of both
// inputs' prices, then the skill's ratio and its flat extra apply. Inputs worth 110 and 95 give a
// base of 82: 82 with no lock and count 0, and 1.7 * 82 = 139.4, cut to 139, with one lock and
// count 1.
int GameSceneGroupBaseSupportShopSynthesis::CalCost() {
  int a = 0;
  for (bool open : {main, wingman, flank, engine_})
    if (!open) ++a;
  // A second weapon closed by the pilot's own effect is not the player's choice and adds nothing
  // to the cost.
  if (!second && !PilotEffect1()) ++a;
  auto& slots = Props().GetSynthesis();
  const int local = Data().passedBoss + 1;
  // One input's price: the table value for its quality, plus 15% for each secondary attribute,
  // rounded down. A value of 50 with three attributes gives 1.45 * 50 = 72.5, so 72. An empty slot
  // is worth 0.
  auto price = [&](int slot) {
    auto it = slots.find(slot);
    Weapon* w = it == slots.end() ? nullptr : it->second;
    if (!w) return 0;
    const float s = static_cast<float>(
        Manager_UIHelper::Instance().GetWeaponSynthesicPrice(static_cast<WeaponQuality>(QualityOf(w)), local));
    const float factor = 0.15f * static_cast<float>(w->secondAttributes.size()) + 1.0f;
    return Utility::Math::GetFloorToInt(factor * s);
  };
  const int p1 = price(1), p2 = price(2);
  float extra = 0, ratio = 0;
  if (GameEntity* player = Player())
    Manager_SkillEffect::Instance().GetSkillData(SkillEffectType::AllSupportReduceCost, player, extra, ratio);
  const float grow = std::pow(1.3f, static_cast<float>(count));
  const float base = static_cast<float>(p1 + p2) * 0.4f;
  const float discount = 1.0f + ratio;
  const double total = (a * 0.4 + static_cast<double>(grow)) * static_cast<double>(base) * static_cast<double>(discount) +
                       static_cast<double>(extra);
  const int cost = static_cast<int>(std::trunc(total));
  const bool short_ = Gold() < cost;
  SetColor(m_SynthesisCostgoldText, short_ ? Manager_UIHelper::Instance().deepRed : kYellow);
  SetColor(m_SynthesisBtnTextText, short_ ? kGray : kYellow);
  // Zero stands for an incomplete pair, and WriteCost shows it as dashes. The colours above were
  // still set from whatever inputs are present. Indexing with [] adds a null entry for a slot that
  // has none yet.
  return slots[1] && slots[2] ? cost : 0;
}

void GameSceneGroupBaseSupportShopSynthesis::SetSynButton(int cost) {
  auto& slots = Props().GetSynthesis();
  // Both inputs are tested as well as the gold: CalCost gives 0 for an incomplete pair, and gold
  // alone would then always suffice.
  SetInteractable(m_SynthesisSynthesisBtnButton, slots[1] && slots[2] && Gold() >= cost);
}

void GameSceneGroupBaseSupportShopSynthesis::WriteCost() {
  const int cost = CalCost();
  SetText(m_SynthesisCostgoldText, cost == 0 ? std::string("----") : std::to_string(cost));
}

// Opens or closes one weapon type for the result. The index follows the order of the lock buttons
// in InitUI and is checked before the flag is read. With the pilot's second wingman the second
// weapon can't be toggled.
void GameSceneGroupBaseSupportShopSynthesis::ToggleLock(int type) {
  if (frame && frame->leaving()) return;
  bool* flags[] = {&main, &second, &wingman, &flank, &engine_};
  engine::Button* buttons[] = {m_WeaponProbabilityMainButton, m_WeaponProbabilitySecondButton,
                               m_WeaponProbabilityWingmanButton, m_WeaponProbabilityFlankButton,
                               m_WeaponProbabilityEngineButton};
  if (type < 0 || type > 4) return;
  if (type == 1 && PilotEffect1()) return;
  bool& open = *flags[type];
  // At most two types may be closed by the player. With two closed, a click on a third does
  // nothing, while opening one of the two still works.
  if (open && lockCount >= 2) return;
  open = !open;
  lockCount += open ? -1 : 1;
  SetProbabilityButtonImage(buttons[type], open);
  const int cost = CalCost();
  SetText(m_SynthesisCostgoldText, cost == 0 ? std::string("----") : std::to_string(cost));
  // A lock changes the cost, so the button has to be judged again with the new amount: the same
  // gold may no longer be enough.
  SetSynButton(cost);
}

void GameSceneGroupBaseSupportShopSynthesis::OnReceive_UpdateGold() {
  SetText(m_SynthesisGatherGoldText, std::to_string(Gold()));
  SetSynButton(CalCost());
}

// The single entry for changes to the slots: `all` resets everything, `up` places the weapon as an
// input, and otherwise the weapon is taken out of whichever slot holds it and goes back to the
// backpack.
void GameSceneGroupBaseSupportShopSynthesis::OnRecive_SyncthesisUpdate(Weapon* weapon, bool up, bool all) {
  if (all) {
    ResetDefault();
    return;
  }
  auto& slots = Props().GetSynthesis();
  auto& placed = m_SynthesisWeaponsContentGameSceneGroupDynamicContentSynthesisWeaponsContent->AllWeapon();
  if (up) {
    if (!weapon) return;
    // A weapon that is already an input is ignored, otherwise one weapon could fill both slots.
    if (slots[1] == weapon || slots[2] == weapon) return;
    if (slots[1] && slots[2]) {
      // With both inputs taken, the one of lower quality makes room, and on a tie it is slot 1.
      // Qualities 3 and 2 free slot 2; 2 and 2 free slot 1.
      const int slot = QualityOf(slots[2]) < QualityOf(slots[1]) ? 2 : 1;
      Weapon* replaced = slots[slot];
      // The replaced input leaves the placed list: it is back in the backpack.
      Remove(placed, replaced);
      SetItem(slot, weapon, replaced);
    } else {
      SetItem(slots[1] ? 2 : 1, weapon, nullptr);
    }
    if (slots[1] && slots[2]) SetInteractable(m_SynthesisSynthesisBtnButton, Gold() >= CalCost());
    // Draws a waiting result again. This just redraws: the record of slot 3 stays as it is, and
    // the effect model is released and fetched anew.
    if (slots[3]) SetItem(Slot(3), slots[3]);
  } else {
    for (int s = 1; s <= 3; ++s) {
      // The null test keeps a call without a weapon from matching an empty slot.
      if (slots[s] == weapon && weapon) {
        SetItem(s, nullptr, weapon);
        break;
      }
    }
  }
  WriteCost();
  SetText(m_SynthesisGatherGoldText, std::to_string(Gold()));
  Show(m_SynthesisAddOneEquipButton, false);
}

// Changes a slot for good: drawing, backpack and record together. In a swap the new input leaves
// the backpack before the replaced one returns, so the backpack doesn't hold an extra weapon in
// between. The overload taking a transform draws only and leaves the records alone.
void GameSceneGroupBaseSupportShopSynthesis::SetItem(int slot, Weapon* placed, Weapon* returned) {
  SetItem(Slot(slot), placed);
  if (placed) Props().RemoveOneWeaponInGame(placed);
  ToBackpack(returned);
  Props().GetSynthesis()[slot] = placed;
  Props().SynthesisOneWeapon(slot, placed);
}

void GameSceneGroupBaseSupportShopSynthesis::SetItem(engine::Transform* item, Weapon* weapon) {
  if (!item) return;
  const bool result = item == m_SynthesisItem3RectTransform;
  const WeaponConfig* cfg = ConfigOf(weapon);
  // The slot number is derived from the item and captured by the click handler. The handler looks
  // up the weapon at the time of the click, so it stays valid when the slot's content changes.
  const int slot = result ? 3 : item == m_SynthesisItem1RectTransform ? 1 : 2;
  if (weapon && cfg) {
    if (result) {
      // The old model goes first, while lastEffect still holds the quality it was fetched with;
      // that field is overwritten further down.
      ReleaseLastEffect();
      lastItemEffect = ObjectsManager::Instance().GetModel(EffectKey(cfg->weaponQuality));
      if (lastItemEffect) {
        if (engine::Transform* image = Sub(item, "Image")) lastItemEffect->SetPosition(image->position());
        weapon_icons::ShowSprite(ChildOf<engine::SpriteRenderer>(lastItemEffect, "root"), cfg->obj.key);
      }
      lastEffect = cfg->weaponQuality;
      ShowChild(item, "Button", true);
      ShowChild(item, "Image", true);
      if (auto* text = ChildOf<engine::Text>(item, "Text")) {
        text->SetText(WeaponName(weapon));
        text->SetColor(QualityColor(cfg->weaponQuality));
      }
    } else {
      ShowChild(item, "Image", false);
      ShowChild(item, "Border", true);
      ManagerProps::SetSupportEquipsImage(cfg->weaponQuality, ChildOf<engine::Image>(item, "Border"));
      ManagerProps::SetShopWeaponIconImage(cfg->weaponType, ChildOf<engine::Image>(item, "Border/Icon"));
    }
    ShowChild(item, "root", true);
    weapon_icons::ShowSprite(ChildOf<engine::Image>(item, "root"), cfg->obj.key);
    RegisterButton(ChildOf<engine::Button>(item, "Button"), [this, slot] { SlotClick(slot); });
    return;
  }
  if (!result) {
    ShowChild(item, "root", false);
    ShowChild(item, "Border", false);
    ShowChild(item, "Image", true);
    RegisterButton(ChildOf<engine::Button>(item, "Button"), [this, slot] { SlotClick(slot); });
  } else {
    ShowChild(item, "root", false);
    SetText(ChildOf<engine::Text>(item, "Text"), "");
    ShowChild(item, "Button", false);
    ShowChild(item, "Image", false);
  }
  // Reached whenever a slot is drawn empty, the result slot included. A caller that clears a slot
  // while both inputs stay filled has to enable the button again itself.
  SetInteractable(m_SynthesisSynthesisBtnButton, false);
}

// A filled slot gives its weapon back; an empty input opens the picker, and an empty result slot
// does nothing.
void GameSceneGroupBaseSupportShopSynthesis::SlotClick(int slot) {
  if (frame && frame->leaving()) return;
  Weapon* weapon = Props().GetSynthesis()[slot];
  if (!weapon) {
    if (slot != 3) OpenPicker(slot);
    return;
  }
  auto& placed = m_SynthesisWeaponsContentGameSceneGroupDynamicContentSynthesisWeaponsContent->AllWeapon();
  // Taking the result ends the round: its effect is hidden, the placed list is emptied and the
  // input images go back to their places. The check on the effect keeps this from running when no
  // result is on display.
  if (slot == 3 && lastItemEffect && lastItemEffect->gameObject()->activeSelf()) {
    lastItemEffect->gameObject()->SetActive(false);
    placed.clear();
    ShowChild(m_SynthesisItem3RectTransform, "Button", false);
    ResetAnimPosition();
  }
  // The weapon leaves the placed list before it returns to the backpack. Otherwise the rebuild at
  // the end would list it twice, once as placed and once as free.
  Remove(placed, weapon);
  OnRecive_SyncthesisUpdate(weapon, false, false);
  Messages().SendMessage_WarehouseRefalsh(false);
  m_SynthesisWeaponsContentGameSceneGroupDynamicContentSynthesisWeaponsContent->ResetUI();
}

void GameSceneGroupBaseSupportShopSynthesis::OpenPicker(int slot) {
  ShowChild(Slot(slot), "Border", false);
  Show(m_SynthesisWeaponsContentGameSceneGroupDynamicContentSynthesisWeaponsContent, true);
  Show(m_SynthesisAddOneEquipButton, true);
  // Rebuilt on every opening, because the backpack may have changed since the list was last laid
  // out.
  m_SynthesisWeaponsContentGameSceneGroupDynamicContentSynthesisWeaponsContent->ResetUI();
}

void GameSceneGroupBaseSupportShopSynthesis::TakeOffSynthesisWeapon() {
  if (Props().GetSynthesis()[3]) SlotClick(3);
}

void GameSceneGroupBaseSupportShopSynthesis::OnReceive_UpdateSynthesis() {
  SlotClick(1);
  SlotClick(2);
}

void GameSceneGroupBaseSupportShopSynthesis::AddOneHasAddWeapon(Weapon* weapon) {
  auto& placed = m_SynthesisWeaponsContentGameSceneGroupDynamicContentSynthesisWeaponsContent->AllWeapon();
  // Keeps the list free of duplicates, as Pick does; a second entry would shift the border between
  // placed and backpack rows.
  if (std::find(placed.begin(), placed.end(), weapon) == placed.end()) placed.push_back(weapon);
}

void GameSceneGroupBaseSupportShopSynthesis::FillOneKey() {
  auto& slots = Props().GetSynthesis();
  if (slots[1] && slots[2]) return;
  // Counted once before the loop, as each round fills a slot and changes the test.
  const int empty = (slots[1] ? 0 : 1) + (slots[2] ? 0 : 1);
  for (int n = 0; n < empty; ++n) {
    // The backpack is searched anew each round, since placing a weapon takes it out. The
    // comparison is strict, so the first of several equals wins: qualities 3, 1, 1 with two empty
    // slots give both weapons of quality 1. An empty backpack ends the fill early, leaving one
    // slot open.
    auto& bag = Props().GetCollected();
    if (bag.empty()) return;
    Weapon* pick = bag.front();
    for (Weapon* w : bag)
      if (QualityOf(w) < QualityOf(pick)) pick = w;
    AddOneHasAddWeapon(pick);
    OnRecive_SyncthesisUpdate(pick, true, false);
  }
}

// Only starts the animations. The weapons are combined later, when the cost animation fires its
// event and SynthesisAnimEvent runs. The return button is off until OnRecive_SynthesisSuccess
// turns it on, so the panel can't be left through it with a synthesis under way.
void GameSceneGroupBaseSupportShopSynthesis::StartSynthesis() {
  if (frame && frame->leaving()) return;
  auto& slots = Props().GetSynthesis();
  if (!slots[1] || !slots[2]) return;
  if (Gold() < CalCost()) return;
  SetInteractable(m_SynthesisSynthesisBtnButton, false);
  SetInteractable(m_SynthesisReturnBagBtnButton, false);
  if (m_SynthesisSynthesisCostAnimator) m_SynthesisSynthesisCostAnimator->Play("Round", 0, 0.0f);
  if (myAnim) myAnim->SetEnabled(true);
}

void GameSceneGroupBaseSupportShopSynthesis::SynthesisAnimEvent() {
  SetInteractable(m_SynthesisSynthesisBtnButton, false);
  auto& slots = Props().GetSynthesis();
  // Inputs are checked again, as time has passed since the button was pressed.
  if (!slots[1] || !slots[2]) return;
  int sidx = -1;
  if (const SpecialSynthesisConfig* ill = Manager_UIHelper::Instance().SpecialSynIll()) {
    const int a = slots[1]->weaponId, b = slots[2]->weaponId;
    for (std::size_t i = 0; i < ill->allSpecials.size(); ++i) {
      const auto& e = ill->allSpecials[i];
      // A recipe matches in either order: one for ids 7 and 12 also fits 12 in slot 1 and 7 in
      // slot 2. The first match wins, and its index is passed on; -1 means an ordinary synthesis.
      if ((e.id == a && e.id_ == b) || (e.id == b && e.id_ == a)) {
        sidx = static_cast<int>(i);
        break;
      }
    }
  }
  // The cost is computed now and not at the button press, so it goes with the lock flags handed
  // over in the same call.
  const int cost = CalCost();
  if (sidx >= 0)
    Props().SpecialSynthesisWeapon(cost, sidx, count, main, second, wingman, flank, engine_);
  else
    Props().SynthesisWeapon(cost, count, main, second, wingman, flank, engine_);
}

void GameSceneGroupBaseSupportShopSynthesis::SynthesisEndAnim() {
  if (myAnim) myAnim->SetEnabled(false);
}

void GameSceneGroupBaseSupportShopSynthesis::OnRecive_SynthesisSuccess(WinData*) {
  // The inputs were consumed: none of them may go back to the backpack.
  m_SynthesisWeaponsContentGameSceneGroupDynamicContentSynthesisWeaponsContent->AllWeapon().clear();
  // Null as the returned weapon is what keeps the consumed inputs out of the backpack.
  SetItem(1, nullptr, nullptr);
  SetItem(2, nullptr, nullptr);
  // Only drawn: the record already holds the result, and the overload taking a slot number would
  // also try to take it out of the backpack.
  SetItem(Slot(3), Props().GetSynthesis()[3]);
  SetInteractable(m_SynthesisReturnBagBtnButton, true);
  // Each success makes the next synthesis dearer, by a factor of 1.3 before locks. The inputs are
  // empty at this point, so WriteCost shows dashes until a new pair is placed.
  ++count;
  WriteCost();
}

// Leaves the panel with nothing left behind: the result goes first through SlotClick, which may
// also clear the placed list, then the listed weapons, then whatever the two input slots still
// hold. All this has to happen before the slots are cleared at the end, or the weapons couldn't be
// found any more.
void GameSceneGroupBaseSupportShopSynthesis::ReturnBag() {
  if (Props().GetSynthesis()[3]) SlotClick(3);
  auto& placed = m_SynthesisWeaponsContentGameSceneGroupDynamicContentSynthesisWeaponsContent->AllWeapon();
  for (Weapon* w : placed) ToBackpack(w);
  placed.clear();
  for (int s = 1; s <= 2; ++s) ToBackpack(Props().GetSynthesis()[s]);
  Messages().SendMessage_WarehouseRefalsh(false);
  Messages().SendMessage_SupportReturnBag();
  gameObject()->SetActive(false);
  for (int s = 1; s <= 3; ++s) {
    SetItem(Slot(s), nullptr);
    Props().SynthesisOneWeapon(s, nullptr);
  }
  SetText(m_SynthesisCostgoldText, "----");
}

void GameSceneGroupBaseSupportShopSynthesis::ResetAnimPosition() {
  // Puts the border and weapon image of both inputs back at the origin of their slot, so the next
  // pair is drawn in place.
  for (engine::Transform* slot : {m_SynthesisItem1RectTransform, m_SynthesisItem2RectTransform}) {
    SetAnchoredPos(Sub(slot, "Border"), {0, 0});
    SetAnchoredPos(Sub(slot, "root"), {0, 0});
  }
}

void GameSceneGroupBaseSupportShopSynthesis::ReleaseLastEffect() {
  if (!lastItemEffect) return;
  // The model must go back under the key it was fetched with, hence the remembered quality.
  // Clearing the pointer afterwards makes a repeated call harmless.
  ObjectsManager::Instance().ReleaseModel(EffectKey(lastEffect), lastItemEffect);
  lastItemEffect = nullptr;
}
