// Components, component type descriptions and the description of a context.
#pragma once

#include <cstddef>
#include <new>
#include <string>
#include <typeinfo>
#include <vector>

namespace engine::ecs {

// Base of every component type: a plain record of public fields.
struct IComponent {
  virtual ~IComponent() = default;
};

// One component type of a context: its name as written in code, its type and a factory that
// makes a default instance (every field zero, false or null). With `construct` (and its size and
// alignment) the context keeps the instances by value in chunks of its own; without it each
// instance is made by `create`.
struct ComponentType {
  const char* name = "";
  const std::type_info* type = nullptr;
  IComponent* (*create)() = nullptr;
  size_t size = 0;
  size_t align = 0;
  IComponent* (*construct)(void* at) = nullptr;
};

template <typename T>
IComponent* CreateComponentOf() {
  return new T();
}

template <typename T>
IComponent* ConstructComponentAt(void* at) {
  return ::new (at) T();
}

template <typename T>
ComponentType ComponentTypeOf(const char* name) {
  return {name, &typeid(T), &CreateComponentOf<T>, sizeof(T), alignof(T), &ConstructComponentAt<T>};
}

// What a context is made with besides its entity factory: its name, and the names and types of
// its component slots in index order.
struct ContextInfo {
  std::string name;
  std::vector<std::string> componentNames;
  std::vector<ComponentType> componentTypes;
};

}  // namespace engine::ecs
