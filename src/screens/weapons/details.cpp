/*
 * Shows a chosen weapon on one card, with a second card for the weapon it is compared against, and
 * equips or takes off the chosen one. WEAPON_DETAIL stores the request in members; Fill draws it
 * at once if the configs are loaded, or when the last one arrives. Both cards share FillCard,
 * while their sections lay out their own content. curr remembers which wingman the compare card
 * shows: Switch flips it and Equip reads it to choose the slot. ContentChanged measures the
 * finished text and sections, so it has to run after they are filled.
 */
#include "screens/weapons/details.h"

#include "battle/combat/flight_manager.h"
#include "battle/skills/manager_props.h"
#include "battle/world/game_data.h"
#include "battle/world/game_entity_helper.h"
#include "data/config/bullet_config.h"
#include "data/config/game_const_data.h"
#include "data/config/manager_config_weapon.h"
#include "data/config/weapon_config.h"
#include "engine/core/log.h"
#include "engine/gfx/animator.h"
#include "engine/gfx/graphic.h"
#include "engine/gfx/layout.h"
#include "engine/gfx/rect_transform.h"
#include "framework/assets/sprites_manager.h"
#include "framework/core/runtime_utilities.h"
#include "framework/core/utility.h"
#include "framework/localization/localization_component.h"
#include "messages/manager_ui_messages.h"
#include "rules/manager_ui_helper.h"
#include "screens/weapons/weapon_bag_common.h"

namespace {

using weapon_bag::SetShown;
using Fmt = RuntimeUtilities::Text;

ManagerUIMessages& Messages() { return ManagerUIMessages::Instance(); }

// Gives null for a null component or one without a rectangle, so HeightOf counts it as 0 and
// SetHeight leaves it alone.
engine::RectTransform* RectOf(engine::Component* c) {
  return c ? c->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
}

float HeightOf(engine::Component* c) {
  auto* rect = RectOf(c);
  return rect ? rect->size().y : 0;
}

void SetHeight(engine::Component* c, float height) {
  if (auto* rect = RectOf(c)) rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
}

// The weapon picture at its native size (unless `keepSize`), shown at 0.66 when 300 or more wide.
void SetPictureScaled(engine::Image* pic, const std::string& key, bool keepSize) {
  if (!pic) return;
  auto assign = [keepSize](engine::Image* image, engine::SpritePtr sprite) {
    // The width must be read before the sprite is moved into the image on the next line. A null
    // sprite counts as width 0.
    const float width = sprite ? sprite->rect.width : 0;
    image->SetSprite(std::move(sprite));
    if (!keepSize) image->SetNativeSize();
    const float s = Details::PictureScale(width);
    image->transform()->SetLocalScale({s, s, s});
  };
  // A sprite already in memory is set immediately, so the card does not show its previous picture
  // for a moment.
  if (auto sprite = SpritesManager::Instance().GetSprite(key)) {
    assign(pic, std::move(sprite));
    return;
  }
  // The image may be destroyed before the load ends, so the callback holds a Ref and tests it. If
  // the load fails, the picture stays as it was.
  SpritesManager::Instance().LoadSprite(key, [ref = engine::Ref<engine::Image>(pic), assign](const engine::SpritePtr& sprite) {
    if (sprite && ref) assign(ref.get(), sprite);
  });
}

// Copies one required value out of the message. A missing key, or no message at all, is logged
// with the key's name and leaves `out` unchanged.
template <class T>
bool Read(WinData* data, std::string_view key, T& out) {
  const T* v = data ? data->GetAs<T>(key) : nullptr;
  if (!v) {
    engine::LogError("Details: WEAPON_DETAIL without \"", key, "\"");
    return false;
  }
  out = *v;
  return true;
}

}  // namespace

