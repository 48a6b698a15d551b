// The prop registry: in-battle props, the prop drop table and the hall shop items.
#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "data/config/prop_config.h"
#include "data/config/registry_base.h"

class Manager_Config_Prop : public Singleton<Manager_Config_Prop> {
 public:
  std::map<std::int32_t, const PropConfig*> Props;
  const PropDropConfig* dropConfig = nullptr;
  const OutPropIllustrated* outProps = nullptr;

  const PropConfig* GetProp(std::int32_t id) const;
  // Registers or replaces a prop and registers its skills.
  void AddProp(const PropConfig* prop);
  // Stores the drop table, then lets the weapon economy sort its props (see SetDropConfigHandler).
  void SetPropDropConfig(const PropDropConfig* config);
  // Stores the hall shop index and registers the skills of every item.
  void SetOutProps(const OutPropIllustrated* index);
  // The first hall shop item with that id, or nothing.
  const OutGamePropConfig* GetOutProp(std::int32_t id) const;
  const OutPropIllustrated* OutProps() const { return outProps; }
  const PropDropConfig* DropConfig() const { return dropConfig; }

  // The weapon economy's set-up (ManagerProps.init), run when the drop table is stored; it
  // registers the drops with AddProp. Without a handler the drops are registered here.
  void SetDropConfigHandler(std::function<void(const PropDropConfig&)> handler) {
    dropConfigHandler_ = std::move(handler);
  }

 private:
  friend class Singleton<Manager_Config_Prop>;
  Manager_Config_Prop() = default;

  std::function<void(const PropDropConfig&)> dropConfigHandler_;
};
