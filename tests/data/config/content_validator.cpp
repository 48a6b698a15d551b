/*
 * Runs a content set through the game's own config loader and registries and returns the faults
 * found as lines of text. ValidateContent makes one Validator, whose Run resets the shared
 * singletons, loads the indexes, then the records they name, then the rest of the files, and only
 * afterwards checks how the records refer to each other. While loading, callbacks gather the text
 * and label keys that the dictionary check at the end needs. Because that state is process-wide,
 * two validations cannot overlap. LoadContentFolder builds the set from a directory, and
 * CopyToMemory gives chosen files as an in-memory source.
 */
#include "content_validator.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <sstream>

#include <pugixml.hpp>

#include "app/game_components.h"
#include "config_test_env.h"
#include "data/config/config_paths.h"
#include "data/config/record_schema.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/templates.h"
#include "framework/account/user_names.h"
#include "framework/debug/console.h"          // registers the debug overlay's components
#include "framework/debug/debug_component.h"
#include "framework/localization/language.h"
#include "framework/localization/localization_xml.h"
#include "rules/shop_prop_grant.h"
#include "screens/hall/guide_talks.h"

namespace {

namespace fs = std::filesystem;

constexpr int kMaxBaseWeaponId = 142;  // ids above belong to the content behind the scene switch
// The battle with its own rules in CheckBattles: it needs two boss waves and an elite wave, and no
// weapon table is asked of it.
constexpr int kEndless = 999;
const std::vector<int> kNormalMaps = {1, 2, 3, 4};
const std::vector<int> kShakes = {1, 2, 3, 4};
constexpr int kPlayerFlight = 1;
constexpr int kHealthPackProp = 1;
constexpr int kHealthPackSkill = 41;
constexpr int kReviveAchievement = 34;
// LoadRuns derives the concrete kill missions from the listed templates as template * 100 + n, so
// template 1001 gives 100101 to 100105.
const std::set<int> kKillTemplates = {1001, 1002, 1003};
const std::vector<int> kCountedNewYearMissions = {1, 7};

// The framework-owned class a record text names, or nothing.
const FrameworkRecordTypeInfo* FrameworkTypeOf(std::string_view text) {
  // With exceptions switched off, malformed text parses to a discarded value, which is not an
  // object, so broken JSON gives nothing here rather than throwing.
  const auto json = nlohmann::json::parse(text, nullptr, false);
  if (!json.is_object()) return nullptr;
  auto type = json.find("$type");
  if (type == json.end() || !type->is_string()) return nullptr;
  return FindFrameworkRecordType(type->get_ref<const std::string&>());
}

// Serves one validation. Faults are collected rather than thrown, so one run reports as many as it
// can reach; a check that cannot go on after a fault skips just the entry concerned.
class Validator {
 public:
  // The content is kept by reference and must outlive Run; the form is copied.
  Validator(const ContentSet& content, const ContentForm& form) : content_(content), form_(form) {}

  // The steps depend on their order: loading fills the registries, the checks read them, and the
  // callbacks installed first must be in place before the first load.
  std::vector<std::string> Run() {
    // Records left by an earlier validation would otherwise satisfy the lookups below and hide
    // that this content lacks them.
    ResetConfigState();
    auto& assets = ConfigAssets::Instance();
    assets.SetSource(content_.source);
    assets.SetDevelopment(form_.development);
    assets.SetLanguage(form_.language);
    // emplace keeps the first place a key was met, so a key used by many fields is reported once
    // for each dictionary lacking it, with that first place.
    assets.SetTextObserver([this](const std::string& key, const std::string& where) {
      texts_.emplace(key, where);
    });
    // The tutorial's talk texts, which code reads by number.
    for (int talk = 1; talk <= 17; ++talk)
      texts_.emplace("[GuideTalks.talk" + std::to_string(talk) + "]", "ManagerPlayGuide");
    // Returning the key itself lets loading go on without a dictionary, while the set remembers
    // what has to be translated.
    GameConstData::SetLabelLookup([this](const std::string& key) {
      labels_.insert(key);
      return key;
    });
    {
      // The capture covers loading only. Warnings and errors logged in this block become problems;
      // CheckTemplates opens a capture of its own, so the two do not mix.
      engine::LogCapture log;
      LoadStartUp();
      LoadRuns();
      LoadEveryFile();
      CheckFrameworkRecords();
      for (const auto& r : log.records())
        if (r.level == engine::LogLevel::Warning || r.level == engine::LogLevel::Error)
          Problem("log: " + r.message);
    }
    CheckTemplates();
    // The checks below read the registries directly, so a load still pending here would show up as
    // a missing record.
    if (ConfigAssets::Instance().Busy()) Problem("loads still running after the source delivered");
    CheckIndexes();
    CheckFlights();
    CheckBattles();
    CheckWeapons();
    CheckSkills();
    CheckPropsAndItems();
    CheckMissionsAndAchievements();
    CheckNewYear();
    CheckRecordIds();
    // Stays last among the checks, because CheckFlights may still load flights whose texts the
    // observer adds to the keys looked up here.
    CheckDictionaries();
    // Both callbacks capture this object, which ends with the call, so they are removed before
    // returning. The loaded records stay in the registries.
    GameConstData::SetLabelLookup(nullptr);
    ConfigAssets::Instance().SetTextObserver(nullptr);
    return problems_;
  }

 private:
  void Problem(std::string text) { problems_.push_back(std::move(text)); }

  // Depends on the source delivering within the call: the callback writes to a local variable, and
  // a record that comes later would count as missing. The returned pointer is null after a
  // reported problem.
  template <typename T>
  const T* LoadIndex(const std::string& key) {
    const T* result = nullptr;
    ConfigAssets::Instance().Load<T>(key, [&](const T* r) { result = r; });
    if (!result) Problem("missing required record " + key);
    return result;
  }
  template <typename T>
  const T* LoadIndex(const std::string& development, const std::string& release) {
    return LoadIndex<T>(ConfigPath(development, release, 0));
  }

