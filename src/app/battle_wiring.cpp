/*
 * Connects the battle layers to the rules, the UI messages and the play guide by filling shared
 * tables of function hooks. WireBattleRules is the entry point: it installs the rule hooks, then
 * runs five groups that assign the rest. The lambdas fetch their managers when called, not when
 * wired, so a hook sees the state of that moment, and the battle controller may be absent. The
 * tables are global and a later assignment replaces an earlier one, so the order of the steps
 * matters. One path finishes later than its call: loading the player's model.
 */
#include "app/battle_wiring.h"

#include "battle/combat/bullet_hooks.h"
#include "battle/combat/combat_hooks.h"
#include "battle/combat/flight_hooks.h"
#include "battle/combat/feedback_perform.h"
#include "battle/combat/flight_manager.h"
#include "battle/combat/bullet_store.h"
#include "battle/combat/props_links.h"
#include "battle/flow/camera_controller.h"
#include "battle/flow/flow_hooks.h"
#include "battle/flow/game_manager.h"
#include "battle/flow/manager_map_helper.h"
#include "battle/flow/wave_hooks.h"
#include "battle/skills/manager_skill.h"
#include "battle/skills/manager_props.h"
#include "battle/skills/manager_skill_condition.h"
#include "battle/skills/manager_skill_effect.h"
#include "battle/skills/props_hooks.h"
#include "battle/skills/skill_hooks.h"
#include "battle/skills/weapon.h"
#include "battle/world/flight_data.h"
#include "battle/world/game_data.h"
#include "battle/world/game_entity_helper.h"
#include "data/config/manager_config_weapon.h"
#include "data/config/skill_config.h"
#include "engine/core/log.h"
#include "engine/gfx/animator.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/renderer.h"
#include "framework/assets/assets_manager.h"
#include "framework/assets/objects_manager.h"
#include "messages/manager_ui_messages.h"
#include "rules/manager_play_guide.h"
#include "rules/manager_ui_helper.h"
#include "rules/props_rule_fills.h"
#include "rules/rule_hooks.h"
#include "rules/settle_booking.h"
#include "screens/hall/guide_talks.h"

