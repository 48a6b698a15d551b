// Typed read-only views over lists of entities.
#pragma once

#include <cstddef>
#include <iterator>
#include <memory>
#include <vector>

#include "engine/ecs/component.h"
#include "engine/ecs/entity.h"

namespace engine::ecs {

// Iterates a list of pointers to Base as pointers to its derived type T (entities as the
// context's entity type, components as their slot's type); a list of void pointers holds
// pointers to Via.
template <typename T, typename Base, typename Via = Base>
class CastIterator {
 public:
  using iterator_category = std::random_access_iterator_tag;
  using value_type = T*;
  using difference_type = std::ptrdiff_t;
  using pointer = T* const*;
  using reference = T*;

  CastIterator() = default;
  explicit CastIterator(Base* const* p) : p_(p) {}
  T* operator*() const { return static_cast<T*>(static_cast<Via*>(*p_)); }
  T* operator[](difference_type n) const { return static_cast<T*>(static_cast<Via*>(p_[n])); }
  CastIterator& operator++() { ++p_; return *this; }
  CastIterator operator++(int) { CastIterator t = *this; ++p_; return t; }
  CastIterator& operator--() { --p_; return *this; }
  CastIterator operator--(int) { CastIterator t = *this; --p_; return t; }
  CastIterator& operator+=(difference_type n) { p_ += n; return *this; }
  CastIterator& operator-=(difference_type n) { p_ -= n; return *this; }
  CastIterator operator+(difference_type n) const { return CastIterator(p_ + n); }
  CastIterator operator-(difference_type n) const { return CastIterator(p_ - n); }
  friend CastIterator operator+(difference_type n, CastIterator it) { return it + n; }
  difference_type operator-(const CastIterator& o) const { return p_ - o.p_; }
  bool operator==(const CastIterator& o) const { return p_ == o.p_; }
  auto operator<=>(const CastIterator& o) const { return p_ <=> o.p_; }

 private:
  Base* const* p_ = nullptr;
};

template <typename T>
using EntityIterator = CastIterator<T, Entity>;

// A view of a list owned elsewhere; valid until that list changes.
template <typename T>
class EntitySpan {
 public:
  using iterator = EntityIterator<T>;

  EntitySpan() = default;
  explicit EntitySpan(const std::vector<Entity*>& list) : data_(list.data()), size_(list.size()) {}
  EntitySpan(Entity* const* data, size_t size) : data_(data), size_(size) {}
  template <typename U>
  explicit EntitySpan(const EntitySpan<U>& other) : data_(other.data()), size_(other.size()) {}

  iterator begin() const { return iterator(data_); }
  iterator end() const { return iterator(data_ + size_); }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T* operator[](size_t i) const { return static_cast<T*>(data_[i]); }
  T* front() const { return static_cast<T*>(data_[0]); }
  Entity* const* data() const { return data_; }
  bool Contains(const Entity* e) const {
    for (size_t i = 0; i < size_; ++i)
      if (data_[i] == e) return true;
    return false;
  }

 private:
  Entity* const* data_ = nullptr;
  size_t size_ = 0;
};

// A view of a group's kept column (see GroupBase::KeepColumn) as pointers to T, the items
// being pointers to Via: components as their slot's type (Via IComponent), derived items as
// the type they were kept as (Via T).
template <typename T, typename Via>
class ColumnView {
 public:
  using iterator = CastIterator<T, void, Via>;

  ColumnView() = default;
  ColumnView(void* const* data, size_t size) : data_(data), size_(size) {}
  iterator begin() const { return iterator(data_); }
  iterator end() const { return iterator(data_ + size_); }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T* operator[](size_t i) const { return static_cast<T*>(static_cast<Via*>(data_[i])); }

 private:
  void* const* data_ = nullptr;
  size_t size_ = 0;
};

template <typename C>
using ComponentColumn = ColumnView<C, IComponent>;
template <typename V>
using DerivedColumn = ColumnView<V, V>;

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