  // What the start-up loads: the indexes and the camera shakes.
  void LoadStartUp() {
    // An index is handed to its registry only when it loaded. A registry without one keeps a null
    // pointer, and later steps test for that instead of reporting the same loss again.
    const auto& c = GameConstData::Instance();
    if (auto* d = LoadIndex<PropDropConfig>(c.ASSET_PROP_DROP_, c.ASSET_PROP_DROP))
      Manager_Config_Prop::Instance().SetPropDropConfig(d);
    if (auto* f = LoadIndex<Flightillustrated>(c.FLIGHT_ILLUSTRATED_, c.FLIGHT_ILLUSTRATED))
      Manager_Config_Flight::Instance().SetFlightillustrated(f);
    if (auto* w = LoadIndex<Weaponillustrated>(c.WEAPON_ILLUSTRATED_, c.WEAPON_ILLUSTRATED))
      Manager_Config_Weapon::Instance().SetWeaponillustrated(w);
    if (auto* a = LoadIndex<AchievementIllustrated>(c.ACHIEVEMENT_ILLUSTRATED_,
                                                    c.ACHIEVEMENT_ILLUSTRATED))
      Manager_Config_Achievements::Instance().SetAchievementIllustrated(a);
    if (auto* m = LoadIndex<Missionillustrated>(c.MISSION_ILL_, c.MISSION_ILL))
      Manager_Config_Achievements::Instance().SetMissionIll(m);
    if (auto* n = LoadIndex<ActivitiesIllustrated>(c.NEWYEAR_ACTIVITYILL_, c.NEWYEAR_ACTIVITYILL))
      Manager_Config_NewYearActivity::Instance().SetActivityIllustrated(n);
    if (auto* o = LoadIndex<OutPropIllustrated>(c.OUTPROP_ILL_, c.OUTPROP_ILL))
      Manager_Config_Prop::Instance().SetOutProps(o);
    if (auto* s = LoadIndex<SkillStateFiles>(c.SKILL_STATE_FILES_, c.SKILL_STATE_FILES)) {
      // An empty list would otherwise pass unnoticed, since the loop over the nodes and the later
      // checks of the tree would have nothing to visit.
      if (s->ssc.empty()) Problem("SkillStateFiles lists no skill-tree node");
      for (const auto* node : s->ssc) Manager_Config_Skill::Instance().AddSkillState(node);
    }
    // Kept in a member rather than in a registry, because LoadRuns takes weapon ids from it and
    // CheckWeapons compares its lists.
    special_ = LoadIndex<SpecialSynthesisConfig>(std::string(GameConstData::SPECIALSYN_ILLUSTRATED));
    if (auto* suits = LoadIndex<SuitWeaponConfig>(std::string(GameConstData::SUITS_WEAPON_ILLUSTRATED)))
      Manager_Config_Weapon::Instance().SetSuits(suits);
    for (int id : kShakes)
      if (auto* shake = LoadIndex<ShakeCameraConfig>(FormatKey(GameConstData::CAMERA_SHAKE_PATH, id)))
        ManagerConfigs::Instance().AddShake(shake);
  }

  // What entering the game and the runs load through the registries.
  void LoadRuns() {
    // The flight and the battles come first, since the id collection below reads the flight and
    // battle registries.
    Manager_Config_Flight::Instance().LoadFlight(kPlayerFlight, {}, false);
    const auto& c = GameConstData::Instance();
    std::vector<int> maps = kNormalMaps;
    maps.push_back(kEndless);
    for (int id : maps) {
      ConfigAssets::Instance().Load<BattleConfig>(
          ConfigPath(c.BATTLE_ASSET_PATH_, c.BATTLE_ASSET_PATH, id),
          [](const BattleConfig* b) { Manager_Config_Battle::Instance().AddBattle(b); });
    }
    // The same id turns up in several tables. Gathering into sets first means that each weapon and
    // skill is requested once, in ascending order.
    std::set<int> weapons, skills;
    if (auto* index = Manager_Config_Weapon::Instance().illustrated)
      for (auto type : {WeaponType::MainWeapon, WeaponType::SecondWeapon, WeaponType::Wingman,
                        WeaponType::Flank, WeaponType::Engine})
        for (const auto& info : *index->ListOf(type)) weapons.insert(info.id);
    for (const auto& [id, table] : Manager_Config_Battle::Instance().BattleWeapons)
      if (table)
        for (const auto& drop : table->weapons) weapons.insert(drop.uniqueId);
    for (const auto& [id, flight] : Manager_Config_Flight::Instance().Flights)
      if (flight) {
        // Both the fixed and the random list count, so a weapon that a flight may only sometimes
        // carry is checked as well.
        for (const auto& d : flight->weaponList) weapons.insert(d.uniqueId);
        for (const auto& d : flight->weaponListRandom) weapons.insert(d.uniqueId);
      }
    if (auto* suits = Manager_Config_Weapon::Instance().suitsConfig)
      for (const auto& set : suits->allSuits) {
        weapons.insert(set.suits.begin(), set.suits.end());
        for (const auto& e : set.effects) skills.insert(e.skills.begin(), e.skills.end());
      }
    if (special_)
      for (const auto& s : special_->allSpecials) {
        weapons.insert(s.id);
        weapons.insert(s.id_);
        // A result of -1 stands for no weapon and must not be requested as an id.
        for (int w : s.canGetWeapons)
          if (w != -1) weapons.insert(w);
      }
    if (auto* ny = Manager_Config_NewYearActivity::Instance().activitiesIllustrated)
      weapons.insert(ny->allNYWeaponsID.begin(), ny->allNYWeaponsID.end());
    // CheckWeapons walks this full set, so an id that fails to load is still reported by number.
    weaponIds_ = weapons;
    for (int id : weapons) Manager_Config_Weapon::Instance().LoadWeapon(id, {});
    // A separate pass, so that all the weapons have been requested before the first one is asked
    // about its set. The answer itself is not used.
    for (int id : weapons)
      Manager_Config_Weapon::Instance().IsSuit(id);  // loads the set skills

    for (const auto& [id, flight] : Manager_Config_Flight::Instance().Flights)
      if (flight && flight->driver) skills.insert(flight->driver->personalPassiveSkill);
    for (const auto& [id, node] : Manager_Config_Skill::Instance().SkillTree)
      if (node) {
        // Links between tree nodes are requested as skills too; CheckSkills later asks separately
        // whether the linked ids are registered nodes.
        skills.insert(node->lowerNodes.begin(), node->lowerNodes.end());
        skills.insert(node->upperSkills.begin(), node->upperSkills.end());
      }
    skills.insert(kHealthPackSkill);
    for (auto effect : {OG_Prop_Effect::ExpImproveMachine, OG_Prop_Effect::AgesImproveMachine, OG_Prop_Effect::GreenDrink,
                        OG_Prop_Effect::GreenGray, OG_Prop_Effect::GrayDrink})
      skills.insert(shop_props::BuffSkill(effect));
    // Zero means no skill, as for a pilot whose personalPassiveSkill is 0, and must not be looked
    // up as a record.
    skills.erase(0);
    for (int id : skills) Manager_Config_Skill::Instance().LoadSkill(id);

    auto& achievements = Manager_Config_Achievements::Instance();
    if (auto* ac = achievements.acillustrated)
      for (int id : ac->allAchievements) achievements.LoadAchievement(id, {});
    if (auto* mi = achievements.missionIll) {
      for (const auto* list : {&mi->allMissions, &mi->allKills, &mi->allPoints, &mi->allPlays,
                               &mi->allGainWP, &mi->allSpecialWP})
        for (int id : *list) achievements.LoadMission(id, {});
      // The kill lists hold templates, and the missions derived from them carry five numbers each:
      // for 1003 these are 100301 to 100305.
      for (int kind : mi->allKills)
        for (int n = 1; n <= 5; ++n) achievements.LoadMission(kind * 100 + n, {});
    }
    auto& ny = Manager_Config_NewYearActivity::Instance();
    if (auto* index = ny.activitiesIllustrated) {
      for (int id : index->allInfiniteMission) ny.LoadInfiniteActivity(id, {});
      for (int id : index->allShopProps) ny.LoadNYShopProp(id, {});
      for (int id : index->allActivityMissions) ny.LoadNYActivityMission(id, {});
    }
  }

