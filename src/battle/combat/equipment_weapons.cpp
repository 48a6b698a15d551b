/*
 * Puts a weapon into one of the player's slots or takes it out, and brings the battle into line
 * with the change. EquipOneWeapon writes the slot, restarts the shot records, tells the collection
 * hooks, creates missing skills, clears bullets, and then has ChangeModel show or hide the piece
 * on the flight. The set check comes last, when the slots already hold their new contents. The
 * slots are components of the player entity, which the model and position methods read again. The
 * ChangeModel overload that takes a target has no part in this: it moves a flight towards a point.
 */
#include <algorithm>

#include "battle/combat/flight_hooks.h"
#include "battle/combat/flight_manager.h"
#include "battle/skills/manager_skill.h"
#include "battle/skills/weapon.h"
#include "battle/world/flight_data.h"
#include "battle/world/game_entity_helper.h"
#include "data/config/game_const_data.h"
#include "data/config/manager_config_weapon.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/gfx/animator.h"
#include "engine/gfx/renderer.h"
#include "framework/assets/objects_manager.h"
#include "framework/assets/sprites_manager.h"

namespace {

// Activates `holder` and shows the weapon's sprite, with the "Shine" state, on every active
// sprite renderer below it.
void ShowPiece(engine::Transform* holder, const WeaponConfig& config, int shine) {
  if (!holder) return;
  // Activation comes before the search, which finds only active renderers.
  holder->gameObject()->SetActive(true);
  const std::string key = config.obj.key;
  for (engine::SpriteRenderer* renderer : holder->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>()) {
    if (!key.empty()) {
      if (engine::SpritePtr sprite = SpritesManager::Instance().GetSprite(key)) {
        renderer->SetSprite(sprite);
      } else {
        // The sprite may arrive after the renderer is gone, so the callback holds an engine::Ref
        // and tests it instead of keeping the raw pointer.
        SpritesManager::Instance().LoadSprite(key, [r = engine::Ref<engine::SpriteRenderer>(renderer)](const engine::SpritePtr& sprite) {
          if (r) r->SetSprite(sprite);
        });
      }
    }
    if (auto* animator = renderer->gameObject()->GetComponent<engine::Animator>()) animator->Play(shine, 0, 0);
  }
}

void HidePiece(engine::Transform* holder) {
  if (holder) holder->gameObject()->SetActive(false);
}

// Returns every child of the engine mount after the first to the model store.
void ReleaseEngineModels(engine::Transform* mount, const std::string& modelPath) {
  if (!mount) return;
  // Runs backwards so that a child leaving the mount does not shift the indices still to be
  // visited. It stops at 1 because child 0 is the mount's own piece, which ChangeModel hides and
  // shows again.
  for (int i = mount->childCount() - 1; i >= 1; --i) {
    engine::Transform* child = mount->GetChild(i);
    if (child->gameObject()->activeSelf()) ObjectsManager::Instance().ReleaseModel(modelPath, child);
  }
}

}  // namespace

bool ManagerFlights::CheckPlayerHasMainWeapon() { return PlayerEquipment::MainWeapon() != nullptr; }
bool ManagerFlights::CheckPlayerHasSecondWeapon() { return PlayerEquipment::SecondWeapon() != nullptr; }
bool ManagerFlights::CheckPlayerHasWingman() { return PlayerEquipment::Wingman() != nullptr; }
bool ManagerFlights::CheckPlayerHasSecWingman() { return PlayerEquipment::SecWingman() != nullptr; }
bool ManagerFlights::CheckPlayerHasFlank() { return PlayerEquipment::Flank() != nullptr; }
bool ManagerFlights::CheckPlayerHasEngine() { return PlayerEquipment::Engine() != nullptr; }
bool ManagerFlights::CheckHasWeapon(int weaponId) { return PlayerEquipment::HasWeapon(weaponId); }

