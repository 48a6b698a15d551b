// A counting replacement of the global allocation functions. Include this header in exactly one
// source file of an executable: every operator new of that executable is counted while counting
// is on. With QO_ALLOC_TRACE=N in the environment the first N counted allocations print their
// call stack to stderr, which tells where a frame allocates; TraceFromNow starts those N afresh
// (a benchmark calls it where its measured frames begin).
#pragma once

#include <execinfo.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace qo_test {

class AllocationCounter {
 public:
  static std::atomic<long long>& count() {
    static std::atomic<long long> n{0};
    return n;
  }
  static std::atomic<long long>& traceFrom() {
    static std::atomic<long long> n{0};
    return n;
  }
  static std::atomic<bool>& on() {
    static std::atomic<bool> b{false};
    return b;
  }
  static void TraceFromNow() { traceFrom() = count().load(); }
  static void Note() {
    if (!on().load(std::memory_order_relaxed)) return;
    const long long n = count().fetch_add(1, std::memory_order_relaxed);
    static const long long trace = [] {
      const char* t = std::getenv("QO_ALLOC_TRACE");
      return t ? std::atoll(t) : 0;
    }();
    if (n >= traceFrom().load(std::memory_order_relaxed) && n - traceFrom().load(std::memory_order_relaxed) < trace) {
      on() = false;  // the trace itself allocates
      void* frames[64];
      const int depth = ::backtrace(frames, 64);
      std::fprintf(stderr, "allocation %lld:\n", n);
      ::backtrace_symbols_fd(frames, depth, 2);
      on() = true;
    }
  }
};

// Counts the allocations made between its construction and Stop (or its end).
class CountAllocations {
 public:
  CountAllocations() : start_(AllocationCounter::count().load()) { AllocationCounter::on() = true; }
  ~CountAllocations() { Stop(); }
  long long Stop() {
    if (running_) {
      AllocationCounter::on() = false;
      result_ = AllocationCounter::count().load() - start_;
      running_ = false;
    }
    return result_;
  }

 private:
  long long start_;
  long long result_ = 0;
  bool running_ = true;
};

}  // namespace qo_test

void* operator new(std::size_t size) {
  qo_test::AllocationCounter::Note();
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  qo_test::AllocationCounter::Note();
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& t) noexcept { return ::operator new(size, t); }
void* operator new(std::size_t size, std::align_val_t align) {
  qo_test::AllocationCounter::Note();
  const auto a = static_cast<std::size_t>(align);
  if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align) { return ::operator new(size, align); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