  // Reaches the files no index or registry names, so a broken record is found even when nothing
  // refers to it. It also lets CheckRecordIds find the records by their keys.
  void LoadEveryFile() {
    for (const auto& key : content_.recordKeys) {
      bool loaded = false;
      ConfigAssets::Instance().Load(key, [&](const ConfigRecord* r) { loaded = r != nullptr; });
      if (!loaded) Problem("record does not load: " + key);
    }
  }

  // The record files that framework layers read themselves, through their owners' parsers;
  // and the player-name lists that the start-up loads for the language.
  void CheckFrameworkRecords() {
    for (const auto& key : content_.frameworkRecordKeys) {
      std::optional<std::string> text = Text(key);
      if (!text) {
        Problem("record does not load: " + key);
        continue;
      }
      const FrameworkRecordTypeInfo* info = FrameworkTypeOf(*text);
      // The default reason stands when the class is unknown, because check is then not called;
      // otherwise check may replace it with its own.
      std::string why = "its class is not a framework record class";
      if (!info || !info->check(*text, &why)) Problem(key + ": " + why);
    }
    // The lists are looked for among the framework records, so a name file whose text is not
    // recognised as such a record counts as missing, even if it lies at the right path.
    for (const char* path : {UserNames::kFirstNamesPath, UserNames::kLastNamesPath}) {
      const std::string key = FormatKey(path, form_.language);
      if (!Holds(content_.frameworkRecordKeys, key)) {
        Problem("missing required record " + key);
        continue;
      }
      std::optional<std::string> text = Text(key);
      auto list = text ? UserNamesConfig::Parse(*text) : std::nullopt;
      // A list without text or one that does not parse adds nothing here, because the loop above
      // has already put the key through its own class's check.
      if (list && list->names.empty()) Problem(key + " lists no name");
    }
  }

  // Every template reads and instantiates (then goes again), as the game would show it. The
  // reader's and the builder's errors name the template, the node and the field.
  void CheckTemplates() {
    engine::LogCapture log;
    // Adds the errors logged since the last Clear to the line, so one template gives one problem
    // with its causes attached. Warnings are left out here.
    auto problem = [&](const std::string& what) {
      std::string line = what;
      for (const auto& r : log.records())
        if (r.level == engine::LogLevel::Error) line += "; " + r.message;
      Problem(line);
    };
    // Uses the engine already running, if there is one, and otherwise makes one that lives until
    // the end of this function, past the last destroyed object.
    std::optional<engine::Engine> own;
    if (!engine::Engine::TryCurrent()) own.emplace();
    // The game's components have to be known before the first template is read, or templates using
    // them would fail for a reason that is not in the content.
    RegisterGameComponents();
    for (const auto& key : content_.templateKeys) {
      std::optional<std::string> text = Text(key);
      // Without this, the errors of one template would be repeated in the problem lines of those
      // after it.
      log.Clear();
      if (!text) {
        problem("template does not load: " + key);
        continue;
      }
      auto parsed = engine::ObjectTemplate::Parse(*text, key);
      if (!parsed) {
        problem("template does not read: " + key);
        continue;
      }
      // Reading alone does not prove a template usable, so it is built once with no parent.
      // Destroying the result at once keeps it from staying in the engine while the next template
      // is tried.
      engine::GameObject* made = parsed->Instantiate(nullptr);
      if (!made) {
        problem("template does not instantiate: " + key);
        continue;
      }
      engine::GameObject::DestroyImmediate(made);
    }
  }

  // The text of a key as the set's source delivers it (the content sets deliver at once).
  std::optional<std::string> Text(const std::string& key) {
    // Stays empty when the source has no such text. The callback refers to this local, so the
    // source must deliver before LoadText returns.
    std::optional<std::string> text;
    content_.source->LoadText(key, [&](std::optional<std::string> t) { text = std::move(t); });
    return text;
  }

  void CheckIndexes() {
    if (!ManagerConfigs::Instance().GetShake(2)) Problem("no camera shake 2 (the player's hit)");
    for (int id : kShakes)
      if (auto* s = ManagerConfigs::Instance().GetShake(id); s && s->id != id)
        Problem("camera shake " + std::to_string(id) + " has id " + std::to_string(s->id));
  }

