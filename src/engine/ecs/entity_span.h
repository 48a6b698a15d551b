// Typed read-only views over lists of entities.
#pragma once

#include <cstddef>
#include <iterator>
#include <memory>
#include <vector>

#include "engine/ecs/component.h"
#include "engine/ecs/entity.h"

namespace engine::ecs {

// Iterates a list of Entity pointers as pointers to the context's entity type.
template <typename T>
class EntityIterator {
 public:
  using iterator_category = std::random_access_iterator_tag;
  using value_type = T*;
  using difference_type = std::ptrdiff_t;
  using pointer = T* const*;
  using reference = T*;

  EntityIterator() = default;
  explicit EntityIterator(Entity* const* p) : p_(p) {}
  T* operator*() const { return static_cast<T*>(*p_); }
  T* operator[](difference_type n) const { return static_cast<T*>(p_[n]); }
  EntityIterator& operator++() { ++p_; return *this; }
  EntityIterator operator++(int) { EntityIterator t = *this; ++p_; return t; }
  EntityIterator& operator--() { --p_; return *this; }
  EntityIterator operator--(int) { EntityIterator t = *this; --p_; return t; }
  EntityIterator& operator+=(difference_type n) { p_ += n; return *this; }
  EntityIterator& operator-=(difference_type n) { p_ -= n; return *this; }
  EntityIterator operator+(difference_type n) const { return EntityIterator(p_ + n); }
  EntityIterator operator-(difference_type n) const { return EntityIterator(p_ - n); }
  friend EntityIterator operator+(difference_type n, EntityIterator it) { return it + n; }
  difference_type operator-(const EntityIterator& o) const { return p_ - o.p_; }
  bool operator==(const EntityIterator& o) const { return p_ == o.p_; }
  auto operator<=>(const EntityIterator& o) const { return p_ <=> o.p_; }

 private:
  Entity* const* p_ = nullptr;
};

// A view of a list owned elsewhere; valid until that list changes.
template <typename T>
class EntitySpan {
 public:
  using iterator = EntityIterator<T>;

  EntitySpan() = default;
  explicit EntitySpan(const std::vector<Entity*>& list) : data_(list.data()), size_(list.size()) {}

  iterator begin() const { return iterator(data_); }
  iterator end() const { return iterator(data_ + size_); }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T* operator[](size_t i) const { return static_cast<T*>(data_[i]); }
  T* front() const { return static_cast<T*>(data_[0]); }
  bool Contains(const Entity* e) const {
    for (size_t i = 0; i < size_; ++i)
      if (data_[i] == e) return true;
    return false;
  }

 private:
  Entity* const* data_ = nullptr;
  size_t size_ = 0;
};

// A view of a group's column of components (see GroupBase::KeepColumn) as pointers to the
// slot's type C.
template <typename C>
class ComponentColumn {
 public:
  class iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = C*;
    using difference_type = std::ptrdiff_t;
    using pointer = C* const*;
    using reference = C*;
    iterator() = default;
    explicit iterator(IComponent* const* p) : p_(p) {}
    C* operator*() const { return static_cast<C*>(*p_); }
    iterator& operator++() { ++p_; return *this; }
    iterator operator++(int) { iterator t = *this; ++p_; return t; }
    bool operator==(const iterator& o) const { return p_ == o.p_; }

   private:
    IComponent* const* p_ = nullptr;
  };

  ComponentColumn() = default;
  ComponentColumn(IComponent* const* data, size_t size) : data_(data), size_(size) {}
  iterator begin() const { return iterator(data_); }
  iterator end() const { return iterator(data_ + size_); }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  C* operator[](size_t i) const { return static_cast<C*>(data_[i]); }

 private:
  IComponent* const* data_ = nullptr;
  size_t size_ = 0;
};

// A copy of a group's members taken at one moment; stays valid and unchanged while held, however
// the group changes afterwards.
template <typename T>
class EntitySnapshot {
 public:
  using iterator = EntityIterator<T>;

  EntitySnapshot() = default;
  explicit EntitySnapshot(std::shared_ptr<const std::vector<Entity*>> list) : list_(std::move(list)) {}

  iterator begin() const { return iterator(list_ ? list_->data() : nullptr); }
  iterator end() const { return iterator(list_ ? list_->data() + list_->size() : nullptr); }
  size_t size() const { return list_ ? list_->size() : 0; }
  bool empty() const { return size() == 0; }
  T* operator[](size_t i) const { return static_cast<T*>((*list_)[i]); }

 private:
  std::shared_ptr<const std::vector<Entity*>> list_;
};

}  // namespace engine::ecs
