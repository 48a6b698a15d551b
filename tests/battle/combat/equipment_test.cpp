/*
 * Puts weapons on and takes them off through the flight manager, then checks the player's slots,
 * wingman models, shot records, skills and suit effects. The fixture points the equipment hooks at
 * small recorders that append a line to one shared list, so a test can compare which hooks ran and
 * in what order. A test usually builds the player with PlayerWithModel, registers weapon configs,
 * rolls weapons from them and calls EquipOneWeapon. The list is cleared before the step under
 * test, because equipping during the setup writes to it as well.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "battle/combat/flight_fixture.h"
#include "data/config/game_const_data.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "framework/assets/objects_manager.h"

namespace qo_test {
namespace {

// What the equipment hooks were asked to do, in order.
std::vector<std::string>& Calls() {
  // One list for the whole process, made on first use; it outlives each test, so the fixture's
  // constructor empties it.
  static std::vector<std::string> calls;
  return calls;
}

class EquipmentTest : public FlightTest {
 protected:
  EquipmentTest() {
    Calls().clear();
    // The two flags become words: no effect but with shots reads "clear quiet shots", the entry
    // most tests below expect.
    FlightHooks::clearAllBullet = [](bool effect, bool shots) {
      Calls().push_back(std::string("clear ") + (effect ? "effect" : "quiet") + (shots ? " shots" : ""));
    };
    FlightHooks::collectOneWeapon = [](Weapon* w) { Calls().push_back("collect " + std::to_string(w->weaponId)); };
    FlightHooks::removeOneWeapon = [](Weapon* w) { Calls().push_back("remove " + std::to_string(w->weaponId)); };
    FlightHooks::collectOneWeaponInGame = [](Weapon* w) { Calls().push_back("backpack " + std::to_string(w->weaponId)); };
    // Every weapon counts as collected in these tests.
    FlightHooks::isInCollected = [](Weapon*) { return true; };
    // The hooks are static and keep a value set elsewhere, so the ones not recorded are emptied
    // explicitly. The expected call lists therefore hold no entry for them.
    FlightHooks::unequipOneWeapon = nullptr;
    FlightHooks::equipOneWeapon = nullptr;
    FlightHooks::removeOneWeaponInGame = nullptr;
  }
  ~EquipmentTest() override {
    // These three share one type and fit in one list of pointers; isInCollected returns a bool and
    // is emptied by itself.
    for (auto* hook : {&FlightHooks::collectOneWeapon, &FlightHooks::removeOneWeapon, &FlightHooks::collectOneWeaponInGame})
      *hook = nullptr;
    FlightHooks::isInCollected = nullptr;
  }

  void Effect203() {
    SkillStateBase& s = AddSkill(203);
    s.EffectDatas.emplace_back().effectType = SkillEffectType::Lucky;
  }

  // The player with a model "root" of the given scale at (1, 2, 0), and wingman models waiting
  // in the model pool.
  GameEntity* PlayerWithModel(engine::Vector3 scale, DriverEffect effect) {
    // The driver is attached to flight config 1 before MakePlayer runs, so the pilot's effect is
    // in place when the player is made.
    DriverConfig& d = AddDriver(1);
    d.effect = effect;
    AddFlight(1).driver = &d;
    GameEntity* player = MakePlayer();
    engine::GameObject* model = engine::GameObject::Create("Flight_1");
    engine::GameObject::Create("root", model);
    model->transform()->SetLocalScale(scale);
    FlightData* f = player->flightEntityData().flight;
    f->SetTransform("Flight_1", model->transform());
    f->m_position = {1, 2, 0};
    // Four models cover two wingmen, each of which takes a left and a right one. The child path
    // root/Pic is needed because the offset test reads the mirroring from its scale.
    for (int i = 0; i < 4; ++i) {
      engine::GameObject* w = engine::GameObject::Create("Wingman");
      engine::GameObject* root = engine::GameObject::Create("root", w);
      engine::GameObject::Create("Pic", root);
      ObjectsManager::Instance().ReleaseModel(GameConstData::ASSET_WINGMAN, w->transform());
    }
    return player;
  }
};

// One case: the player's model scale, which pair is measured, and the expected distances from the
// player's position, sideways (dx) and downwards (dy).
struct Offset {
  engine::Vector3 scale;
  bool second;  // the pair of a second wingman
  float dx, dy;
};
// GoogleTest finds this function by argument lookup and uses it to describe a case in its output,
// instead of dumping the struct's bytes.
void PrintTo(const Offset& c, std::ostream* os) {
  *os << (c.second ? "second pair" : "first pair") << " scale " << c.scale.x << "x" << c.scale.y;
}


// TEST_P needs the parameter interface next to the fixture, and this class joins the two.
class WingmanOffsetTest : public EquipmentTest, public ::testing::WithParamInterface<Offset> {};

TEST_P(WingmanOffsetTest, WingmenSitBesideAndBelowThePlayer) {
  const Offset c = GetParam();
  // Despite its name, this is the effect with which the player gets a second wingman, so both
  // pairs can be tested.
  GameEntity* player = PlayerWithModel(c.scale, DriverEffect::CantTakeSecondWeapon);
  AddWeapon(21, WeaponType::Wingman);
  AddWeapon(22, WeaponType::Wingman);
  Flights().EquipOneWeapon(&RollWeapon(21), true, false, false);
  // The first wingman is still on, so this one lands in the second slot.
  if (c.second) Flights().EquipOneWeapon(&RollWeapon(22), true, false, false);
  engine::Transform* left = c.second ? player->secWingman().left : player->wingman().left;
  engine::Transform* right = c.second ? player->secWingman().right : player->wingman().right;
  ASSERT_NE(left, nullptr);
  ASSERT_NE(right, nullptr);
  // The player stands at (1, 2). At scale 2 x 0.5 the first pair's offset of 1.2 x 0.5 becomes 2.4
  // x 0.25, which puts the left model at x = -1.4 and y = 1.75.
  EXPECT_NEAR(left->localPosition().x, 1 - c.dx, 1e-5);
  EXPECT_NEAR(right->localPosition().x, 1 + c.dx, 1e-5);
  EXPECT_NEAR(left->localPosition().y, 2 - c.dy, 1e-5);
  EXPECT_NEAR(right->localPosition().y, 2 - c.dy, 1e-5);
  EXPECT_EQ(left->localScale(), c.scale);
  EXPECT_GT(left->Find("root/Pic")->localScale().x, 0);
  EXPECT_LT(right->Find("root/Pic")->localScale().x, 0) << "the right model is mirrored";
  EXPECT_TRUE(left->gameObject()->activeSelf());
}

// The last two rows are the first two multiplied by the scale, axis by axis: 2.25 * 2 = 4.5 and
// 0.75 * 0.5 = 0.375.
INSTANTIATE_TEST_SUITE_P(Pairs, WingmanOffsetTest,
                         ::testing::Values(Offset{{1, 1, 1}, false, 1.2f, 0.5f}, Offset{{1, 1, 1}, true, 2.25f, 0.75f},
                                           Offset{{2, 0.5f, 1}, false, 2.4f, 0.25f},
                                           Offset{{2, 0.5f, 1}, true, 4.5f, 0.375f}));

TEST_F(EquipmentTest, SecondWingmanRulesFollowThePilot) {
  GameEntity* player = PlayerWithModel({1, 1, 1}, DriverEffect::CantTakeSecondWeapon);
  for (int id : {21, 22, 23}) AddWeapon(id, WeaponType::Wingman);
  Weapon& a = RollWeapon(21);
  Weapon& b = RollWeapon(22);
  Weapon& c = RollWeapon(23);
  Flights().EquipOneWeapon(&a, true, false, false);
  Flights().EquipOneWeapon(&b, true, false, false);
  EXPECT_EQ(player->wingman().wingman, &a);
  EXPECT_EQ(player->secWingman().secWingman, &b) << "a second wingman for this pilot";
  Calls().clear();
  // The last flag is false here, and with both slots taken the new wingman goes to the first.
  Flights().EquipOneWeapon(&c, true, false, false);
  EXPECT_EQ(player->wingman().wingman, &c) << "with both present it replaces the first";
  EXPECT_EQ(player->secWingman().secWingman, &b);
  // The replaced weapon returns to the collection first, then the new one leaves it, and the
  // bullets are cleared last.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"collect 21", "remove 23", "clear quiet shots"}));

  // Taking the second off leaves the first.
  Flights().EquipOneWeapon(&b, false, false, true);
  EXPECT_EQ(player->secWingman().secWingman, nullptr);
  EXPECT_EQ(player->wingman().wingman, &c);
  // The models of an emptied slot are hidden but stay attached, so the pointer is still valid to
  // read.
  EXPECT_FALSE(player->secWingman().left->gameObject()->activeSelf());
  EXPECT_TRUE(player->wingman().left->gameObject()->activeSelf());
}

TEST_F(EquipmentTest, TakingOffTheSecondSlotWithoutASecondWingmanKeepsTheFirst) {
  GameEntity* player = PlayerWithModel({1, 1, 1}, DriverEffect::CantTakeSecondWeapon);
  AddWeapon(21, WeaponType::Wingman);
  Weapon& a = RollWeapon(21);
  Flights().EquipOneWeapon(&a, true, false, false);
  Calls().clear();
  // The last flag names the second slot although this weapon sits in the first. The flag decides,
  // so an empty second slot must not cost the player the first wingman.
  Flights().EquipOneWeapon(&a, false, false, true);
  EXPECT_EQ(player->wingman().wingman, &a);
  EXPECT_EQ(player->secWingman().secWingman, nullptr);
  EXPECT_TRUE(player->wingman().left->gameObject()->activeSelf());
  EXPECT_TRUE(player->wingman().right->gameObject()->activeSelf());
  EXPECT_EQ(Calls(), (std::vector<std::string>{"clear quiet shots"})) << "nothing goes back to the collection";
}

TEST_F(EquipmentTest, OtherPilotsCarryOneWingman) {
  GameEntity* player = PlayerWithModel({1, 1, 1}, DriverEffect::MoreHealthRecover);
  AddWeapon(21, WeaponType::Wingman);
  AddWeapon(22, WeaponType::Wingman);
  Weapon& a = RollWeapon(21);
  Weapon& b = RollWeapon(22);
  Flights().EquipOneWeapon(&a, true, false, false);
  // Even when the second slot is asked for, this pilot's new wingman replaces the first.
  Flights().EquipOneWeapon(&b, true, false, true);
  EXPECT_EQ(player->wingman().wingman, &b);
  EXPECT_EQ(player->secWingman().secWingman, nullptr);
}

TEST_F(EquipmentTest, MainWeaponSwapRestartsTheSlotAndClearsBullets) {
  GameEntity* player = PlayerWithModel({1, 1, 1}, DriverEffect::MoreHealthRecover);
  WeaponConfig& first = AddWeapon(1, WeaponType::MainWeapon);
  // The second argument of Gun is the time of the first shot, which the slot's record must copy
  // for each gun.
  first.shots = {Gun(5, 0.4f, &AddBullet(11))};
  WeaponConfig& second = AddWeapon(2, WeaponType::MainWeapon);
  second.shots = {Gun(5, 0.1f, &AddBullet(12)), Gun(5, 0.2f, &AddBullet(13))};
  Weapon& a = RollWeapon(1);
  Weapon& b = RollWeapon(2);
  Flights().EquipOneWeapon(&a, true, false, false);
  EXPECT_EQ(player->lastMainWeaponShot().count, 1);
  // From here on the run is in a support stop, which changes where the replaced weapon goes.
  Data().support = SupportType::SupportShop;
  Calls().clear();
  Flights().EquipOneWeapon(&b, true, false, false);
  EXPECT_EQ(player->mainWeapon().mainWeapon, &b);
  // The count follows the number of guns of the new weapon: one before, two now.
  EXPECT_EQ(player->lastMainWeaponShot().count, 2);
  EXPECT_FLOAT_EQ(player->lastMainWeaponShot().firstTime[0], 0.1f);
  EXPECT_FLOAT_EQ(player->lastMainWeaponShot().firstTime[1], 0.2f);
  // Inside a support stop the old weapon goes back to the run's backpack.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"backpack 1", "clear quiet shots"}));
  EXPECT_TRUE(Data().noCreateEffect);

  // Taking it off keeps the record: the own gun fires on slot 0 with its own timers.
  Flights().EquipOneWeapon(&b, false, false, false);
  EXPECT_EQ(player->mainWeapon().mainWeapon, nullptr);
  EXPECT_EQ(player->lastMainWeaponShot().count, 2);
}

TEST_F(EquipmentTest, FlankAndEngineTouchNeitherBulletsNorRecords) {
  GameEntity* player = PlayerWithModel({1, 1, 1}, DriverEffect::MoreHealthRecover);
  AddWeapon(31, WeaponType::Flank);
  Flights().EquipOneWeapon(&RollWeapon(31), true, false, false);
  EXPECT_TRUE(Flights().CheckPlayerHasFlank());
  EXPECT_TRUE(Flights().CheckHasWeapon(31));
  EXPECT_FALSE(Flights().CheckHasWeapon(32));
  // The flank leaves the collection, and no "clear" entry follows it.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"remove 31"}));
  EXPECT_EQ(player->lastMainWeaponShot().count, 0);
}

TEST_F(EquipmentTest, ReequippingAWeaponMakesNoNewSkills) {
  GameEntity* player = PlayerWithModel({1, 1, 1}, DriverEffect::MoreHealthRecover);
  SkillStateBase& s = AddSkill(201);
  s.EffectDatas.emplace_back().effectType = SkillEffectType::Lucky;
  // Skill 201 is registered above and 777 is not, so one of the two ids cannot be found.
  AddWeapon(3, WeaponType::Flank).skillIds = {201, 777};
  Weapon& w = RollWeapon(3);
  // Must exist before the weapon is equipped, or the error about the missing skill would not be
  // captured.
  engine::LogCapture log;
  Flights().EquipOneWeapon(&w, true, false, false);
  EXPECT_TRUE(log.ContainsAt(engine::LogLevel::Error, "777")) << "the missing skill is named; the weapon goes on";
  EXPECT_TRUE(Flights().CheckPlayerHasFlank());
  Flights().EquipOneWeapon(&w, false, false, false);
  Flights().EquipOneWeapon(&w, true, false, false);
  // After two equips there is still one entity: the second time on uses the skill made the first
  // time, and 777 never gave one.
  EXPECT_EQ(w.skillEntities.size(), 1u);
  EXPECT_EQ(Manager_Skill::Instance().GetCreatorSkills(player).size(), 1u);
  EXPECT_TRUE(w.skillEntities[0].get()->hasSkillFromWeapon());
}

TEST_F(EquipmentTest, SetBonusFollowsTheEquippedPieces) {
  GameEntity* player = PlayerWithModel({1, 1, 1}, DriverEffect::MoreHealthRecover);
  SuitWeaponConfig suits;
  suits.allSuits.emplace_back();
  suits.allSuits[0].suits = {3, 33};
  // Two pieces of the suit bring skill 203; the first number is the piece count that the record
  // below repeats.
  suits.allSuits[0].effects = {{2, 0, {203}}};
  Manager_Config_Weapon::Instance().SetSuits(&suits);
  Effect203();
  AddWeapon(3, WeaponType::MainWeapon);
  AddWeapon(33, WeaponType::Flank);
  Weapon& main = RollWeapon(3);
  Flights().EquipOneWeapon(&main, true, false, false);
  // One piece out of two gives nothing yet.
  EXPECT_TRUE(Manager_Skill::Instance().GetCreatorSkills(player).empty());
  Flights().EquipOneWeapon(&RollWeapon(33), true, false, false);
  ASSERT_EQ(Manager_Skill::Instance().GetCreatorSkills(player).size(), 1u);
  GameEntity* bonus = Manager_Skill::Instance().GetCreatorSkills(player)[0];
  EXPECT_EQ(bonus->unique().id, 203);
  EXPECT_EQ(Data().suitsEffectsRecord.at(0), (std::vector<int>{2}));
  // Back to one piece: the bonus skill is marked deleted and the suit's entry disappears from the
  // record, rather than staying as an empty list.
  Flights().EquipOneWeapon(&main, false, false, false);
  EXPECT_TRUE(bonus->isIsDelete());
  EXPECT_FALSE(Data().suitsEffectsRecord.contains(0));
  // The config manager was given the address of a local object, so it is cleared before that
  // object goes out of scope.
  Manager_Config_Weapon::Instance().SetSuits(nullptr);
}

TEST_F(EquipmentTest, TenStepMoveLandsOnTarget) {
  GameEntity* player = PlayerWithModel({1, 1, 1}, DriverEffect::MoreHealthRecover);
  FlightData* f = player->flightEntityData().flight;
  // PlayerWithModel placed the player at (1, 2, 0); the move is measured from the origin instead.
  f->m_position = {0, 0, 0};
  Flights().ChangeModel({0, -4, 0}, 10, f);
  // The call with 10 only begins the move and leaves the position alone.
  EXPECT_EQ(f->m_position, (engine::Vector3{0, 0, 0}));
  // Ten more calls, 9 down to 0. The last must land on the target exactly, with no rounding left
  // over from the steps, and the model must follow the record.
  for (int times = 9; times >= 0; --times) Flights().ChangeModel({0, -4, 0}, times, f);
  EXPECT_EQ(f->m_position, (engine::Vector3{0, -4, 0}));
  EXPECT_EQ(f->m_transform->localPosition(), (engine::Vector3{0, -4, 0}));
}

}  // namespace
}  // namespace qo_test