  void CheckFlights() {
    auto& flights = Manager_Config_Flight::Instance();
    // The tests form a chain because each one follows the pointer the one before it found: first
    // the flight, then its pilot, then the pilot's skins and skills.
    const FlightConfig* player = flights.GetFlight(kPlayerFlight);
    if (!player) {
      Problem("no player flight " + std::to_string(kPlayerFlight));
    } else if (!player->driver) {
      Problem("the player flight has no pilot");
    } else {
      const DriverConfig* pilot = player->driver;
      if (!pilot->GetSkin(0)) Problem("the pilot has no skin 0");
      if (!pilot->GetSkin(3)) Problem("the pilot has no skin 3 (the seven-day award)");
      if (!pilot->unLockSkill || !pilot->promoteSkill) Problem("the pilot lacks its active skills");
      if (pilot->flight != kPlayerFlight) Problem("the pilot does not fly the player flight");
      // Only the first fly step counts here, so a player flight that gets its shots in a later
      // step is reported.
      if (player->flightFlies.empty() || player->flightFlies[0].shots.empty())
        Problem("the player flight has no gun");
    }
    const Flightillustrated* index = flights.flightillustrated;
    if (index) {
      // Compares the record pointers, not the ids: the index and the flight must lead to the same
      // loaded pilot. An index without pilots is caught by the first half, before element 0 is
      // read.
      if (index->allDriver.empty() || (player && index->allDriver[0] != player->driver))
        Problem("the first pilot of the flight index is not the player flight's pilot");
      // Pilots: each flies a flight that loads and names it back; a level award is shown as a
      // percentage only when the stat takes it as a ratio.
      for (const DriverConfig* d : index->allDriver) {
        if (!d) continue;
        const std::string who = "pilot " + std::to_string(d->uniqueId);
        // Flights of the other pilots may not be loaded yet. Doing it here also puts them in the
        // registry before the loop over Flights below, so they get the same checks. The log
        // capture has ended, so a failure shows only through the null test that follows.
        flights.LoadFlight(d->flight, {}, false);
        const FlightConfig* own = flights.GetFlight(d->flight);
        if (!own || own->driver != d) Problem(who + " does not fly a flight that names it");
        if (d->skins.size() < 2) Problem(who + " has fewer than two skins (the carousel needs them)");
        for (const DriverLevelAward& a : d->levelUpAwards) {
          // Award types missing from this list are taken as points. A new ratio type has to be
          // added, or its percentage awards would be reported.
          const bool ratio = a.type == AwardType::WeaponDamage || a.type == AwardType::MainWeaponDamage ||
                             a.type == AwardType::SecondWeaponDamage || a.type == AwardType::WingmanDamage ||
                             a.type == AwardType::CriticalDamage || a.type == AwardType::FireUp ||
                             a.type == AwardType::IceUp || a.type == AwardType::ThunderUp ||
                             a.type == AwardType::PercentHealth;
          if (a.isPercent && !ratio) Problem(who + " shows a level award of points as a percentage");
        }
      }
      // The last number is the least count accepted for the kind: three trash flights, two elites
      // and two bosses.
      CountKind(index->allTrashes, EnemyType::Trash, 3);
      CountKind(index->allElites, EnemyType::Elite, 2);
      CountKind(index->allBoss, EnemyType::Boss, 2);
      for (int id : index->allInIllFlights) {
        const FlightConfig* f = flights.GetFlight(id);
        if (!f) {
          Problem("codex flight " + std::to_string(id) + " does not load");
          continue;
        }
        std::size_t lines = f->desc.size();
        // With three lines a flight must be in threeDesc and not in twoDesc. Being in both lists
        // or in neither makes the two flags equal and is reported whatever the line count.
        bool two = Holds(index->twoDesc, id), three = Holds(index->threeDesc, id);
        // The codex's levels follow the lines: two or three, listed in exactly the matching list.
        if ((lines != 2 && lines != 3) || (two && lines != 2) || (three && lines != 3) || two == three)
          Problem("codex flight " + std::to_string(id) + " has " + std::to_string(lines) +
                  " description lines and is listed " + (two ? "with two" : three ? "with three" : "with neither"));
        if (!f->isIllustrated) Problem("codex flight " + std::to_string(id) + " is not illustrated");
      }
      // The reverse of the test above: an id left in a description list after its flight was taken
      // out of the codex is found here.
      for (const auto* list : {&index->twoDesc, &index->threeDesc})
        for (int id : *list)
          if (!Holds(index->allInIllFlights, id))
            Problem("flight " + std::to_string(id) + " has a description count but is not in the codex");
      // Each area offers the levels of its monsters: the unlock and one per line.
      std::array<int, 7> sums{};
      // An illustrated flight adds its description lines plus one, so monsters with two and three
      // lines in the same area give 3 + 4 = 7 levels. Areas 1 to 7 go to elements 0 to 6; an empty
      // entry counts as area 0 and is left out.
      for (const auto* kind : {&index->allTrashes, &index->allElites, &index->allBoss})
        for (const FlightConfig* f : *kind) {
          const int a = f ? static_cast<int>(f->areaType) : 0;
          if (f && f->isIllustrated && a >= 1 && a <= 7) sums[static_cast<std::size_t>(a - 1)] += static_cast<int>(f->desc.size()) + 1;
        }
      const std::array<int, 7> totals{index->area_1, index->area_2, index->area_3, index->area_4,
                                      index->area_5, index->area_6, index->area_7};
      // The stored totals must equal the sums exactly, so adding a description line to a monster
      // means raising its area's total too.
      for (std::size_t a = 0; a < 7; ++a)
        if (sums[a] != totals[a])
          Problem("area_" + std::to_string(a + 1) + " is " + std::to_string(totals[a]) + ", its monsters offer " +
                  std::to_string(sums[a]) + " levels");
    }
    for (const auto& [id, f] : flights.Flights) {
      if (!f) continue;
      std::string name = "flight " + std::to_string(id);
      if (f->flightFlies.empty()) Problem(name + " has no fly step");
      // Loops name their steps by position in flightFlies. With four steps the valid numbers are 0
      // to 3, both inside the loop and for the step it leaves to.
      for (std::size_t i = 0; i < f->flightLoops.size(); ++i) {
        const auto& loop = f->flightLoops[i];
        for (int step : loop.loopList)
          if (step < 0 || step >= static_cast<int>(f->flightFlies.size()))
            Problem(name + " loops over a missing step");
        if (loop.loopEnd < 0 || loop.loopEnd >= static_cast<int>(f->flightFlies.size()))
          Problem(name + " leaves a loop to a missing step");
      }
      // Support flights need one position per flight, whereas free-trash waves in CheckBattles are
      // excused from that.
      for (const auto& show : f->support) CheckShow(show, name + " support", true);
      for (int part : f->others)
        if (auto* p = flights.GetFlight(part); p && p->et != EnemyType::BodyPart)
          Problem(name + " has body part " + std::to_string(part) + " of another kind");
      for (const auto& fly : f->flightFlies)
        for (const auto& s : fly.shots) CheckShot(s, name);
      // Followers are searched through the registry, so a chain is traced as far as its flights
      // are loaded.
      if (HasCycle(id)) Problem(name + " turns into itself through its followers");
      CheckLeavesField(*f, name);
    }
    for (const auto& [id, b] : Manager_Config_Bullet::Instance().Bullets)
      if (b && b->maxDamageTime < 1)
        Problem("bullet " + std::to_string(id) + " has maxDamageTime below 1");
  }

  // A trash or support flight on a fixed path must fly out far enough to be removed: one that
  // stops inside twice the field's edges (the field is about 21 units high) stays for ever and
  // its wave never ends.
  void CheckLeavesField(const FlightConfig& f, const std::string& name) {
    // Pilots, flights of other kinds and flights with loops are exempt, since the sum below
    // describes only a path flown once from the first step to the last.
    if (f.driver || (f.et != EnemyType::Trash && f.et != EnemyType::Support) || !f.flightLoops.empty()) return;
    constexpr float kLeaveDistance = 60;
    float down = 0;
    for (const auto& fly : f.flightFlies) {
      // An automatic step does not follow the fixed speeds, so the distance cannot be summed and
      // the flight is accepted.
      if (fly.isAuto) return;
      // Downward speed is negative, so subtracting makes the distance positive. Steps of -5 for 8
      // and -4 for 5 give 40 + 20 = 60, which just passes; a step upwards takes distance away
      // again.
      down -= fly.speedY * fly.beforeTime;
    }
    if (down < kLeaveDistance)
      Problem(name + " flies only " + std::to_string(static_cast<int>(down)) + " units down its path and may stop off screen");
  }

  // Empty entries count towards the least number and are reported separately, so one fault does
  // not appear as two.
  void CountKind(const std::vector<const FlightConfig*>& list, EnemyType kind, std::size_t least) {
    if (list.size() < least)
      Problem("the flight index lists fewer than " + std::to_string(least) + " " + EnumName(kind) +
              " flights");
    for (const auto* f : list) {
      if (!f) {
        Problem("the flight index holds an empty " + EnumName(kind) + " entry");
        continue;
      }
      if (f->et != kind) Problem("flight " + std::to_string(f->uniqueId) + " is not a " + EnumName(kind));
      // One shot with a bullet in any fly step is enough. Shots without a bullet are reported by
      // CheckShot, not here.
      bool shoots = false;
      for (const auto& fly : f->flightFlies)
        for (const auto& s : fly.shots) shoots = shoots || s.bulletDB;
      if (!shoots) Problem("flight " + std::to_string(f->uniqueId) + " never shoots");
    }
  }

  // Shared by flights and weapons; the owner's name is what tells their messages apart. A rate of
  // zero or less is refused.
  void CheckShot(const FlightShot& s, const std::string& owner) {
    if (!s.bulletDB) Problem(owner + " has a shot without a bullet");
    if (s.shotRate <= 0) Problem(owner + " has a shot with no rate");
  }

  // The flight must already be in the registry, as nothing is loaded here. Positions are compared
  // only on request, and then their number must equal flightCount exactly.
  void CheckShow(const FlightShow& show, const std::string& owner, bool positions) {
    if (!Manager_Config_Flight::Instance().GetFlight(show.uniqueId))
      Problem(owner + " names flight " + std::to_string(show.uniqueId) + ", which is not loaded");
    if (positions && static_cast<int>(show.flightPos.size()) != show.flightCount)
      Problem(owner + " gives " + std::to_string(show.flightPos.size()) + " positions for " +
              std::to_string(show.flightCount) + " flights");
  }

