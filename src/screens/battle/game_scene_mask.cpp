/*
 * Shows HP and shield as percent texts on the pause mask and leads from it to the settings, the
 * flight details and the list of gathered weapons. ResetUI takes the first values from the
 * player's flight data, and the two OnReceive methods later write single values through Show. Both
 * routes use Blink to switch the low-value animation. The weapon list is a second component: its
 * ResetUI sizes the layout by the weapon count, and its ShowLayout fills the cached items, waiting
 * for configs that are not loaded yet.
 */
#include "screens/battle/game_scene_mask.h"

#include "battle/flow/game_manager.h"
#include "battle/skills/manager_props.h"
#include "battle/skills/weapon.h"
#include "battle/world/controller_control.h"
#include "battle/world/flight_data.h"
#include "battle/world/game_entity_helper.h"
#include "data/config/manager_config_weapon.h"
#include "data/save/save_data.h"
#include "engine/gfx/animator.h"
#include "framework/ui/manager_windows.h"
#include "messages/manager_ui_messages.h"
#include "rules/manager_ui_helper.h"
#include "screens/battle/battle_ui.h"

using battle_ui::SetActive;

namespace {

// Null while there is no GameManager, so the windows below are then opened with a null transform.
engine::Transform* Up() { return GameManager::HasInstance() ? GameManager::Instance()->Up() : nullptr; }

// The blink of a percent text: the animator on the text's parent.
void Blink(engine::Text* text, bool on) {
  if (!text) return;
  if (engine::GameObject* parent = text->gameObject()->parent())
    if (auto* anim = parent->GetComponent<engine::Animator>()) {
      anim->SetEnabled(on);
      // A blink that stops leaves the text fully shown.
      if (!on) text->SetColor(engine::Color::white());
    }
}

// The weapon card's element icon and quality frame, once its config is there.
void FillCard(const Weapon* weapon, engine::Transform* item) {
  // Without a config the card keeps the look it already has. ShowLayout therefore calls this at
  // once when the config is loaded, and otherwise from the load callback.
  const WeaponConfig* cfg = Manager_Config_Weapon::Instance().GetWeapon(weapon->weaponId);
  if (!cfg) return;
  auto* element = battle_ui::ChildComponent<engine::Image>(item, "Element");
  auto* border = battle_ui::ChildComponent<engine::Image>(item, "IconBorder");
  Manager_UIHelper::Instance().CheckWeaponElement(cfg, element, weapon);
  ManagerProps::SetSupportEquipIcon(cfg->weaponQuality, border);
}

}  // namespace

void GameSceneGroupBaseMask::BindFields(UIFieldBinder& b) {
  QO_BIND(b, m_MaskBtn_ExitPauseEventTrigger, "Btn_ExitPause");
  QO_BIND(b, m_MaskBtn_SetCenterButton, "Btn_SetCenter");
  QO_BIND(b, m_Btn_SetCenterpointImage, "Btn_SetCenter/point");
  QO_BIND(b, m_MaskStateBtnButton, "StateBtn");
  QO_BIND(b, m_HealthTextText, "Health/HealthText");
  QO_BIND(b, m_ShieldTextText, "Shield/ShieldText");
  QO_BIND(b, m_MaskMainWorkGameSceneGroupDynamicContentMaskMainWork, "MainWork");
  QO_BIND(b, m_MaskWeaponsBtnButton, "WeaponsBtn");
}

// The callbacks hold a Ref instead of a plain pointer, since the ones handed to OpenWindow can run
// after this form is gone; self.get() is then null and the mask is left alone.
void GameSceneGroupBaseMask::InitUI(UIFormTag tag) {
  UIFormGroupBase::InitUI(tag);
  if (m_MaskMainWorkGameSceneGroupDynamicContentMaskMainWork) m_MaskMainWorkGameSceneGroupDynamicContentMaskMainWork->InitUI(tag);
  engine::Ref<GameSceneGroupBaseMask> self(this);
  RegisterButton(m_MaskBtn_SetCenterButton, [self] {
    OpenWindow(UIFormTag::UIForm_Setting, UIFormShowMode::Tip, Up(), [self] {
      ManagerUIMessages::Instance().SendMessage_SetCenter(false);
      if (GameSceneGroupBaseMask* me = self.get()) me->gameObject()->SetActive(false);
    });
  });
  RegisterButton(m_MaskStateBtnButton, [self] {
    OpenWindow(UIFormTag::UIForm_PlayerDetail, UIFormShowMode::StackHideLast, Up(), [self] {
      if (GameSceneGroupBaseMask* me = self.get()) me->gameObject()->SetActive(false);
    });
  });
  RegisterButton(m_MaskWeaponsBtnButton, [self] {
    if (GameSceneGroupBaseMask* me = self.get()) me->OpenMainWork();
  });
  // Bound to PointerDown, so the game resumes as soon as the screen is touched, not when the
  // finger lifts. It needs no reference to the mask because it works on the controller singleton.
  if (m_MaskBtn_ExitPauseEventTrigger)
    m_MaskBtn_ExitPauseEventTrigger->AddListener(engine::EventTrigger::EventTriggerType::PointerDown,
                                                 [](engine::PointerEventData&) { Controller_Control::Instance().ExitGamePause(); });
}

// Activates the list and then resets it, so a weapon gathered since the last opening gets its
// card.
void GameSceneGroupBaseMask::OpenMainWork() {
  auto* list = m_MaskMainWorkGameSceneGroupDynamicContentMaskMainWork;
  if (!list) return;
  list->gameObject()->SetActive(true);
  list->ResetUI();
}

