// The weapon-bag screens for one test: the binary's wiring of the battle layers and rules, a
// dictionary that echoes its keys ("key|a|b"), a UI root, the player's flight flown by pilot 1,
// weapon configs and rolled weapons made by the test, and a spy on the messages the screens send.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "app/battle_wiring.h"
#include "battle/combat/flight_hooks.h"
#include "battle/combat/flight_manager.h"
#include "battle/skills/manager_props.h"
#include "battle/skills/weapon.h"
#include "battle/world/flight_data.h"
#include "data/config/bullet_config.h"
#include "data/config/manager_config_flight.h"
#include "data/config/manager_config_skill.h"
#include "data/config/manager_config_weapon.h"
#include "data/config/prop_config.h"
#include "data/config/skill_config.h"
#include "engine/core/log.h"
#include "framework/core/manager_messages.h"
#include "framework/core/runtime_utilities.h"
#include "framework/localization/localization_component.h"
#include "framework/ui/manager_windows.h"
#include "framework/ui/ui_root.h"
#include "messages/manager_ui_messages.h"
#include "rules/manager_ui_helper.h"
#include "rules/rule_hooks.h"
#include "screens/weapons/weapon_bag_forms.h"
#include "support/battle_test_env.h"
#include "support/screen_driver.h"

namespace qo_test {

// Sets up the weapon-bag screens for a test and records the messages they send. The constructor
// renews the managers, registers the forms and hooks one static handler to each listened tag;
// every handler copies its message into the running test's list. Tests then add configs, roll
// weapons and make a player, open a form and read the results from the scene or from the recorded
// messages. Registries and game managers are handed raw pointers, so the fixture owns the configs
// and weapons behind them until the test ends.
struct SentMessage {
  UIMessageTag tag;
  WinData data;
  // A null from GetAs becomes T{}, so a missing key reads as 0 or a null pointer. Use Has where
  // absence must be told from a stored zero.
  template <class T>
  T Get(std::string_view key) const {
    const T* v = data.GetAs<T>(key);
    return v ? *v : T{};
  }
  bool Has(std::string_view key) const { return data.GetData(key) != nullptr; }
};

class WeaponBagTest : public BattleTest {
 protected:
  // The base constructor has already built the engine that the screen driver takes here. The
  // managers are reset before forms, rules and handlers are registered, because a later reset
  // would throw those registrations away.
  WeaponBagTest() : screen(eng()) {
    ManagerMessages::ResetInstance();
    ManagerUIMessages::ResetInstance();
    ManagerWindows::ResetInstance();
    Manager_UIHelper::ResetInstance();
    ManagerFlights::ResetInstance();
    RegisterWeaponBagForms();
    WireBattleRules();
    // The handlers are static and have no fixture to refer to, so they reach this test's list
    // through a static pointer.
    log_ = &sent;
    // Only these tags are recorded. For any other tag Count gives 0 and Last gives null even if it
    // was sent, so a test that needs a new one must add it here.
    Listen<UIMessageTag::EQUIP_WEAPON, UIMessageTag::WAREHOUSE_REFLASH, UIMessageTag::DETAIL_CHANGE_WEAPON,
           UIMessageTag::LOBBY_WEAPON_CHOOSED, UIMessageTag::SUPPORT_SHOP_CHOOSED, UIMessageTag::WEAPONS_CHOOSED,
           UIMessageTag::WAR_SUPPLY_BUY, UIMessageTag::WAR_SUPPLY_CONFIRM, UIMessageTag::MYINFO_DETAIL,
           UIMessageTag::COMFIRM_BUY_SKIN, UIMessageTag::WEAPONGRADE_UPDATE, UIMessageTag::FLIGHT_HP,
           UIMessageTag::BULLETINFO_DETAIL, UIMessageTag::MAINHALL_MISSION_POINT>();
    loc = engine::GameObject::Create("Localization")->AddComponent<LocalizationComponent>();
    // Texts show their keys, which is why tests compare with strings such as "[EquipDown]" and
    // need no language data.
    loc->SetEchoKeys(true);
    UIRoot::Create();
    Save().GuideEnd(true);
  }
  // Runs before the base destructor, so forms and managers go while the engine still exists. The
  // log pointer is cleared before the list it points to is destroyed.
  ~WeaponBagTest() override {
    RuntimeUtilities::Coroutine::StopAll("Detail");
    ManagerWindows::ResetInstance();
    ManagerUIMessages::ResetInstance();
    ManagerMessages::ResetInstance();
    ManagerFlights::ResetInstance();
    Manager_UIHelper::ResetInstance();
    log_ = nullptr;
  }

