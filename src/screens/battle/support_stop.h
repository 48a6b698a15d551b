// The support stop between two waves: the frame GameSceneGroupBaseSupportShop (advert reward,
// message routing, the leave sequence) around the goods panel, the synthesis panel with its
// weapon picker, the weapons page (equipped slots, figures, backpack) and the overload popup.
// The battle screen form hosts the frame and forwards the stop's messages to it.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "battle/world/world_types.h"
#include "data/config/config_enums.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "framework/ui/ui_form_base.h"

// Names are enough for these types, since the header uses them just through pointers; code that
// looks inside them needs their own headers.
class Weapon;
struct PropConfig;
struct WeaponConfig;
namespace engine {
class Animator;
class RawImage;
}  // namespace engine
class LocalizedText;

// The frame holds pointers to the panels and most panels hold one back, so it has to be named
// before them although it is defined last.
class GameSceneGroupBaseSupportShop;
class GameSceneGroupBaseSupportShopWeapons;

// ---- goods ---------------------------------------------------------------------------------
class GameSceneGroupBaseSupportShopShops : public UIFormGroupBase {
  // The goods panel, used when the support type is SupportShop. The frame has it prepare its goods
  // through OnRecive_ShopUpdate, then activates it and calls ResetUI. Unlike the synthesis panel,
  // the weapons page and the overload popup it has no pointer back to the frame.
  QO_COMPONENT(GameSceneGroupBaseSupportShopShops, "GameSceneGroupBaseSupportShopShops")
 public:
  // Seconds of real time a reroll waits for its goods before it lays out what came.
  static constexpr float kRerollTimeout = 5.0f;

  void BindFields(UIFieldBinder& b) override;
  void InitUI(UIFormTag tag) override;
  void ResetUI() override;

  // The three places for goods. Their transforms also serve as keys for the price and type maps
  // below, so they have to stay the same objects while those entries are in use.
  engine::Transform* m_ShopsItem1RectTransform = nullptr;
  engine::Transform* m_ShopsItem2RectTransform = nullptr;
  engine::Transform* m_ShopsItem3RectTransform = nullptr;
  engine::Button* m_ShopsReflashBtnButton = nullptr;
  engine::Text* m_ReflashBtnTextText = nullptr;
  engine::Button* m_ShopsReturnBagBtnButton = nullptr;
  engine::Text* m_GoldImageGoldTextText = nullptr;
  engine::Text* m_ShopsMinimumTextText = nullptr;

  // Called while the stop opens, before the frame activates the panel.
  void OnRecive_ShopUpdate();
  // Follows each change of gold while the stop is active. The frame calls it for a synthesis stop
  // as well, so it must work while this panel is hidden.
  void OnUpdateShop();
  // The frame hands the message over unread, so checking the payload is up to this method.
  void OnReceive_RefreshShops(WinData* data);
  void OnReceive_ShopChoosed();
  // Here and in SetProp the caller supplies the price along with the goods; the buy methods get
  // none, and prices are kept by item in priceRecord.
  void SetItem(engine::Transform* item, Weapon* weapon, int price);
  void SetProp(engine::Transform* item, const PropConfig* prop, int price);
  void ChoosedEffect(engine::Transform* item, bool up);
  // The reroll button.
  void Reflash();
  // A coroutine because it has to wait for goods to arrive, for kRerollTimeout at the longest.
  engine::Routine ReflashShop();
  void AnimEvent();
  void OpenAnim();

  // The reroll price for B bosses passed, wave W and k rerolls (never below 0).
  static int RefreshPrice(int passedBoss, int wave, int k);
  int refleshShopTimes = 0;
  int refleshShopPrice = 0;
  // Gives the live map and not a copy, so what a caller reads through it changes with the panel.
  const std::map<engine::Transform*, int>& prices() const { return priceRecord; }
  // Null while no item has been chosen.
  engine::Transform* chosen() const { return lastChoosedItem; }
  // Follows the routine handle, so no separate flag has to be kept in step with the reroll.
  bool rerolling() const { return refleshShop.running(); }
  engine::Transform* Item(int i) const;