void GameSceneGroupBaseMask::ResetUI() {
  UIFormGroupBase::ResetUI();
  PlayerDataHelper& save = SaveData::Instance().m_PlayerDataHelper;
  // The point marks a centre that is not set yet. Without player data it stays hidden.
  SetActive(m_Btn_SetCenterpointImage, save.HasPlayerData() && !save.SetCenterPoint());
  SetActive(m_MaskBtn_ExitPauseEventTrigger, true);
  SetActive(m_MaskBtn_SetCenterButton, true);
  SetActive(m_MaskStateBtnButton, true);
  GameEntity* player = GameEntityHelper::Instance().MySelf();
  // Null without a player or without flight data; the block below is then skipped and both texts
  // keep their last content and blink state.
  const FlightData* flight = player && player->hasFlightEntityData() ? player->flightEntityData().flight : nullptr;
  if (flight) {
    // A total of 0 gives a ratio of 0 instead of a division by zero, so a flight without any
    // shield reads as empty and its text blinks.
    const float hp = flight->m_totalHP > 0 ? flight->m_currentHP / flight->m_totalHP : 0.0f;
    const float shield = flight->m_totalShield > 0 ? flight->m_currentShield / flight->m_totalShield : 0.0f;
    ManagerUIMessages::Instance().SendMessage_FlightHp(hp);
    ManagerUIMessages::Instance().SendMessage_FlightShield(shield);
    for (auto [text, ratio] : {std::pair{m_HealthTextText, hp}, std::pair{m_ShieldTextText, shield}}) {
      if (!text) continue;
      text->SetColor(engine::Color::white());
      text->SetText(battle_ui::PercentText(ratio));
    }
    // Must follow the loop above: Blink is what starts or stops the animation on the freshly
    // written text, and kBlink itself counts as low.
    Blink(m_ShieldTextText, shield <= kBlink);
    Blink(m_HealthTextText, hp <= kBlink);
  }
  if (m_MaskMainWorkGameSceneGroupDynamicContentMaskMainWork) m_MaskMainWorkGameSceneGroupDynamicContentMaskMainWork->ResetUI();
}

void GameSceneGroupBaseMask::Show(engine::Text* text, float ratio) {
  if (!text) return;
  text->SetColor(engine::Color::white());
  // A tiny remainder is raised to one percent so that a living player doesn't read as empty: 0.004
  // becomes 0.01, while exactly 0 stays 0. Blink below still gets the raw ratio, so 0.2 blinks and
  // 0.21 does not.
  const float shown = ratio > 0 && ratio < 0.01f ? 0.01f : ratio;
  text->SetText(battle_ui::PercentText(shown));
  Blink(text, ratio <= kBlink);
}

void GameSceneGroupBaseMask::OnReceive_HealthUI(float ratio) { Show(m_HealthTextText, ratio); }
void GameSceneGroupBaseMask::OnReceive_ShieldUI(float ratio) { Show(m_ShieldTextText, ratio); }

// ---- The collected-weapons list ---------------------------------------------------------

void GameSceneGroupDynamicContentMaskMainWork::BindFields(UIFieldBinder& b) {
  QO_BIND(b, m_MainWorkImageButton, "Image");
  QO_BIND(b, m_ViewportContentRectTransform, "Viewport/Content");
  QO_BIND(b, m_ContentItemRectTransform, "Viewport/Content/Item");
}

void GameSceneGroupDynamicContentMaskMainWork::InitUI(UIFormTag tag) {
  UIFormGroupDynamicContent::InitUI(tag);
  // Hands the base class the content transform and the item template; a field that was not bound
  // is passed on as null.
  SetContentAndChild(m_ViewportContentRectTransform ? m_ViewportContentRectTransform->transform() : nullptr,
                     m_ContentItemRectTransform ? m_ContentItemRectTransform->transform() : nullptr);
  engine::Ref<GameSceneGroupDynamicContentMaskMainWork> self(this);
  RegisterButton(m_MainWorkImageButton, [self] {
    ManagerUIMessages::Instance().SendMessage_ReturnMask();
    if (auto* me = self.get()) me->gameObject()->SetActive(false);
  });
}

// One item per gathered weapon. The cards themselves are filled in ShowLayout.
void GameSceneGroupDynamicContentMaskMainWork::ResetUI() {
  InitLayout(static_cast<int>(ManagerProps::Instance().GetCollectTemp().size()));
}

engine::Routine GameSceneGroupDynamicContentMaskMainWork::ShowLayout() {
  // Copies the list of pointers, not the weapons, so the loop runs over a fixed list.
  const std::vector<Weapon*> weapons = ManagerProps::Instance().GetCollectTemp();
  // Stops at the shorter of the two lists: with 5 weapons and 3 cached items, only the first 3 are
  // filled. Weapon i belongs to item i, so a null entry leaves its slot untouched instead of
  // moving the others up.
  for (size_t i = 0; i < weapons.size() && i < itemCache.size(); ++i) {
    Weapon* weapon = weapons[i];
    engine::Transform* item = itemCache[i];
    if (!weapon || !item) continue;
    Manager_UIHelper::Instance().SetWeaponCard_ZhanLiPing(weapon, item);
    if (Manager_Config_Weapon::Instance().GetWeapon(weapon->weaponId)) {
      FillCard(weapon, item);
    } else {
      // The load may finish after the list is destroyed, so the item is held by a Ref and a
      // vanished card is skipped. The card is shown below without waiting for this; its element
      // and frame follow later.
      engine::Ref<engine::GameObject> ref(item->gameObject());
      Manager_Config_Weapon::Instance().LoadWeapon(weapon->weaponId, [weapon, ref] {
        if (engine::GameObject* it = ref.get()) FillCard(weapon, it->transform());
      });
    }
    item->gameObject()->SetActive(true);
  }
  // The base layout step runs last, when the items have been filled and activated.
  co_await UIFormGroupDynamicContent::ShowLayout();
}