// `clear` only helps choose between the in-game and the ordinary collection hooks.
// `isSecondWingman` is a wish: the wingman case may settle on the other slot. Without a player, a
// weapon or its config nothing is changed.
void ManagerFlights::EquipOneWeapon(Weapon* weapon, bool equip, bool clear, bool isSecondWingman) {
  GameEntity* player = GetMySelf();
  if (!player || !weapon) return;
  const WeaponConfig* cfg = Manager_Config_Weapon::Instance().GetWeapon(weapon->weaponId);
  if (!cfg) {
    engine::LogError("EquipOneWeapon: no config for weapon ", weapon->weaponId);
    return;
  }
  const DriverConfig* driver = GetDriverCfg();
  const bool twoWingmen = driver && driver->effect == DriverEffect::CantTakeSecondWeapon;
  Weapon* old = nullptr;
  bool secondWingmanSlot = isSecondWingman;
  // Starts the weapon's shots afresh under its slot number: 1 main, 2 second, 3 first wingman, 4
  // second wingman. The old record is reset before the new one is added. Flanks and engines have
  // no such record.
  auto restart = [&](int from) {
    ResetFlightShotRecord(&cfg->shots, player, from, false);
    AddFlightShotRecord(cfg, player, from, false);
  };
  switch (cfg->weaponType) {
    case WeaponType::MainWeapon:
      old = player->mainWeapon().mainWeapon;
      player->mainWeapon().mainWeapon = equip ? weapon : nullptr;
      if (equip) restart(1);
      break;
    case WeaponType::SecondWeapon:
      old = player->secondWeapon().secondWeapon;
      player->secondWeapon().secondWeapon = equip ? weapon : nullptr;
      if (equip) restart(2);
      break;
    case WeaponType::Wingman: {
      auto& first = player->wingman();
      auto& second = player->secWingman();
      if (!equip) {
        // Only the slot named is emptied: with no second wingman, taking off the second leaves nothing.
        Weapon*& slot = isSecondWingman ? second.secWingman : first.wingman;
        old = slot;
        slot = nullptr;
      } else if (!first.wingman || !twoWingmen) {
        // With an empty first slot, or a driver that allows one wingman, the weapon goes into the
        // first slot whatever the caller asked for.
        old = first.wingman;
        first.wingman = weapon;
        secondWingmanSlot = false;
        restart(3);
      } else if (second.secWingman) {
        // Both slots are full, so here the caller's flag decides which wingman is replaced.
        secondWingmanSlot = isSecondWingman;
        old = isSecondWingman ? second.secWingman : first.wingman;
        (isSecondWingman ? second.secWingman : first.wingman) = weapon;
        restart(isSecondWingman ? 4 : 3);
      } else {
        // The first slot is taken and the second free: with A in the first, equipping B fills the
        // second even if the flag is false, and nothing is displaced.
        second.secWingman = weapon;
        secondWingmanSlot = true;
        restart(4);
      }
      break;
    }
    case WeaponType::Flank:
      old = player->flank().flank;
      player->flank().flank = equip ? weapon : nullptr;
      break;
    case WeaponType::Engine: {
      old = player->engine().engine;
      player->engine().engine = equip ? weapon : nullptr;
      // A swap must release the old model here, under the old weapon's path, since ChangeModel
      // later knows only the new weapon. Fewer than two children means that no model was added to
      // the mount.
      if (equip && old) {
        FlightData* flight = player->flightEntityData().flight;
        engine::Transform* mount = flight->m_transform ? flight->m_transform->Find("root/Engine") : nullptr;
        const WeaponConfig* oldCfg = Manager_Config_Weapon::Instance().GetWeapon(old->weaponId);
        if (mount && oldCfg && mount->childCount() >= 2) ReleaseEngineModels(mount, oldCfg->modelPath);
      }
      break;
    }
  }
  if (FlightHooks::refreshSupportShops) FlightHooks::refreshSupportShops(cfg->weaponType);

  const GameData& data = *GameEntityHelper::Instance().GetGameData();
  // Decides which pair of hooks applies; the in-game pair also needs the weapon to be in the
  // in-game collection.
  const bool inRun = clear || data.support != SupportType::None;
  auto inCollected = [](Weapon* w) { return FlightHooks::isInCollected && FlightHooks::isInCollected(w); };
  auto call = [](void (*hook)(Weapon*), Weapon* w) {
    if (hook) hook(w);
  };
  // The displaced weapon goes back to the collection before the new one is taken out of it.
  if (old) {
    call(inRun && inCollected(old) ? FlightHooks::collectOneWeaponInGame : FlightHooks::collectOneWeapon, old);
    call(FlightHooks::unequipOneWeapon, old);
  }
  if (equip) {
    call(inRun && inCollected(weapon) ? FlightHooks::removeOneWeaponInGame : FlightHooks::removeOneWeapon, weapon);
    call(FlightHooks::equipOneWeapon, weapon);
    auto& creator = Manager_SkillCreator::Instance();
    for (int id : cfg->skillIds) {
      auto& owned = weapon->skillEntities;
      // The weapon keeps references to its skill entities, so equipping it again reuses the living
      // ones. A reference whose entity is gone does not count, and that skill is created anew.
      const bool exists = std::any_of(owned.begin(), owned.end(), [id](const GameEntityRef& ref) {
        GameEntity* s = ref.get();
        return s && s->hasUnique() && s->unique().id == id;
      });
      if (exists) {
        engine::LogDebug("存在技能，不需要重新创建");
        continue;
      }
      const SkillStateBase* skill = creator.GetSkillConfig(id);
      if (!skill) {
        engine::LogError("EquipOneWeapon: weapon ", weapon->weaponId, " names skill ", id, ", which has no config");
        continue;
      }
      if (skill->EffectDatas.empty()) continue;
      if (GameEntity* s = creator.CreateSkillEntity(id, player, false, false, false, weapon->weaponId))
        owned.push_back(GameEntityRef(s));
    }
  }
  // Taking off one of these weapons clears bullets too; a flank or engine change leaves them
  // flying.
  if (cfg->weaponType == WeaponType::MainWeapon || cfg->weaponType == WeaponType::SecondWeapon ||
      cfg->weaponType == WeaponType::Wingman) {
    GameEntityHelper::Instance().GetGameData()->noCreateEffect = true;
    if (FlightHooks::clearAllBullet) FlightHooks::clearAllBullet(false, true);
  }
  // Passes the slot really used, not the caller's flag, so that the right pair of wingman models
  // changes.
  ChangeModel(weapon, equip, player->flightEntityData().flight, secondWingmanSlot);
  Manager_Config_Weapon::Instance().CheckEquipSuit();
}