void Details::BindFields(UIFieldBinder& b) {
  QO_BIND(b, m_ChooseImage, "Choose");
  QO_BIND(b, m_BaseInfo_ChooseBorderImage, "Choose/BaseInfo_Choose/Border");
  QO_BIND(b, m_BaseInfo_ChoosenickText, "Choose/BaseInfo_Choose/nick");
  QO_BIND(b, m_BaseInfo_ChooseregionText, "Choose/BaseInfo_Choose/region");
  QO_BIND(b, m_ChoosePingFenTextText, "Choose/PingFenText");
  QO_BIND(b, m_ChoosePriceTextText, "Choose/PriceText");
  QO_BIND(b, m_ChooseCantUseTipImage, "Choose/CantUseTip");
  QO_BIND(b, m_Infos_ChooseMiracleInfoRectTransform, "Choose/Infos_Choose/MiracleInfo");
  QO_BIND(b, m_ChooseBulletTipImage, "Choose/BulletTip");
  QO_BIND(b, m_ChooseMainInfo_ChooseDetailsGroupDynamicContentChooseMainInfo_Choose, "Choose/MainInfo_Choose");
  QO_BIND(b, m_Infos_ChooseSecondInfoDetailsGroupDynamicContentInfos_ChooseSecondInfo, "Choose/Infos_Choose/SecondInfo");
  QO_BIND(b, m_Infos_ChooseBulletInfoDetailsGroupDynamicContentInfos_ChooseBulletInfo, "Choose/Infos_Choose/BulletInfo");
  QO_BIND(b, m_NowImage, "Now");
  QO_BIND(b, m_BaseInfo_NowBorderImage, "Now/BaseInfo_Now/Border");
  QO_BIND(b, m_BaseInfo_NownickText, "Now/BaseInfo_Now/nick");
  QO_BIND(b, m_BaseInfo_NowregionText, "Now/BaseInfo_Now/region");
  QO_BIND(b, m_NowPingFenTextText, "Now/PingFenText");
  QO_BIND(b, m_NowPriceTextText, "Now/PriceText");
  QO_BIND(b, m_Infos_NowMiracleInfoRectTransform, "Now/Infos_Now/MiracleInfo");
  QO_BIND(b, m_NowNBulletTipImage, "Now/NBulletTip");
  QO_BIND(b, m_NowMainInfo_NowDetailsGroupDynamicContentNowMainInfo_Now, "Now/MainInfo_Now");
  QO_BIND(b, m_Infos_NowSecondInfoDetailsGroupDynamicContentInfos_NowSecondInfo, "Now/Infos_Now/SecondInfo");
  QO_BIND(b, m_Infos_NowBulletInfoDetailsGroupDynamicContentInfos_NowBulletInfo, "Now/Infos_Now/BulletInfo");
  QO_BIND(b, m_StateChangeButton, "Now/StateChange");
  QO_BIND(b, m_MakeInfoEquipBtnButton, "Choose/MakeInfo/EquipBtn");
  QO_BIND(b, m_EquipBtnTextText, "Choose/MakeInfo/EquipBtn/Text");
  QO_BIND(b, m_CloseBtnButton, "CloseBtn");
  QO_BIND(b, m_BulletEffectButton, "BulletEffect");
}

// Takes 60 percent and rounds down: a price of 99 gives 59.4 and sells for 59.
int Details::SalePrice(int price) { return Utility::Math::GetFloorToInt(static_cast<float>(price) * 0.6f); }

// Gathers the widgets of one card so FillCard can draw either. The values are matched by position,
// so this list and the one in ComparePane must follow the member order of Pane.
Details::Pane Details::ChosenPane() const {
  return {m_ChooseImage,         m_BaseInfo_ChooseBorderImage, m_BaseInfo_ChoosenickText,
          m_BaseInfo_ChooseregionText, m_ChoosePingFenTextText, m_ChoosePriceTextText,
          m_Infos_ChooseMiracleInfoRectTransform};
}
Details::Pane Details::ComparePane() const {
  return {m_NowImage,           m_BaseInfo_NowBorderImage, m_BaseInfo_NownickText, m_BaseInfo_NowregionText,
          m_NowPingFenTextText, m_NowPriceTextText,        m_Infos_NowMiracleInfoRectTransform};
}

