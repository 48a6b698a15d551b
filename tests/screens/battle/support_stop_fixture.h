// The support stop for one test: the stop's template (written by
// tools/prefabs/game_scene_support_shop.py) under a small host form that forwards the stop's
// messages as the battle screen does, a player with gold, HP and shield, weapon configs, the
// stop's dictionary keys and helpers that roll goods and make weapons.
#pragma once

#include <deque>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "battle/skills/props_fixture.h"
#include "battle/skills/weapon.h"
#include "battle/world/flight_data.h"
#include "data/config/manager_config_achievements.h"
#include "data/config/manager_config_prop.h"
#include "data/config/mission_config.h"
#include "data/config/prop_config.h"
#include "engine/core/templates.h"
#include "engine/gfx/gfx_components.h"
#include "framework/core/manager_messages.h"
#include "framework/localization/localization_component.h"
#include "framework/localization/localized_widgets.h"
#include "framework/ui/manager_windows.h"
#include "framework/ui/ui_root.h"
#include "messages/manager_ui_messages.h"
#include "rules/manager_ui_helper.h"
#include "screens/battle/support_stop.h"
#include "support/screen_driver.h"

// Hosts the stop the way the battle screen form does: the stop registers its messages on the
// form, and the form shows and hides it and hands it the gold and the player's HP and shield.
class SupportStopTestHost : public UIFormBase {
  QO_COMPONENT(SupportStopTestHost, "SupportStopTestHost")
 public:
  // Null until the form's fields are bound. InitUI uses it unchecked, so binding has to come
  // first.
  GameSceneGroupBaseSupportShop* stop = nullptr;
  void BindFields(UIFieldBinder& b) override { QO_BIND(b, stop, "SupportShop"); }
  void InitUI() override {
    // The stop is initialised with the form's own tag before it registers its handlers on the
    // form.
    stop->InitUI(GetUIFormTag());
    stop->RegisterOn(*this);
    RegisterMessage(UIMessageTag::SUPPORT_SHOP, &SupportStopTestHost::OnSupportShop);
    RegisterMessage(UIMessageTag::GATHERGOLD_UPDATE, &SupportStopTestHost::OnGold);
    RegisterMessage(UIMessageTag::FLIGHT_HP, &SupportStopTestHost::OnHp);
    RegisterMessage(UIMessageTag::FLIGHT_SHIELD, &SupportStopTestHost::OnShield);
  }

 private:
  void OnSupportShop(WinData* d) {
    // A payload without "Show" differs from one holding false: the first leaves the stop as it is,
    // the second hides it.
    const bool* show = d ? d->GetAs<bool>("Show") : nullptr;
    if (!show) return;
    // Activation comes before OnShown, so the stop lays itself out on an active object.
    stop->gameObject()->SetActive(*show);
    if (*show) stop->OnShown(d);
  }
  void OnGold(WinData* d) {
    // The amount travels as a 32-bit integer and is converted to float for the stop. A payload
    // without "Number" leaves the shown gold unchanged.
    if (const std::int32_t* n = d ? d->GetAs<std::int32_t>("Number") : nullptr) stop->SetGoldText(static_cast<float>(*n));
  }
  void OnHp(WinData* d) {
    // A missing "Percent" keeps the last bar value instead of dropping it to zero.
    if (const float* p = d ? d->GetAs<float>("Percent") : nullptr) stop->OnReceive_HealthUI(*p);
  }
  void OnShield(WinData* d) {
    if (const float* p = d ? d->GetAs<float>("Percent") : nullptr) stop->OnReceive_ShieldUI(*p);
  }
};