  // ---- configs and weapons ----
  WeaponConfig& AddWeapon(int id, WeaponType type, WeaponQuality quality = WeaponQuality::White) {
    WeaponConfig& w = weapons_.emplace_back();
    w.uniqueId = id;
    w.weaponType = type;
    w.weaponQuality = quality;
    w.nickName = "[W" + std::to_string(id) + "]";
    w.obj.key = "Assets/Resource/Textures/pics/EquipsIcon/Weapon_1.png";
    // The registry keeps only the address. Adding an id again redirects the entry to the new
    // config, while the earlier one stays alive in the deque; the two-wingman test does this with
    // id 31.
    Manager_Config_Weapon::Instance().Weapons[id] = &w;
    return w;
  }
  // Makes a weapon but puts it neither in the bag nor in a slot; that takes CollectOneWeapon or
  // Equip. Each call gives a separate object, even for the same id.
  Weapon* Roll(int id, int grade = 0, int price = 0, std::vector<AttributeDetails> mains = {},
               std::vector<AttributeDetails> seconds = {}) {
    Weapon& w = rolled_.emplace_back();
    w.weaponId = id;
    const WeaponConfig* cfg = Manager_Config_Weapon::Instance().GetWeapon(id);
    // Quality and name are copied at this moment, so a config changed or loaded later does not
    // alter a weapon already rolled. Without a config they are White and empty.
    w.quality = cfg ? cfg->weaponQuality : WeaponQuality::White;
    w.nickName = cfg ? cfg->nickName : "";
    w.grade = grade;
    w.price = price;
    w.mainAttributes = std::move(mains);
    w.secondAttributes = std::move(seconds);
    return &w;
  }
  // A weapon of a new config of that type, rolled.
  Weapon* Make(int id, WeaponType type, WeaponQuality quality = WeaponQuality::White, int grade = 0) {
    AddWeapon(id, type, quality);
    return Roll(id, grade);
  }
  static AttributeDetails Attr(AttributeType type, float num, bool fixed = false) {
    AttributeDetails a;
    a.attributeType = type;
    a.attributeNum = num;
    a.isFixed = fixed;
    return a;
  }
  // Unlike weapons and skills, the bullet is entered in no registry; the caller has to attach the
  // returned config where it is needed.
  BulletConfig& AddBullet(std::int64_t id) {
    BulletConfig& b = bullets_.emplace_back();
    b.uniqueId = id;
    return b;
  }
  SkillStateBase& AddSkill(int id, std::string preName, std::string desc) {
    SkillStateBase& s = skills_.emplace_back();
    s.uniqueId = id;
    s.preskillname = std::move(preName);
    s.truedesc = std::move(desc);
    Manager_Config_Skill::Instance().SkillBase[id] = &s;
    return s;
  }

  // A hall-shop prop made by the test.
  OutGamePropConfig& AddOutProp(int id, OG_Prop_Effect effect, float price, MoneyType mt = MoneyType::Ages, int num = 1) {
    // Also kept only by the fixture: the test itself hands the prop to whatever should offer it.
    OutGamePropConfig& p = outProps_.emplace_back();
    p.uniqueId = id;
    p.nickName = "[P" + std::to_string(id) + "]";
    p.effect = effect;
    p.origPrice = price;
    p.mt = mt;
    p.num = num;
    return p;
  }

