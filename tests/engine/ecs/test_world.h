// A small context with four component types for the framework tests.
#pragma once

#include <memory>

#include "engine/ecs/ecs.h"

namespace ecs_test {

namespace ecs = engine::ecs;

struct Position : ecs::IComponent {
  int value = 0;
};
struct Velocity : ecs::IComponent {
  float value = 0;
};
// Carries no data: whether the entity has the component is the whole value.
struct Marked : ecs::IComponent {};
struct Key : ecs::IComponent {
  int index = 0;
};

// The values index the lists in TestInfo, so both must keep the same order; kTotal stays last to
// equal the number of component types.
enum : int { kPosition = 0, kVelocity = 1, kMarked = 2, kKey = 3, kTotal = 4 };

class TestEntity : public ecs::Entity {
 public:
  void AddPosition(int v) { Put(kPosition, &Position::value, v, false); }
  void ReplacePosition(int v) { Put(kPosition, &Position::value, v, true); }
  // The entity must have a Position. The cast is unchecked and relies on this slot being filled
  // with that type alone, as Put does for kPosition.
  Position& position() { return *static_cast<Position*>(GetComponent(kPosition)); }
  void AddKey(int k) { Put(kKey, &Key::index, k, false); }
  void ReplaceKey(int k) { Put(kKey, &Key::index, k, true); }
  void AddVelocity(float v) { Put(kVelocity, &Velocity::value, v, false); }
  void SetMarked(bool on) {
    // Makes a repeated call a no-op, so setting the mark twice does not add a second component at
    // the same index.
    if (on == HasComponent(kMarked)) return;
    if (on)
      AddComponent(kMarked, CreateComponent(kMarked));
    else
      RemoveComponent(kMarked);
  }

 private:
  // A new component of `index` with `field` set to `v`, added or replacing the current one.
  template <typename C, typename V>
  void Put(int index, V C::*field, V v, bool replace) {
    // The value is written before the component is handed to the entity, so whoever is told of the
    // change already sees the new value.
    auto* c = CreateComponent<C>(index);
    c->*field = v;
    if (replace)
      ReplaceComponent(index, c);
    else
      AddComponent(index, c);
  }
};

// Entry n of the names and of the type list describes component index n, for example "Marked" at 2
// for kMarked.
inline ecs::ContextInfo TestInfo() {
  return {"Test",
          {"Position", "Velocity", "Marked", "Key"},
          {{"Position", &typeid(Position), &ecs::CreateComponentOf<Position>},
           {"Velocity", &typeid(Velocity), &ecs::CreateComponentOf<Velocity>},
           {"Marked", &typeid(Marked), &ecs::CreateComponentOf<Marked>},
           {"Key", &typeid(Key), &ecs::CreateComponentOf<Key>}}};
}

class TestContext : public ecs::Context<TestEntity> {
 public:
  TestContext() : Context(kTotal, 0, TestInfo(), [] { return std::make_unique<TestEntity>(); }) {}
};

// Records the group changes it is told of.
struct RecordingObserver : ecs::GroupObserver {
  // Holds text, not pointers, so entries stay readable after an entity is gone. A Velocity added
  // to the entity with creation index 3 reads "added 3 1".
  std::vector<std::string> log;
  void OnEntityAdded(ecs::GroupBase&, ecs::Entity& e, int index, ecs::IComponent*) override {
    log.push_back("added " + std::to_string(e.creationIndex()) + " " + std::to_string(index));
  }
  void OnEntityRemoved(ecs::GroupBase&, ecs::Entity& e, int index, ecs::IComponent*) override {
    log.push_back("removed " + std::to_string(e.creationIndex()) + " " + std::to_string(index));
  }
  void OnEntityUpdated(ecs::GroupBase&, ecs::Entity& e, int index, ecs::IComponent*, ecs::IComponent*) override {
    log.push_back("updated " + std::to_string(e.creationIndex()) + " " + std::to_string(index));
  }
};

}  // namespace ecs_test