namespace qo_test {

// Opens the stop's host form in the constructor, so a derived fixture's constructor and the test
// body find the panel pointers already filled. The stop itself lays out goods and offers when Open
// sends the show message, which is why tests set up gold, tickets and goods before calling it.
class SupportStopTest : public PropsTest {
 protected:
  SupportStopTest() : screen(eng()) {
    // Managers are reset before the UI root and the form exist, so the handlers registered in
    // OpenHost land on the fresh instances.
    ManagerMessages::ResetInstance();
    ManagerUIMessages::ResetInstance();
    ManagerWindows::ResetInstance();
    Manager_UIHelper::ResetInstance();
    // Component types are registered before OpenHost instantiates the template that uses them.
    engine::RegisterGfxComponents();
    UIRoot::Create();
    loc = engine::GameObject::Create("Localization")->AddComponent<LocalizationComponent>();
    // Each text shows its key and its arguments.
    const std::pair<const char*, const char*> texts[] = {
        {"[FrashTips]", "[FrashTips]{0}"},          {"[OverloadNumber]", "[OverloadNumber]{0}|{1}"},
        {"[SalesTip]", "[SalesTip]"},              {"[SalesTips]", "[SalesTips]{0}"},
        {"[OverloadTips]", "[OverloadTips]{0}|{1}"}, {"[OverloadGets]", "[OverloadGets]{0}"},
        {"[WeaponNum]", "[WeaponNum]{0}"},          {"[SecondAtk]", "[SecondAtk]"},
        {"[SecondAtkColor]", "[SecondAtkColor]"},  {"[WingmanAtk]", "[WingmanAtk]"},
        {"[WingmanAtkColor]", "[WingmanAtkColor]"}, {"[Wingman1Atk]", "[Wingman1Atk]"},
        {"[Wingman1AtkColor]", "[Wingman1AtkColor]"}, {"[Wingman2Atk]", "[Wingman2Atk]"},
        {"[Wingman2AtkColor]", "[Wingman2AtkColor]"}};
    for (const auto& [key, value] : texts) loc->AddRawString(key, value);
    player = Flight(true);
    // The purchase and reward tests count from this amount: 1000 plus a reward of 100 reads 1100.
    Game().ReplaceGatherGold(1000);
    FlightData* f = player->flightEntityData().flight;
    f->m_totalHP = 300;
    // Current values are set equal to their totals, so the player arrives undamaged unless a test
    // lowers them.
    f->m_currentHP = 300;
    f->m_totalShield = 100;
    f->m_currentShield = 100;
    Save().FlightID(0);
    // Answers the weapon query from the weapon itself, with the third member left empty, so a test
    // controls the result through id and quality alone.
    Manager_UIHelper::Instance().queries.weaponFacts = [](const Weapon* w) {
      return RunWeaponFacts{w->weaponId, w->quality, {}};
    };
    // The config manager receives the address of a fixture member, so the destructor has to take
    // it back before that member dies.
    Manager_Config_Achievements::Instance().SetAchievementIllustrated(&achievements_);
    // Comes last because the form is shown there and may ask for the texts, the player and the
    // query set above.
    OpenHost();
  }
  // The achievement pointer is cleared first, while the member it points to still lives. Windows
  // go before the message managers, so the forms are dropped while the managers they registered
  // with still stand.
  ~SupportStopTest() override {
    Manager_Config_Achievements::Instance().SetAchievementIllustrated(nullptr);
    ManagerWindows::ResetInstance();
    Manager_UIHelper::ResetInstance();
    ManagerUIMessages::ResetInstance();
    ManagerMessages::ResetInstance();
  }

  // A separate void method because gtest's ASSERT macros return from the function they stand in,
  // which a constructor does not allow. A fatal failure here still keeps gtest from running the
  // test body.
  void OpenHost() {
    std::ifstream in(QO_SOURCE_DIR "/tests/screens/battle/SupportStopTest.prefab");
    std::stringstream ss;
    ss << in.rdbuf();
    auto tpl = engine::ObjectTemplate::Parse(ss.str(), "SupportStopTest");
    ASSERT_NE(tpl, nullptr);
    engine::GameObject* obj = tpl->Instantiate(UIRoot::Up());
    host = obj->GetComponent<SupportStopTestHost>();
    ASSERT_NE(host, nullptr);
    host->SetSourceTemplate(tpl);
    // Binding fills host->stop, which is read below, so it has to succeed first.
    ASSERT_TRUE(host->EnsureBound());
    host->Display();
    stop = host->stop;
    ASSERT_NE(stop, nullptr);
    // The panels are read from the stop's bound fields, and page has to be set before mid, equips
    // and bag, which are reached through it.
    shops = stop->m_SupportShopShopsGameSceneGroupBaseSupportShopShops;
    syn = stop->m_SupportShopSynthesisGameSceneGroupBaseSupportShopSynthesis;
    page = stop->m_SupportShopWeaponsGameSceneGroupBaseSupportShopWeapons;
    mid = page->m_WeaponsMidMainWorkGameSceneGroupBaseWeaponsMidMainWork;
    equips = page->m_WeaponsEquipsGameSceneGroupBaseWeaponsEquips;
    bag = page->m_WeaponsBagpackGameSceneGroupDynamicContentWeaponsBagpack;
    overload = stop->m_SupportShopOverLoadGameSceneGroupBaseSupportShopOverLoad;
  }