  // Walks the followers depth first, with path holding the ids on the current branch. Meeting one
  // of them again is a cycle, even if it does not pass through the start.
  bool HasCycle(int start) {
    std::set<int> path;
    std::function<bool(int)> visit = [&](int id) {
      if (!path.insert(id).second) return true;
      const FlightConfig* f = Manager_Config_Flight::Instance().GetFlight(id);
      if (f)
        for (const auto& next : f->nexts)
          if (visit(next.nextFlight)) return true;
      // Leaving a flight takes it off the branch, so two branches may share a follower: 1 to 2 to
      // 4 and 1 to 3 to 4 is no cycle, while 4 going back to 1 is. A follower that is not loaded
      // ends its branch.
      path.erase(id);
      return false;
    };
    return visit(start);
  }

  void CheckBattles() {
    auto& battles = Manager_Config_Battle::Instance();
    std::vector<int> maps = kNormalMaps;
    maps.push_back(kEndless);
    for (int id : maps) {
      std::string name = "battle " + std::to_string(id);
      const BattleConfig* b = battles.GetBattle(id);
      if (!b) {
        Problem("missing required record: " + name);
        continue;
      }
      // Counted over the whole battle, because the requirements after the loop concern the mix of
      // waves and not a single one.
      int freeTrash = 0, bosses = 0, elites = 0;
      for (const auto* w : b->waves) {
        if (!w) continue;
        std::string wave = name + " wave " + std::to_string(w->uniqueId);
        // Treats every kind but boss, elite and award flight alike, so trash waves and any others
        // fall under the grid rule below.
        bool kindless = w->enemyType != EnemyType::Boss && w->enemyType != EnemyType::Elite &&
                        w->enemyType != EnemyType::AwardFlight;
        // A wave whose id is a multiple of 100 is free: 300 needs neither grid nor positions,
        // while 301 needs both. A boss wave numbered 300 is not free, because its kind is tested
        // first.
        bool free = kindless && w->uniqueId % 100 == 0;
        if (w->trash.empty()) Problem(wave + " has no flights");
        for (const auto& show : w->trash) CheckShow(show, wave, !free);
        // Only waves with after at 0 or 1 count as open to a new player, so a battle whose first
        // free or boss wave has a later value is reported.
        if (free && w->after <= 1) ++freeTrash;
        if (w->enemyType == EnemyType::Boss && w->after <= 1) ++bosses;
        if (w->enemyType == EnemyType::Elite) ++elites;
        if (!free && kindless && !w->grid) Problem(wave + " has no grid");
      }
      if (freeTrash == 0) Problem(name + " has no free-trash wave open to a new player");
      if (bosses == 0) Problem(name + " has no boss wave open to a new player");
      if (id == kEndless && (bosses < 2 || elites < 1))
        Problem(name + " needs two boss waves and an elite wave");
      // The rules on the weapon table below apply to the normal maps alone.
      if (id == kEndless) continue;
      const BattleWeaponConfigs* table = battles.GetBattleWeapons(id);
      if (!table) {
        Problem("missing required record: weapon table of " + name);
        continue;
      }
      std::set<int> seen;
      std::set<WeaponQuality> qualities;
      for (const auto& d : table->weapons) {
        // A repeated weapon is reported and then still checked like the others, so a second entry
        // with a wrong quality or weight is found as well.
        if (!seen.insert(d.uniqueId).second)
          Problem(name + " lists weapon " + std::to_string(d.uniqueId) + " twice");
        const WeaponConfig* w = Manager_Config_Weapon::Instance().GetWeapon(d.uniqueId);
        if (!w) {
          Problem(name + " lists weapon " + std::to_string(d.uniqueId) + ", which does not load");
          continue;
        }
        if (w->weaponQuality != d.quality)
          Problem(name + " gives weapon " + std::to_string(d.uniqueId) + " another quality");
        if (d.uniqueId > kMaxBaseWeaponId)
          Problem(name + " lists weapon " + std::to_string(d.uniqueId) + " of the later content");
        if (d.weight <= 0) Problem(name + " gives weapon " + std::to_string(d.uniqueId) + " no weight");
        // Reached only by weapons that load, so a quality covered solely by missing weapons counts
        // as lacking.
        qualities.insert(d.quality);
      }
      // Five is the number of weapon qualities, from white to red as in the table in CheckWeapons.
      if (qualities.size() != 5) Problem(name + " lacks weapons of some quality");
    }
  }

