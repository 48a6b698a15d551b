// Components, component type descriptions and the description of a context.
#pragma once

#include <string>
#include <typeinfo>
#include <vector>

namespace engine::ecs {

// Base of every component type: a plain record of public fields.
struct IComponent {
  virtual ~IComponent() = default;
};

// One component type of a context: its name as written in code, its type and a factory that
// makes a default instance (every field zero, false or null).
struct ComponentType {
  const char* name = "";
  const std::type_info* type = nullptr;
  IComponent* (*create)() = nullptr;
};

template <typename T>
IComponent* CreateComponentOf() {
  return new T();
}

// What a context is made with besides its entity factory: its name, and the names and types of
// its component slots in index order.
struct ContextInfo {
  std::string name;
  std::vector<std::string> componentNames;
  std::vector<ComponentType> componentTypes;
};

}  // namespace engine::ecs