  // A rolled weapon of a new config.
  Weapon* MakeWeapon(int id, WeaponQuality q, WeaponType type = WeaponType::MainWeapon, int price = 100) {
    if (!Manager_Config_Weapon::Instance().GetWeapon(id)) {
      WeaponConfig& cfg = AddWeapon(id, q, type);
      cfg.nickName = "W" + std::to_string(id);
    }
    Weapon* w = Props().GetOneWeapon();
    w->weaponId = id;
    w->quality = q;
    w->price = price;
    w->nickName = "W" + std::to_string(id);
    // The name is registered as its own text, so weapon 11 shows "W11" and a test can find its
    // item by that label.
    loc->AddRawString(w->nickName, w->nickName);
    return w;
  }
  // Puts the weapon into the collected goods without equipping it; tests that need it in a slot
  // call EquipOneWeapon afterwards.
  Weapon* Carry(int id, WeaponQuality q, WeaponType type = WeaponType::MainWeapon, int price = 100) {
    Weapon* w = MakeWeapon(id, q, type, price);
    Props().CollectOneWeaponInGame(w);
    return w;
  }
  void Open(SupportType type) {
    // The run's state is set before the message goes out, so handlers that read it see the same
    // type as the payload. Three frames then let the panels settle.
    Data().support = type;
    ManagerUIMessages::Instance().SendMessage_SupportShop(true, type);
    screen.Frames(3);
  }
  int Gold() { return Game().gatherGold().gather; }
  // The award tip a reward opens, closed as the player would.
  void CloseTip() {
    // The tip gets three frames to open before it is released, then one more for the release to
    // take effect.
    screen.Frames(3);
    ManagerWindows::Instance().ReleaseUIWindow(UIFormTag::UIForm_AwardTip);
    screen.Frames(1);
  }
  std::string TextOf(engine::Component* c) { return screen.TextOf(c); }
  engine::Transform* Item(int i) { return shops->Item(i); }
  template <typename T>
  T* ChildOf(engine::Transform* t, const char* path) {
    // A null parent, a missing child or a child without the component each give null, so lookups
    // can be chained. The path is relative to t, as in "Button/Text".
    engine::Transform* c = t ? t->Find(path) : nullptr;
    return c ? c->gameObject()->GetComponent<T>() : nullptr;
  }
  bool ChildShown(engine::Transform* t, const char* path) {
    engine::Transform* c = t ? t->Find(path) : nullptr;
    // Reads the child's own active flag, so a child switched on under a hidden parent still counts
    // as shown.
    return c && c->gameObject()->activeSelf();
  }

  ScreenDriver screen;
  LocalizationComponent* loc = nullptr;
  GameEntity* player = nullptr;
  SupportStopTestHost* host = nullptr;
  GameSceneGroupBaseSupportShop* stop = nullptr;
  GameSceneGroupBaseSupportShopShops* shops = nullptr;
  GameSceneGroupBaseSupportShopSynthesis* syn = nullptr;
  GameSceneGroupBaseSupportShopWeapons* page = nullptr;
  GameSceneGroupBaseWeaponsMidMainWork* mid = nullptr;
  GameSceneGroupBaseWeaponsEquips* equips = nullptr;
  GameSceneGroupDynamicContentWeaponsBagpack* bag = nullptr;
  GameSceneGroupBaseSupportShopOverLoad* overload = nullptr;
  // Lent to the config manager by address for the fixture's lifetime; tests fill it directly.
  AchievementIllustrated achievements_;
};

}  // namespace qo_test