 private:
  void BuyWeapon(engine::Transform* item, Weapon* weapon);
  void BuyProp(engine::Transform* item, const PropConfig* prop);
  void SoldOut(engine::Transform* item);
  void AfterSale(engine::Transform* item);
  void DrawRefresh();
  void WriteMinimumTip();

  // Holds at most one price per item, as the item's transform is the key.
  std::map<engine::Transform*, int> priceRecord;
  std::map<engine::Transform*, WeaponType> types;
  engine::Transform* lastChoosedItem = nullptr;
  engine::Animator* myAnim = nullptr;
  engine::RoutineHandle refleshShop;
};

// ---- synthesis -----------------------------------------------------------------------------
class GameSceneGroupDynamicContentSynthesisWeaponsContent : public UIFormGroupDynamicContent {
  // The weapon picker inside the synthesis panel. It keeps two lists, allWeapon and shown_, and
  // draws placed weapons differently from the others through the last argument of DrawItem.
  QO_COMPONENT(GameSceneGroupDynamicContentSynthesisWeaponsContent, "GameSceneGroupDynamicContentSynthesisWeaponsContent")
 public:
  void BindFields(UIFieldBinder& b) override;
  void InitUI(UIFormTag tag) override;
  void ResetUI() override;
  engine::Routine ShowLayout() override;

  engine::Transform* m_ViewPortContentRectTransform = nullptr;
  engine::Transform* m_ContentItemRectTransform = nullptr;

  // Gives out the list itself for changing, not a copy. The frame reads it before leaving:
  // anything still in it makes the synthesis panel return its weapons.
  std::vector<Weapon*>& AllWeapon() { return allWeapon; }
  // The backpack weapon of item i (after the placed ones), or null.
  Weapon* BackpackWeapon(int item) const;
  void Pick(Weapon* weapon);
  // The frame does not set this one in its InitUI as it does for its direct panels, so it stays
  // null until the owning side fills it.
  GameSceneGroupBaseSupportShop* frame = nullptr;

 private:
  void DrawItem(engine::Transform* item, Weapon* weapon, bool placed);
  // Plain pointers without ownership, here and in shown_: clearing a list deletes no weapon, and
  // an entry must be removed before its weapon is destroyed.
  std::vector<Weapon*> allWeapon;
  std::vector<Weapon*> shown_;
};

class GameSceneGroupBaseSupportShopSynthesis : public UIFormGroupBase {
  // The synthesis panel, used for any support type other than SupportShop. The frame fills it
  // through OnRecive_SyncthesisUpdate, shows it with ShopSwitch and empties it again before the
  // stop is left.
  QO_COMPONENT(GameSceneGroupBaseSupportShopSynthesis, "GameSceneGroupBaseSupportShopSynthesis")
 public:
  void BindFields(UIFieldBinder& b) override;
  void InitUI(UIFormTag tag) override;
  void ResetUI() override;

  // The three inputs are numbered from 1, as are the entries of the synthesis list that the frame
  // checks before leaving.
  engine::Transform* m_SynthesisItem1RectTransform = nullptr;
  engine::Transform* m_SynthesisItem2RectTransform = nullptr;
  engine::Transform* m_SynthesisItem3RectTransform = nullptr;
  engine::Button* m_SynthesisAddBtnButton = nullptr;
  engine::Button* m_SynthesisSynthesisBtnButton = nullptr;
  engine::Text* m_SynthesisCostgoldText = nullptr;
  engine::Text* m_SynthesisBtnTextText = nullptr;
  engine::Text* m_SynthesisGatherGoldText = nullptr;
  // Public because the frame looks through it at the picker's weapons when it decides whether
  // something has to be returned.
  GameSceneGroupDynamicContentSynthesisWeaponsContent* m_SynthesisWeaponsContentGameSceneGroupDynamicContentSynthesisWeaponsContent = nullptr;
  engine::Button* m_SynthesisAddOneEquipButton = nullptr;
  engine::Button* m_SynthesisReturnBagBtnButton = nullptr;
  // The five buttons stand in the order that ToggleLock counts, from 0 for main to 4 for engine,
  // and so do the flags further down.
  engine::Button* m_WeaponProbabilityMainButton = nullptr;
  engine::Button* m_WeaponProbabilitySecondButton = nullptr;
  engine::Button* m_WeaponProbabilityWingmanButton = nullptr;
  engine::Button* m_WeaponProbabilityFlankButton = nullptr;
  engine::Button* m_WeaponProbabilityEngineButton = nullptr;
  engine::Transform* m_SynthesisWeaponProbabilityRectTransform = nullptr;
  engine::Animator* m_SynthesisSynthesisCostAnimator = nullptr;

