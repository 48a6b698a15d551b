// A system that executes on the entities its collector gathered since its last execution.
#pragma once

#include <memory>
#include <vector>

#include "engine/ecs/collector.h"
#include "engine/ecs/systems.h"

namespace engine::ecs {

template <typename T>
class ReactiveSystem : public IExecuteSystem {
 public:
  explicit ReactiveSystem(std::unique_ptr<Collector<T>> trigger) : collector_(std::move(trigger)) {
    buffer_.reserve(64);  // a frame's worth: executing rarely allocates
  }
  ~ReactiveSystem() override {
    for (T* e : buffer_) e->ReleaseUntracked();
  }

  void Activate() { collector_->Activate(); }
  void Deactivate() { collector_->Deactivate(); }
  void Clear() { collector_->ClearCollectedEntities(); }

  // Takes the collected entities that pass the filter, clears the collector and executes on
  // them. Changes made while executing are collected for the next execution.
  void Execute() override {
    if (collector_->count() == 0) return;
    for (Entity* e : collector_->collectedEntitiesBase()) {
      T* t = static_cast<T*>(e);
      if (Filter(t)) {
        e->RetainUntracked();
        buffer_.push_back(t);
      }
    }
    collector_->ClearCollectedEntities();
    if (buffer_.empty()) return;
    Execute(buffer_);
    for (T* e : buffer_) e->ReleaseUntracked();
    buffer_.clear();
  }

  Collector<T>& collector() { return *collector_; }

 protected:
  virtual bool Filter(T* entity) = 0;
  virtual void Execute(std::vector<T*>& entities) = 0;

 private:
  std::unique_ptr<Collector<T>> collector_;
  std::vector<T*> buffer_;
};

}  // namespace engine::ecs