  void CheckWeapons() {
    auto& registry = Manager_Config_Weapon::Instance();
    const Weaponillustrated* index = registry.illustrated;
    // Goes by the ids collected from all the sources in LoadRuns, not by the index, so a weapon
    // named only by a drop or a set is checked too.
    for (int id : weaponIds_) {
      const WeaponConfig* w = registry.GetWeapon(id);
      std::string name = "weapon " + std::to_string(id);
      if (!w) {
        Problem(name + " does not load");
        continue;
      }
      std::set<AttributeType> secondTypes;
      int mainPool = 0;
      for (const auto& e : w->equipDB) {
        if (!e.equipDB) {
          Problem(name + " has an empty attribute set");
          continue;
        }
        if (e.equipDB->et == EquipType::Main) {
          // Fixed and range attributes of the main sets form one pool. A set with two fixed and
          // three range attributes gives 5, enough for a mainCount up to 5.
          mainPool += static_cast<int>(e.equipDB->fixedAttributes.size() +
                                       e.equipDB->rangeAttributes.size());
        } else {
          // Types are gathered across all the secondary sets, so one offered by two sets counts
          // once. Fixed attributes of these sets do not count.
          for (const auto& a : e.equipDB->rangeAttributes) secondTypes.insert(a.attributeType);
        }
      }
      if (mainPool < w->mainCount) Problem(name + " cannot draw its main attributes");
      if (secondTypes.size() < 5) Problem(name + " offers fewer than 5 secondary attribute types");
      for (const auto& s : w->shots) CheckShot(s, name);
      bool shoots = w->weaponType == WeaponType::MainWeapon ||
                    w->weaponType == WeaponType::SecondWeapon || w->weaponType == WeaponType::Wingman;
      // Catches both directions: a main, second or wingman weapon without shots, and a flank or
      // engine that has some.
      if (shoots != !w->shots.empty()) Problem(name + " has shots against its kind");
      for (int skill : w->skillIds)
        if (!Manager_Config_Skill::Instance().GetSkillBase(skill))
          Problem(name + " grants skill " + std::to_string(skill) + ", which does not load");
      if (index && !index->GetWeaponInIll(id, w->weaponType))
        Problem(name + " is missing from the weapon index of its type");
    }
    if (!index) return;
    // Gives nothing for a weapon that is not loaded. Nothing differs from every quality, so the
    // comparisons below report such an id as wrongly listed without a test for null.
    auto quality = [&](int id) -> std::optional<WeaponQuality> {
      const WeaponConfig* w = registry.GetWeapon(id);
      return w ? std::optional(w->weaponQuality) : std::nullopt;
    };
    for (auto type : {WeaponType::MainWeapon, WeaponType::SecondWeapon, WeaponType::Wingman,
                      WeaponType::Flank, WeaponType::Engine}) {
      std::set<WeaponQuality> qualities;
      for (const auto& info : *index->ListOf(type)) {
        const WeaponConfig* w = registry.GetWeapon(info.id);
        // A weapon that did not load is passed over here, since the loop above has already
        // reported it.
        if (w && (w->weaponType != type || w->weaponQuality != info.quality))
          Problem("weapon index entry " + std::to_string(info.id) + " disagrees with its record");
        // Takes the quality the index states, so this tests the coverage of the index itself,
        // separately from whether it agrees with the records.
        qualities.insert(info.quality);
      }
      if (qualities.size() != 5) Problem("no weapon of every quality for " + EnumName(type));
    }
    // Pairs each quality list of the index with the quality its weapons must have, so the loop can
    // apply the same two rules to all five.
    const std::pair<const std::vector<std::int32_t>*, WeaponQuality> byQuality[] = {
        {&index->allWhite, WeaponQuality::White}, {&index->allBlue, WeaponQuality::Blue},
        {&index->allPurple, WeaponQuality::Purple}, {&index->allOrange, WeaponQuality::Orange},
        {&index->allRed, WeaponQuality::Red}};
    for (const auto& [list, q] : byQuality) {
      int saleable = 0;
      for (int id : *list) {
        if (quality(id) != q) Problem("weapon " + std::to_string(id) + " is in the wrong quality list");
        if (!Holds(index->allNotSale, id)) ++saleable;
      }
      // The war supply draws up to three offers besides those recorded in the save.
      if (saleable < 4) Problem("fewer than 4 saleable " + EnumName(q) + " weapons");
    }
    // Kept apart from the loop below, which has nothing to report when the list is empty.
    if (index->allSaleOrange.empty()) Problem("no orange weapon for the shop's guaranteed offer");
    for (int id : index->allSaleOrange)
      if (quality(id) != WeaponQuality::Orange || Holds(index->allNotSale, id))
        Problem("weapon " + std::to_string(id) + " cannot be the guaranteed orange offer");
    if (special_)
      for (const auto& s : special_->allSpecials) {
        // Results and weights belong together by position, so three possible results need exactly
        // three weights. Two empty lists match in length but leave nothing to draw.
        if (s.canGetWeapons.size() != s.successProbilities.size() || s.canGetWeapons.empty())
          Problem("special synthesis " + std::to_string(s.id) + "+" + std::to_string(s.id_) +
                  " has unmatched results and weights");
        // Both ingredients must be loaded weapons. The results were added to the weapon set in
        // LoadRuns, so the first loop of this function has covered them.
        for (int id : {s.id, s.id_})
          if (!registry.GetWeapon(id)) Problem("special synthesis names missing weapon " + std::to_string(id));
      }
    // Without the record there is nothing to add, because LoadStartUp has already reported it.
    if (auto* suits = registry.suitsConfig) {
      if (suits->allSuits.empty()) Problem("no weapon set");
      for (const auto& set : suits->allSuits)
        for (const auto& e : set.effects)
          for (int skill : e.skills)
            if (!Manager_Config_Skill::Instance().GetSkillBase(skill))
              Problem("weapon set skill " + std::to_string(skill) + " does not load");
    }
  }

  void CheckSkills() {
    auto& skills = Manager_Config_Skill::Instance();
    for (const auto& [id, node] : skills.SkillTree) {
      if (!node) continue;
      std::string name = "skill-tree node " + std::to_string(id);
      if (node->cost.empty()) Problem(name + " has no level");
      // The needed levels are matched to the upper nodes by position, so the lists must be equally
      // long.
      if (node->upperSkills.size() != node->upperNeedLevel.size())
        Problem(name + " gives needed levels that do not match its upper nodes");
      // Links must lead to nodes that SkillStateFiles registered. Being loadable as a skill, which
      // LoadRuns tries for the same ids, is not enough.
      for (const auto* list : {&node->lowerNodes, &node->upperSkills})
        for (int other : *list)
          if (!skills.GetSkillState(other))
            Problem(name + " links to node " + std::to_string(other) + ", which is not registered");
    }
    // A pilot whose passive skill is 0 has none and passes.
    for (const auto& [id, flight] : Manager_Config_Flight::Instance().Flights)
      if (flight && flight->driver && flight->driver->personalPassiveSkill &&
          !skills.GetSkillBase(flight->driver->personalPassiveSkill))
        Problem("the pilot's own passive skill does not load");
    // A missing skill and one without a healing effect leave the flag unset alike, which is why
    // the message names both.
    const SkillStateBase* heal = skills.GetSkillBase(kHealthPackSkill);
    bool heals = false;
    if (heal)
      for (const auto& e : heal->EffectDatas) heals = heals || e.effectType == SkillEffectType::HpImprove;
    if (!heals) Problem("skill 41 (the health pack's heal) is missing or does not heal");
  }

  void CheckPropsAndItems() {
    auto& props = Manager_Config_Prop::Instance();
    const PropConfig* pack = props.GetProp(kHealthPackProp);
    if (!pack) {
      Problem("no health pack (prop 1) in the drop table");
    } else {
      // The prop holds pointers to its skills, and an entry that did not resolve is null, so it is
      // tested before its id is read.
      bool hasHeal = std::any_of(pack->skills.begin(), pack->skills.end(), [](const auto* s) {
        return s && s->uniqueId == kHealthPackSkill;
      });
      if (!hasHeal) Problem("the health pack does not grant skill 41");
    }
    if (auto* drops = props.dropConfig) {
      bool shop = false, map = false;
      for (const auto* p : drops->drops) {
        if (!p) continue;
        // A prop marked Both serves the shop and the map, so a single one of these satisfies the
        // two needs.
        shop = shop || p->propType == PropTypeOrder::InShop || p->propType == PropTypeOrder::Both;
        map = map || p->propType == PropTypeOrder::InMap || p->propType == PropTypeOrder::Both;
      }
      if (!shop || !map) Problem("the drop table needs props for the shop and for the map");
    }
    if (auto* items = props.outProps) {
      if (items->allOutProps.size() < 6) Problem("fewer than six hall shop items");
      for (int id : items->allWaysIn)
        if (!props.GetOutProp(id)) Problem("always-offered hall item " + std::to_string(id) + " is unknown");
      // An effect may be set and still have no grant behind it, so the shop's granting code is
      // asked as well.
      for (const OutGamePropConfig* p : items->allOutProps)
        if (p && (p->effect == OG_Prop_Effect::None || !shop_props::Grants(p->effect)))
          Problem("hall item " + std::to_string(p->uniqueId) + " grants nothing");
      // The shop's two fixed cells: 305 gives gold, 501 is limited per day; neither is rolled.
      const OutGamePropConfig* gold = props.GetOutProp(305);
      const OutGamePropConfig* daily = props.GetOutProp(501);
      if (!gold || gold->effect != OG_Prop_Effect::SwitchAges || gold->saleInShop)
        Problem("hall item 305 must be a gold exchange kept off the rolled shelf");
      if (!daily || !daily->dayLock || daily->dayLockNum < 1 || daily->saleInShop)
        Problem("hall item 501 must be day-limited and kept off the rolled shelf");
    }
  }

