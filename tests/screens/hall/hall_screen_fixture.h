// The hall forms in a test: the tutorial's test world (battle world, save record, dictionary,
// UI root), a battle controller that does not start up, the player's flight entity, and helpers
// to open a form and reach it.
#pragma once

#include <memory>
#include <string>

#include "battle/flow/game_manager.h"
#include "battle/world/flight_data.h"
#include "battle/world/generated/game_entity.h"
#include "engine/core/application.h"
#include "framework/account/account_components.h"
#include "framework/ui/manager_windows.h"
#include "framework/ui/ui_root.h"
#include "rules/manager_ui_helper.h"
#include "screens/hall/hall_components.h"
#include "support/guide_test_env.h"
#include "support/screen_driver.h"

namespace hall_test {

class HallScreenTest : public qo_test::GuideTestEnv {
 protected:
  HallScreenTest() : screen(eng()) {
    RegisterAccountComponents();
    RegisterHallComponents();
    screen.SetScreenSize(1080, 1920);
    Manager_UIHelper::ResetInstance();
    manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    manager->runStartup = false;
    screen.Frames(1);
    // The start-up's loading cover is gone by the time the hall shows.
    for (int i = 0; i < UIRoot::Up()->childCount(); ++i)
      if (UIRoot::Up()->GetChild(i)->gameObject()->name() == "Loading") UIRoot::Up()->GetChild(i)->gameObject()->SetActive(false);
    flightRecord = std::make_unique<FlightData>();
    flight = flightRecord.get();
    flight->SetConfigId(1);
    player = Game().CreateEntity();
    player->isIsMyself(true);
    player->AddFlightEntityData(flight);
    player->AddGatherExp(5);
    player->AddGatherGold(7);
    // Today's reset done and no gift popups over the hall, unless a test asks for them.
    Save().LastInGameDate(engine::Clock::Now());
    Save().HasGetBuChang(true);
    Save().TodaySignUp(true);
  }
  ~HallScreenTest() override {
    ManagerWindows::ResetInstance();
    ResetWorld();
    Manager_UIHelper::ResetInstance();
  }

  template <typename T>
  T* Open(UIFormTag tag, UIFormShowMode mode = UIFormShowMode::Normal, bool up = false) {
    ManagerWindows::Instance().ShowUIWindow(tag, mode, up ? UIRoot::Up() : UIRoot::Bottom());
    screen.Frames(3);
    return Form<T>(tag);
  }
  template <typename T>
  T* Form(UIFormTag tag) {
    return dynamic_cast<T*>(ManagerWindows::Instance().GetForm(tag));
  }
  bool Opened(UIFormTag tag) { return ManagerWindows::Instance().HasEntry(tag); }
  bool ChildShown(engine::Component* c, const std::string& path) {
    engine::Transform* t = c ? c->transform()->Find(path) : nullptr;
    return t && t->gameObject()->activeSelf();
  }

  ScreenDriver screen;
  GameManager* manager = nullptr;
  std::unique_ptr<FlightData> flightRecord;
  FlightData* flight = nullptr;
  GameEntity* player = nullptr;
};

}  // namespace hall_test
