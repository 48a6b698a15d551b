/*
 * Fills weapon cards, element icons, empty-slot markers and a weapon's note through the shared
 * rules, then inspects the widgets and the messages their buttons send. Stubs stand in for the
 * icon setters and record what each image received, and weapon facts come from a map the tests
 * edit between calls. Cards are built from bare named children, so the rules find their parts by
 * name. A press may take effect some frames later, so the tests for equipped and paused cards step
 * the engine before reading messages.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/gfx/graphic.h"
#include "engine/gfx/renderer.h"
#include "engine/gfx/widgets.h"
#include "framework/localization/localization_component.h"
#include "hall_fixture.h"

namespace rules_test {
namespace {

class Cards : public HallTest {
 protected:
  void SetUp() override {
    // The base set-up goes first, so nothing it does can replace the stubs assigned below.
    HallTest::SetUp();
    // Looks the weapon up at call time, so later edits to facts take effect. A weapon without an
    // entry makes at() throw, and a null one must not reach this query.
    Rules().queries.weaponFacts = [this](const Weapon* w) { return facts.at(w); };
    Rules().icons.setWeaponElement = [this](PropsElementType kind, engine::Image* image) {
      // Activating the object makes activeSelf tell whether an element was set, since the rules
      // hide the icon when there is none.
      image->gameObject()->SetActive(true);
      elements[image] = kind;
    };
    Rules().icons.setWeaponElementSprite = [this](PropsElementType kind, engine::SpriteRenderer* r) {
      r->gameObject()->SetActive(true);
      spriteElements[r] = kind;
    };
    Rules().icons.setSupportEquipsImage = [this](WeaponQuality q, engine::Image* image) { frames[image] = q; };
    // Addresses serve only as identities; the pointers do not lead to weapon objects.
    for (int i = 0; i < 4; ++i) weapons[i] = reinterpret_cast<Weapon*>(&cells[i]);
    mainCfg.uniqueId = 11;
    mainCfg.weaponType = WeaponType::MainWeapon;
    // Differs from the red given to the rolled weapon below, so a frame's colour shows whether a
    // card read the config or the weapon.
    mainCfg.weaponQuality = WeaponQuality::Orange;
    mainCfg.nickName = "[Weapon.11.nickName]";
    mainCfg.miracle = "[Weapon.11.miracle]";
    wingCfg.uniqueId = 22;
    wingCfg.weaponType = WeaponType::Wingman;
    flankCfg.uniqueId = 33;
    flankCfg.weaponType = WeaponType::Flank;
    Manager_Config_Weapon::Instance().Weapons[11] = &mainCfg;
    Manager_Config_Weapon::Instance().Weapons[22] = &wingCfg;
    Manager_Config_Weapon::Instance().Weapons[33] = &flankCfg;
    facts[weapons[0]] = {11, WeaponQuality::Red, {}};
    // Two weapons share config 22, which lets a test fill both wingman slots with distinct
    // pointers.
    facts[weapons[1]] = {22, WeaponQuality::Blue, {}};
    facts[weapons[2]] = {22, WeaponQuality::Blue, {}};
    facts[weapons[3]] = {33, WeaponQuality::White, {}};
    Save().FlightID(kPlayerFlight);
  }

  // A card with the named children the fillers use.
  engine::Transform* Card() {
    engine::GameObject* card = engine::GameObject::Create("Card");
    for (const char* name : {"root", "Image", "BGImage", "BG2", "Icon", "IconBorder", "Element"})
      engine::GameObject::Create(name, card)->AddComponent<engine::Image>();
    // Both images get a button because the fillers differ: the codex and pause cards are pressed
    // on Image, the equipped card on BGImage.
    card->transform()->Find("Image")->gameObject()->AddComponent<engine::Button>();
    card->transform()->Find("BGImage")->gameObject()->AddComponent<engine::Button>();
    engine::GameObject::Create("nick", card)->AddComponent<engine::Text>();
    engine::GameObject::Create("CanGet", card);
    engine::GameObject::Create("up", card);
    return card->transform();
  }
  template <class T = engine::GameObject>
  static T* Part(engine::Transform* card, const char* name) {
    // The lookup is not checked, so the name must be one of the children Card creates.
    engine::GameObject* o = card->Find(name)->gameObject();
    if constexpr (std::is_same_v<T, engine::GameObject>) return o;
    else return o->GetComponent<T>();
  }

  int cells[4] = {};
  Weapon* weapons[4];
  std::map<const Weapon*, RunWeaponFacts> facts;
  std::map<engine::Image*, PropsElementType> elements;
  std::map<engine::SpriteRenderer*, PropsElementType> spriteElements;
  std::map<engine::Image*, WeaponQuality> frames;
  WeaponConfig mainCfg, wingCfg, flankCfg;
};

TEST_F(Cards, TheElementIconShowsTheLastMatchOfTheSlot) {
  engine::Transform* card = Card();
  auto* icon = Part<engine::Image>(card, "Element");
  // Fire and ice both fit a main weapon and the later one wins, so ice is expected. The attack
  // attribute is no element, and the thunder belongs to the wingman slot.
  facts[weapons[0]].mainAttributeTypes = {AttributeType::FireElementMain, AttributeType::AttackMain,
                                          AttributeType::IceElementMain, AttributeType::ThunderElementWingman};
  Rules().CheckWeaponElement(&mainCfg, icon, weapons[0]);
  EXPECT_TRUE(icon->gameObject()->activeSelf());
  EXPECT_EQ(elements.at(icon), PropsElementType::Ice);

  // Without a rolled weapon the config's fixed attributes count; another slot's elements do not.
  EquipConfig fixed;
  // Both configs share this record: the wingman must pick the thunder entry and the main weapon
  // the fire entry.
  fixed.fixedAttributes.resize(2);
  fixed.fixedAttributes[0].attributeType = AttributeType::ThunderElementWingman;
  fixed.fixedAttributes[1].attributeType = AttributeType::FireElementMain;
  wingCfg.equipDB = {EquipData{&fixed}};
  // Emptied before each call, so the lookup after it fails if the setter was not called again.
  elements.clear();
  Rules().CheckWeaponElement(&wingCfg, icon, nullptr);
  EXPECT_EQ(elements.at(icon), PropsElementType::Thunder);
  mainCfg.equipDB = {EquipData{&fixed}};
  elements.clear();
  Rules().CheckWeaponElement(&mainCfg, icon, nullptr);
  EXPECT_EQ(elements.at(icon), PropsElementType::Fire);

  // No element of the slot: hidden. A flank never shows one.
  facts[weapons[0]].mainAttributeTypes = {AttributeType::IceElementSecond};
  elements.clear();
  Rules().CheckWeaponElement(&mainCfg, icon, weapons[0]);
  EXPECT_FALSE(icon->gameObject()->activeSelf());
  EXPECT_TRUE(elements.empty());
  facts[weapons[3]].mainAttributeTypes = {AttributeType::FireElementMain};
  // Shown again first, because the previous step hid it and the flank check would otherwise pass
  // without any work done.
  icon->gameObject()->SetActive(true);
  Rules().CheckWeaponElement(&flankCfg, icon, weapons[3]);
  EXPECT_FALSE(icon->gameObject()->activeSelf());
  EXPECT_TRUE(elements.empty());

  // The detail style reads the config only.
  std::vector<std::pair<PropsElementType, bool>> detail;
  Rules().icons.setWeaponDetailElement = [&](PropsElementType kind, engine::Image*, bool isPoint) {
    detail.emplace_back(kind, isPoint);
  };
  // The rolled weapon now has only an ice element of another slot while the config still holds
  // fire, so the answer shows which source was used.
  Rules().CheckWeaponDetailElement(&mainCfg, icon);
  EXPECT_EQ(detail, (std::vector<std::pair<PropsElementType, bool>>{{PropsElementType::Fire, false}}));

  // The world icon of a dropped weapon.
  engine::GameObject* drop = engine::GameObject::Create("Drop");
  auto* sprite = drop->AddComponent<engine::SpriteRenderer>();
  facts[weapons[0]].mainAttributeTypes = {AttributeType::ThunderElementMain};
  Rules().CheckWeaponElement(&mainCfg, sprite, weapons[0]);
  EXPECT_EQ(spriteElements.at(sprite), PropsElementType::Thunder);
}

TEST_F(Cards, ACodexCellWithoutAConfigReadsUnknownAndIgnoresClicks) {
  // Text then shows its localization key, which lets the name be compared without loading a
  // language table.
  LocalizationComponent::Instance()->SetEchoKeys(true);
  Listen<UIMessageTag::WEAPON_ILLUSTRATED_DETAILS>("Config");
  engine::Transform* cell = Card();
  // These states are the opposite of what is expected, so the checks pass only if the filler
  // changes them.
  Part(cell, "root")->SetActive(true);
  Part(cell, "CanGet")->SetActive(true);
  cell->gameObject()->SetActive(false);
  Rules().SetWeapon(cell, nullptr);
  EXPECT_EQ(Part<engine::Text>(cell, "nick")->text(), "???");
  EXPECT_FALSE(Part(cell, "root")->activeSelf());
  EXPECT_FALSE(Part(cell, "CanGet")->activeSelf());
  EXPECT_FALSE(Part(cell, "Element")->activeSelf());
  EXPECT_EQ(frames.at(Part<engine::Image>(cell, "Image")), WeaponQuality::White);
  EXPECT_TRUE(cell->gameObject()->activeSelf());
  Part<engine::Button>(cell, "Image")->Press();
  EXPECT_TRUE(messages.empty());

  // Both entries are present before the second fill, after which the CanGet marker is expected to
  // show.
  Save().WeaponAwardLevel()[11] = 1;
  Save().GatherWeapons()[11] = 1;
  // Refills the same cell, so the placeholder state has to be undone and the button must now send
  // one message, not several.
  Rules().SetWeapon(cell, &mainCfg);
  EXPECT_EQ(Part<engine::Text>(cell, "nick")->text(), "[Weapon.11.nickName]");
  EXPECT_TRUE(Part(cell, "root")->activeSelf());
  EXPECT_TRUE(Part(cell, "CanGet")->activeSelf());
  EXPECT_EQ(frames.at(Part<engine::Image>(cell, "Image")), WeaponQuality::Orange);
  Part<engine::Button>(cell, "Image")->Press();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(std::any_cast<const WeaponConfig*>(messages[0].value), &mainCfg);

  // A cell lacking children is filled as far as it goes.
  Rules().SetWeapon(engine::GameObject::Create("Bare")->transform(), &mainCfg);
}

TEST_F(Cards, TheEmptySlotMarkerFollowsThePilot) {
  engine::Transform* item = Card();
  engine::GameObject* up = Part(item, "up");
  MakePlayer(10, 10, 10, 10);
  auto marker = [&](WeaponType type) {
    // Switched off before every call, so a true result means this call turned the marker on.
    up->SetActive(false);
    Rules().CanEquipWeaponTip(item, type);
    return up->activeSelf();
  };
  EXPECT_TRUE(marker(WeaponType::SecondWeapon));
  player->AddMainWeapon(weapons[0]);
  EXPECT_FALSE(marker(WeaponType::MainWeapon));
  EXPECT_TRUE(marker(WeaponType::Wingman));
  EXPECT_TRUE(marker(WeaponType::Flank));

  // The flight config refers to pilot by address, so the effect applies to the player made
  // earlier.
  pilot.effect = DriverEffect::CantTakeSecondWeapon;
  EXPECT_FALSE(marker(WeaponType::SecondWeapon)) << "the second-wingman pilot takes no second weapon";
  player->AddWingman(weapons[1], nullptr, nullptr);
  EXPECT_TRUE(marker(WeaponType::Wingman)) << "one of two wingman slots is empty";
  player->AddSecWingman(weapons[2], nullptr, nullptr);
  EXPECT_FALSE(marker(WeaponType::Wingman));
}

TEST_F(Cards, TheEquippedCardOpensTheSlotsWeapon) {
  Listen<UIMessageTag::CLOSE_DETAIL>();
  Listen<UIMessageTag::WEAPON_DETAIL>("IsSecWingman");
  MakePlayer(10, 10, 10, 10);
  pilot.effect = DriverEffect::CantTakeSecondWeapon;
  // Only the second slot is filled, so the message has to report the second wingman and cannot
  // match the first.
  player->AddSecWingman(weapons[2], nullptr, nullptr);
  engine::Transform* card = Card();
  Rules().SetWeaponCard_Equip(weapons[2], card, 2, true);
  EXPECT_TRUE(Part(card, "root")->activeSelf());
  EXPECT_FALSE(Part(card, "BG2")->activeSelf());
  EXPECT_EQ(frames.at(Part<engine::Image>(card, "BGImage")), WeaponQuality::Blue);
  Part<engine::Button>(card, "BGImage")->Press();
  // Gives the engine frames to finish what the press started. The old detail must close before the
  // new one opens, hence the fixed order of the two messages.
  eng->StepFrames(3);
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].tag, UIMessageTag::CLOSE_DETAIL);
  EXPECT_EQ(messages[1].tag, UIMessageTag::WEAPON_DETAIL);
  EXPECT_TRUE(std::any_cast<bool>(messages[1].value)) << "the second wingman";
  EXPECT_TRUE(Part(card, "BG2")->activeSelf());

  engine::Transform* empty = Card();
  // An empty slot still gets a white frame, but its content is hidden and its button disabled, so
  // it cannot open a detail.
  Rules().SetWeaponCard_Equip(nullptr, empty, 4, true);
  EXPECT_FALSE(Part(empty, "root")->activeSelf());
  EXPECT_FALSE(Part<engine::Button>(empty, "BGImage")->enabled());
  EXPECT_EQ(frames.at(Part<engine::Image>(empty, "BGImage")), WeaponQuality::White);
}

TEST_F(Cards, ThePauseListCardOpensTheWeaponDetail) {
  Listen<UIMessageTag::WEAPON_DETAIL>("Offset");
  std::map<engine::Image*, WeaponType> slotIcons;
  Rules().icons.setShopWeaponIconImage = [&](WeaponType t, engine::Image* image) { slotIcons[image] = t; };
  engine::Transform* card = Card();
  Rules().SetWeaponCard_ZhanLiPing(weapons[0], card);
  EXPECT_EQ(frames.at(Part<engine::Image>(card, "Image")), WeaponQuality::Red) << "the rolled weapon's quality";
  EXPECT_EQ(slotIcons.at(Part<engine::Image>(card, "Icon")), WeaponType::MainWeapon);
  Part<engine::Button>(card, "Image")->Press();
  // The message is read after a few frames, and the size check guards the index into the list.
  eng->StepFrames(3);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(std::any_cast<float>(messages[0].value), 450.0f);
}

TEST_F(Cards, TheSpecialNoteCarriesThePlayersName) {
  // The first placeholder takes the name as it is; the second spells it out with dashes between
  // the characters and ends in a full-width exclamation mark.
  LocalizationComponent::Instance()->AddRawString("[Weapon.11.miracle]",
                                                 "Forged by {nickname}; sing {n-i-c-k-n-a-m-e!}");
  struct Row {
    const char* name;
    const char* note;
  };
  // The spelled form drops the space and the middle dot, so five characters become three letters.
  // The last row uses characters of several bytes each, which must be split by character, not by
  // byte.
  for (const Row& r : {Row{"A B\u00B7C", "Forged by A B\u00B7C; sing A\u2014B\u2014C\uFF01"},
                       Row{"AB", "Forged by AB; sing A\u2014B\uFF01"},
                       Row{"\u5F20\u4E09", "Forged by \u5F20\u4E09; sing \u5F20\u2014\u4E09\uFF01"}}) {
    Save().NickName(r.name);
    EXPECT_EQ(Rules().ReplaceTheMiracle(weapons[0]), r.note) << r.name;
  }
  Save().NickName("<b>X");
  const std::string note = Rules().ReplaceTheMiracle(weapons[0]);
  EXPECT_EQ(note.find("<b>"), std::string::npos) << "a name cannot inject a tag: " << note;
  // Config 22 sets no miracle text, so the result is empty even though a player name is stored.
  EXPECT_EQ(Rules().ReplaceTheMiracle(weapons[1]), "") << "no note";
}

}  // namespace
}  // namespace rules_test