  void CheckMissionsAndAchievements() {
    auto& registry = Manager_Config_Achievements::Instance();
    if (const Missionillustrated* mi = registry.missionIll) {
      // Compared as sets, so order and repetition in the list do not matter, but a template too
      // many is a fault just like one too few.
      std::set<int> kills(mi->allKills.begin(), mi->allKills.end());
      if (kills != kKillTemplates) Problem("the kill missions are not the templates 1001-1003");
      // Kill and points missions are left out of this count, and an id that stands in two of the
      // three lists counts once.
      std::set<int> usable;
      for (const auto* list : {&mi->allPlays, &mi->allGainWP, &mi->allSpecialWP})
        usable.insert(list->begin(), list->end());
      if (usable.size() < 4) Problem("fewer than four missions a new day can always draw");
      for (const auto* list : {&mi->allKills, &mi->allPoints, &mi->allPlays, &mi->allGainWP,
                               &mi->allSpecialWP})
        for (int id : *list) {
          const MissionConfig* m = registry.GetMission(id);
          if (!m) {
            Problem("mission " + std::to_string(id) + " does not load");
            continue;
          }
          if (m->awardType != MoneyType::Ages && m->awardType != MoneyType::Mao)
            Problem("mission " + std::to_string(id) + " awards neither gold nor cat food");
        }
    }
    if (const AchievementIllustrated* ac = registry.acillustrated) {
      if (!Holds(ac->allAchievements, kReviveAchievement)) Problem("no achievement 34 (revives)");
      // LoadRuns loads achievements from allAchievements alone, so an id found only in one of
      // these lists would not be loaded.
      for (const auto* list :
           {&ac->allLoginAcms, &ac->allKillAcms, &ac->allEliteKillAcms, &ac->allSpecialKillAcms,
            &ac->allDiesAcms, &ac->allPassGameAcms, &ac->allPassWithSpecialWeaponsAcms,
            &ac->allTreeSkillAcms, &ac->allWathchADAcms, &ac->allSynRedAcms, &ac->allSynWhiteAcms,
            &ac->allPurpleToRedAcms, &ac->allPlayNoLimitModeAcms, &ac->allPlayNoLimitModePointsAcms})
        for (int id : *list)
          if (!Holds(ac->allAchievements, id))
            Problem("achievement " + std::to_string(id) + " is missing from allAchievements");
      for (int id : ac->allAchievements)
        if (!registry.GetAchievement(id)) Problem("achievement " + std::to_string(id) + " does not load");
      // The target of a special kill is a flight id and must be among the loaded flights. An
      // achievement that is itself missing was reported just above and is skipped.
      for (int id : ac->allSpecialKillAcms)
        if (auto* a = registry.GetAchievement(id);
            a && !Manager_Config_Flight::Instance().GetFlight(a->targetID))
          Problem("achievement " + std::to_string(id) + " targets an unknown flight");
    }
  }

  void CheckNewYear() {
    auto& ny = Manager_Config_NewYearActivity::Instance();
    const ActivitiesIllustrated* index = ny.activitiesIllustrated;
    // The missing index was reported when LoadStartUp asked for it, and without it there are no
    // lists to compare.
    if (!index) return;
    for (int id : kCountedNewYearMissions)
      if (!Holds(index->allActivityMissions, id))
        Problem("event mission " + std::to_string(id) + " is missing");
    for (int id : index->allActivityMissions)
      if (!ny.GetNewYearActivityMission(id)) Problem("event mission " + std::to_string(id) + " does not load");
    for (int id : index->allShopProps)
      if (const NYShopPropsConfig* item = ny.GetNewYearProp(id); !item)
        Problem("event shop item " + std::to_string(id) + " does not load");
      else if (item->limitNum < 1 || item->propType == NYPropType::MainHallMusic)
        Problem("event shop item " + std::to_string(id) + " is always sold out or grants nothing");
    // Missions that did not load pass this test, as the loop over the same list above names them.
    for (int id : index->allActivityMissions)
      if (const ActivitiyMissionConfig* m = ny.GetNewYearActivityMission(id); m && m->nyAward == NewYearAwardType::Skin)
        Problem("event mission " + std::to_string(id) + " awards a skin, which grants nothing");
    for (int id : index->allInfiniteMission)
      if (const InfiniteMissionConfig* m = ny.GetIniniteActivity(id); m && m->awardType == NewYearAwardType::Skin)
        Problem("event milestone " + std::to_string(id) + " awards a skin, which grants nothing");
    for (int id : index->allInfiniteMission)
      if (!ny.GetIniniteActivity(id)) Problem("event milestone " + std::to_string(id) + " does not load");
    // These lists must draw on allActivityMissions, because LoadRuns loads the event missions from
    // that list only.
    for (const auto* list : {&index->allDayActivity, &index->allGetEggMission, &index->allPlayMission,
                             &index->allPlayNomalMission, &index->allPlayInfiniteMission,
                             &index->allFinishMMission})
      for (int id : *list)
        if (!Holds(index->allActivityMissions, id))
          Problem("event mission " + std::to_string(id) + " is missing from allActivityMissions");
    for (const auto& e : index->allEggPointImproves)
      if (!Holds(index->allShopProps, e.uniqueid))
        Problem("egg-point bonus names unknown item " + std::to_string(e.uniqueid));
  }

  // A record stored as "<Name>_<id>.asset" carries that id.
  void CheckRecordIds() {
    // Tied to the end of the key, so only the last number counts: a name ending in "_3_301.asset"
    // gives 301. Keys without such a number are skipped.
    static const std::regex pattern(R"(_(\d+)\.asset$)");
    for (const auto& key : content_.recordKeys) {
      std::smatch m;
      if (!std::regex_search(key, m, pattern)) continue;
      // Finds what LoadEveryFile loaded. A record that failed was reported there, so a null is
      // passed over here.
      const ConfigRecord* r = ConfigAssets::Instance().Find(key);
      auto id = RecordId(r);
      if (r && id && *id != std::stoll(m[1].str()))
        Problem(key + " holds the record of id " + std::to_string(*id));
    }
  }

  // The records share no common id field here, so the type is found by trying the casts in turn. A
  // null pointer fails every cast and gives nothing. A new record type needs a line here, or its
  // file numbers go unchecked.
  static std::optional<std::int64_t> RecordId(const ConfigRecord* r) {
    if (auto* x = dynamic_cast<const FlightConfig*>(r)) return x->uniqueId;
    if (auto* x = dynamic_cast<const DriverConfig*>(r)) return x->uniqueId;
    if (auto* x = dynamic_cast<const BulletConfig*>(r)) return x->uniqueId;
    if (auto* x = dynamic_cast<const BattleConfig*>(r)) return x->uniqueId;
    if (auto* x = dynamic_cast<const BattleWaveConfig*>(r)) return x->uniqueId;
    if (auto* x = dynamic_cast<const BattleWeaponConfigs*>(r)) return x->uniqueId;
    if (auto* x = dynamic_cast<const WeaponConfig*>(r)) return x->uniqueId;
    if (auto* x = dynamic_cast<const EquipConfig*>(r)) return x->uniqueId;
    if (auto* x = dynamic_cast<const SkillStateBase*>(r)) return x->uniqueId;
    if (auto* x = dynamic_cast<const PropConfig*>(r)) return x->uniqueId;
    if (auto* x = dynamic_cast<const OutGamePropConfig*>(r)) return x->uniqueId;
    if (auto* x = dynamic_cast<const AchievementConfig*>(r)) return x->uniqueId;
    if (auto* x = dynamic_cast<const MissionConfig*>(r)) return x->uniqueID;
    if (auto* x = dynamic_cast<const ActivitiyMissionConfig*>(r)) return x->uniqueID;
    if (auto* x = dynamic_cast<const InfiniteMissionConfig*>(r)) return x->uniqueID;
    if (auto* x = dynamic_cast<const NYShopPropsConfig*>(r)) return x->uniqueID;
    if (auto* x = dynamic_cast<const ShakeCameraConfig*>(r)) return x->id;
    return std::nullopt;
  }

