/*
 * Answers the pilot screens' questions about pilots, skins and balances by joining the pilot
 * config with the save record, keyed by the pilot's uniqueId. A missing record or entry yields 0,
 * false, null or the first skin, so callers can ask before a save exists. Nothing here writes to
 * the save, and the widget helpers accept null.
 */
#include "screens/pilots/pilot_common.h"

#include <algorithm>

#include "battle/flow/wave_services.h"
#include "data/config/manager_config_flight.h"
#include "engine/core/log.h"

namespace pilots {

const std::vector<const DriverConfig*>& DriverList() {
  // Static, because a reference to it is returned.
  static const std::vector<const DriverConfig*> none;
  const Flightillustrated* index = Manager_Config_Flight::Instance().Flightillustrated();
  if (!index) {
    engine::LogError("Driver room: the flight index is not loaded; no pilots to show");
    return none;
  }
  return index->allDriver;
}

bool ContentOn() { return WaveServices::OpenCaDanPoint(); }

bool Owned(const DriverConfig* d) { return d && Save().HasPlayerData() && Save().Drivers().contains(d->uniqueId); }

std::int32_t Level(const DriverConfig* d) {
  if (!Owned(d)) return 0;
  // Owned has just found the key, so at cannot throw.
  return Save().Drivers().at(d->uniqueId);
}

std::int32_t Exp(const DriverConfig* d) {
  if (!d || !Save().HasPlayerData()) return 0;
  const auto it = Save().DriversExp().find(d->uniqueId);
  return it == Save().DriversExp().end() ? 0 : it->second;
}

const DriverConfig* FlownDriver() {
  if (!Save().HasPlayerData()) return nullptr;
  const FlightConfig* flight = Manager_Config_Flight::Instance().GetFlight(Save().FlightID());
  return flight ? flight->driver : nullptr;
}

const SkinInfo* CurrentSkin(const DriverConfig* d) {
  if (!d || d->skins.empty()) return nullptr;
  if (Save().HasPlayerData()) {
    // A stored id that matches no skin of the pilot falls through to the first skin.
    const auto it = Save().CurrSkin().find(d->uniqueId);
    if (it != Save().CurrSkin().end())
      if (const SkinInfo* s = d->GetSkin(it->second)) return s;
  }
  return &d->skins.front();
}

bool OwnsSkin(const DriverConfig* d, std::int32_t skinId) {
  if (!d || !Save().HasPlayerData()) return false;
  const auto it = Save().AllSkins().find(d->uniqueId);
  return it != Save().AllSkins().end() && std::find(it->second.begin(), it->second.end(), skinId) != it->second.end();
}

std::int32_t WakeBalance(const DriverConfig* d) {
  if (!d || !Save().HasPlayerData()) return 0;
  // The same flag that names the currency picks the balance.
  return d->catFoodUnLock ? Save().CatFood() : Save().AgesGold();
}

// An unconditional pilot would skip the switch; only id 3 depends on it.
bool Hidden(const DriverConfig* d) { return d && d->uniqueId == 3 && !ContentOn(); }

void Show(engine::Transform* t, bool shown) {
  if (t) t->gameObject()->SetActive(shown);
}
void Show(engine::Component* c, bool shown) {
  if (c) c->gameObject()->SetActive(shown);
}
bool Shown(const engine::Transform* t) { return t && t->gameObject()->activeSelf(); }
bool Shown(const engine::Component* c) { return c && c->gameObject()->activeSelf(); }

engine::Transform* Sub(engine::Transform* t, std::string_view path) { return t ? t->Find(path) : nullptr; }

}  // namespace pilots