  int count = 0;
  int lockCount = 0;
  // Every type starts switched on, which agrees with lockCount starting at 0.
  bool main = true, second = true, wingman = true, flank = true, engine_ = true;

  void ResetDefault();
  // The frame uses two forms: no weapon with up false and all true when the stop opens, and a
  // given weapon with up true and all false when a single weapon is sent to synthesis.
  void OnRecive_SyncthesisUpdate(Weapon* weapon, bool up, bool all);
  // Called for gold changes whatever the support type, and by the panel toggle even when it has
  // just hidden this panel, so it must not count on being visible.
  void OnReceive_UpdateGold();
  // The frame calls this after an advert reward in a synthesis stop, right after the gold update.
  void TakeOffSynthesisWeapon();
  void OnReceive_UpdateSynthesis();
  void OnRecive_SynthesisSuccess(WinData* data);
  void AddOneHasAddWeapon(Weapon* weapon);
  // The automatic fill of the empty inputs with the lowest-quality backpack weapons.
  void FillOneKey();
  int CalCost();
  void SetSynButton(int cost);
  void ResetAnimPosition();
  void ReleaseLastEffect();
  // Places `placed` (or none) into slot 1-3 and returns `returned` (or none) to the backpack.
  void SetItem(int slot, Weapon* placed, Weapon* returned);
  // Takes the item's transform and a single weapon, while the overload above takes a slot number
  // and also says which weapon goes back to the backpack.
  void SetItem(engine::Transform* item, Weapon* weapon);
  // The synthesis button, the return button and the type-lock buttons (0 main ... 4 engine).
  void StartSynthesis();
  // Besides the button, the frame calls this on leaving if a slot or the picker still holds a
  // weapon, so it must work without a click before it.
  void ReturnBag();
  void ToggleLock(int type);
  void SynthesisAnimEvent();
  void SynthesisEndAnim();
  bool pickerShown() const;
  engine::Transform* lastItemEffect = nullptr;
  // Set by the frame just before this panel's InitUI; null until then.
  GameSceneGroupBaseSupportShop* frame = nullptr;

 private:
  engine::Transform* Slot(int slot) const;
  void SlotClick(int slot);
  void OpenPicker(int slot);
  void WriteCost();
  void SetProbabilityButtonImage(engine::Button* button, bool unlocked);
  engine::Animator* myAnim = nullptr;
  int roundAnim = 0;
  WeaponQuality lastEffect = WeaponQuality::White;
};

// ---- weapons page --------------------------------------------------------------------------
class GameSceneGroupBaseWeaponsEquips : public UIFormGroupBase {
  // The equipped slots of the weapons page. Most of its work starts from messages that the frame
  // forwards: a chosen weapon, changed details, a weapon to equip, a new grade.
  QO_COMPONENT(GameSceneGroupBaseWeaponsEquips, "GameSceneGroupBaseWeaponsEquips")
 public:
  void BindFields(UIFieldBinder& b) override;
  void InitUI(UIFormTag tag) override;
  // Also serves as the close action: the frame answers CLOSE_EQUIPS_BUTTON with this call and
  // nothing else.
  void ResetUI() override;

  // There are five slots here, while the achievement check on leaving goes through six equipment
  // positions, so slots and positions do not match one to one.
  engine::Transform* m_Equips1RectTransform = nullptr;
  engine::Transform* m_Equips2RectTransform = nullptr;
  engine::Transform* m_Equips3RectTransform = nullptr;
  engine::Transform* m_Equips4RectTransform = nullptr;
  engine::Transform* m_Equips5RectTransform = nullptr;
  engine::Text* m_EquipsGradeText = nullptr;
  GameSceneGroupBaseSupportShopWeapons* weaponsControl = nullptr;