void Details::InitUI() {
  RegisterButton(m_CloseBtnButton, [this] { Close(); });
  // One button dismisses both skill bubbles. It is shown together with a bubble and hides itself,
  // so it does not stay over the cards afterwards.
  RegisterButton(m_BulletEffectButton, [this] {
    SetShown(m_BulletEffectButton, false);
    SetShown(m_ChooseBulletTipImage, false);
    SetShown(m_NowNBulletTipImage, false);
  });
  RegisterMessage(UIMessageTag::WEAPON_DETAIL, &Details::OnRecive_WeaponDetail);
  RegisterMessage(UIMessageTag::CLOSE_DETAIL, &Details::OnReceive_CloseDetails);
  RegisterMessage(UIMessageTag::BULLETINFO_DETAIL, &Details::OnReceive_WeaponSkillPreInfo);
  // The six sections are initialised by hand with this form's tag, and ResetUI resets the same
  // six; a new section has to be added in both places.
  const UIFormTag tag = GetUIFormTag();
  m_ChooseMainInfo_ChooseDetailsGroupDynamicContentChooseMainInfo_Choose->InitUI(tag);
  m_Infos_ChooseSecondInfoDetailsGroupDynamicContentInfos_ChooseSecondInfo->InitUI(tag);
  m_Infos_ChooseBulletInfoDetailsGroupDynamicContentInfos_ChooseBulletInfo->InitUI(tag);
  m_NowMainInfo_NowDetailsGroupDynamicContentNowMainInfo_Now->InitUI(tag);
  m_Infos_NowSecondInfoDetailsGroupDynamicContentInfos_NowSecondInfo->InitUI(tag);
  m_Infos_NowBulletInfoDetailsGroupDynamicContentInfos_NowBulletInfo->InitUI(tag);
  // These sections can change after Fill has finished, so they report back to have the card
  // heights measured again.
  m_Infos_ChooseSecondInfoDetailsGroupDynamicContentInfos_ChooseSecondInfo->changed = [this] { ContentChanged(); };
  m_Infos_NowSecondInfoDetailsGroupDynamicContentInfos_NowSecondInfo->changed = [this] { ContentChanged(); };
  nowAnimator_ = m_NowImage->gameObject()->GetComponent<engine::Animator>();
}

void Details::ResetUI() {
  m_ChooseMainInfo_ChooseDetailsGroupDynamicContentChooseMainInfo_Choose->ResetUI();
  m_Infos_ChooseSecondInfoDetailsGroupDynamicContentInfos_ChooseSecondInfo->ResetUI();
  m_Infos_ChooseBulletInfoDetailsGroupDynamicContentInfos_ChooseBulletInfo->ResetUI();
  m_NowMainInfo_NowDetailsGroupDynamicContentNowMainInfo_Now->ResetUI();
  m_Infos_NowSecondInfoDetailsGroupDynamicContentInfos_NowSecondInfo->ResetUI();
  m_Infos_NowBulletInfoDetailsGroupDynamicContentInfos_NowBulletInfo->ResetUI();
  SetShown(m_BulletEffectButton, false);
  SetShown(m_ChooseBulletTipImage, false);
  SetShown(m_NowNBulletTipImage, false);
}