namespace {

// Null while no controller exists. The hooks below test for that, so a call made outside a battle
// does nothing or answers false.
GameManager* Controller() { return GameManager::HasInstance() ? GameManager::Instance() : nullptr; }

// The player's model is drawn by the cameras that show the player layer.
void OnPlayerLayer(engine::GameObject* obj) {
  obj->SetLayer(CameraController::PlayerLayer());
  // The layer is set object by object, so the walk goes down the whole tree. Parts attached to the
  // model afterwards are not reached by it.
  for (const auto& child : obj->children()) OnPlayerLayer(child.get());
}

// ManagerFlights.InitPlayer takes the player's model from a loaded template. The model is
// loaded on the first entry; until it arrives the player flight has no view, then it gets the
// one InitPlayer would have made (hidden, at the flight's position).
void InitPlayer() {
  ManagerFlights& flights = ManagerFlights::Instance();
  GameEntity* player = flights.InitPlayer();
  FlightData* flight = player ? player->flightEntityData().flight : nullptr;
  if (flight && flight->m_transform) OnPlayerLayer(flight->m_transform->gameObject());
  // Only a flight with an asset path and no view goes on to the load. One that already has its
  // model was put on the player layer just above, and an empty path names nothing to load.
  if (!flight || flight->m_transform || flight->m_assetPath.empty()) return;
  // A copy of the path, because the load may complete after this function has returned and the
  // flight's own path could have changed by then.
  const std::string key(flight->m_assetPath);
  AssetsManager::Instance().LoadAsset<engine::ObjectTemplate>(key).Completed(
      [ref = GameEntityRef(player), key](const engine::AssetHandle& handle) {
        // The player may be gone when the load completes, so the callback holds an entity
        // reference instead of a raw pointer and looks the flight up again through it.
        GameEntity* owner = ref.get();
        FlightData* f = owner && owner->hasFlightEntityData() ? owner->flightEntityData().flight : nullptr;
        // The view is tested a second time because another call may have supplied it during the
        // load; without the test a second model would replace it. A failed load is logged, while a
        // vanished player or an existing view ends quietly.
        if (!f || f->m_transform || !handle.succeeded()) {
          if (!handle.succeeded()) engine::LogError("InitPlayer: the player model '", key, "' did not load");
          return;
        }
        engine::Transform* model = ObjectsManager::Instance().GetModel(key, handle.objectTemplate());
        if (!model) return;
        OnPlayerLayer(model->gameObject());
        f->SetTransform(key, model);
        model->gameObject()->SetActive(false);
        // The position is read now, not when the load began, so a flight that moved in the
        // meantime gets its model at the current place.
        model->SetLocalPosition(f->m_position);
      });
}

bool OpenCaDanPoint() {
  GameManager* manager = Controller();
  return manager && manager->OpenCaDanPoint;
}

// The controller and the flights: firing, the player flight, the field clamp, the enemies and
// their health check; the skills' creation and charge time.
void WireFlow() {
  FlowHooks& hooks = FlowHooks::Get();
  // The flow fills its own calls into the flights, bullets and map director.
  InstallWaveHooks();
  // Assigned after InstallWaveHooks, so where both fill the same hook the one set here stays.
  hooks.InitPlayer = &InitPlayer;
  hooks.LimitFlightPos = [](FlightData* flight) { ManagerFlights::Instance().LimitFlightPos(flight); };
  hooks.CheckGuidStep = [] { ManagerPlayGuide::Instance().CheckGuidStep(); };
  hooks.FirstLoadControl = [] { return ManagerPlayGuide::Instance().FirstLoadControl; };
  hooks.SetFirstLoadControl = [](bool control) { ManagerPlayGuide::Instance().FirstLoadControl = control; };
  hooks.StartFirstGuide = [] { ManagerPlayGuide::Instance().StartFirst(); };
  // A reference to the guide's own member: the functions assigned through it are stored in the
  // singleton. A copy would be lost when this function returns.
  ManagerPlayGuide::Battle& battle = ManagerPlayGuide::Instance().battle;
  battle.propCount = [] { return static_cast<int>(ManagerProps::Instance().GetAllProps().size()); };
  battle.clear = [] {
    if (GameManager* manager = Controller()) manager->Clear(false);
  };
  battle.changeModel = [](engine::Vector3 goal, int t, FlightData* flight) {
    ManagerFlights::Instance().ChangeModel(goal, t, flight);
  };
  battle.settle = [] {
    if (GameManager* manager = Controller()) manager->Settle(false);
  };
  hooks.CreateSkillEntity = [](int unique, GameEntity* player) {
    Manager_SkillCreator::Instance().CreateSkillEntity(unique, player, false, false, false, 0);
  };
  hooks.SkillResueTime = [](int unique) {
    const SkillStateBase* skill = Manager_SkillCreator::Instance().GetSkillConfig(unique);
    // An id without a skill config answers a charge time of 0.
    return skill ? skill->resueTime : 0.0f;
  };
  hooks.AutoChooseInvest = &RuleFills::AutoChooseInvest;
  hooks.AutoStableInvest = &RuleFills::AutoStableInvest;
  hooks.InvestFuction = &RuleFills::InvestFuction;
  hooks.CountPlayerHit = &RuleFills::CountPlayerHit;
  hooks.SetSpecialSynIll = [](const SpecialSynthesisConfig* ill) { Manager_UIHelper::Instance().SetSpecialIll(ill); };
  hooks.TakeMax = [] { return static_cast<int>(Manager_UIHelper::Instance().TakeMax()); };
  hooks.SaveSpeed = [] { return static_cast<int>(Manager_UIHelper::Instance().SaveSpeed()); };
  hooks.CheckAchievement = [](int id) { Manager_UIHelper::Instance().CheckAchievement(id); };
  hooks.BookNormalRun = &SettleBooking::BookNormalRun;
  hooks.BookEndlessRun = &SettleBooking::BookEndlessRun;
  hooks.ExpImproveRatio = [] {
    // The effect comes back through this reference argument, so it starts at 0 and the hook
    // answers 0 if the call leaves it untouched.
    float improve = 0;
    Manager_UIHelper::GetFruitEffect(FruitEffectType::ExpImprove, improve, true);
    return improve;
  };
}

// The combat and skill layers' calls into the rules, the UI messages and the controller.
void WireCombat() {
  BulletHooks::previewInUI = [] {
    GameManager* manager = Controller();
    const GameData* data = GameEntityHelper::Instance().GetGameData();
    // The state is compared by its order in the enum: any value after GameSettle passes and
    // GameSettle itself does not. Moving enum values would change the answer. Missing game data or
    // a missing controller gives false.
    return manager && manager->ShotInUI() && data && data->state > GameStateType::GameSettle;
  };
  FlightHooks::driverStandingsAward = &RuleFills::DriverStandingsAward;
  FlightHooks::fruitEffect = &RuleFills::FruitEffect;
  FlightHooks::openCaDanPoint = &OpenCaDanPoint;
  FlightHooks::refreshSupportShops = [](WeaponType type) {
    ManagerUIMessages::Instance().SendMessage_RefreshSupportShops(type);
  };
  SkillHooks::remoteSkillAward = &RuleFills::RemoteSkillAward;
  SkillHooks::skillPointUpdate = [] { ManagerUIMessages::Instance().SendMessage_SkillPointUpdate(); };
  CombatHooks::checkOneStandings = [](StandingsType type, int add) {
    // The pilot is read at each call, so the count goes to whichever one is current then.
    Manager_UIHelper::Instance().CheckOneStandings(Manager_UIHelper::PlayerPilot(), type, add, 0);
  };
  CombatHooks::checkAchievement = [](int id) { Manager_UIHelper::Instance().CheckAchievement(id); };
  CombatHooks::currentWaveIdx = [] { return ManagerMapHelper::GetCurrentWaveIdx(); };
  CombatHooks::battleWaveScoreDamage = [](float total) { ManagerMapHelper::Instance().BattleWaveScore_Damage(total); };
}

// What the rules read of the battle.
void WireQueries() {
  BattleQueries& q = Manager_UIHelper::Instance().queries;
  q.skillData = [](SkillEffectType kind, GameEntity* target, AttributeType attribute, ObjType role, int from,
                   int weapon) {
    // GetSkillData fills two reference arguments, which are returned as a pair with the flat
    // amount first and the ratio second. Both are floats, so swapping them would still compile.
    float flat = 0, ratio = 0;
    Manager_SkillEffect::Instance().GetSkillData(kind, target, flat, ratio, attribute, role, from, weapon);
    return std::pair<float, float>(flat, ratio);
  };
  q.levelAward = [](const DriverConfig* pilot, AwardType award, int level) {
    return ManagerFlights::Instance().GetLevelAward(pilot, award, level);
  };
  q.flightHP = [](GameEntity* flight) { return ManagerFlights::Instance().GetFlightHP(flight); };
  q.flightShield = [](GameEntity* flight) { return ManagerFlights::Instance().GetFlightShield(flight); };
  q.flightAttack = [](GameEntity* flight, int from, int weapon) {
    return ManagerFlights::Instance().GetFlightAttack(flight, from, weapon);
  };
  q.flightFireElement = [](GameEntity* flight, int from, int weapon) {
    return ManagerFlights::Instance().GetFlightFireElement(flight, from, weapon);
  };
  q.flightIceElement = [](GameEntity* flight, int from, int weapon) {
    return ManagerFlights::Instance().GetFlightIceElement(flight, from, weapon);
  };
  q.flightThunderElement = [](GameEntity* flight, int from, int weapon) {
    return ManagerFlights::Instance().GetFlightThunderElement(flight, from, weapon);
  };
  q.openCaDanPoint = &OpenCaDanPoint;
  q.weaponFacts = [](const Weapon* weapon) {
    // The weapon must not be null, as it is read without a test. The facts are copied out, with
    // one type for each main attribute in the weapon's order, so two attributes of the same type
    // give two entries.
    RunWeaponFacts facts{weapon->weaponId, weapon->quality, {}};
    for (const AttributeDetails& a : weapon->mainAttributes) facts.mainAttributeTypes.push_back(a.attributeType);
    return facts;
  };
}

}  // namespace