  // This handler and the next two get the message exactly as it was sent, so missing or null
  // payloads have to be dealt with in them.
  void OnReceive_WeaponChoosed(WinData* data);
  void OnReceive_DetailChange(WinData* data);
  void OnRecive_EquipWeapon(WinData* data);
  void OnReceive_WeaponGradeUpdate();
  void ChooesedEffect(engine::Transform* slot, bool chosen);
  void RemoveLastChoosedEffect();
  void ChangePos();
  void SlotClick(int slot);
  engine::Transform* Slot(int slot) const;
  // Null as long as no slot has been chosen.
  engine::Transform* chosen() const { return lastChoosedItem; }

 private:
  Weapon* SlotWeapon(int slot) const;
  void DrawSlot(int slot, Weapon* weapon);
  void WriteGrade();
  engine::Vector2 wingmanPos{}, vicePos{};
  engine::Transform* lastChoosedItem = nullptr;
};

class GameSceneGroupBaseWeaponsMidMainWork : public UIFormGroupBase {
  // The figures and buttons in the middle of the weapons page. Gold, HP and shield are pushed in
  // by the battle screen through the frame, also while the stop is hidden, so the setters must not
  // depend on the page being active.
  QO_COMPONENT(GameSceneGroupBaseWeaponsMidMainWork, "GameSceneGroupBaseWeaponsMidMainWork")
 public:
  void BindFields(UIFieldBinder& b) override;
  void InitUI(UIFormTag tag) override;
  // Replaces the base reset instead of extending it: just the player's figures are written again.
  void ResetUI() override { ShowPlayerInfo(); }

  engine::Button* m_MidMainWorkBtn_WarehouseButton = nullptr;
  engine::Button* m_MidMainWorkLeaveBtnButton = nullptr;
  engine::Button* m_AttackValueButtonButton = nullptr;
  engine::Text* m_GoldImageinsupporshopGoldTextText = nullptr;
  engine::Text* m_MainMainWPText = nullptr;
  engine::Text* m_ViceViceWPText = nullptr;
  engine::Text* m_ViceTextText = nullptr;
  engine::Text* m_WingManWinManWPText = nullptr;
  engine::Text* m_WingManTextText = nullptr;
  engine::Text* m_HealthHealthPercText = nullptr;
  engine::Text* m_ShieldShieldPercText = nullptr;
  engine::Image* m_SliderFill_HImage = nullptr;
  engine::Image* m_SliderFill_SImage = nullptr;
  GameSceneGroupBaseSupportShopWeapons* weaponsControl = nullptr;

  void ShowPlayerInfo();
  void SetGoldText(float gold);
  // The battle screen's ratio arrives here unchanged, as does the one for the shield; the frame
  // neither limits nor converts it.
  void OnReceive_HealthUI(float fraction);
  void OnReceive_ShieldUI(float fraction);
  int OverloadNum() const;
  void Leave();
  void Warehouse();
  // Leaving takes time because of the turn, so it is a coroutine, and leaving() reports whether
  // the handle kept below is running.
  engine::Routine GoButton();
  void ChangePos(bool secondWingman);
  // Covers the routine of this group alone. The frame's own leaving() covers LeaveSequence
  // whichever side started it.
  bool leaving() const { return leave.running(); }

 private:
  engine::RoutineHandle leave;
  float secPos = 0, wingmanPos = 0;
  int gold = 0;
};

class GameSceneGroupDynamicContentWeaponsBagpack : public UIFormGroupDynamicContent {
  // The backpack list of the weapons page, with a sale mode in which several weapons can be
  // selected and sold together.
  QO_COMPONENT(GameSceneGroupDynamicContentWeaponsBagpack, "GameSceneGroupDynamicContentWeaponsBagpack")
 public:
  void BindFields(UIFieldBinder& b) override;
  void InitUI(UIFormTag tag) override;
  void ResetUI() override;
  engine::Routine ShowLayout() override;

