// A fresh config loader, fresh registries and an in-memory source for each test.
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "data/config/config_assets.h"
#include "data/config/config_source.h"
#include "data/config/game_const_data.h"
#include "data/config/manager_config_achievements.h"
#include "data/config/manager_config_battle.h"
#include "data/config/manager_config_bullet.h"
#include "data/config/manager_config_flight.h"
#include "data/config/manager_config_new_year_activity.h"
#include "data/config/manager_config_prop.h"
#include "data/config/manager_config_skill.h"
#include "data/config/manager_config_weapon.h"
#include "data/config/manager_configs.h"

// Runs before and after a test body and at the start of a validation. A registry added to the
// config layer needs a line here, or its records leak from one test into the next.
inline void ResetConfigState() {
  // The loader first, so that no pending load calls into a dropped registry.
  ConfigAssets::ResetInstance();
  Manager_Config_Achievements::ResetInstance();
  Manager_Config_Battle::ResetInstance();
  Manager_Config_Bullet::ResetInstance();
  Manager_Config_Flight::ResetInstance();
  Manager_Config_NewYearActivity::ResetInstance();
  Manager_Config_Prop::ResetInstance();
  Manager_Config_Skill::ResetInstance();
  Manager_Config_Weapon::ResetInstance();
  ManagerConfigs::ResetInstance();
  // The lookup may capture an object that is gone by now, as the validator's does, so it must not
  // outlive the reset.
  GameConstData::SetLabelLookup(nullptr);
  GameConstData::ResetInstance();
}

class ConfigTest : public ::testing::Test {
 public:
  // Development-form key of a record path such as "Configs/FlightDB/Flight_1.asset".
  static std::string Dev(const std::string& rest) {
    return "Assets/Resource/Configs/LocalizationData/" + rest;
  }

 protected:
  explicit ConfigTest(ConfigSourceDelivery delivery = ConfigSourceDelivery::Immediate)
      : source_(std::make_shared<MemoryConfigSource>(delivery)) {
    // The reset has to precede the setters: done after them, it would drop the loader that was
    // just given the source and the development flag.
    ResetConfigState();
    ConfigAssets::Instance().SetSource(source_);
    ConfigAssets::Instance().SetDevelopment(true);
  }
  ~ConfigTest() override { ResetConfigState(); }

  MemoryConfigSource& source() { return *source_; }

  // Shared with the loader, so what a test puts in through source() is what later loads read.
  std::shared_ptr<MemoryConfigSource> source_;
};

class DeferredConfigTest : public ConfigTest {
 protected:
  DeferredConfigTest() : ConfigTest(ConfigSourceDelivery::Deferred) {}
};
