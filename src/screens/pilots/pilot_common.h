// Small pieces the pilot screens share: the save record, the pilot list, ownership, levels,
// the worn skin and showing or hiding widgets.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "data/config/flight_config.h"
#include "data/save/save_data.h"
#include "engine/core/object.h"

namespace pilots {

inline PlayerDataHelper& Save() { return SaveData::Instance().m_PlayerDataHelper; }

// The pilots of the flight index in display order (empty, logged once per call site, without
// the index).
const std::vector<const DriverConfig*>& DriverList();
// The content switch of the battle controller.
bool ContentOn();
bool Owned(const DriverConfig* d);
std::int32_t Level(const DriverConfig* d);
std::int32_t Exp(const DriverConfig* d);
// The pilot of the flight the save record flies; null without its config.
const DriverConfig* FlownDriver();
// The worn skin: the one stored in CurrSkin, else the first skin of the pilot; null without
// skins.
const SkinInfo* CurrentSkin(const DriverConfig* d);
bool OwnsSkin(const DriverConfig* d, std::int32_t skinId);
// The balance of the pilot's wake-up price.
std::int32_t WakeBalance(const DriverConfig* d);
// The pilot is left out while the content switch is off.
bool Hidden(const DriverConfig* d);

void Show(engine::Transform* t, bool shown);
void Show(engine::Component* c, bool shown);
bool Shown(const engine::Transform* t);
bool Shown(const engine::Component* c);
// A child of `t` by path, or null.
engine::Transform* Sub(engine::Transform* t, std::string_view path);
template <typename T>
T* SubGet(engine::Transform* t, std::string_view path) {
  engine::Transform* c = Sub(t, path);
  return c ? c->gameObject()->GetComponent<T>() : nullptr;
}

}  // namespace pilots