  engine::Transform* m_ViewportContentRectTransform = nullptr;
  engine::Transform* m_ContentItemRectTransform = nullptr;
  engine::Button* m_ButtonsOrderButton = nullptr;
  engine::Button* m_ButtonsSaleButton = nullptr;
  engine::Image* m_BagpackSalePriceImage = nullptr;
  engine::Text* m_SalePriceTitleText = nullptr;
  engine::Text* m_PriceTextText = nullptr;
  engine::Button* m_SalePriceCancelButton = nullptr;
  engine::Button* m_SalePriceSubmitButton = nullptr;
  engine::Button* m_BagpackAllScreenButton = nullptr;
  engine::Text* m_BagpackOverloadText = nullptr;

  int salePrice = 0;
  void OrderWeapon();
  void ChooseEffect(engine::Transform* item, bool up);
  int OverLoadNum() const;
  void ItemClick(int index);
  void EnterSale();
  void CancelSale();
  void Sell();
  bool saleMode() const;
  // A live view of the selection, which changes as items are picked. Copy it before doing
  // something that alters the selection while walking through it.
  const std::map<int, Weapon*>& Selected() const { return selected; }
  engine::Transform* chosen() const { return lastChoosedItem; }

 private:
  void WriteFill();
  void WriteSaleTitle();
  // The integer key lets an item be in the selection once at most, and a walk through the map goes
  // by rising key.
  std::map<int, Weapon*> selected;
  std::vector<engine::GameObject*> allToggles;
  // Non-owning pointers, good just as long as the weapons exist; after a sale the list has to be
  // built anew before it is read.
  std::vector<Weapon*> shown_;
  engine::Transform* lastChoosedItem = nullptr;
};

class GameSceneGroupBaseSupportShopWeapons : public UIFormGroupBase {
  // The weapons page as a whole. The frame resets it at each opening and otherwise reaches past it
  // straight to its parts.
  QO_COMPONENT(GameSceneGroupBaseSupportShopWeapons, "GameSceneGroupBaseSupportShopWeapons")
 public:
  void BindFields(UIFieldBinder& b) override;
  void InitUI(UIFormTag tag) override;
  // Runs not just at the opening of a stop but also on each warehouse refresh, so it has to cope
  // with being called many times during one stop.
  void ResetUI() override;

  // The frame follows these pointers without a check for gold, HP, shield and equipment messages,
  // so they must be bound before the first of those arrives.
  GameSceneGroupBaseWeaponsEquips* m_WeaponsEquipsGameSceneGroupBaseWeaponsEquips = nullptr;
  GameSceneGroupBaseWeaponsMidMainWork* m_WeaponsMidMainWorkGameSceneGroupBaseWeaponsMidMainWork = nullptr;
  GameSceneGroupDynamicContentWeaponsBagpack* m_WeaponsBagpackGameSceneGroupDynamicContentWeaponsBagpack = nullptr;
  engine::RawImage* m_WeaponsRawImageRawImage = nullptr;
  engine::Button* m_WeaponsRawImageButton = nullptr;
  engine::Transform* m_RawImageTextRectTransform = nullptr;

  bool IsShowingShops() const { return isShowingShops; }
  bool IsShowingSynthesis() const { return isShowingSynthesis; }
  void OnReceive_MoveSupportShop();
  void AnimDefault();
  // Filled in by the frame before InitUI runs here.
  GameSceneGroupBaseSupportShop* frame = nullptr;

 private:
  bool isShowingShops = false, isShowingSynthesis = false, isInBagPack = false;
};

// ---- overload ------------------------------------------------------------------------------
class GameSceneGroupDynamicContentMainContentDown : public UIFormGroupDynamicContent {
  // The weapon list inside the overload popup. Its entries are set through the InitLayout that
  // takes a list, not through a bare count.
  QO_COMPONENT(GameSceneGroupDynamicContentMainContentDown, "GameSceneGroupDynamicContentMainContentDown")
 public:
  static constexpr int kRows = 6;
  void BindFields(UIFieldBinder& b) override;
  void InitUI(UIFormTag tag) override;
  engine::Routine ShowLayout() override;
  void ContentSizeChange() override;
  // Hides the base InitLayout that takes a count: a call with a number on this type does not
  // compile unless the base class is named.
  void InitLayout(const std::vector<Weapon*>& list);

