// Process-wide singletons created on first access.
//
//   class ManagerFoo : public Singleton<ManagerFoo> {
//     friend class Singleton<ManagerFoo>;   // lets the base reach the non-public constructor
//     ManagerFoo() = default;
//    protected:
//     void OnSingletonInit() override;      // optional one-time initialisation
//   };
//   ManagerFoo::Instance().DoSomething();
#pragma once

#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include "framework/core/type_name.h"

// Raised for a singleton class that offers no non-public parameterless constructor, and for
// a class whose initialisation hook reads its own instance.
class SingletonError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class ISingleton {
 public:
  virtual ~ISingleton() = default;
  virtual void OnSingletonInit() = 0;
};

template <typename T>
class Singleton;

struct SingletonCreator {
  // Constructs T through its non-public parameterless constructor, then runs its
  // OnSingletonInit. The caller stores the result.
  template <typename T>
  static T* CreateSingleton() {
    T* obj = Singleton<T>::Construct();
    try {
      static_cast<ISingleton*>(obj)->OnSingletonInit();
    } catch (...) {
      delete obj;
      throw;
    }
    return obj;
  }
};

template <typename T>
class Singleton : public ISingleton {
 public:
  // The instance, created on first access: constructor, then OnSingletonInit, then stored.
  // It lives until the process ends (or until ResetInstance).
  static T& Instance() {
    if (mInstance) [[likely]]
      return *mInstance;
    return Create();
  }

  // Destroys the instance so that the next access creates it anew (tests).
  static void ResetInstance() { delete std::exchange(mInstance, nullptr); }

  void OnSingletonInit() override {}

 protected:
  Singleton() = default;

 private:
  friend struct SingletonCreator;

  // The first access, kept out of line so that every later one is a load and a test.
  [[gnu::noinline]] static T& Create() {
    if (!mInstance) {
      if (creating_) {
        throw SingletonError("Singleton instance read during its own creation in " +
                             TypeFullName<T>());
      }
      creating_ = true;
      try {
        T* obj = SingletonCreator::CreateSingleton<T>();
        creating_ = false;
        mInstance = obj;
      } catch (...) {
        creating_ = false;
        throw;
      }
    }
    return *mInstance;
  }

  static T* Construct() {
    // A publicly constructible class does not qualify: the constructor must be non-public
    // (and reachable by this base through friendship).
    if constexpr (!std::is_default_constructible_v<T> && requires { new T(); }) {
      return new T();
    } else {
      throw SingletonError("Non-Public Constructor() not found! in " + TypeFullName<T>());
    }
  }

  static inline T* mInstance = nullptr;
  static inline bool creating_ = false;
};