  void CheckDictionaries() {
    // Both languages are checked whatever the form's language is, since the keys gathered from the
    // records are needed in each of them.
    for (const char* language : {"ChineseSimplified", "English"}) {
      auto it = content_.dictionaries.find(language);
      if (it == content_.dictionaries.end() || it->second.empty()) {
        Problem(std::string("no dictionary for ") + language);
        continue;
      }
      // The texts are merged into one dictionary; a key met twice stops the merge.
      std::set<std::string> keys;
      for (const ContentSet::Dictionary& file : it->second) {
        const std::string& text = file.text;
        // The text is read twice: first by the game's parser, to learn what it would skip or
        // reject, then as plain XML to collect the keys. A file failing either adds no keys, so
        // the texts it should hold are then reported as lacking too.
        try {
          std::vector<std::string> skipped;
          LocalizationXml(*ParseLanguage(language)).ParseLocalizationXml(text, &skipped);
          for (const std::string& why : skipped) Problem("dictionary " + file.key + " skips an entry: " + why);
        } catch (const LocalizationXmlError& e) {
          Problem("dictionary " + file.key + " is rejected: " + e.what());
          continue;
        }
        pugi::xml_document doc;
        if (auto parsed = doc.load_string(text.c_str()); !parsed) {
          Problem("dictionary " + file.key + " is not XML: " + parsed.description());
          continue;
        }
        for (auto dict : doc.child("Dictionaries").children("Dictionary")) {
          // A file may hold dictionaries of several languages, and those of the others are left
          // for their own turn.
          if (std::string(dict.attribute("Language").value()) != language) continue;
          for (auto s : dict.children("String")) {
            std::string key = s.attribute("Key").value();
            if (!keys.insert(key).second)
              Problem(std::string(language) + " dictionaries hold " + key + " twice");
            // An empty text is reported here, yet its key still counts as present, so it does not
            // appear again as lacking.
            if (std::string(s.attribute("Value").value()).empty())
              Problem(std::string(language) + " dictionary has no text for " + key);
          }
        }
      }
      // Covers the texts that records and the tutorial use. Labels are checked separately, because
      // no field is known for them that could be named.
      for (const auto& [key, where] : texts_)
        if (!keys.count(key)) Problem(std::string(language) + " dictionary lacks " + key + " (" + where + ")");
      for (const auto& key : labels_)
        if (!keys.count(key)) Problem(std::string(language) + " dictionary lacks label " + key);
    }
  }

  template <typename T>
  static bool Holds(const std::vector<T>& list, const T& v) {
    return std::find(list.begin(), list.end(), v) != list.end();
  }

  const ContentSet& content_;
  ContentForm form_;
  std::vector<std::string> problems_;
  std::map<std::string, std::string> texts_;  // localization key -> first field holding it
  std::set<std::string> labels_;
  std::set<int> weaponIds_;
  // Not owned here; null when the record did not load, which its users test for.
  const SpecialSynthesisConfig* special_ = nullptr;
};

std::string ReadFile(const fs::path& path) {
  // Binary mode keeps the bytes and line ends as stored. A file that cannot be opened gives an
  // empty text, which LoadContentFolder relies on for dictionaries without a label file.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

std::vector<std::string> ValidateContent(const ContentSet& content, const ContentForm& form) {
  return Validator(content, form).Run();
}

// Only sorts the files into lists, reading the contents of records and dictionaries. Whether they
// are valid is left to ValidateContent, which loads them through the source made here.
ContentSet LoadContentFolder(const std::string& root) {
  ContentSet set;
  set.source = std::make_shared<DirectoryConfigSource>(root, ConfigSourceDelivery::Immediate);
  std::vector<fs::path> dictionaries;
  // Throws a filesystem error when the root cannot be opened, so a wrong path does not look like
  // an empty content set.
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    const fs::path& path = entry.path();
    // Keys are relative to the root and use forward slashes on every platform.
    const std::string key = fs::relative(path, root).generic_string();
    if (path.extension() == ".asset")
      (FrameworkTypeOf(ReadFile(path)) ? set.frameworkRecordKeys : set.recordKeys).push_back(key);
    if (path.extension() == ".prefab") set.templateKeys.push_back(key);
    std::string stem = path.stem().string();
    if (stem == "LocalizationScriptDictionary" || stem == "LocalizationSceneDictionary")
      dictionaries.push_back(path);
  }
  // The order of directory iteration is unspecified. Sorting gives the same order of loads and
  // problems on each run.
  std::sort(set.recordKeys.begin(), set.recordKeys.end());
  std::sort(set.frameworkRecordKeys.begin(), set.frameworkRecordKeys.end());
  std::sort(set.templateKeys.begin(), set.templateKeys.end());
  std::sort(dictionaries.begin(), dictionaries.end());
  for (const auto& path : dictionaries) {
    fs::path sidecar = path;
    // Appends to the full name instead of replacing the extension: "X.xml" has its labels in
    // "X.xml.labels".
    sidecar += ".labels";
    std::set<std::string> labels;
    std::istringstream lines(ReadFile(sidecar));
    for (std::string line; std::getline(lines, line);) {
      // Trims both ends, including the carriage return that binary reading leaves. On a blank line
      // the first erase empties it, and the second starts at position 0, because npos + 1 wraps
      // round to zero.
      line.erase(0, line.find_first_not_of(" \t\r"));
      line.erase(line.find_last_not_of(" \t\r") + 1);
      if (!line.empty()) labels.insert(line);
    }
    // A dictionary without the LocalizationXml label, or without a label file at all, is not taken
    // into the set.
    if (!labels.count("LocalizationXml")) continue;
    // A file labelled with both languages is added to both, and CheckDictionaries then picks the
    // entries by language.
    for (const char* language : {"ChineseSimplified", "English"})
      if (labels.count(language))
        set.dictionaries[language].push_back({fs::relative(path, root).generic_string(), ReadFile(path)});
  }
  return set;
}

// Lets a test change single records without touching the files. Keys are paths relative to the
// root, as LoadContentFolder makes them, and a key without a file is stored with empty text.
std::shared_ptr<MemoryConfigSource> CopyToMemory(const std::string& root,
                                                 const std::vector<std::string>& keys) {
  auto source = std::make_shared<MemoryConfigSource>();
  for (const auto& key : keys) source->Set(key, ReadFile(fs::path(root) / key));
  return source;
}
