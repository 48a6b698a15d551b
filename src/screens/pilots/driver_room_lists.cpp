// The lists of the driver room: the two award lists of the level-up, the skin carousel, the
// standings and the dormitory.
#include <algorithm>
#include <cmath>

#include "battle/combat/flight_manager.h"
#include "battle/skills/manager_props.h"
#include "data/config/game_const_data.h"
#include "data/config/manager_config_flight.h"
#include "engine/core/log.h"
#include "engine/gfx/animator.h"
#include "engine/gfx/rect_transform.h"
#include "framework/core/runtime_utilities.h"
#include "framework/localization/localization_component.h"
#include "framework/ui/ui_root.h"
#include "messages/manager_ui_messages.h"
#include "rules/manager_ui_helper.h"
#include "screens/pilots/driver_room.h"
#include "screens/pilots/pilot_common.h"

using namespace pilots;

namespace {

ManagerUIMessages& Messages() { return ManagerUIMessages::Instance(); }
using Fmt = RuntimeUtilities::Text;

const engine::Color kRemark(0.56f, 0.64f, 0.75f, 1);  // the empty room's line

// A ratio shown as whole percent, rounded up once float noise is dropped (0.05 x 3 is 15).
std::int64_t PercentUp(float ratio) {
  // A ratio just above 0.15, such as 0.150000006, becomes 15.0000006; rounding to four decimals
  // makes it 15 again, so ceil does not lift it to 16. A real fraction survives the rounding:
  // 0.151 gives 15.1 and is shown as 16.
  const double hundredths = std::round(static_cast<double>(ratio) * 100.0 * 1e4) / 1e4;
  return static_cast<std::int64_t>(std::ceil(hundredths));
}

// The "Num" text of an award at `level`.
std::string AwardNumber(const DriverConfig* d, const DriverLevelAward& a, std::int32_t level) {
  ManagerFlights& flights = ManagerFlights::Instance();
  // The flight config supplies the base health and shield. Without a pilot or without that config
  // the base counts as 0 and the bare award is shown.
  const FlightConfig* c = d ? Manager_Config_Flight::Instance().GetFlight(d->flight) : nullptr;
  const float value = flights.GetLevelAward(d, a.type, level);
  // Health and shield are tested before isPercent, so they are printed as totals whatever that
  // flag says. With a base of 100 and a level award of 20 the text is "120", while a percent award
  // of 0.15 reads "+15%".
  if (a.type == AwardType::Health) return Fmt::Format("{0}", value + (c ? c->health : 0.0f));
  if (a.type == AwardType::Shield) return Fmt::Format("{0}", value + (c ? c->shield : 0.0f));
  if (a.isPercent) return Fmt::Format("+{0}%", PercentUp(value));
  return Fmt::Format("{0}", value);
}

void SetLabel(engine::Transform* item, const char* path, const std::string& text) {
  // An item without the child, or a child without a Text, is skipped silently, so callers need not
  // know which labels a template has.
  if (auto* t = SubGet<engine::Text>(item, path)) t->SetText(text);
}

// The x of a carousel item in its container (the anchored position of a UI item).
float XOf(engine::Transform* t) {
  // XOf and SetX must choose the same coordinate, because MovSkin reads with one and writes with
  // the other in each step. Both prefer the anchored position and fall back to the local one.
  if (auto* r = t->gameObject()->GetComponent<engine::RectTransform>()) return r->anchoredPosition().x;
  return t->localPosition().x;
}
void SetX(engine::Transform* t, float x) {
  if (auto* r = t->gameObject()->GetComponent<engine::RectTransform>()) {
    // Only x changes; the current y is read back and written again so that the item keeps its
    // height.
    r->SetAnchoredPosition({x, r->anchoredPosition().y});
    return;
  }
  const engine::Vector3 p = t->localPosition();
  t->SetLocalPosition({x, p.y, p.z});
}

std::string AwardLabel(AwardType type) {
  const auto& labels = GameConstData::Instance().DriverAwardString;
  const auto it = labels.find(type);
  // find leaves the config table as it is; a type with no entry gives an empty label.
  return it == labels.end() ? std::string() : it->second;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Award lists.

void DriverRoomAwardList::BindFields(UIFieldBinder& b) {
  QO_BIND(b, m_ViewportContentRectTransform, "Viewport/Content");
  QO_BIND(b, m_ContentItemRectTransform, "Viewport/Content/Item");
}
void DriverRoomAwardList::InitUI(UIFormTag tag) {
  UIFormGroupDynamicContent::InitUI(tag);
  SetContentAndChild(m_ViewportContentRectTransform, m_ContentItemRectTransform);
}
void DriverRoomAwardList::InitLayout(const DriverConfig* d, std::vector<const DriverLevelAward*> list) {
  driver = d;
  // The list is moved into the member, so the count below has to come from awards; the parameter
  // no longer holds the items.
  awards = std::move(list);
  UIFormGroupDynamicContent::InitLayout(static_cast<int>(awards.size()));
}

// Fills the items with the values of the pilot's present level, then hands over to the base
// routine. A pilot who is not owned counts as level 0.
engine::Routine DriverRoomGroupDynamicContentCurrAwards::ShowLayout() {
  const std::int32_t level = Level(driver);
  std::size_t item = 0;
  for (const DriverLevelAward* a : awards) {
    // Skill awards are left out here. Since item advances only for awards that are shown, there is
    // no gap: Health, LockSkill, Shield fill items 0 and 1.
    if (a->type == AwardType::LockSkill || a->type == AwardType::PromoteSkill) continue;
    // Awards beyond the cached items are dropped rather than read past the end of the cache.
    if (item >= itemCache.size()) break;
    engine::Transform* t = itemCache[item++];
    SetLabel(t, "Type", AwardLabel(a->type));
    SetLabel(t, "Num", AwardNumber(driver, *a, level));
    Show(t, true);
  }
  co_await UIFormGroupDynamicContent::ShowLayout();
}

// Shows what the next level brings. Number awards are given at their value for that level, and a
// skill award appears only when this very level-up grants it.
engine::Routine DriverRoomGroupDynamicContentNextAwards::ShowLayout() {
  const std::int32_t level = Level(driver);
  // Capped at the top level: with maxLevel 10, level 4 previews 5 and level 10 previews 10.
  // Without a pilot it is 0.
  const std::int32_t next = driver && level < driver->maxLevel ? level + 1 : (driver ? driver->maxLevel : 0);
  // Forget the skill item of the previous fill, or a list without a skill award would still move
  // that old item to the end.
  skill = nullptr;
  std::size_t item = 0;
  for (const DriverLevelAward* a : awards) {
    if (item >= itemCache.size()) break;
    engine::Transform* t = itemCache[item];
    if (a->type == AwardType::LockSkill || a->type == AwardType::PromoteSkill) {
      // At level 4 only a skill award with needLevel 5 passes. The continue skips the increment of
      // item, so the next award takes this same slot.
      if (level + 1 != a->needLevel) continue;
      const SkillStateBase* s = a->type == AwardType::LockSkill ? driver->unLockSkill : driver->promoteSkill;
      SetLabel(t, "Type", AwardLabel(a->type));
      SetLabel(t, "Num", s ? LocalizationComponent::GS(s->realName) : std::string());
      skill = t;
    } else {
      SetLabel(t, "Type", AwardLabel(a->type));
      SetLabel(t, "Num", AwardNumber(driver, *a, next));
    }
    Show(t, true);
    ++item;
  }
  // The skill line goes below the number awards wherever it stood in the list. Moving it after the
  // loop changes the order of siblings, not that of itemCache, which the loop indexes.
  if (skill) skill->SetAsLastSibling();
  co_await UIFormGroupDynamicContent::ShowLayout();
}

// ---------------------------------------------------------------------------------------------
// Skin carousel.

void DriverRoomGroupDynamicContentDriverInfoSkins::BindFields(UIFieldBinder& b) {
  QO_BIND(b, m_SkinsLeftButton, "Left");
  QO_BIND(b, m_SkinsRightButton, "Right");
  QO_BIND(b, m_SkinsUnLockButton, "UnLock");
  QO_BIND(b, m_SkinNameTextText, "SkinName/Text");
  QO_BIND(b, m_SkinsSkinEffectText, "SkinEffect");
  QO_BIND(b, m_ViewportContentRectTransform, "Viewport/Content");
  QO_BIND(b, m_ContentItemRectTransform, "Viewport/Content/Item");
}

void DriverRoomGroupDynamicContentDriverInfoSkins::InitUI(UIFormTag tag) {
  UIFormGroupDynamicContent::InitUI(tag);
  SetContentAndChild(m_ViewportContentRectTransform, m_ContentItemRectTransform);
  // The handlers carry no skin. They read index when pressed, so they need no new registration
  // when the carousel moves or the pilot changes.
  RegisterButton(m_SkinsLeftButton, [this] { MoveLeft(); });
  RegisterButton(m_SkinsRightButton, [this] { MoveRight(); });
  RegisterButton(m_SkinsUnLockButton, [this] { Buy(); });
}

const SkinInfo* DriverRoomGroupDynamicContentDriverInfoSkins::PreviewSkin(const DriverConfig* d) const {
  // The preview counts only for the pilot it was made for and only while the carousel is active;
  // otherwise the worn skin is the answer. Callers thus never get one pilot's preview for another.
  if (previewSkin && d == driver && gameObject()->activeSelf()) return previewSkin;
  return CurrentSkin(d);
}

void DriverRoomGroupDynamicContentDriverInfoSkins::ShowEffect(const SkinInfo* skin) {
  // The null test stands before the read of skinEffect, so a pilot without skins just hides the
  // text. An effect of 0 means there is nothing to show.
  const bool shown = ContentOn() && skin && skin->skinEffect != 0;
  Show(m_SkinsSkinEffectText, shown);
  if (shown) m_SkinsSkinEffectText->SetText(LocalizationComponent::GS("[SkinEffect]", skin->skinEffect));
}

void DriverRoomGroupDynamicContentDriverInfoSkins::InitLayout(const DriverConfig* d) {
  // Works from the argument, not from the driver member, which is set on the next line.
  ShowEffect(CurrentSkin(d));
  driver = d;
  // A new layout starts from the worn skin, so a preview left from the last visit must not
  // survive.
  previewSkin = nullptr;
  // A move cut short by closing the view left the arrows off.
  moving_ = false;
  SetArrows(true);
  // One item per skin; without a pilot the base lays out an empty list.
  UIFormGroupDynamicContent::InitLayout(d ? static_cast<int>(d->skins.size()) : 0);
}

// Rebuilds the carousel around the worn skin. trans and skins are filled in the same order, so
// index addresses both the item and its skin; MovSkin and AfterMoveCheckSkin depend on that.
engine::Routine DriverRoomGroupDynamicContentDriverInfoSkins::ShowLayout() {
  trans.clear();
  skins.clear();
  allSkins.clear();
  // The container goes back to 0 because the item positions below are set relative to it.
  if (m_ViewportContentRectTransform) SetX(m_ViewportContentRectTransform, 0);
  if (driver) {
    // The first skin in view is the worn one, which needs no buy button; AfterMoveCheckSkin
    // decides again after each move.
    Show(m_SkinsUnLockButton, false);
    sk = CurrentSkin(driver);
    if (sk) m_SkinNameTextText->SetText(LocalizationComponent::GS(sk->name));
    const int n = static_cast<int>(driver->skins.size());
    // The place of the worn skin is found by address, so sk has to point into driver->skins. With
    // 4 skins and a = 0 the rotation gives 3, 0, 1, 2; adding n keeps the first term, 0 - 1 + 0 +
    // 4, from going negative before the modulo.
    int a = 0;
    for (int i = 0; i < n; ++i)
      if (&driver->skins[i] == sk) a = i;
    // Rotated so that the worn skin sits at index 1.
    for (int k = 0; k < n; ++k) skins.push_back(&driver->skins[(a - 1 + k + n) % n]);
    // Normally 1, the worn skin. A single skin gives 0, and no skins give -1, which
    // AfterMoveCheckSkin and Buy reject.
    index = std::min(1, n - 1);
    for (int i = 0; i < n && i < static_cast<int>(itemCache.size()); ++i) {
      engine::Transform* item = itemCache[i];
      const SkinInfo* s = skins[i];
      // The centre item is drawn at 3, its two neighbours at 2 and the others at 1.5. MovSkin uses
      // these same figures as its targets, so a change here has to be made there too.
      const float scale = i == 0 || i == 2 ? 2.0f : (i == 1 ? 3.0f : 1.5f);
      if (engine::Transform* pic = Sub(item, "Pic")) {
        pic->SetLocalScale({scale, scale, 1});
        ManagerProps::SetImage(s->sp.key, pic->gameObject()->GetComponent<engine::Image>(), true);
      }
      SetX(item, kFirstX + kStep * static_cast<float>(i));
      trans.push_back(item);
      // Lets an item be found again by the id of its skin.
      allSkins[s->uniqueId] = item;
      // This badge is more than decoration: ChooseEffect reads its visibility to refuse a skin
      // that is not owned.
      Show(Sub(item, "NotUnLock"), !OwnsSkin(driver, s->uniqueId));
      Show(item, true);
    }
    // The roles the slide works with. A single item is both left and centre, and with two there is
    // no right one.
    leftT = !trans.empty() ? trans[0] : nullptr;
    curr = trans.size() > 1 ? trans[1] : leftT;
    rightT = trans.size() > 2 ? trans[2] : nullptr;
    // The last item is the first to be brought in from outside on the next move.
    outTransform = trans.empty() ? nullptr : trans.back();
  }
  co_await UIFormGroupDynamicContent::ShowLayout();
}

void DriverRoomGroupDynamicContentDriverInfoSkins::SetArrows(bool on) {
  if (m_SkinsLeftButton) m_SkinsLeftButton->SetEnabled(on);
  if (m_SkinsRightButton) m_SkinsRightButton->SetEnabled(on);
}

// Steps to the previous skin, wrapping from index 0 to the last. Presses during a slide and
// carousels with fewer than two skins are ignored.
void DriverRoomGroupDynamicContentDriverInfoSkins::MoveLeft() {
  if (moving_ || skins.size() < 2) return;
  StartCoroutine(MovSkin(false));
  // MovSkin reads index only after its slide, so by then it finds the new centre, while the slide
  // itself runs on the old curr, leftT and rightT.
  index = index - 1 < 0 ? static_cast<int>(skins.size()) - 1 : index - 1;
  AfterMoveCheckSkin();
}

void DriverRoomGroupDynamicContentDriverInfoSkins::MoveRight() {
  if (moving_ || skins.size() < 2) return;
  // The argument is the direction in which the items travel: the right arrow slides them to the
  // left.
  StartCoroutine(MovSkin(true));
  // With 4 skins, index 3 goes on to 0.
  index = index + 1 >= static_cast<int>(skins.size()) ? 0 : index + 1;
  AfterMoveCheckSkin();
}

// Slides the items over several frames, scales them towards their new roles and only then
// reassigns the roles. The parameter left means the items move left.
engine::Routine DriverRoomGroupDynamicContentDriverInfoSkins::MovSkin(bool left) {
  moving_ = true;
  // The arrows stay off until the roles are updated at the end; a second slide in between would
  // start from stale roles.
  SetArrows(false);
  const float speed = left ? -10.0f : 10.0f;
  engine::Transform* entering = outTransform;
  // The item outside the view is first placed at the edge it will enter from, opposite to the
  // direction of travel.
  if (entering) SetX(entering, left ? kOutRight : kOutLeft);
  int t = 13;
  // 23 steps of 10 units, one per frame, move each item by 230.
  for (int moved = 0; moved < 230; moved += 10) {
    --t;
    // t runs 12, 11, 10 and so on, and each step closes 1/t of the gap that is left, which makes
    // the change even: from 3 to 2 the scale drops by 1/12 per frame. At t = 1 the factor is 1 and
    // the target is met in the twelfth step; from t = -1 on it is 0 and only the slide continues.
    const float k = t == 0 ? 1.0f : (t < 0 ? 0.0f : std::clamp(1.0f / static_cast<float>(t), 0.0f, 1.0f));
    for (engine::Transform* item : trans) {
      SetX(item, XOf(item) + speed);
      engine::Transform* pic = Sub(item, "Pic");
      if (!pic) continue;
      const float present = pic->localScale().x;
      // An item with no role in this move keeps its present scale.
      float target = present;
      // Targets follow the old roles. Moving left, the centre shrinks to 2, the left neighbour to
      // 1.5, and the right one grows to 3 to become the centre.
      if (item == curr) target = 2;
      else if (item == leftT) target = left ? 1.5f : 3;
      else if (item == rightT) target = left ? 3 : 1.5f;
      else if (item == entering) target = 2;
      const engine::Vector3 s = pic->localScale();
      pic->SetLocalScale({s.x + (target - s.x) * k, s.y + (target - s.y) * k, s.z});
      const float x = XOf(item);
      // An item beyond an edge is kept as the one to bring in on the next move; if several are
      // out, the last in trans order is taken.
      if (x >= kOutRight || x <= -110) outTransform = item;
    }
    // Gives the frame back, so each step is seen before the next one.
    co_await engine::Wait::EndOfFrame();
  }
  co_await engine::Wait::Seconds(0.1f);
  const int n = static_cast<int>(trans.size());
  if (n > 0) {
    // index was stepped by the caller while the slide ran. With 4 items and index 0 the left
    // neighbour is 3 and the right one 1.
    curr = trans[index];
    leftT = trans[index == 0 ? n - 1 : index - 1];
    rightT = trans[index + 1 >= n ? 0 : index + 1];
  }
  SetArrows(true);
  moving_ = false;
}

// Makes a skin the previewed one and, if it is owned, also the worn one. previewSkin is set before
// the message goes out, so PreviewSkin already answers with the new skin.
void DriverRoomGroupDynamicContentDriverInfoSkins::ChangeSkin(const SkinInfo* skin) {
  if (!driver || !skin) return;
  previewSkin = skin;
  engine::LogInfo("Skin: ", skin->objPath);
  // Only an owned skin is stored as worn; one only looked at is previewed.
  if (OwnsSkin(driver, skin->uniqueId) && Save().HasPlayerData()) Save().CurrSkin()[driver->uniqueId] = skin->uniqueId;
  Messages().SendMessage_ChangeDriver(driver);
  Save().SaveData();
}

// Brings the texts, the preview and the buy button in line with index. The move functions call it
// as soon as the slide is started, not when it ends.
void DriverRoomGroupDynamicContentDriverInfoSkins::AfterMoveCheckSkin() {
  if (index < 0 || index >= static_cast<int>(skins.size())) return;
  const SkinInfo* s = skins[index];
  ChangeSkin(s);
  ShowEffect(s);
  m_SkinNameTextText->SetText(LocalizationComponent::GS(s->name));
  engine::Transform* btn = m_SkinsUnLockButton->transform();
  // An owned skin needs no buy button. ChangeSkin has already stored it as worn, and sk follows.
  if (OwnsSkin(driver, s->uniqueId)) {
    engine::LogInfo("Skin owned: ", s->uniqueId);
    sk = s;
    Show(btn, false);
    return;
  }
  Show(btn, true);
  auto* image = m_SkinsUnLockButton->GetComponent<engine::Image>();
  auto* icon = SubGet<engine::Image>(btn, "Icon");
  // A skin that is not for sale keeps the button visible but without icon, price or response.
  if (s->notSale) {
    ManagerProps::SetMoneyBuyBtnChange(MoneyType::Mao, image);
    ManagerProps::SetMoneyChange(MoneyType::Mao, icon, false);
    Show(Sub(btn, "Icon"), false);
    SetLabel(btn, "Text", "");
    SetLabel(btn, "NotSale", LocalizationComponent::GS("[NotSale]"));
    m_SkinsUnLockButton->SetInteractable(false);
  } else {
    const MoneyType m = s->catFoodBuy ? MoneyType::Mao : MoneyType::Ages;
    // Both branches write the icon and both labels, because one button serves all skins and would
    // otherwise keep what the last one left there.
    Show(Sub(btn, "Icon"), true);
    ManagerProps::SetMoneyBuyBtnChange(m, image);
    ManagerProps::SetMoneyChange(m, icon, false);
    SetLabel(btn, "Text", std::to_string(s->price));
    SetLabel(btn, "NotSale", "");
    const std::int32_t balance = s->catFoodBuy ? Save().CatFood() : Save().AgesGold();
    // An exact balance is enough: 500 held against a price of 500 leaves the button on.
    m_SkinsUnLockButton->SetInteractable(balance >= s->price);
  }
}

// Asks for confirmation of the skin at index; nothing is deducted here.
void DriverRoomGroupDynamicContentDriverInfoSkins::Buy() {
  if (!driver || index < 0 || index >= static_cast<int>(skins.size())) return;
  const SkinInfo* s = skins[index];
  // Sale, ownership and balance are tested again at the press, because the button's state dates
  // from the last move and the balance may have changed since.
  if (s->notSale || OwnsSkin(driver, s->uniqueId)) return;
  const std::int32_t balance = s->catFoodBuy ? Save().CatFood() : Save().AgesGold();
  if (balance < s->price) return;
  const DriverConfig* d = driver;
  // The callback captures the two pointers by value, so a later change of index or driver does not
  // alter which skin is offered.
  OpenWindow(UIFormTag::UIForm_ConfirmBuy, UIFormShowMode::Tip, UIRoot::Up(), [s, d] {
    Messages().SendMessage_ConfirmBuy(nullptr, 0, nullptr, s->catFoodBuy ? MoneyType::Mao : MoneyType::Ages, s->price,
                                      s, d);
  });
}

// Moves the mark to an item, refusing one whose badge says it is not owned. The old mark is
// cleared before the new one is set, so choosing the same item twice leaves it marked.
void DriverRoomGroupDynamicContentDriverInfoSkins::ChooseEffect(engine::Transform* item) {
  if (!item || Shown(Sub(item, "NotUnLock"))) return;
  if (currChoose) {
    Show(Sub(currChoose, "Image"), true);
    Show(Sub(currChoose, "Choose"), false);
  }
  Show(Sub(item, "Choose"), true);
  Show(Sub(item, "Image"), false);
  currChoose = item;
}

// ---------------------------------------------------------------------------------------------
// Standings.

void DriverRoomGroupDynamicContentDriverInfoStandings::BindFields(UIFieldBinder& b) {
  QO_BIND(b, m_MidHealthText, "Summary/Mid/Health");
  QO_BIND(b, m_MidShieldText, "Summary/Mid/Shield");
  QO_BIND(b, m_MidDodgeText, "Summary/Mid/Dodge");
  QO_BIND(b, m_MidHealthPecentText, "Summary/Mid/HealthPecent");
  QO_BIND(b, m_LeftMainDamageText, "Summary/Left/MainDamage");
  QO_BIND(b, m_LeftWingmanDamageText, "Summary/Left/WingmanDamage");
  QO_BIND(b, m_LeftCriticalText, "Summary/Left/Critical");
  QO_BIND(b, m_LeftCriticalDamageText, "Summary/Left/CriticalDamage");
  QO_BIND(b, m_RightAllElementText, "Summary/Right/AllElement");
  QO_BIND(b, m_RightAgesGoldText, "Summary/Right/AgesGold");
  QO_BIND(b, m_RightInfinityScoreText, "Summary/Right/InfinityScore");
  QO_BIND(b, m_RightPhysiclPenetrateText, "Summary/Right/PhysiclPenetrate");
  QO_BIND(b, m_TotalSupplysOwnerText, "TotalSupplys/Owner");
  QO_BIND(b, m_ViewportContentRectTransform, "Viewport/Content");
  QO_BIND(b, m_ContentItemRectTransform, "Viewport/Content/Item");
}

void DriverRoomGroupDynamicContentDriverInfoStandings::InitUI(UIFormTag tag) {
  UIFormGroupDynamicContent::InitUI(tag);
  SetContentAndChild(m_ViewportContentRectTransform, m_ContentItemRectTransform);
  // Collects one description per award type from the standings of all pilots, so that SetEachAward
  // can print a zero line for a type the shown pilot has no standing for. emplace keeps the first
  // text found.
  descs.clear();
  for (const DriverConfig* d : DriverList())
    if (d)
      for (const StandingsInfo& s : d->standings) descs.emplace(s.standingsAwardType, s.awardDesc);
}

// Needs a pilot, since d is read without a test. driver is set first because the summary is
// computed from it.
void DriverRoomGroupDynamicContentDriverInfoStandings::InitLayout(const DriverConfig* d) {
  driver = d;
  // Both refer to the previous pilot's list; ShowLayout finds them again if this pilot has such a
  // standing.
  finishStanding = nullptr;
  finishStandingInfo = nullptr;
  m_TotalSupplysOwnerText->SetText(LocalizationComponent::GS("[DriverRecord]", LocalizationComponent::GS(d->realName)));
  ShowAlreadyGainAwardInfo();
  UIFormGroupDynamicContent::InitLayout(static_cast<int>(d->standings.size()));
}

std::vector<std::pair<engine::Text*, StandingsAwardType>> DriverRoomGroupDynamicContentDriverInfoStandings::SummaryRows()
    const {
  using T = StandingsAwardType;
  // CriticalAndDamage stands here twice because one award type feeds two texts. SetEachAward
  // writes both at once, so a full refresh writes them twice with the same result and Claim skips
  // the second row.
  return {{m_MidHealthText, T::Health},           {m_MidShieldText, T::Shield},
          {m_MidDodgeText, T::Dodge},             {m_MidHealthPecentText, T::PercentHealth},
          {m_LeftMainDamageText, T::MainDamage},  {m_LeftWingmanDamageText, T::WingmanDamage},
          {m_LeftCriticalText, T::CriticalAndDamage}, {m_LeftCriticalDamageText, T::CriticalAndDamage},
          {m_RightAllElementText, T::AllElement}, {m_RightAgesGoldText, T::AgesGold},
          {m_RightInfinityScoreText, T::InfiniteScore}, {m_RightPhysiclPenetrateText, T::PhysicPenetrate}};
}

void DriverRoomGroupDynamicContentDriverInfoStandings::ShowAlreadyGainAwardInfo() {
  for (const auto& [text, type] : SummaryRows()) SetEachAward(text, type);
}

// Writes the total of one award type for the shown pilot, coloured by whether it is above zero.
void DriverRoomGroupDynamicContentDriverInfoStandings::SetEachAward(engine::Text* text, StandingsAwardType type) {
  Manager_UIHelper& ui = Manager_UIHelper::Instance();
  const std::vector<const StandingsInfo*> list = ui.GetStandingsInfo(driver, type);
  float ratio = 0, flat = 0;
  ui.GetDriverStandingsAward(driver, type, ratio, flat);
  engine::LogInfo(static_cast<int>(type), "  ", ratio, "    ", flat);
  // The first standing of the type decides the unit for the whole sum: a ratio of 0.25 is shown as
  // 25, anything else as the flat amount.
  const float v = !list.empty() && list.front()->isPercent ? ratio * 100 : flat;
  const std::string& code = v > 0 ? awardGreater : awardNone;
  // This type ignores the text argument and writes the two critical fields itself, so it is
  // handled before the null test.
  if (type == StandingsAwardType::CriticalAndDamage) {
    if (list.empty()) {
      m_LeftCriticalText->SetText(Fmt::Format("{0}  +0%", LocalizationComponent::GS("[Attribute.Critical]")));
      m_LeftCriticalDamageText->SetText(Fmt::Format("{0}  +0%", LocalizationComponent::GS("[Attribute.Violence]")));
    } else {
      m_LeftCriticalText->SetText(LocalizationComponent::GS("[DriverCritical]", code, v));
      m_LeftCriticalDamageText->SetText(LocalizationComponent::GS("[DriverViolence]", code, v));
    }
    return;
  }
  if (!text) return;
  if (list.empty()) {
    const auto it = descs.find(type);
    if (it != descs.end()) text->SetText(LocalizationComponent::GS(it->second, awardNone, 0));
    return;
  }
  text->SetText(LocalizationComponent::GS(list.front()->awardDesc, code, v));
}

engine::Routine DriverRoomGroupDynamicContentDriverInfoStandings::ShowLayout() {
  if (driver) {
    for (std::size_t i = 0; i < driver->standings.size() && i < itemCache.size(); ++i) {
      engine::Transform* item = itemCache[i];
      const StandingsInfo* s = &driver->standings[i];
      // This standing is remembered because Claim has to redraw it after any other claim.
      if (s->standingsType == StandingsType::FinishStandingsNum) {
        finishStanding = item;
        finishStandingInfo = s;
      }
      ShowItemInfo(item, s);
      // The button keeps a pointer into driver->standings, so that vector must not be reallocated
      // while the list is in use.
      if (auto* btn = SubGet<engine::Button>(item, "GetBtn")) RegisterButton(btn, [this, item, s] { Claim(item, s); });
      Show(item, true);
    }
  }
  co_await UIFormGroupDynamicContent::ShowLayout();
}

namespace {
std::int32_t StandingValue(const IntIntMapMap& table, std::int32_t driver, std::int32_t id) {
  // A pilot or standing with no record counts as 0, and looking it up adds no row to the save.
  const auto d = table.find(driver);
  if (d == table.end()) return 0;
  const auto s = d->second.find(id);
  return s == d->second.end() ? 0 : s->second;
}
}  // namespace

// Draws one standing from two saved numbers: n, how many of its goals were claimed, and c, the
// progress. With goals 10, 50, 100 and n = 1 the current goal is 50, so c = 60 can be claimed; n =
// 3 means all are done.
void DriverRoomGroupDynamicContentDriverInfoStandings::ShowItemInfo(engine::Transform* item, const StandingsInfo* s) {
  if (!item || !s || !driver) return;
  const std::int32_t n = StandingValue(Save().DriverStandingsAwardTimes(), driver->uniqueId, s->uniqueID);
  std::int64_t c = StandingValue(Save().DriverStandings(), driver->uniqueId, s->uniqueID);
  const std::int32_t m = static_cast<std::int32_t>(s->requireNum.size());
  auto* border = SubGet<engine::Image>(item, "Image");
  auto* btn = SubGet<engine::Button>(item, "GetBtn");
  auto* fill = SubGet<engine::Image>(item, "Progress/Fill");
  auto* progress = SubGet<engine::Text>(item, "Progress/Text");
  auto* btnText = SubGet<engine::Text>(item, "GetBtn/Text");
  // Must come before the goals are read, as back() on an empty vector is undefined.
  if (m == 0) {
    engine::LogError("Driver room: standing ", s->uniqueID, " of pilot ", driver->uniqueId, " has no goals");
    return;
  }
  std::int64_t g = 0;
  const bool all = n >= m;
  if (!all) {
    g = s->requireNum[static_cast<std::size_t>(std::max(0, n))];
    Show(Sub(item, "Max"), false);
    // Items are redrawn in place, so the button that the finished branch turns off has to be
    // turned on again here.
    if (btn) btn->SetEnabled(true);
    const bool reached = c >= g;
    ManagerProps::SetStandingsBorder(false, reached, border);
    if (btn) {
      ManagerProps::SetStandingsGetBtn(false, btn->GetComponent<engine::Image>());
      btn->SetInteractable(reached);
    }
    if (fill) fill->SetColor(reached ? sliderFull : sliderNot);
    if (progress) progress->SetColor(reached ? sliderTextFull : sliderTextNot);
    if (btnText) btnText->SetColor(reached ? btnGetCan : btnGetNot);
  } else {
    g = s->requireNum.back();
    // A finished standing shows its last goal as progress, so the bar is full and the text reads
    // 100 / 100.
    c = g;
    ManagerProps::SetStandingsBorder(true, false, border);
    if (btn) {
      ManagerProps::SetStandingsGetBtn(true, btn->GetComponent<engine::Image>());
      btn->SetEnabled(false);
    }
    if (fill) fill->SetColor(sliderFull);
    if (progress) progress->SetColor(sliderTextFull);
    if (btnText) btnText->SetColor(btnGetMax);
    Show(Sub(item, "Max"), true);
  }
  if (fill) fill->SetFillAmount(g > 0 ? static_cast<float>(c) / static_cast<float>(g) : 1.0f);
  auto* desc = SubGet<engine::Text>(item, "Desc");
  if (s->standingsType == StandingsType::UseDriverHours) {
    // Goals and progress of this type are shown divided by 60: a goal of 600 with progress 330
    // reads 5 / 10. Progress above the goal is held at the goal, while the bar uses the undivided
    // numbers.
    const std::int64_t goalHours = g / 60;
    const std::int64_t shown = c > g ? goalHours : c / 60;
    if (desc) desc->SetText(LocalizationComponent::GS(s->desc, goalHours));
    if (progress) progress->SetText(Fmt::Format("{0} / {1}", shown, goalHours));
  } else {
    if (desc) desc->SetText(LocalizationComponent::GS(s->desc, g));
    if (progress) progress->SetText(Fmt::Format("{0} / {1}", std::min(c, g), g));
  }
  const std::string& colour = all ? btnMax : (c >= g ? awardGreater : btnNot);
  if (!btnText) return;
  if (s->standingsAwardType == StandingsAwardType::CriticalAndDamage)
    btnText->SetText(LocalizationComponent::GS("[DriverSTDInfo1]", colour, s->awardNum));
  else
    btnText->SetText(LocalizationComponent::GS(s->awardDesc, colour, s->awardNum));
}

// Pays out the next goal of a standing and updates what depends on it.
void DriverRoomGroupDynamicContentDriverInfoStandings::Claim(engine::Transform* item, const StandingsInfo* s) {
  if (!driver || !s || !Save().HasPlayerData()) return;
  const std::int32_t n = StandingValue(Save().DriverStandingsAwardTimes(), driver->uniqueId, s->uniqueID);
  const std::int64_t c = StandingValue(Save().DriverStandings(), driver->uniqueId, s->uniqueID);
  // The claim re-tests the goal: a button left on by mistake pays nothing.
  if (n < 0 || n >= static_cast<std::int32_t>(s->requireNum.size()) || c < s->requireNum[static_cast<std::size_t>(n)])
    return;
  // Only the claim count moves; the progress is kept. With goals 10, 50, 100 and progress 60, two
  // claims succeed in turn and the third is refused. The count has to rise before ShowItemInfo,
  // which picks the goal from it.
  Save().DriverStandingsAwardTimes()[driver->uniqueId][s->uniqueID] = n + 1;
  ShowItemInfo(item, s);
  // AgesGold is the one type added to a balance here. For the others the summary below is
  // refreshed from the claimed standings.
  if (s->standingsAwardType == StandingsAwardType::AgesGold) {
    Save().AgesGold(Save().AgesGold() + s->awardNum);
    Messages().SendMessage_InitMyInfo();
    const std::int32_t num = s->awardNum;
    OpenWindow(UIFormTag::UIForm_AwardTip, UIFormShowMode::Tip, UIRoot::Up(),
               [num] { Messages().SendMessage_AchievementAward(num, MoneyType::Ages, false); });
  }
  // Reported before the finishStanding item is redrawn, so that its new progress shows at once. A
  // pilot without such a standing has no item to redraw.
  Manager_UIHelper::Instance().CheckOneStandings(driver, StandingsType::FinishStandingsNum, 1, 0);
  if (finishStanding) ShowItemInfo(finishStanding, finishStandingInfo);
  // The summary of the claimed award's type (both critical texts at once).
  for (const auto& [text, type] : SummaryRows())
    if (type == s->standingsAwardType && text != m_LeftCriticalDamageText) SetEachAward(text, type);
  // Saved last, so the claim count, the gold and the reported progress are written together.
  Save().SaveData();
}

// ---------------------------------------------------------------------------------------------
// Dormitory.

void DriverRoomGroupDynamicContentDormitory::BindFields(UIFieldBinder& b) {
  QO_BIND(b, m_ViewportContentRectTransform, "Viewport/Content");
  QO_BIND(b, m_ContentRoomRectTransform, "Viewport/Content/Room");
  QO_BIND(b, m_DormitoryButtonButton, "Button");
}

void DriverRoomGroupDynamicContentDormitory::InitUI(UIFormTag tag) {
  UIFormGroupDynamicContent::InitUI(tag);
  SetContentAndChild(m_ViewportContentRectTransform, m_ContentRoomRectTransform);
  RegisterButton(m_DormitoryButtonButton, [] {
    OpenWindow(UIFormTag::UIForm_MainHall, UIFormShowMode::Normal, UIRoot::Bottom());
    Messages().SendMessage_InitMyInfo();
  });
  curDriver = nullptr;
}

void DriverRoomGroupDynamicContentDormitory::ResetUI() {
  UIFormGroupDynamicContent::ResetUI();
  // One room per listed pilot plus one for the empty room: 5 pilots ask for 6 items.
  InitLayout(static_cast<int>(DriverList().size()) + 1);
}

// Curr and BG are opposites, and the pilot's animation runs only in the marked room.
void DriverRoomGroupDynamicContentDormitory::MarkRoom(engine::Transform* room, bool flown) {
  Show(Sub(room, "Curr"), flown);
  Show(Sub(room, "BG"), !flown);
  if (auto* anim = SubGet<engine::Animator>(room, "Driver")) anim->SetEnabled(flown);
}

engine::Routine DriverRoomGroupDynamicContentDormitory::ShowLayout() {
  allDrivers.clear();
  curDriver = nullptr;
  const DriverConfig* flown = FlownDriver();
  std::size_t b = 0;
  for (const DriverConfig* d : DriverList()) {
    // b counts filled rooms, not pilots, so a hidden pilot leaves no gap.
    if (!d || Hidden(d) || b >= itemCache.size()) continue;
    engine::Transform* room = itemCache[b];
    allDrivers[d->uniqueId] = room;
    MarkRoom(room, false);
    Show(Sub(room, "Driver"), true);
    auto* pic = SubGet<engine::Image>(room, "Driver");
    // An unowned pilot is a black silhouette and an owned one is tinted; the flown pilot is set to
    // white further down, so that step has to come after this one.
    if (pic) pic->SetColor(Owned(d) ? Manager_UIHelper::Instance().c_05 : engine::Color::black());
    Show(Sub(room, "Lock"), !Owned(d));
    SetLabel(room, "Name/Text", LocalizationComponent::GS(d->realName));
    // White has to be set explicitly, since this item may have been the empty room before and
    // still have the remark colour.
    if (auto* name = SubGet<engine::Text>(room, "Name/Text")) name->SetColor(engine::Color::white());
    if (d == flown) {
      curDriver = room;
      MarkRoom(room, true);
      if (pic) pic->SetColor(engine::Color::white());
    }
    if (const SkinInfo* skin = CurrentSkin(d); skin && pic) ManagerProps::SetImage(skin->sp.key, pic, false);
    if (auto* btn = SubGet<engine::Button>(room, "Btn"))
      RegisterButton(btn, [this, d] {
        Messages().SendMessage_LobbyDriverFlight(d);
        Show(this->transform(), false);
      });
    Show(room, true);
    ++b;
  }
  // The first item after the pilots becomes the empty room, provided one is left. It is not
  // entered in allDrivers, so no message can mark it.
  if (b < itemCache.size()) {
    engine::Transform* empty = itemCache[b];
    const auto& labels = GameConstData::Instance().which;
    // The list of remarks must have an entry for each index this draw can return.
    SetLabel(empty, "Name/Text", labels[static_cast<std::size_t>(RuntimeUtilities::Random::GetRandom(0, 9))]);
    // The empty room's line is a remark, not a pilot's name.
    if (auto* name = SubGet<engine::Text>(empty, "Name/Text")) name->SetColor(kRemark);
    Show(Sub(empty, "Curr"), false);
    Show(Sub(empty, "Driver"), false);
    Show(Sub(empty, "Lock"), false);
    Show(Sub(empty, "BG"), true);
    if (auto* btn = SubGet<engine::Button>(empty, "Btn")) RegisterButton(btn, [] {});
    Show(empty, true);
  }
  co_await UIFormGroupDynamicContent::ShowLayout();
}

void DriverRoomGroupDynamicContentDormitory::OnReceive_CurrentDriver(WinData* data) {
  const std::int32_t* id = data ? data->GetAs<std::int32_t>("Id") : nullptr;
  if (!id) {
    engine::LogError("CURRENT_DRIVER: the message carries no \"Id\"; nothing changed");
    return;
  }
  // The old mark goes before the new room is looked up. An id without a room therefore leaves no
  // room marked.
  if (curDriver) MarkRoom(curDriver, false);
  const auto it = allDrivers.find(*id);
  if (it == allDrivers.end()) return;
  Show(Sub(it->second, "Curr"), true);
  Show(Sub(it->second, "BG"), false);
  if (auto* anim = SubGet<engine::Animator>(it->second, "Driver")) anim->SetEnabled(false);
  curDriver = it->second;
}