// The six values are read into locals first, so an incomplete message returns with the members,
// and the card on show, untouched.
void Details::OnRecive_WeaponDetail(WinData* data) {
  Weapon* weapon = nullptr;
  bool showBtn = false, equip = false, fromShop = false, isSec = false;
  float offset = 0;
  if (!Read(data, "Weapon", weapon) || !Read(data, "ShowBtn", showBtn) || !Read(data, "Equip", equip) ||
      !Read(data, "Offset", offset) || !Read(data, "FromShop", fromShop) || !Read(data, "IsSecWingman", isSec))
    return;
  if (!weapon) {
    engine::LogError("Details: WEAPON_DETAIL without a weapon");
    return;
  }
  // The compared weapon is optional. The message itself needs no null test here, because Read has
  // already failed for a null one.
  Weapon* const* now = data->GetAs<Weapon*>("NowWeapon");
  // A wingman remembered from an earlier request would otherwise steer Equip to the wrong slot.
  curr = nullptr;
  weapon_ = weapon;
  nowWeapon_ = now ? *now : nullptr;
  showBtn_ = showBtn;
  equip_ = equip;
  fromShop_ = fromShop;
  isSecWingman_ = isSec;
  offset_ = offset;
  currGrade_ = weapon->grade;
  // Numbers this request. If request 1 is still loading when request 2 arrives, the callbacks of
  // request 1 find fill_ at 2 and give up.
  const int fill = ++fill_;
  auto& configs = Manager_Config_Weapon::Instance();
  std::vector<std::int32_t> missing;
  // Two weapons with the same id can put that id in the list twice. This does no harm, because the
  // first callback that finds everything loaded clears waiting_ and the second one stops there.
  for (Weapon* w : {weapon_, nowWeapon_})
    if (w && !configs.GetWeapon(w->weaponId)) missing.push_back(w->weaponId);
  waiting_ = !missing.empty();
  if (!waiting_) {
    Fill();
    return;
  }
  // Shown once the configs arrive; nothing can be equipped meanwhile.
  SetShown(m_ChooseImage, false);
  SetShown(m_NowImage, false);
  // Fill enables the button again once the configs are there.
  m_MakeInfoEquipBtnButton->SetInteractable(false);
  for (std::int32_t id : missing)
    configs.LoadWeapon(id, [ref = engine::Ref<Details>(this), fill] {
      Details* self = ref.get();
      // Drops the callback if the form is gone, a newer request has come in, or this one has been
      // filled already.
      if (!self || self->fill_ != fill || !self->waiting_) return;
      auto& loaded = Manager_Config_Weapon::Instance();
      // With two configs missing, the first callback finds the other still absent and returns; the
      // second completes the pair. waiting_ is cleared before Fill, so one request is filled once.
      for (Weapon* w : {self->weapon_, self->nowWeapon_})
        if (w && !loaded.GetWeapon(w->weaponId)) return;
      self->waiting_ = false;
      self->Fill();
    });
}

// Draws either card from the config and the weapon's own values. keepSize is false for a first
// fill and true for a wingman switch, where the picture keeps the rectangle it has.
void Details::FillCard(const Pane& pane, Weapon* weapon, const WeaponConfig& cfg, bool keepSize) {
  const WeaponQuality q = cfg.weaponQuality;
  ManagerProps::SetWeaponDetailBorder(q, pane.frame);
  weapon_bag::SetText(pane.price, LocalizationComponent::GS("[CirclePrice]", SalePrice(weapon->price)));
  weapon_bag::SetText(pane.nick, weapon_bag::NameOf(weapon));
  weapon_bag::SetColor(pane.nick, weapon_bag::QualityColor(q));
  if (auto* text = weapon_bag::ChildAs<engine::Text>(pane.miracle, "Text"))
    text->SetText(Manager_UIHelper::Instance().ReplaceTheMiracle(weapon));
  weapon_bag::SetText(pane.grade, LocalizationComponent::GS("[WeaponPoints]", weapon->grade));
  ManagerProps::SetSupportEquipsImage(q, pane.card);
  engine::Transform* card = pane.card->transform();
  ManagerProps::SetShopWeaponIconImage(cfg.weaponType, weapon_bag::ChildAs<engine::Image>(card, "Icon"));
  if (auto* element = weapon_bag::ChildAs<engine::Image>(card, "Element"))
    Manager_UIHelper::Instance().CheckWeaponElement(&cfg, element, weapon);
  ManagerProps::SetSupportEquipIcon(q, weapon_bag::ChildAs<engine::Image>(card, "IconBorder"));
  SetPictureScaled(weapon_bag::ChildAs<engine::Image>(card, "Pic"), cfg.obj.key, keepSize);
  const auto& consts = GameConstData::Instance();
  std::string kind;
  // The label names the bullet kind of the first shot. Without shots, or without bullet data on
  // the first, it falls back to the weapon type; a kind missing from the table leaves the label
  // empty.
  if (cfg.shots.empty() || !cfg.shots[0].bulletDB) {
    auto it = consts.WeaponTypeString.find(cfg.weaponType);
    if (it != consts.WeaponTypeString.end()) kind = it->second;
  } else {
    auto it = consts.BulletKindString.find(cfg.shots[0].bulletDB->bulletKind);
    if (it != consts.BulletKindString.end()) kind = it->second;
  }
  weapon_bag::SetText(pane.region, Fmt::Format("{0}", kind));
}

