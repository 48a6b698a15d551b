// A move-only callable that holds callables of up to `Room` bytes in itself. std::function keeps
// only trivially copyable callables of two pointers in itself, so a callback holding a Ref or a
// std::function allocates; one held here does not. Larger callables go to the heap.
#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <typename Sig, std::size_t Room = 48>
class InlineFn;

template <typename R, typename... A, std::size_t Room>
class InlineFn<R(A...), Room> {
 public:
  InlineFn() = default;
  template <typename F>
    requires(!std::is_same_v<std::decay_t<F>, InlineFn> && std::is_invocable_r_v<R, std::decay_t<F>&, A...>)
  InlineFn(F&& f) {  // NOLINT: implicit like std::function
    using D = std::decay_t<F>;
    // An empty std::function or a null function pointer gives an empty holder.
    if constexpr (std::is_constructible_v<bool, const D&>)
      if (!static_cast<bool>(f)) return;
    if constexpr (kFits<D>) {
      ::new (static_cast<void*>(room_)) D(std::forward<F>(f));
    } else {
      ::new (static_cast<void*>(room_)) D*(new D(std::forward<F>(f)));
    }
    ops_ = &kOps<D>;
  }
  InlineFn(InlineFn&& o) noexcept { Take(o); }
  InlineFn& operator=(InlineFn&& o) noexcept {
    if (this != &o) {
      Reset();
      Take(o);
    }
    return *this;
  }
  InlineFn(const InlineFn&) = delete;
  InlineFn& operator=(const InlineFn&) = delete;
  ~InlineFn() { Reset(); }

  explicit operator bool() const { return ops_ != nullptr; }
  R operator()(A... args) { return ops_->call(room_, std::forward<A>(args)...); }

  void Reset() {
    if (ops_) ops_->destroy(room_);
    ops_ = nullptr;
  }

 private:
  struct Ops {
    R (*call)(void*, A&&...);
    void (*move)(void* from, void* to);  // leaves `from` destroyed
    void (*destroy)(void*);
  };
  template <typename D>
  static constexpr bool kFits =
      sizeof(D) <= Room && alignof(D) <= alignof(std::max_align_t) && std::is_nothrow_move_constructible_v<D>;
  template <typename D>
  static D& Held(void* p) {
    if constexpr (kFits<D>)
      return *std::launder(static_cast<D*>(p));
    else
      return **std::launder(static_cast<D**>(p));
  }
  template <typename D>
  static constexpr Ops kOps{
      [](void* p, A&&... args) -> R { return Held<D>(p)(std::forward<A>(args)...); },
      [](void* from, void* to) {
        if constexpr (kFits<D>) {
          D& d = Held<D>(from);
          ::new (to) D(std::move(d));
          d.~D();
        } else {
          ::new (to) D*(*std::launder(static_cast<D**>(from)));
        }
      },
      [](void* p) {
        if constexpr (kFits<D>)
          Held<D>(p).~D();
        else
          delete *std::launder(static_cast<D**>(p));
      }};

  void Take(InlineFn& o) noexcept {
    if (!o.ops_) return;
    o.ops_->move(o.room_, room_);
    ops_ = o.ops_;
    o.ops_ = nullptr;
  }

  alignas(std::max_align_t) unsigned char room_[Room];
  const Ops* ops_ = nullptr;
};

}  // namespace engine