  engine::Transform* m_DownContentRectTransform = nullptr;
  engine::Transform* m_ContentItemRectTransform = nullptr;
  std::vector<Weapon*> weapons;
  // One table for all instances. Being const it must be read with find or at, since operator[]
  // could insert and is not available.
  static const std::map<WeaponQuality, const char*> overLoadColor;
};

class GameSceneGroupBaseSupportShopOverLoad : public UIFormGroupBase {
  // The popup shown when the backpack holds too much. The frame activates it on SUPPORT_OVERLOAD
  // and LeaveSequence hides it after the turn, if it was told to.
  QO_COMPONENT(GameSceneGroupBaseSupportShopOverLoad, "GameSceneGroupBaseSupportShopOverLoad")
 public:
  void BindFields(UIFieldBinder& b) override;
  void InitUI(UIFormTag tag) override;

  engine::Button* m_OverLoadYesSaleButton = nullptr;
  engine::Button* m_OverLoadDonotSaleButton = nullptr;
  engine::Text* m_MainContentUpText = nullptr;
  engine::Text* m_OverLoadTextText = nullptr;
  GameSceneGroupDynamicContentMainContentDown* m_MainContentDownGameSceneGroupDynamicContentMainContentDown = nullptr;

  // The frame has already made sure that "Weapons" holds a list of weapons and has activated the
  // popup, so the layout is built on an active object.
  void InitLayOut(WinData* data);
  void OnReceive_YesSale();
  void OnReceive_DontSale();
  void ReturnGame();
  // This way out of the stop waits for the turn as well, hence a coroutine.
  engine::Routine StartGame();
  // Gives the popup's own list wps by reference; it stays tied to the popup and its content can
  // change later.
  const std::vector<Weapon*>& ToSell() const { return wps; }
  GameSceneGroupBaseSupportShop* frame = nullptr;
  int saleSum() const { return sum_; }
  bool leaving() const { return leave.running(); }

 private:
  std::vector<Weapon*> weapons;
  std::vector<Weapon*> wps;
  bool sold_ = false;
  int sum_ = 0;
  engine::RoutineHandle leave;
};

// ---- the frame -----------------------------------------------------------------------------
class GameSceneGroupBaseSupportShop : public UIFormGroupBase {
  // The root of the stop and the one part that talks to the battle screen. The screen calls InitUI
  // and then RegisterOn once while setting up; after that each opening goes through OnShown.
  QO_COMPONENT(GameSceneGroupBaseSupportShop, "GameSceneGroupBaseSupportShop")
 public:
  // Scaled seconds before the second advert is offered.
  static constexpr float kReshowDelay = 3.0f;

  void BindFields(UIFieldBinder& b) override;
  void InitUI(UIFormTag tag) override;
  void ResetUI() override;

  // The four panels are found by child name in BindFields and used without checks afterwards, so a
  // missing child shows up at the first call.
  GameSceneGroupBaseSupportShopShops* m_SupportShopShopsGameSceneGroupBaseSupportShopShops = nullptr;
  GameSceneGroupBaseSupportShopSynthesis* m_SupportShopSynthesisGameSceneGroupBaseSupportShopSynthesis = nullptr;
  GameSceneGroupBaseSupportShopOverLoad* m_SupportShopOverLoadGameSceneGroupBaseSupportShopOverLoad = nullptr;
  GameSceneGroupBaseSupportShopWeapons* m_SupportShopWeaponsGameSceneGroupBaseSupportShopWeapons = nullptr;
  engine::Button* m_SupportShopWatchADButton = nullptr;
  engine::Text* m_WatchADTextText = nullptr;
  LocalizedText* m_WatchADUseADPropLocalizedText = nullptr;

  // None until the first opening. It must be set before ShopSwitch, the panel toggle or Reward
  // run, as they choose the panel by it.
  SupportType supportType = SupportType::None;
  // Together with secondAd this gives the state of the offer: both false means no advert taken,
  // true and false means the second is still open, both true means none is left. Both go back to
  // false in ResetUI.
  bool hasWatchAd = false;
  bool secondAd = false;
  // The amount on the button, which the next tap pays. It is worked out at the reset and raised
  // once after the first advert.
  int lastAward = 0;