void Details::Fill() {
  const WeaponConfig* cfg = weapon_bag::ConfigOf(weapon_);
  const WeaponConfig* nowCfg = weapon_bag::ConfigOf(nowWeapon_);
  if (!cfg) return;
  const GameData* run = GameEntityHelper::Instance().GetGameData();
  // No game data, or a run that has ended, counts as being in the hall. Sale prices are shown
  // during a run, and the chosen card also hides its price when the weapon comes from the shop.
  const bool inHall = !run || run->state == GameStateType::GameEnd;
  const bool two = weapon_bag::TwoWingman();
  SetShown(m_ChooseImage, true);
  FillCard(ChosenPane(), weapon_, *cfg, false);
  SetShown(m_BaseInfo_ChooseBorderImage, true);
  SetShown(m_ChoosePriceTextText, !inHall && !fromShop_);
  SetShown(m_NowPriceTextText, !inHall);
  // Uses the same condition under which Equip refuses the weapon, so the tip explains why the
  // button does nothing. The two tests must change together.
  SetShown(m_ChooseCantUseTipImage, two && cfg->weaponType == WeaponType::SecondWeapon);
  if (equip_) m_EquipBtnTextText->SetText(LocalizationComponent::GS("[EquipDown]"));
  else if (showBtn_) m_EquipBtnTextText->SetText(LocalizationComponent::GS("[EquipUp]"));
  SetShown(m_MakeInfoEquipBtnButton, showBtn_);
  m_MakeInfoEquipBtnButton->SetInteractable(true);
  m_ChooseMainInfo_ChooseDetailsGroupDynamicContentChooseMainInfo_Choose->InitLayout(weapon_, nowWeapon_);
  m_Infos_ChooseSecondInfoDetailsGroupDynamicContentInfos_ChooseSecondInfo->InitLayout(weapon_);
  m_Infos_ChooseBulletInfoDetailsGroupDynamicContentInfos_ChooseBulletInfo->InitLayout(cfg);
  const bool other = nowWeapon_ && nowWeapon_ != weapon_;
  // Makes room for a second card by moving the chosen one 260 to the left; alone it stays at x 0.
  // With an offset of 30 it sits at y -50, while the compare card sits at 30.
  if (auto* rect = RectOf(m_ChooseImage)) rect->SetAnchoredPosition({other ? -260.0f : 0.0f, offset_ - 80});
  // An equipped weapon gets no compare card, because its button takes it off and replaces nothing.
  const bool compare = other && !equip_ && nowCfg;
  SetShown(m_NowImage, compare);
  if (compare) {
    FillCard(ComparePane(), nowWeapon_, *nowCfg, false);
    m_Infos_NowBulletInfoDetailsGroupDynamicContentInfos_NowBulletInfo->InitLayout(nowCfg);
    const PlayerWeaponSlots slots = weapon_bag::Slots();
    // Switching needs two wingmen to switch between, so both slots must be filled.
    const bool offerSwitch = two && nowCfg->weaponType == WeaponType::Wingman && slots.wingman && slots.secWingman;
    SetShown(m_StateChangeButton, offerSwitch);
    if (offerSwitch) {
      // Switch and Equip both depend on this starting value. When no switch is offered curr stays
      // null.
      curr = nowWeapon_;
      RegisterButton(m_StateChangeButton, [this] { Switch(); });
    }
    // The arguments are the reverse of the chosen card's call: each main section gets its own
    // weapon first and the other one to compare with second.
    m_NowMainInfo_NowDetailsGroupDynamicContentNowMainInfo_Now->InitLayout(nowWeapon_, weapon_);
    m_Infos_NowSecondInfoDetailsGroupDynamicContentInfos_NowSecondInfo->InitLayout(nowWeapon_);
    if (auto* rect = RectOf(m_NowImage)) rect->SetAnchoredPosition({rect->anchoredPosition().x, offset_});
  }
  RegisterButton(m_MakeInfoEquipBtnButton, [this] { Equip(); });
  ContentChanged();
}

