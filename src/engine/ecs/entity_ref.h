// A stored reference to an entity that tells when the entity object was reused for another
// entity: it remembers the creation index and reads as null once that no longer matches.
#pragma once

#include <cstddef>

namespace engine::ecs {

template <typename T>
class EntityRef {
 public:
  EntityRef() = default;
  EntityRef(std::nullptr_t) {}                                                // NOLINT: like a pointer
  EntityRef(T* entity) : entity_(entity), creation_index_(entity ? entity->creationIndex() : -1) {}  // NOLINT

  // The entity, or null when none was stored or the object now stands for another entity. A
  // destroyed entity that was not reused yet is still returned (it reads isEnabled false).
  T* get() const { return entity_ && entity_->creationIndex() == creation_index_ ? entity_ : nullptr; }
  // The entity while it is neither destroyed nor reused.
  T* alive() const {
    T* e = get();
    return e && e->isEnabled() ? e : nullptr;
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  int creationIndex() const { return creation_index_; }

  bool operator==(const EntityRef& o) const { return get() == o.get(); }
  bool operator==(const T* o) const { return get() == o; }

 private:
  T* entity_ = nullptr;
  int creation_index_ = -1;
};

}  // namespace engine::ecs
