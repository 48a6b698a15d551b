// The flight registry: flight configs by id and the flight index.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "data/config/flight_config.h"
#include "data/config/registry_base.h"

class Manager_Config_Flight : public Singleton<Manager_Config_Flight> {
 public:
  using FlightTable = std::map<std::int32_t, const FlightConfig*, std::less<std::int32_t>,
                               config_detail::NodeCountingAllocator<std::pair<const std::int32_t, const FlightConfig*>>>;
  // Written directly by loads and tests; swapping it, copying a table into it or moving entries
  // out of it with extract would hide a change from GetFlight's memo.
  FlightTable Flights;
  const ::Flightillustrated* flightillustrated = nullptr;
  // Ids loaded with the release flag (the flights of waves and what they bring), and those of
  // the battle before.
  std::vector<std::int32_t> ReleaseRecord, ReleaseCache;

  const FlightConfig* GetFlight(std::int32_t id) const;
  // Loads a flight on first request; a request while it loads joins it. On completion the
  // flight's bullets, followers, supports, body parts and pilot skills are registered or
  // loaded (with the same release flag), then the callbacks run. A failed load runs none.
  void LoadFlight(std::int32_t id, std::function<void()> callback, bool release);

  void SetFlightillustrated(const ::Flightillustrated* index) { flightillustrated = index; }
  const ::Flightillustrated* Flightillustrated() const { return flightillustrated; }

  // Releases the pooled models of the ids of the battle before (all: of every kept id).
  void Cache(bool all);
  void SetModelRelease(std::function<void(const std::string&)> release) {
    releaseModel_ = std::move(release);
  }

 private:
  friend class Singleton<Manager_Config_Flight>;
  Manager_Config_Flight() = default;
  void OnFlightLoaded(std::int32_t id, const FlightConfig* flight, bool release);

  std::map<std::int32_t, std::vector<config_detail::LoadCallback>> waiting_;
  std::function<void(const std::string&)> releaseModel_;
};