// Toggles between the two wingmen. If curr is the first, the second is shown and true is sent; in
// any other case the first is shown and false is sent. The animation restarts from time 0 on each
// tap.
void Details::Switch() {
  if (nowAnimator_) nowAnimator_->Play("Now", -1, 0.0f);
  const PlayerWeaponSlots slots = weapon_bag::Slots();
  if (curr && curr == slots.wingman) {
    ChangeWingman(slots.secWingman, weapon_, true);
    Messages().SendMessage_DetailWeaponChange(true);
  } else {
    ChangeWingman(slots.wingman, weapon_, false);
    Messages().SendMessage_DetailWeaponChange(false);
  }
}

// isWingman says that the first wingman was on show before the switch, so true moves curr to the
// second. Without a config it returns before curr changes, and Equip still targets the wingman
// that is on the card.
void Details::ChangeWingman(Weapon* nowWeapon, Weapon* c_weapon, bool isWingman) {
  const WeaponConfig* cfg = weapon_bag::ConfigOf(nowWeapon);
  if (!cfg) {
    engine::LogError("Details: the wingman to compare has no loaded config");
    return;
  }
  FillCard(ComparePane(), nowWeapon, *cfg, true);
  m_Infos_NowBulletInfoDetailsGroupDynamicContentInfos_NowBulletInfo->InitLayout(cfg);
  m_NowMainInfo_NowDetailsGroupDynamicContentNowMainInfo_Now->InitLayout(nowWeapon, c_weapon);
  m_Infos_NowSecondInfoDetailsGroupDynamicContentInfos_NowSecondInfo->InitLayout(nowWeapon);
  // The chosen card has to be laid out again as well, because its figures are compared with the
  // weapon that has just been swapped in.
  m_ChooseMainInfo_ChooseDetailsGroupDynamicContentChooseMainInfo_Choose->InitLayout(c_weapon, nowWeapon);
  const PlayerWeaponSlots slots = weapon_bag::Slots();
  curr = isWingman ? slots.secWingman : slots.wingman;
}

// The order of the branches matters: taking off comes first, then the refused type, then a wingman
// with both slots filled, then one with just the second slot free, and last every remaining case,
// which uses the ordinary slot.
void Details::Equip() {
  const WeaponConfig* cfg = weapon_bag::ConfigOf(weapon_);
  if (!weapon_ || !cfg || waiting_) {
    engine::LogError("Details: equip without a loaded weapon");
    return;
  }
  const WeaponType type = cfg->weaponType;
  const bool two = weapon_bag::TwoWingman();
  const PlayerWeaponSlots slots = weapon_bag::Slots();
  ManagerFlights& flights = ManagerFlights::Instance();
  Manager_UIHelper& helper = Manager_UIHelper::Instance();
  Weapon* w = weapon_;
  if (equip_) {
    flights.EquipOneWeapon(w, false, false, isSecWingman_);
    Messages().SendMessage_WeaponEquip(w, false, isSecWingman_, false);
    // Grade 0 clears the slot's entry; the equip branches store the grade read when the request
    // came in.
    helper.SetWeaponGrade(type, 0, isSecWingman_);
  } else if (type == WeaponType::SecondWeapon && two) {
    // Leaves the window open, with nothing equipped and no message sent.
    return;
  } else if (type == WeaponType::Wingman && two && slots.wingman && slots.secWingman) {
    // Replaces the wingman the compare card is showing. If curr is null this is false, so the
    // first slot is replaced.
    const bool s = curr && curr == slots.secWingman;
    flights.EquipOneWeapon(w, true, false, s);
    Messages().SendMessage_WeaponEquip(w, true, s, true);
    helper.SetWeaponGrade(type, currGrade_, s);
  } else if (type == WeaponType::Wingman && two && slots.wingman) {
    // A free second slot is filled before the first wingman is replaced.
    flights.EquipOneWeapon(w, true, false, true);
    Messages().SendMessage_WeaponEquip(w, true, true, true);
    helper.SetWeaponGrade(type, currGrade_, true);
  } else {
    flights.EquipOneWeapon(w, true, false, false);
    Messages().SendMessage_WeaponEquip(w, true, false, false);
    helper.SetWeaponGrade(type, currGrade_, false);
  }
  // The warehouse refresh follows 0.05 s later, after the window has been told to close. The
  // coroutine captures nothing: the lambda is a temporary that is gone by the time it resumes, so
  // captured values would be lost with it.
  RuntimeUtilities::Coroutine::Run(kRoutineKey, []() -> engine::Routine {
    co_await engine::Wait::Seconds(0.05f);
    ManagerUIMessages::Instance().SendMessage_WarehouseRefalsh(false);
  }());
  CloseWindow();
}

