// A first-in first-out queue in one growing ring of slots. Unlike std::deque, which takes and
// frees a block every few dozen entries as a queue moves through it, the ring allocates only
// when it holds more than ever before: pools that hand things out and take them back each frame
// allocate nothing once warm. `Alloc` may be a polymorphic allocator: a container of rings then
// gives each ring its own memory resource.
#pragma once

#include <cstddef>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <typename T, typename Alloc = std::allocator<T>>
class RingQueue {
 public:
  using allocator_type = Alloc;
  RingQueue() = default;
  explicit RingQueue(const Alloc& alloc) : slots_(alloc) {}

  template <typename Q, typename V>
  class Iter {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = V*;
    using reference = V&;
    Iter() = default;
    Iter(Q* q, std::size_t i) : q_(q), i_(i) {}
    reference operator*() const { return (*q_)[i_]; }
    pointer operator->() const { return &(*q_)[i_]; }
    Iter& operator++() {
      ++i_;
      return *this;
    }
    Iter operator++(int) {
      Iter old = *this;
      ++i_;
      return old;
    }
    bool operator==(const Iter& o) const { return i_ == o.i_; }

   private:
    Q* q_ = nullptr;
    std::size_t i_ = 0;
  };
  using iterator = Iter<RingQueue, T>;
  using const_iterator = Iter<const RingQueue, const T>;

  bool empty() const { return size_ == 0; }
  std::size_t size() const { return size_; }
  // The i-th entry from the front.
  T& operator[](std::size_t i) { return slots_[(head_ + i) & (slots_.size() - 1)]; }
  const T& operator[](std::size_t i) const { return slots_[(head_ + i) & (slots_.size() - 1)]; }
  T& front() { return (*this)[0]; }
  const T& front() const { return (*this)[0]; }
  T& back() { return (*this)[size_ - 1]; }
  const T& back() const { return (*this)[size_ - 1]; }
  iterator begin() { return {this, 0}; }
  iterator end() { return {this, size_}; }
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size_}; }

  template <typename... A>
  T& emplace_back(A&&... args) {
    if (size_ == slots_.size()) Grow();
    T& slot = slots_[(head_ + size_) & (slots_.size() - 1)];
    slot = T(std::forward<A>(args)...);
    ++size_;
    return slot;
  }
  void push_back(T value) { emplace_back(std::move(value)); }
  // Makes room for `n` entries (rounded up to a power of two).
  void reserve(std::size_t n) {
    if (n <= slots_.size()) return;
    std::size_t size = slots_.empty() ? 8 : slots_.size();
    while (size < n) size *= 2;
    Grow(size);
  }
  // Removes the front entry; its slot is left empty (default value) for reuse.
  void pop_front() {
    slots_[head_] = T();
    head_ = (head_ + 1) & (slots_.size() - 1);
    --size_;
  }
  void clear() {
    while (!empty()) pop_front();
    head_ = 0;
  }

 private:
  void Grow() { Grow(slots_.empty() ? 8 : slots_.size() * 2); }
  void Grow(std::size_t size) {
    std::vector<T, Alloc> grown(size, slots_.get_allocator());
    for (std::size_t i = 0; i < size_; ++i) grown[i] = std::move((*this)[i]);
    slots_ = std::move(grown);
    head_ = 0;
  }

  std::vector<T, Alloc> slots_;  // a power of two in size
  std::size_t head_ = 0;
  std::size_t size_ = 0;
};

}  // namespace engine
