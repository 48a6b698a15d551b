// A headless scene with the battle controller (its start-up road off), the process-wide battle
// state reset, and a spy on the UI messages the flow sends.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <vector>

#include "../../support/temp_folder.h"
#include "battle/flow/camera_controller.h"
#include "battle/flow/flow_hooks.h"
#include "battle/flow/game_manager.h"
#include "battle/flow/tutorial_gate.h"
#include "battle/world/controller_control.h"
#include "battle/world/flight_data.h"
#include "battle/world/game_data.h"
#include "battle/world/game_entity_helper.h"
#include "data/save/save_data.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/input.h"
#include "engine/gfx/screen.h"
#include "framework/audio/manager_setting.h"
#include "framework/core/manager_messages.h"

namespace flow_test {

// Records the messages of one tag with copies of their payloads.
class MessageSpy {
 public:
  // The delegate holds this object's address, which is why copying is ruled out: a copy would not
  // be registered, and the spy has to stay alive while messages of its tag are sent.
  explicit MessageSpy(UIMessageTag tag) { ManagerMessages::Instance().RegisterMsgHandler(tag, MessageDelegate(this, &MessageSpy::On)); }
  MessageSpy(const MessageSpy&) = delete;
  MessageSpy& operator=(const MessageSpy&) = delete;

  int count() const { return static_cast<int>(payloads.size()); }
  // Needs at least one recorded message. A missing key gives T{}, which looks the same as a stored
  // zero, and T has to be the exact stored type, or any_cast throws.
  template <typename T>
  T Last(std::string_view key) const {
    const auto it = payloads.back().find(std::string(key));
    return it == payloads.back().end() ? T{} : std::any_cast<T>(it->second);
  }
  void Clear() { payloads.clear(); }

  std::vector<WinData::Map> payloads;

 private:
  // A message without data still adds an empty map, so count() equals the number of messages.
  void On(WinData* data) { payloads.push_back(data ? data->DataMap : WinData::Map{}); }
};

class FlowTest : public ::testing::Test {
 protected:
  // The data path is set and the shared state reset before the engine exists. The record pointers
  // are fetched last, because the reset drops the helper that hands them out.
  void SetUp() override {
    engine::Application::SetPersistentDataPath(folder_.path().string());
    ResetProcessState();
    eng_.emplace();
    engine::Screen::SetSize(540, 960);
    manager_ = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    manager_->runStartup = false;
    data_ = GameEntityHelper::Instance().GetGameData();
    point_ = GameEntityHelper::Instance().CurrentPointInput();
  }

  void TearDown() override {
    // The engine goes first, so no object of the scene is left to use the singletons while they
    // are reset.
    eng_.reset();
    ResetProcessState();
    engine::Application::SetPersistentDataPath("");
  }

  static void ResetProcessState() {
    Contexts::sharedInstance().Reset();
    GameEntityHelper::ResetInstance();
    Controller_Control::ResetInstance();
    ManagerMessages::ResetInstance();
    ManagerSetting::ResetInstance();
    SaveData::ResetInstance();
    // Tests install lambdas that capture their own locals by reference, so no hook may survive
    // into the next test.
    FlowHooks::Reset();
    TutorialGate::SetPassed(false);
  }

  // One frame of 1/60 s.
  void Frame() { eng_->StepFrames(1); }
  void Frames(int n) { eng_->StepFrames(n); }

  // A player flight with a view at `position`, collider half-extents 0.6.
  FlightData* MakePlayer(engine::Vector3 position = {0, -5, 0}) {
    auto* flight = new FlightData();
    // The fixture owns the record; the entity and the caller only borrow it. It is freed with the
    // fixture object, after TearDown has reset the contexts that refer to it.
    flights_.emplace_back(flight);
    engine::GameObject* view = engine::GameObject::Create("Flight_1");
    view->transform()->SetPosition(position);
    engine::GameObject::Create("Tips", view);
    flight->SetColliderBox(0.6f, 0.6f);
    flight->SetTransform("Flight_1", view->transform());
    // View and record start at the same place, so a later difference comes from the code under
    // test.
    flight->SetPosition(position);
    GameEntity* player = Contexts::sharedInstance().game.CreateEntity();
    player->isIsMyself(true);
    player->AddFlightEntityData(flight);
    return flight;
  }

  void SetState(GameStateType s) { Controller_Control::Instance().SetGameState(s); }
  engine::InputState& Input() { return engine::Input::state(); }

  qo_test::TempFolder folder_;
  // Optional so that the engine can be created after the reset in SetUp and destroyed at a chosen
  // point in TearDown.
  std::optional<engine::Engine> eng_;
  GameManager* manager_ = nullptr;
  GameData* data_ = nullptr;
  CurrentPoint* point_ = nullptr;
  std::vector<std::unique_ptr<FlightData>> flights_;
};

}  // namespace flow_test