void ManagerFlights::ChangeModel(Weapon* weapon, bool equip, FlightData* flight, bool isSecWingman) {
  if (!weapon || !flight) return;
  const WeaponConfig* cfg = Manager_Config_Weapon::Instance().GetWeapon(weapon->weaponId);
  if (!cfg) return;
  engine::Transform* root = flight->m_transform ? flight->m_transform->Find("root") : nullptr;
  auto piece = [&](const char* name) {
    engine::Transform* holder = root ? root->Find(name) : nullptr;
    if (equip)
      ShowPiece(holder, *cfg, shine);
    else
      HidePiece(holder);
  };
  switch (cfg->weaponType) {
    case WeaponType::MainWeapon: piece("Main"); break;
    case WeaponType::SecondWeapon: piece("Second"); break;
    case WeaponType::Flank: piece("Flank"); break;
    case WeaponType::Engine: {
      engine::Transform* mount = root ? root->Find("Engine") : nullptr;
      if (!mount) break;
      if (equip) {
        // The model goes last so that the mount's own piece stays child 0, the index that the next
        // line and ReleaseEngineModels rely on.
        if (engine::Transform* model = TakeModel(cfg->modelPath, cfg->model, mount)) model->SetAsLastSibling();
        if (mount->childCount() > 0) mount->GetChild(0)->gameObject()->SetActive(false);
      } else {
        ReleaseEngineModels(mount, cfg->modelPath);
        if (mount->childCount() > 0) mount->GetChild(0)->gameObject()->SetActive(true);
      }
      break;
    }
    case WeaponType::Wingman: {
      GameEntity* player = GetMySelf();
      if (!player) break;
      // The models have to be made before `left` and `right` are read below. Taking a wingman off
      // only hides its pair.
      if (equip) MakeWingmanModels(player, flight, isSecWingman);
      engine::Transform* left = isSecWingman ? player->secWingman().left : player->wingman().left;
      engine::Transform* right = isSecWingman ? player->secWingman().right : player->wingman().right;
      for (engine::Transform* model : {left, right})
        if (model) model->gameObject()->SetActive(equip);
      break;
    }
  }
}

// Moves the flight a share of the remaining way, with `times` as a countdown: at 7 the share is
// 0.3, so from x = 0 towards x = 10 it reaches 3. At 0 it lands on the target; at 10 or more it
// stays put.
void ManagerFlights::ChangeModel(engine::Vector3 target, int times, FlightData* flight) {
  if (!flight) return;
  const float k = std::clamp(static_cast<float>(10 - times) * 0.1f, 0.0f, 1.0f);
  const engine::Vector3 p = flight->m_position;
  const engine::Vector3 next{p.x + (target.x - p.x) * k, p.y + (target.y - p.y) * k, p.z + (target.z - p.z) * k};
  if (flight->m_transform) flight->m_transform->SetLocalPosition(next);
  // m_position is the start of the next step, so it has to follow the transform.
  flight->m_position = next;
}

void ManagerFlights::SetWingmanPos(engine::Vector3 pos) {
  GameEntity* player = GetMySelf();
  if (!player) return;
  auto place = [pos](engine::Transform* model) {
    if (model) model->SetLocalPosition(pos);
  };
  // Both models of a pair get the same local position; a pair whose slot is empty is not moved.
  if (CheckPlayerHasWingman()) {
    place(player->wingman().left);
    place(player->wingman().right);
  }
  if (CheckPlayerHasSecWingman()) {
    place(player->secWingman().left);
    place(player->secWingman().right);
  }
}