namespace {

// The skill runtime's counting and effects, and the combat layer's reports to it.
void WireSkillRuntime() {
  CombatHooks::staticSkillCondition = [](GameEntity* shooter, GameEntity* target, GameEntity* by) {
    Manager_SkillCondition::Instance().StaticSkillCondition(shooter, target, by);
  };
  FlightHooks::staticAttackNum = [](GameEntity* attacker, GameEntity* flight, GameEntity* self) {
    Manager_SkillCondition::Instance().StaticAttackNum(attacker, flight, self);
  };
  SkillHooks::numberJump = [](int number, engine::Vector3 at, engine::Color color) {
    // The caller gives one point, which serves as both position arguments.
    Manager_Perform::Instance().NumberJump(number, at, at, 0, false, color);
  };
  SkillHooks::clearEnemyBulletToGold = [](bool create, bool play, bool clearShot) {
    ManagerBullets::Instance().ClearEnemyBulletToGold(create, play, clearShot);
  };
}

// The weapon economy: its links to the flights and rules, the crystals that clears and skills
// drop, the pickups of the collision pass and the counter the crystals fly to.
void WireProps() {
  // The two installers run before the assignments below, so a hook set here wins over one they may
  // have set.
  InstallPropsLinks();
  InstallPropsRuleHooks();
  // The hooks pass type, from, to, while CreateProp_Crystal takes from, to, type. The two points
  // share a type, so mixing them up would compile and send the crystal backwards. One lambda
  // serves both tables, keeping bullet and skill drops alike.
  auto crystal = [](PropType type, engine::Vector3 from, engine::Vector3 to) {
    ManagerProps::Instance().CreateProp_Crystal(from, to, type);
  };
  BulletHooks::createCrystal = crystal;
  SkillHooks::createCrystal = crystal;
  PropsHooks::openCaDanPoint = &OpenCaDanPoint;
  PropsHooks::screenToWorld = [](engine::Vector2 screen) {
    engine::Camera* camera = CameraController::HasInstance() ? CameraController::Instance()->MainCamera() : nullptr;
    // Without a main camera the counter's place falls back to the world origin.
    if (!camera) return engine::Vector3{};
    engine::Vector3 world = camera->ScreenToWorldPoint(engine::Vector3{screen.x, screen.y, 0});
    // The depth is cleared so the point lies on the z = 0 plane wherever the camera stands: (3, 2,
    // -10) becomes (3, 2, 0).
    world.z = 0;
    return world;
  };
  PropsHooks::checkWeaponIll = [](std::int32_t id) { Manager_UIHelper::Instance().CheckWeaponIll(id); };
  PropsHooks::checkGainWeaponMission = [](const Weapon* w) { Manager_UIHelper::Instance().CheckGainWeaponMission(w); };
  PropsHooks::checkAchievement = [](std::int32_t id) { Manager_UIHelper::Instance().CheckAchievement(id); };
  PropsHooks::specialSynIll = [] { return Manager_UIHelper::Instance().SpecialSynIll(); };
  // Hands out the address of the manager's own collection, not a copy, so the reader sees later
  // changes and must not keep iterators across them.
  CombatHooks::getAllProps = [] { return &ManagerProps::Instance().GetAllProps(); };
  CombatHooks::collectOneWeaponInGame = [](int weaponId, bool fromBoss,
                                           std::function<void(const WeaponConfig*, Weapon*)> done) {
    ManagerProps::Instance().CollectOneWeaponInGame(weaponId, fromBoss, std::move(done));
  };
  CombatHooks::goldEndPos = [] { return ManagerProps::Instance().GetGoldEndPos(); };
  FlowHooks& flow = FlowHooks::Get();
  flow.CollectedCount = [] { return static_cast<int>(ManagerProps::Instance().GetCollected().size()); };
  flow.RandomForShop = [] {
    ManagerProps& props = ManagerProps::Instance();
    // Reset before the draw, so a value left by an earlier use does not carry into this one.
    props.minimum = false;
    props.RandomForShop();
  };
  flow.ClearCollectTemp = [] { ManagerProps::Instance().ClearCollectTemp(); };
  flow.SynthesisDefault = [] { ManagerProps::Instance().SynthesisDefault(); };
  flow.ReleaseCollected = [] { ManagerProps::Instance().ReleaseCollected(); };
  flow.RemoveNextSupportSkills = [] {
    // Loops over a copy of the list, so a change to the manager's own list during the loop cannot
    // invalidate the iteration. Skills are only marked as deleted here. Those without an id, which
    // could not be looked up, and those already marked are passed over.
    for (GameEntity* skill : std::vector<GameEntity*>(Manager_Skill::Instance().GetAllSkills())) {
      if (!skill->hasUnique() || skill->isIsDelete()) continue;
      const SkillStateBase* config = Manager_SkillCreator::Instance().GetSkillConfig(skill->unique().id);
      if (config && config->removeNextSupport) skill->isIsDelete(true);
    }
  };
  flow.PlayerSlotWeapons = [] {
    // ShineChangedSlots compares two such lists by index, so this order must match its parts:
    // main, second, wingman, second wingman, flank, engine. An empty slot is 0, not left out,
    // which keeps the list at six entries.
    const Weapon* slots[] = {PlayerEquipment::MainWeapon(), PlayerEquipment::SecondWeapon(),
                             PlayerEquipment::Wingman(),    PlayerEquipment::SecWingman(),
                             PlayerEquipment::Flank(),      PlayerEquipment::Engine()};
    std::vector<int> ids;
    ids.reserve(std::size(slots));
    for (const Weapon* w : slots) ids.push_back(w ? w->weaponId : 0);
    return ids;
  };
  flow.PlayTurnAnim = [](bool trigger) {
    // The cast gives null both for an unset pointer and for an object that is not an animator, and
    // either way nothing plays.
    auto* turn = dynamic_cast<engine::Animator*>(ManagerMapHelper::Instance().turnAnim);
    if (!turn) return;
    if (trigger)
      turn->SetTrigger("Open");
    else
      turn->Play("Open");
  };
  flow.ShineChangedSlots = [](const std::vector<int>& before, const std::vector<int>& after) {
    GameEntity* player = ManagerFlights::Instance().GetMySelf();
    FlightData* flight = player && player->hasFlightEntityData() ? player->flightEntityData().flight : nullptr;
    // The player flight can be without a model until its load completes, and then there is nothing
    // to shine.
    if (!flight || !flight->m_transform) return;
    engine::Transform* root = flight->m_transform->Find("root");
    // The parts of the six slots: main, second, wingman, second wingman, flank, engine.
    std::vector<std::vector<engine::Transform*>> parts(6);
    // These four parts are found by name under the root, so a missing root leaves their lists
    // empty. The wingmen come from the player entity instead and can still shine.
    if (root) {
      parts[0] = {root->Find("Main")};
      parts[1] = {root->Find("Second")};
      parts[4] = {root->Find("Flank")};
      parts[5] = {root->Find("Engine")};
    }
    if (player->hasWingman()) parts[2] = {player->wingman().left, player->wingman().right};
    if (player->hasSecWingman()) parts[3] = {player->secWingman().left, player->secWingman().right};
    static const int shine = engine::Animator::StringToHash("Shine");
    // The loop stops at the shortest of the three lists. With before {11, 0, 7, 0, 0, 0} and after
    // {11, 25, 7, 0, 0, 0}, only index 1 differs, so only the second weapon's part plays. A slot
    // that was emptied counts as changed too.
    for (std::size_t i = 0; i < parts.size() && i < before.size() && i < after.size(); ++i) {
      if (before[i] == after[i]) continue;
      for (engine::Transform* part : parts[i]) {
        // Find may have returned null for a part, and a wingman side may be unset.
        if (!part) continue;
        for (engine::SpriteRenderer* sprite : part->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true))
          if (auto* animator = sprite->gameObject()->GetComponent<engine::Animator>()) animator->Play(shine, 0, 0);
      }
    }
  };
  flow.LastPartQuality = [] {
    // The last present part in the order engine, flank, wingman, second weapon, main weapon,
    // second wingman; its config's quality (the rolled one when the config is missing).
    const Weapon* parts[] = {PlayerEquipment::Engine(),       PlayerEquipment::Flank(),
                             PlayerEquipment::Wingman(),      PlayerEquipment::SecondWeapon(),
                             PlayerEquipment::MainWeapon(),   PlayerEquipment::SecWingman()};
    const Weapon* last = nullptr;
    // There is no break, so each present part replaces the one before it. With only an engine and
    // a second weapon fitted, the second weapon decides.
    for (const Weapon* w : parts)
      if (w) last = w;
    // With no part fitted the answer is -1.
    if (!last) return -1;
    const WeaponConfig* config = Manager_Config_Weapon::Instance().GetWeapon(last->weaponId);
    return static_cast<int>(config ? config->weaponQuality : last->quality);
  };
  // The same table WireQueries fills; the two members set here are not among those it assigns, so
  // neither group overwrites the other.
  BattleQueries& q = Manager_UIHelper::Instance().queries;
  q.releaseWarSupplyOffer = [](std::int32_t key) {
    auto& supplys = ManagerProps::Instance().Supplys();
    // Looked up with find, because operator[] would insert an empty entry for an unknown key. An
    // entry holding no weapon is passed over as well.
    auto it = supplys.find(key);
    if (it != supplys.end() && it->second) ManagerProps::Instance().ReleaseWeapon(it->second);
  };
  q.randomForWarSupply = [](std::int32_t count) {
    ManagerProps::Instance().RandomForWarSupply(count, true);
    std::vector<std::int32_t> keys;
    // Read after the draw, so the keys are those of the offers now held, and their number follows
    // that collection rather than the count asked for. They are the keys releaseWarSupplyOffer
    // takes.
    for (const auto& [key, weapon] : ManagerProps::Instance().Supplys()) keys.push_back(key);
    return keys;
  };
}

}  // namespace

void WireBattleRules() {
  // Comes first, so the groups below have the last word on any hook it also sets. WireProps runs
  // last and adds to the flow, combat, bullet and skill hooks begun by the earlier groups, so it
  // must assign single members and not reset a whole table.
  InstallRuleHooks();
  // The lookup reads the weapon without a test, so it must be called with one that exists.
  InstallNowWeaponLookup([](const Weapon* w) { return w->weaponId; });
  WireFlow();
  WireCombat();
  WireQueries();
  WireSkillRuntime();
  WireProps();
}