// The visible equip button tells which kind of screen opened the detail: with it the lobby
// selection is cleared and the warehouse refreshed, without it the support shop is told. The test
// has to come before CloseWindow, since a hidden window would make the button inactive too.
void Details::Close() {
  if (m_MakeInfoEquipBtnButton->gameObject()->activeInHierarchy()) {
    Messages().SendMessage_LobbyWeaponChoosed(nullptr, false);
    Messages().SendMessage_WarehouseRefalsh(true);
  } else {
    Messages().SendMessage_SupportShopChoosed();
  }
  Messages().SendMessage_WeaponChoosed(nullptr);
  CloseWindow();
}

// Closes without the deselection messages that Close sends, so the sender of CLOSE_DETAIL has to
// deal with its own selection.
void Details::OnReceive_CloseDetails(WinData*) { CloseWindow(); }

void Details::OnReceive_WeaponSkillPreInfo(WinData* data) {
  const std::string* desc = data ? data->GetAs<std::string>("Desc") : nullptr;
  const bool* isNow = data ? data->GetAs<bool>("IsNow") : nullptr;
  if (!desc || !isNow) {
    engine::LogError("Details: BULLETINFO_DETAIL without \"", desc ? "IsNow" : "Desc", "\"");
    return;
  }
  // The dismiss button must appear with the bubble, because tapping it is what hides the bubble
  // again.
  SetShown(m_BulletEffectButton, true);
  engine::Image* bubble = *isNow ? m_NowNBulletTipImage : m_ChooseBulletTipImage;
  SetShown(bubble, true);
  if (auto* text = weapon_bag::ChildAs<engine::Text>(bubble->transform(), "Text")) text->SetText(*desc);
}

void Details::ContentChanged() {
  // Sizes one card from its parts. The flavour text is laid out first, since its height is not
  // known before that. Heights of 120 for the bullet section, 200 for the second section and 80
  // for the text give 120 + 600 + 200 + 80 = 1000.
  auto paneHeight = [](engine::Image* pane, engine::Transform* miracle, engine::Component* second,
                       engine::Component* bullet, const char* infos) {
    if (!pane) return;
    float flavour = 0;
    if (auto* text = weapon_bag::ChildAs<engine::Text>(miracle, "Text")) {
      engine::ApplyLayoutGroups(text->gameObject());
      flavour = HeightOf(text);
      if (miracle) SetHeight(miracle->gameObject()->GetComponent<engine::RectTransform>(), flavour);
    }
    SetHeight(pane, HeightOf(bullet) + 600 + HeightOf(second) + flavour);
    // The inner block is arranged after the flavour block has its new height, otherwise the
    // sections would be placed by the old one.
    if (engine::Transform* block = pane->transform()->Find(infos)) engine::ApplyLayoutGroups(block->gameObject());
  };
  paneHeight(m_ChooseImage, m_Infos_ChooseMiracleInfoRectTransform,
             m_Infos_ChooseSecondInfoDetailsGroupDynamicContentInfos_ChooseSecondInfo,
             m_Infos_ChooseBulletInfoDetailsGroupDynamicContentInfos_ChooseBulletInfo, "Infos_Choose");
  paneHeight(m_NowImage, m_Infos_NowMiracleInfoRectTransform,
             m_Infos_NowSecondInfoDetailsGroupDynamicContentInfos_NowSecondInfo,
             m_Infos_NowBulletInfoDetailsGroupDynamicContentInfos_NowBulletInfo, "Infos_Now");
  // The cards themselves come last, because their layout depends on the heights set above. The
  // compare card is included even while hidden.
  engine::ApplyLayoutGroups(m_ChooseImage->gameObject());
  engine::ApplyLayoutGroups(m_NowImage->gameObject());
}
