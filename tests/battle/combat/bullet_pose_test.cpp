// Bullets whose model is a plain sprite fly as slots of the pose arrays, without a scene object,
// move bit for bit as a view would and are drawn as the view's sprite would be.
#include <gtest/gtest.h>

#include <vector>

#include "battle/combat/bullet_creator.h"
#include "battle/combat/bullet_pose.h"
#include "engine/core/assets.h"
#include "engine/gfx/world.h"
#include "framework/assets/assets_manager.h"
#include "framework/assets/objects_manager.h"
#include "framework/audio/manager_setting.h"
#include "support/bullet_scene.h"
#include "support/temp_folder.h"

namespace {

using qo_test::BulletScene;

// A plain sprite model of the content (a root with one "Pic" sprite child).
constexpr const char* kModel = "Assets/Resource/Resource/Bullets/Models/Bullet_2003.prefab";

BulletData& Data(GameEntity* e) { return *e->bulletEntityData().bullet; }

void Load(BulletScene& scene, const char* key) {
  AssetsManager::Instance().LoadAsset<engine::ObjectTemplate>(key);
  for (int i = 0; i < 5 && !AssetsManager::Instance().CheckLoaded(key); ++i) scene.engine().Step(0);
  ASSERT_TRUE(AssetsManager::Instance().CheckLoaded(key)) << key;
}

// One bullet of `config` made through the creator at `pos`, turned by `angle`.
GameEntity* Make(const BulletConfig& config, engine::Vector3 pos, float angle, bool mine) {
  GameEntity* emitter = Contexts::sharedInstance().game.CreateEntity();
  BulletCreateData data;
  data.isMyself = mine;
  data.initPos = pos;
  data.initRot = {0, 0, angle};
  return Manager_BulletCreator::Instance().CreateBullet(data, config, 0, 0, false, emitter, nullptr, nullptr,
                                                        nullptr, {}, false, 0, 0, 0, 0, 0);
}

// What the bullet batches draw, one entry a sprite: a draw of each sprite's own with its two
// triangles.
std::vector<engine::WorldDraw> BatchDraws() {
  std::vector<engine::WorldDraw> draws, out;
  engine::GfxWorld::Get().renderers.ForEach([&](engine::Renderer* r) {
    if (auto* batch = dynamic_cast<BulletBatch*>(r); batch && batch->isActiveAndEnabled()) batch->Collect(draws);
  });
  for (const engine::WorldDraw& d : draws)
    for (size_t k = 0; k + 6 <= d.tris.size(); k += 6) {
      engine::WorldDraw one = d;
      one.tris.assign(d.tris.begin() + static_cast<std::ptrdiff_t>(k), d.tris.begin() + static_cast<std::ptrdiff_t>(k + 6));
      out.push_back(std::move(one));
    }
  return out;
}

// A config of the content's plain sprite model, loaded.
BulletConfig& PlainConfig(BulletScene& scene) {
  EXPECT_TRUE(engine::Assets::Get().UseContentRoot(QO_CONTENT_DIR));
  Load(scene, kModel);
  BulletConfig& config = scene.AddConfig(1);
  config.objPath = kModel;
  return config;
}

TEST(BulletPoses, APlainSpriteFliesWithoutASceneObjectAsItsViewWould) {
  BulletScene scene;
  BulletConfig& config = PlainConfig(scene);
  config.bulletSpeedY = 4;
  config.addSpeedY = 2;
  config.limitY = 5;
  config.worldSpeedX = 0.5f;
  config.width = config.height = 0.5f;

  GameEntity* first = Make(config, {0, 1, 0}, 30, false);
  const long long objects = engine::GameObject::createdCount();
  std::vector<GameEntity*> posed{first};
  for (int i = 1; i < 8; ++i) posed.push_back(Make(config, {0.5f * i - 2, 1, 0}, 30.0f - 11 * i, i % 2 == 0));
  // The model's look is set up once; its bullets make no scene object.
  EXPECT_EQ(engine::GameObject::createdCount(), objects);
  EXPECT_EQ(BulletPoses::Instance().liveCount(), 8);

  // Twins with views at the same pose.
  std::vector<GameEntity*> viewed;
  for (GameEntity* e : posed) {
    const BulletData& b = Data(e);
    ASSERT_EQ(b.m_transform, nullptr);
    ASSERT_GE(b.m_pose, 0);
    viewed.push_back(scene.MakeBullet(config, b.m_position, BulletView::LocalEuler(b).z, b.m_myselfBullet));
    Data(viewed.back()).m_transform->SetParent(ObjectsManager::Instance().ModelCacheRoot(), false);
  }
  for (int f = 0; f < 40; ++f) {
    scene.engine().Step(BulletScene::kFrame);
    scene.Frame();
  }
  for (size_t i = 0; i < posed.size(); ++i) {
    const BulletData &p = Data(posed[i]), &v = Data(viewed[i]);
    SCOPED_TRACE(i);
    EXPECT_EQ(p.m_position, v.m_position);
    EXPECT_EQ(BulletView::Position(p), v.m_transform->position());
    EXPECT_EQ(BulletView::Euler(p), v.m_transform->eulerAngles());
    EXPECT_EQ(p.m_velocity, v.m_velocity);
    EXPECT_EQ(p.m_worldSpeed, v.m_worldSpeed);
    // Turning goes through the slot as through the view.
    BulletView::SetUp(Data(posed[i]), {1, 1, 0});
    BulletView::SetUp(Data(viewed[i]), {1, 1, 0});
    EXPECT_EQ(BulletView::Up(p), BulletView::Up(v));
  }
}

TEST(BulletPoses, TheBatchDrawsEachSlotAsTheModelsSpriteAndFreedSlotsNotAtAll) {
  BulletScene scene;
  const BulletConfig& config = PlainConfig(scene);
  GameEntity* theirs = Make(config, {1, 2, 0}, 40, false);
  GameEntity* mine = Make(config, {-1, -3, 0}, -15, true);
  BulletView::SetLocalScale(Data(mine), {1.5f, 1.5f, 1});
  const std::vector<engine::WorldDraw> drawn = BatchDraws();
  ASSERT_EQ(drawn.size(), 2u);

  // The model's own view at each pose draws the same triangles; the player's side is drawn
  // at the alpha of the settings.
  for (int i = 0; i < 2; ++i) {
    const BulletData& b = Data(i == 0 ? theirs : mine);
    engine::Transform* view = ObjectsManager::Instance().GetModel(kModel);
    ASSERT_NE(view, nullptr);
    view->SetLocalPosition(BulletView::LocalPosition(b));
    view->SetLocalEulerAngles(BulletView::LocalEuler(b));
    view->SetLocalScale(BulletView::LocalScale(b));
    auto* sprite = view->Find("Pic")->gameObject()->GetComponent<engine::SpriteRenderer>();
    std::vector<engine::WorldDraw> want;
    sprite->Collect(want);
    ASSERT_EQ(want.size(), 1u);
    const engine::WorldDraw& d = drawn[static_cast<size_t>(i)];
    EXPECT_EQ(d.texture.key, want[0].texture.key);
    ASSERT_EQ(d.tris.size(), want[0].tris.size());
    for (size_t k = 0; k < d.tris.size(); ++k) {
      EXPECT_EQ(d.tris[k].first, want[0].tris[k].first) << k;
      EXPECT_EQ(d.tris[k].second, want[0].tris[k].second) << k;
    }
    engine::Color c = want[0].color;
    if (i == 1) c.a = ManagerSetting::Instance().TranspareValueState();
    EXPECT_EQ(d.color, c);
    ObjectsManager::Instance().ReleaseModel(kModel, view);
  }

  ManagerBullets::DeleteBullet(theirs);
  scene.CleanUp();
  EXPECT_EQ(BulletPoses::Instance().liveCount(), 1);
  EXPECT_EQ(BatchDraws().size(), 1u);
}

TEST(BulletPoses, ModelsWithMorePartsAndSpecialShapesKeepTheirViews) {
  BulletScene scene;
  qo_test::TempFolder content;
  content.Write("Two.prefab", R"({"name": "Two", "children": [{"name": "Pic"}, {"name": "Glow"}]})");
  ASSERT_TRUE(engine::Assets::Get().UseContentRoot(content.path()));
  Load(scene, "Two.prefab");
  BulletConfig& config = scene.AddConfig(1);
  config.objPath = "Two.prefab";
  const BulletData& b = Data(Make(config, {0, 0, 0}, 0, false));
  EXPECT_NE(b.m_transform, nullptr);
  EXPECT_EQ(b.m_pose, -1);
  EXPECT_EQ(BulletPoses::Instance().liveCount(), 0);
}

}  // namespace
