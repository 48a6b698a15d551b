// The weapon registry: weapon configs, the weapon index and the bookkeeping of weapon sets.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <vector>

#include "data/config/registry_base.h"
#include "data/config/weapon_config.h"

// What the weapon-set check needs of the battle: the player's equipped weapons, the run
// state's record of the set effects in force (set index -> effect counts) and the player's
// set skills. Implemented by the battle layer.
class ISuitEquipHost {
 public:
  virtual ~ISuitEquipHost() = default;
  // Weapon ids of the occupied slots in the order main weapon, second weapon, wingman, flank,
  // engine, second wingman.
  virtual std::vector<std::int32_t> EquippedWeaponIds() = 0;
  // The record of a set, or nothing when the set has none.
  virtual std::vector<std::int32_t>* SuitRecord(int setIndex) = 0;
  // Creates the record of a set (a list from the list pool) and returns it.
  virtual std::vector<std::int32_t>& AddSuitRecord(int setIndex) = 0;
  // Returns the record's list to the pool and removes the set's entry.
  virtual void RemoveSuitRecord(int setIndex) = 0;
  // Creates a skill entity of the skill on the player's flight.
  virtual void CreatePlayerSkill(std::int32_t skillId) = 0;
  // Marks for deletion the first of the player's skill entities with that skill id.
  virtual void DeletePlayerSkill(std::int32_t skillId) = 0;
};

class Manager_Config_Weapon : public Singleton<Manager_Config_Weapon> {
 public:
  std::map<std::int32_t, const WeaponConfig*> Weapons;
  const Weaponillustrated* illustrated = nullptr;
  std::map<std::int32_t, std::vector<std::function<void()>>> loadWeaponCallback;
  const SuitWeaponConfig* suitsConfig = nullptr;
  std::map<int, int> suitEquip;  // set index -> equipped pieces

  const WeaponConfig* GetWeapon(std::int32_t id) const;
  // Queues the callback and loads the weapon on first request; every queued callback runs, in
  // order, when the load completes (after the weapon's bullets and skills are registered or
  // loaded). A request for a weapon already loaded is dropped; after a failed load the queued
  // callbacks wait for the next request's load.
  void LoadWeapon(std::int32_t id, std::function<void()> callback);

  void SetWeaponillustrated(const Weaponillustrated* index) { illustrated = index; }
  const Weaponillustrated* ILLUSTRATED() const { return illustrated; }
  void SetSuits(const SuitWeaponConfig* suits) { suitsConfig = suits; }

  // The index of the first set listing the weapon (its effect skills start loading), or -1.
  int IsSuit(std::int32_t weaponId);
  // Counts one equipped piece of the weapon's set.
  void AddRecord(std::int32_t weaponId);
  // Recounts the equipped sets and creates or withdraws set effects (after every equip).
  void CheckEquipSuit();
  // Whether a set lets an attribute apply: true when no effect of the set governs it, else only
  // while an effect governing it is in force.
  bool CheckEquipSuitForAttribute(int setIndex, std::int32_t attribute);

  void SetSuitHost(ISuitEquipHost* host) { suitHost_ = host; }

 private:
  friend class Singleton<Manager_Config_Weapon>;
  Manager_Config_Weapon() = default;
  void OnWeaponLoaded(std::int32_t id, const WeaponConfig* weapon);

  std::recursive_mutex callbackLock_;
  ISuitEquipHost* suitHost_ = nullptr;
};