  // The stop's part of SUPPORT_SHOP with "Show" true ("Support"), once the battle screen has
  // activated it: the reset, the layout of its type and that type's panel shown.
  void OnShown(WinData* data);
  // SUPPORT_SWITCH ("Shop").
  void OnRecive_SupportSwitch(WinData* data);
  // The forwarded tags without payload, as message handlers.
  void OnReceive_UpdateShopMessage(WinData*) { OnReceive_UpdateShop(); }
  void OnReceive_CloseEquipsMessage(WinData*) { OnReceive_CloseEquipsButton(); }
  void OnReceive_UpdateSynthesisMessage(WinData*) { OnReceive_UpdateSynthesis(); }
  void OnDelivery_ShopChoosedMessage(WinData*) { OnDelivery_ShopChoosed(); }
  // Registers the stop's message handlers on the battle screen form (SUPPORT_SHOP, the gold, HP
  // and shield stay the screen's).
  void RegisterOn(UIFormBase& form);

  // The operations the battle screen form calls.
  void OnRecive_ShopUpdate(int support);
  // Shows or hides the panel of the current supportType, so the type has to be set first.
  void ShopSwitch(bool shop);
  // Has no effect during the leave sequence.
  void OnReceive_MoveSupportShop();
  void SetGoldText(float gold);
  void OnReceive_HealthUI(float fraction);
  void OnReceive_ShieldUI(float fraction);
  void OnReceive_UpdateShop();
  void OnReceive_Overload(WinData* data);
  void OnReceive_CloseEquipsButton();
  void OnReceive_UpdateSynthesis();
  void OnDelivery_WeaponChoosed(WinData* data);
  void OnDelivery_ShopChoosed();
  void OnReceive_RefreshShops(WinData* data);
  void OnReceive_DetailChange(WinData* data);
  // Handlers of the tags the form registers for the stop.
  void OnRecive_WeaponSynthesis(WinData* data);
  void OnRecive_SynthesisOneKey(WinData* data);
  void OnRecive_SynthesisSuccess(WinData* data);
  void OnReceive_ReturnBag(WinData* data);
  void OnRecive_EquipWeapon(WinData* data);
  void OnRecive_WarehouseReflash(WinData* data);
  void OnReceive_WeaponGradeUpdate(WinData* data);

  // The advert offer for n first adverts taken this run, B bosses passed and top level T.
  static int RewardFor(int n, int passedBoss, int topLevel);
  // Differs from the next method by its capital alone: this one works out the offer and changes
  // nothing, Reward pays it and changes the save.
  int reward();
  void Reward(int count);
  // Writes lastAward as it stands, so that has to be up to date before the call.
  void setWatchAdBtn();
  void WatchAdClick();
  // Waits and then offers the button again. Reward keeps it in the handle second, so that it can
  // be stopped when the weapons are returned or another wait begins.
  engine::Routine watchAd();

  // The leave sequence shared by the weapons page and the overload popup: the synthesis slots
  // go back to the backpack first; `afterWait` runs after the turn (the popup hides itself).
  engine::Routine LeaveSequence(bool hideOverload);
  // Works on the current equipment and the save record alone, so it needs no stop object. The
  // leave sequence calls it after the support part has ended.
  static void CheckSpecialWeaponAchievement();
  // What leaving does first: the synthesis slots' weapons go back to the backpack as by the
  // synthesis panel's return button.
  void ReturnSynthesisSlots();
  // The leave sequence runs: the stop takes no input.
  bool leaving() const { return leaving_; }
  // Use this instead of writing leaving_, so that the flag and the blocker object stay in step.
  void SetLeaving(bool on);

 private:
  // The pending return of the advert button; stopping it cancels the offer that was to follow.
  engine::RoutineHandle second;
  bool leaving_ = false;
  // Optional: SetLeaving skips it when the child was not found.
  engine::GameObject* blocker_ = nullptr;
};
