/*
 * Checks that the icon setters of ManagerProps ask the sprite cache for the right asset path, that
 * a path already cached is assigned without a load, and that a new crystal takes its alpha from
 * the settings. The path checks are table driven: each row pairs a setter call with the full path
 * it must request, and a shared test body runs the call on a new image and looks for that path
 * among the pending loads. The sprite cache and the settings are singletons, so what one test
 * leaves in them can reach the next one in the same process.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "battle/skills/props_scene.h"
#include "engine/core/object.h"
#include "engine/gfx/graphic.h"
#include "engine/gfx/renderer.h"
#include "framework/assets/sprites_manager.h"
#include "framework/audio/manager_setting.h"

namespace qo_test {
namespace {

struct IconCase {
  const char* name;
  // The setters take different arguments, so each row fixes its own in a lambda and leaves just
  // the image open.
  std::function<void(engine::Image*)> set;
  const char* path;
};
// Lets gtest print a failing row by its name instead of as raw bytes.
std::ostream& operator<<(std::ostream& os, const IconCase& c) { return os << c.name; }

// PropsTest already brings in the gtest base class, so the parameter comes through
// WithParamInterface; TestWithParam would add a second one.
class IconPaths : public PropsTest, public ::testing::WithParamInterface<IconCase> {};

// Each setter asks for the sprite of its format and key (a path not cached yet starts a load).
TEST_P(IconPaths, BuildTheirPathFromFormatAndKey) {
  engine::Image* image = engine::GameObject::Create("Icon")->AddComponent<engine::Image>();
  GetParam().set(image);
  // No frame is stepped after the call, so the requested load is still pending here.
  EXPECT_TRUE(SpritesManager::Instance().IsLoading(GetParam().path)) << GetParam().path;
}

using MP = ManagerProps;
// Some rows pin a mapping rather than plain formatting: pass 7 asks for GamePass5, rank 9 for
// third, and Ice with the flag set for Detail_Point, without the element's name.
INSTANTIATE_TEST_SUITE_P(
    Table, IconPaths,
    ::testing::Values(
        IconCase{"WinPassCapped", [](engine::Image* i) { MP::SetWinGamePass(7, i); },
                 "Assets/Resource/Resource/Textures/JieSuanUI/Win/GamePass5.png"},
        IconCase{"MoneyAges", [](engine::Image* i) { MP::SetMoneyChange(MoneyType::Ages, i, false); },
                 "Assets/Resource/Textures/pics/Money/AgesGold.png"},
        IconCase{"MoneyAgesBig", [](engine::Image* i) { MP::SetMoneyChange(MoneyType::Ages, i, true); },
                 "Assets/Resource/Textures/pics/Money/goods_3.png"},
        IconCase{"ShopBorder", [](engine::Image* i) { MP::SetShopWeaponImage(WeaponQuality::Orange, i); },
                 "Assets/Resource/Textures/pics/Shop/OrangeEquipment_Icon.png"},
        IconCase{"ItemIcon", [](engine::Image* i) { MP::SetShopWeaponIconImage(WeaponType::Flank, i); },
                 "Assets/Resource/Textures/pics/EquipsIcon/Flank_Icon.png"},
        IconCase{"ThirdRank", [](engine::Image* i) { MP::SetRankBG(9, i); }, "Assets/Resource/Textures/pics/RankUI/third.png"},
        IconCase{"Element", [](engine::Image* i) { MP::SetWeaponDetailElement(MP::ElementType::Thunder, i, false); },
                 "Assets/Resource/Textures/pics/SupportEquips/Element/Detail_Thunder.png"},
        IconCase{"ElementPoint", [](engine::Image* i) { MP::SetWeaponDetailElement(MP::ElementType::Ice, i, true); },
                 "Assets/Resource/Textures/pics/SupportEquips/Element/Detail_Point.png"},
        IconCase{"SkillLine", [](engine::Image* i) { MP::SetSkillTreeAttackLine(false, i, true); },
                 "Assets/Resource/Resource/Textures/New Folder/SkillState/Tree_2/Line_Long_Cant.png"},
        IconCase{"Monster", [](engine::Image* i) { MP::SetMonsterIll(EnemyType::Elite, i, true); },
                 "Assets/Resource/Textures/pics/SupportEquips/Ill_Elite_UnLock.png"},
        IconCase{"Fruit", [](engine::Image* i) { MP::SetSkillFruitBtn(2, false, i); },
                 "Assets/Resource/Resource/Textures/New Folder/SkillState/SkillExtend/Defense_Not.png"},
        IconCase{"System", [](engine::Image* i) { MP::SetSystemOpenTip(SystemKind::WarSupply, i); },
                 "Assets/Resource/Textures/pics/MainHallSystem/WarSupply.png"},
        IconCase{"Standings", [](engine::Image* i) { MP::SetStandingsBorder(false, false, i); },
                 "Assets/Resource/Resource/Textures/New Folder/DriverRoom/DriverInfo/Standings/EntryCant.png"}));

// A setter called for a cached path assigns at once, without loading.
TEST_F(PropsSceneTest, ACachedSpriteIsAssignedAtOnce) {
  const std::string path = "Assets/Resource/Resource/Models/Props/Sprites/Prop.svg";
  bool loaded = false;
  SpritesManager::Instance().LoadSprite(path, [&] { loaded = true; });
  // The limit of 20 frames makes a load that never finishes fail at the next assertion instead of
  // hanging the test.
  for (int i = 0; i < 20 && !loaded; ++i) eng().StepFrames(1);
  ASSERT_TRUE(SpritesManager::Instance().GetSprite(path));
  engine::Image* image = engine::GameObject::Create("Icon")->AddComponent<engine::Image>();
  ManagerProps::SetImage(path, image);
  // Compared before another frame runs, so a late assignment would fail.
  EXPECT_EQ(image->sprite(), SpritesManager::Instance().GetSprite(path));
  EXPECT_FALSE(SpritesManager::Instance().IsLoading(path));
}

// A crystal drawn with transparency 0.5 is half transparent.
TEST_F(PropsSceneTest, CrystalsTakeTheTransparencySetting) {
  // Set before the crystal is made, as its colours are read straight after creation.
  ManagerSetting::Instance().SetTranspareValue(0.5f);
  GameEntity* crystal = ManagerProps::Instance().CreateProp_Crystal({0, 0, 0}, {0, 1, 0}, PropType::DiamondCrystal);
  ASSERT_NE(crystal, nullptr);
  auto renderers = crystal->transformView().viewObj->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true);
  // With no renderers the loop below would pass without checking anything.
  ASSERT_FALSE(renderers.empty());
  for (auto* r : renderers) EXPECT_FLOAT_EQ(r->color().a, 0.5f);
  // Puts the shared setting back to opaque for the tests that follow.
  ManagerSetting::Instance().SetTranspareValue(1);
}

}  // namespace
}  // namespace qo_test
