/*
 * Drives the event systems of one context and checks what listeners hear, in which order and in
 * which frame. Changing a component or flag delivers nothing by itself; Frame() runs the event
 * step, which passes the gathered changes to the listeners, and then the clean-up step, which
 * takes the hit flags off again. Recorder turns each call into a line of text, so a whole frame
 * can be compared as one list. Its hooks change the world during a delivery, which shows whether a
 * new change still lands in the running step or waits for the next one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/world/contexts.h"
#include "battle/world/flight_data.h"
#include "battle/world/generated/game_event_systems.h"
#include "battle/world/generated/game_matcher.h"

namespace {

// Records every event it hears; optional hooks run inside a call.
struct Recorder : IAnyBulletHitedListener,
                  IAnyFlightCurrentHPListener,
                  IAnyFlightCurrentShieldListener,
                  IAnyFlightHitedListener,
                  IAnyGameMapIndexListener,
                  IAnyGatherGoldListener,
                  IAnyPlayerActiveSkillStateIDListener,
                  IAnyShakeCameraListener,
                  IAnySkillUIUpdateListener {
  std::vector<std::string> log;
  std::function<void(GameEntity*)> onGold;
  std::function<void(GameEntity*)> onFlightHited;

  void OnAnyBulletHited(GameEntity*) override { log.push_back("BulletHited"); }
  // The values are cut to whole numbers for the log, so tests should pass whole ones: 4.5 would be
  // logged as 4.
  void OnAnyFlightCurrentHP(GameEntity*, float current) override {
    log.push_back("FlightCurrentHP " + std::to_string(static_cast<int>(current)));
  }
  void OnAnyFlightCurrentShield(GameEntity*, float current) override {
    log.push_back("FlightCurrentShield " + std::to_string(static_cast<int>(current)));
  }
  void OnAnyFlightHited(GameEntity* e) override {
    log.push_back("FlightHited");
    // The event is logged before the hook runs, so whatever the hook raises appears after it. The
    // check is needed because calling an empty std::function throws.
    if (onFlightHited) onFlightHited(e);
  }
  void OnAnyGameMapIndex(GameEntity*, bool done) override { log.push_back(std::string("GameMapIndex ") + (done ? "1" : "0")); }
  void OnAnyGatherGold(GameEntity* e, int gather) override {
    log.push_back("GatherGold " + std::to_string(gather));
    if (onGold) onGold(e);
  }
  void OnAnyPlayerActiveSkillStateID(GameEntity*, int unique, float resumeTime, float requireTime) override {
    log.push_back("PlayerActiveSkillStateID " + std::to_string(unique) + " " + std::to_string(static_cast<int>(resumeTime)) +
                  " " + std::to_string(static_cast<int>(requireTime)));
  }
  void OnAnyShakeCamera(GameEntity*, FlightBoom level, const std::vector<const ShakeCameraConfig*>& list) override {
    // Only the length of the list is logged and its elements are not read, so tests may fill it
    // with null pointers.
    log.push_back("ShakeCamera " + std::to_string(static_cast<int>(level)) + " " + std::to_string(list.size()));
  }
  void OnAnySkillUIUpdate(GameEntity*, bool done) override { log.push_back(std::string("SkillUIUpdate ") + (done ? "1" : "0")); }
};

// Gives each test a fresh context with its systems and one entity that carries all nine listener
// components. The events are raised on other entities, which the recorder hears all the same.
class GameEvents : public ::testing::Test {
 protected:
  GameEvents() : events(contexts), cleanup(contexts) {
    listenerEntity = game.CreateEntity();
    listenerEntity->AddAnyBulletHitedListener(&recorder);
    listenerEntity->AddAnyFlightCurrentHPListener(&recorder);
    listenerEntity->AddAnyFlightCurrentShieldListener(&recorder);
    listenerEntity->AddAnyFlightHitedListener(&recorder);
    listenerEntity->AddAnyGameMapIndexListener(&recorder);
    listenerEntity->AddAnyGatherGoldListener(&recorder);
    listenerEntity->AddAnyPlayerActiveSkillStateIDListener(&recorder);
    listenerEntity->AddAnyShakeCameraListener(&recorder);
    listenerEntity->AddAnySkillUIUpdateListener(&recorder);
  }
  // One frame: the event step, then the clean-up step.
  void Frame() {
    events.Execute();
    // Cleaning up first would take the hit flags away before the listeners were told of them.
    cleanup.Cleanup();
  }

  // Members are initialised in this order: contexts must come first, because game refers into it
  // and both system sets are built from it.
  Contexts contexts;
  GameContext& game = contexts.game;
  GameEventSystems events;
  GameCleanupSystems cleanup;
  Recorder recorder;
  GameEntity* listenerEntity = nullptr;
};

TEST_F(GameEvents, DeliveredOncePerFrameInTheFixedOrder) {
  GameEntity* player = game.CreateEntity();
  GameEntity* holder = game.CreateEntity();
  GameEntity* bullet = game.CreateEntity();
  // Raised in an order unlike the delivery order.
  game.ReplaceShakeCamera(FlightBoom::Burst_2, {nullptr, nullptr});
  bullet->isBulletHited(true);
  player->isFlightHited(true);
  player->ReplaceFlightCurrentShield(4);
  player->ReplaceFlightCurrentHP(9);
  game.ReplaceSkillUIUpdate(true);
  player->ReplacePlayerActiveSkillStateID(7, 2, 5);
  player->ReplaceGatherGold(30);
  holder->ReplaceGameMapIndex(true);
  // Raising the changes alone reaches no listener.
  EXPECT_TRUE(recorder.log.empty());
  Frame();
  // The order comes from the event systems and not from the calls above: the map index was raised
  // last and arrives first, the camera shake was raised first and arrives last.
  EXPECT_EQ(recorder.log, (std::vector<std::string>{"GameMapIndex 1", "GatherGold 30", "PlayerActiveSkillStateID 7 2 5",
                                                    "SkillUIUpdate 1", "FlightCurrentHP 9", "FlightCurrentShield 4",
                                                    "FlightHited", "BulletHited", "ShakeCamera 2 2"}));
  recorder.log.clear();
  // The first frame used up the gathered changes, so a frame without new ones is silent.
  Frame();
  EXPECT_TRUE(recorder.log.empty());
}

TEST_F(GameEvents, SeveralChangesInOneFrameGiveOneEventWithTheLastValue) {
  GameEntity* flight = game.CreateEntity();
  FlightData data;
  data.SetCurrentHP(10, flight);
  data.SetCurrentHP(8, flight);
  // A value below zero is stored as 0. The single event then carries that 0 and not the 10 or 8
  // set before, so the value is read at delivery and not kept per change.
  data.SetCurrentHP(-5, flight);
  EXPECT_EQ(data.m_currentHP, 0.0f);
  data.SetCurrentShield(3, flight);
  Frame();
  EXPECT_EQ(recorder.log, (std::vector<std::string>{"FlightCurrentHP 0", "FlightCurrentShield 3"}));
}

TEST_F(GameEvents, HitFlagsFireAgainNextFrameBecauseTheyAreCleared) {
  GameEntity* flight = game.CreateEntity();
  GameEntity* bullet = game.CreateEntity();
  for (int frame = 0; frame < 2; ++frame) {
    // An event needs the flag to go from off to on. Without the clean-up of frame 0 this call
    // would change nothing in frame 1 and the second pair of events would be missing.
    flight->isFlightHited(true);
    flight->isFlightHited(true);  // a second hit in the same frame changes nothing
    bullet->isBulletHited(true);
    Frame();
    EXPECT_FALSE(flight->isFlightHited());
    EXPECT_FALSE(bullet->isBulletHited());
  }
  EXPECT_EQ(recorder.log, (std::vector<std::string>{"FlightHited", "BulletHited", "FlightHited", "BulletHited"}));
}

TEST_F(GameEvents, CleanupClearsFlightHitedBeforeBulletHited) {
  // Appends its tag whenever an entity leaves the observed group, which turns the order of removal
  // into a string.
  struct Order : engine::ecs::GroupObserver {
    std::string* log;
    std::string tag;
    void OnEntityRemoved(engine::ecs::GroupBase&, engine::ecs::Entity&, int, engine::ecs::IComponent*) override {
      *log += tag;
    }
  };
  std::string log;
  Order flights, bullets;
  flights.log = bullets.log = &log;
  flights.tag = "F";
  bullets.tag = "B";
  game.GetGroup(GameMatcher::FlightHited()).AddObserver(&flights);
  game.GetGroup(GameMatcher::BulletHited()).AddObserver(&bullets);
  GameEntity* e = game.CreateEntity();
  e->isBulletHited(true);
  e->isFlightHited(true);
  // A second entity with only this flag shows that one flag is cleared from all entities before
  // the next flag is touched: two F, then B.
  game.CreateEntity()->isFlightHited(true);
  cleanup.Cleanup();
  EXPECT_EQ(log, "FFB");
  // The observers are locals while the groups belong to the fixture's context, which lives longer,
  // so they must be detached before this scope ends.
  game.GetGroup(GameMatcher::FlightHited()).RemoveObserver(&flights);
  game.GetGroup(GameMatcher::BulletHited()).RemoveObserver(&bullets);
}

TEST_F(GameEvents, ListenerAddedDuringACallHearsOnlyLaterEvents) {
  Recorder late;
  GameEntity* player = game.CreateEntity();
  GameEntity* other = game.CreateEntity();
  recorder.onGold = [&](GameEntity*) {
    recorder.onGold = nullptr;
    listenerEntity->AddAnyGatherGoldListener(&late);
  };
  // Gold 1 is delivered first, and its hook adds the second listener. That call is already under
  // way, so late misses it, but the listeners are looked up anew for gold 2, which late does hear.
  player->ReplaceGatherGold(1);
  other->ReplaceGatherGold(2);  // delivered in the same step, after the change
  Frame();
  EXPECT_EQ(recorder.log, (std::vector<std::string>{"GatherGold 1", "GatherGold 2"}));
  EXPECT_EQ(late.log, std::vector<std::string>{"GatherGold 2"});
  player->ReplaceGatherGold(3);
  Frame();
  EXPECT_EQ(late.log, (std::vector<std::string>{"GatherGold 2", "GatherGold 3"}));
}

TEST_F(GameEvents, ShakeRaisedByTheHitListenerIsDeliveredInTheSameStep) {
  // Makes the shake holder in a frame of its own, so that the hook below replaces an existing
  // component instead of creating one.
  game.ReplaceShakeCamera(FlightBoom::Burst_1, {});
  Frame();
  recorder.log.clear();
  // Works within one step because the shake event comes after the hit event in the fixed order.
  // The list grows from 0 to 1 entries, hence "ShakeCamera 1 1".
  recorder.onFlightHited = [&](GameEntity*) { game.ReplaceShakeCamera(FlightBoom::Burst_1, {nullptr}); };
  game.CreateEntity()->isFlightHited(true);
  Frame();
  EXPECT_EQ(recorder.log, (std::vector<std::string>{"FlightHited", "ShakeCamera 1 1"}));
}

TEST_F(GameEvents, GoldRaisedAfterItsSystemRanWaitsForTheNextFrame) {
  GameEntity* player = game.CreateEntity();
  // The opposite case: the gold event comes before the hit event, so by the time this hook raises
  // gold its turn has passed and the change is kept for the next step.
  recorder.onFlightHited = [&](GameEntity*) { player->ReplaceGatherGold(5); };
  player->isFlightHited(true);
  Frame();
  EXPECT_EQ(recorder.log, std::vector<std::string>{"FlightHited"});
  recorder.onFlightHited = nullptr;
  // Only the gold is new here, since the clean-up of the previous frame took the hit flag off.
  Frame();
  EXPECT_EQ(recorder.log, (std::vector<std::string>{"FlightHited", "GatherGold 5"}));
}

TEST_F(GameEvents, EntitiesDestroyedOrStrippedBeforeTheStepAreDropped) {
  GameEntity* a = game.CreateEntity();
  GameEntity* b = game.CreateEntity();
  a->ReplaceGatherGold(1);
  b->ReplaceGatherGold(2);
  a->Destroy();
  // This entity lives on without its gold, so the change collected for it has no value left to
  // report and is dropped at delivery.
  b->RemoveGatherGold();
  Frame();
  EXPECT_TRUE(recorder.log.empty());
  EXPECT_EQ(game.reusableEntitiesCount(), 1);  // the event system let go of the destroyed one
}

}  // namespace
