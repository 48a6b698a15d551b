// Process-wide pools of reusable lists and tables for per-frame work. Taking hands out the
// oldest pooled container (empty) or a new one; giving back clears it, keeps its storage and
// queues it. Containers move in and out of the pools, so one cannot be handed to two takers.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/int_table.h"
#include "engine/core/math.h"
#include "engine/core/ring_queue.h"
#include "framework/core/singleton.h"

class GameEntity;

// A FIFO queue of cleared containers of one kind.
template <typename C>
class ContainerQueue {
 public:
  C Take() {
    if (queue_.empty()) return C();
    C c = std::move(queue_.front());
    queue_.pop_front();
    return c;
  }
  void GiveBack(C&& c) {
    c.clear();
    queue_.push_back(std::move(c));
  }
  std::size_t size() const { return queue_.size(); }
  // Queues new containers with room for `room` items until `count` wait.
  void Prepare(std::size_t count, std::size_t room) {
    while (queue_.size() < count) {
      C c;
      c.reserve(room);
      queue_.push_back(std::move(c));
    }
  }

 private:
  engine::RingQueue<C> queue_;
};

using IntIntTable = engine::IntTable<std::int32_t>;
using IntFloatTable = engine::IntTable<float>;

class ListPool : public Singleton<ListPool> {
 public:
  std::vector<std::int32_t> GetIntList() { return _IntListPool.Take(); }
  void RecycleIntList(std::vector<std::int32_t>&& list) { _IntListPool.GiveBack(std::move(list)); }
  std::vector<float> GetFloatList() { return _FloatListPool.Take(); }
  void RecycleFloatList(std::vector<float>&& list) { _FloatListPool.GiveBack(std::move(list)); }
  std::vector<std::int64_t> GetLongList() { return _LongListPool.Take(); }
  void RecycleLongList(std::vector<std::int64_t>&& list) { _LongListPool.GiveBack(std::move(list)); }
  std::size_t intLists() const { return _IntListPool.size(); }
  std::size_t floatLists() const { return _FloatListPool.size(); }
  // Int and float lists with room for `room` items each wait until `count` of each kind do.
  void Prepare(std::size_t count, std::size_t room) {
    _IntListPool.Prepare(count, room);
    _FloatListPool.Prepare(count, room);
  }

 private:
  friend class Singleton<ListPool>;
  ListPool() = default;
  ContainerQueue<std::vector<std::int32_t>> _IntListPool;
  ContainerQueue<std::vector<float>> _FloatListPool;
  ContainerQueue<std::vector<std::int64_t>> _LongListPool;
};

class List_BooleanHelper : public Singleton<List_BooleanHelper> {
 public:
  std::vector<bool> GetOnePool() { return _boolPool.Take(); }
  void ReleasePool(std::vector<bool>&& list) { _boolPool.GiveBack(std::move(list)); }
  void OnSingletonInit() override {}

 private:
  friend class Singleton<List_BooleanHelper>;
  List_BooleanHelper() = default;
  ContainerQueue<std::vector<bool>> _boolPool;
};

class List_VectorHelper : public Singleton<List_VectorHelper> {
 public:
  std::vector<engine::Vector3> GetVector3List() { return _Vector3Pool.Take(); }
  void RecycleVector3List(std::vector<engine::Vector3>&& list) {
    _Vector3Pool.GiveBack(std::move(list));
  }
  void OnSingletonInit() override {}

 private:
  friend class Singleton<List_VectorHelper>;
  List_VectorHelper() = default;
  ContainerQueue<std::vector<engine::Vector3>> _Vector3Pool;
};

class Dic_IntIntHelper : public Singleton<Dic_IntIntHelper> {
 public:
  IntIntTable GetOneTable() { return _dicTable.Take(); }
  void RecycleTable(IntIntTable&& table) { _dicTable.GiveBack(std::move(table)); }
  void OnSingletonInit() override {}

 private:
  friend class Singleton<Dic_IntIntHelper>;
  Dic_IntIntHelper() = default;
  ContainerQueue<IntIntTable> _dicTable;
};

class Dic_IntFloatHelper : public Singleton<Dic_IntFloatHelper> {
 public:
  IntFloatTable GetOneTable() { return _dicTable.Take(); }
  void RecycleTable(IntFloatTable&& table) { _dicTable.GiveBack(std::move(table)); }
  void OnSingletonInit() override {}

 private:
  friend class Singleton<Dic_IntFloatHelper>;
  Dic_IntFloatHelper() = default;
  ContainerQueue<IntFloatTable> _dicTable;
};

// Lists of battle entities; the entity type belongs to the battle world.
class Queue_EntityListHelper : public Singleton<Queue_EntityListHelper> {
 public:
  std::vector<GameEntity*> GetEntityList() { return _queueEntitys.Take(); }
  void RecycleEntityList(std::vector<GameEntity*>&& entitys) {
    _queueEntitys.GiveBack(std::move(entitys));
  }
  void OnSingletonInit() override {}

 private:
  friend class Singleton<Queue_EntityListHelper>;
  Queue_EntityListHelper() = default;
  ContainerQueue<std::vector<GameEntity*>> _queueEntitys;
};