  // The player's flight flown by pilot 1 (two wingmen when asked).
  GameEntity* MakePlayer(bool twoWingmen = false, int health = 600) {
    FlightConfig& c = flights_.emplace_back();
    c.uniqueId = 1;
    c.health = health;
    c.flightFlies.emplace_back();
    DriverConfig& d = drivers_.emplace_back();
    d.uniqueId = 1;
    // This effect is all that makes a two-wingman pilot; the flight config is otherwise the same.
    if (twoWingmen) d.effect = DriverEffect::CantTakeSecondWeapon;
    c.driver = &d;
    Manager_Config_Flight::Instance().Flights[1] = &c;
    // InitPlayer takes no arguments, so the flight config and the saved flight id are put in place
    // before it is called.
    Save().FlightID(1);
    // The pointer is good only until the world is reset; after ResetWorld, call MakePlayer again
    // before using it.
    player = ManagerFlights::Instance().InitPlayer();
    return player;
  }
  static void Equip(Weapon* w, bool secWingman = false) { ManagerFlights::Instance().EquipOneWeapon(w, true, false, secWingman); }
  // A reference to the live list: calling it after a sort or an equip shows the new contents.
  static std::vector<Weapon*>& Bag() { return ManagerProps::Instance().GetAllCollected(); }

  // ---- forms ----
  template <class F>
  F* Open(UIFormTag tag, UIFormShowMode mode = UIFormShowMode::StackHideLast) {
    ManagerWindows::Instance().ShowUIWindow(tag, mode, UIRoot::Up());
    // Gives the form three frames to appear before it is looked up. The result is null if there is
    // no such form or it has another type, so tests assert on it first.
    screen.Frames(3);
    return dynamic_cast<F*>(ManagerWindows::Instance().GetForm(tag));
  }
  // Looks at the whole chain of parents, so an active object under a hidden one counts as not
  // visible; null counts as not visible too.
  static bool Visible(engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
  static bool Visible(engine::GameObject* o) { return o && o->activeInHierarchy(); }
  static engine::GameObject* ChildOf(engine::Component* c, std::string_view path) {
    engine::Transform* t = c ? c->transform()->Find(path) : nullptr;
    return t ? t->gameObject() : nullptr;
  }
  // A missing object or text component gives "(missing)" rather than an empty string, so a wrong
  // path cannot pass for a blank text.
  static std::string TextAt(engine::Component* c, std::string_view path) {
    engine::GameObject* o = ChildOf(c, path);
    auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
    return t ? t->text() : std::string("(missing)");
  }

  // ---- the spy ----
  std::vector<UIMessageTag> Tags() const {
    std::vector<UIMessageTag> out;
    for (const auto& m : sent) out.push_back(m.tag);
    return out;
  }
  int Count(UIMessageTag tag) const {
    int n = 0;
    for (const auto& m : sent) n += m.tag == tag;
    return n;
  }
  // Searches from the newest message back. The pointer leads into the vector, so read it before
  // anything else is sent: a further message may move the elements.
  const SentMessage* Last(UIMessageTag tag) const {
    for (auto it = sent.rbegin(); it != sent.rend(); ++it)
      if (it->tag == tag) return &*it;
    return nullptr;
  }

  ScreenDriver screen;
  LocalizationComponent* loc = nullptr;
  GameEntity* player = nullptr;
  std::vector<SentMessage> sent;
  // Deques, because adding at the end leaves earlier elements where they are; a vector could move
  // them and break the addresses held by registries, slots and the bag.
  std::deque<WeaponConfig> weapons_;
  std::deque<Weapon> rolled_;
  std::deque<BulletConfig> bullets_;
  std::deque<SkillStateBase> skills_;
  std::deque<FlightConfig> flights_;
  std::deque<DriverConfig> drivers_;
  std::deque<OutGamePropConfig> outProps_;

 protected:
  // The fold registers a separate Spy instance for each tag, so the handler knows its tag at
  // compile time and need not find it in the data.
  template <UIMessageTag... Ts>
  static void Listen() {
    (ManagerMessages::Instance().RegisterMsgHandler(Ts, MessageDelegate(&Spy<Ts>)), ...);
  }

 private:
  template <UIMessageTag T>
  static void Spy(WinData* data) {
    SentMessage m{T, {}};
    // The data is cloned so that it can be read after the send has ended. A message without data
    // is still recorded, with no keys.
    if (data) m.data.Clone(*data);
    if (log_) log_->push_back(std::move(m));
  }
  // One pointer for the whole process, set by each fixture for its own lifetime; while it is null,
  // the handlers record nothing.
  static inline std::vector<SentMessage>* log_ = nullptr;
};

}  // namespace qo_test
