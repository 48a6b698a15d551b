#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "battle/world/scene_views.h"
#include "data/config/game_const_data.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/templates.h"
#include "engine/gfx/gfx_components.h"
#include "engine/gfx/renderer.h"

namespace {

// An instance of a content template, or null when it cannot be read or parsed.
engine::GameObject* Build(const std::string& key) {
  std::ifstream in(std::string(QO_CONTENT_DIR) + "/" + key);
  if (!in) return nullptr;
  std::stringstream text;
  text << in.rdbuf();
  auto tpl = engine::ObjectTemplate::Parse(text.str(), key);
  return tpl ? tpl->Instantiate(nullptr) : nullptr;
}

// The authored wingman model has the picture the equipment code mirrors, and it shows a sprite.
TEST(WingmanArt, TheModelHasAMirrorablePictureWithASprite) {
  engine::Engine eng;
  engine::RegisterGfxComponents();
  RegisterSceneViews();
  engine::LogCapture log;
  engine::GameObject* model = Build(std::string(GameConstData::ASSET_WINGMAN));
  ASSERT_NE(model, nullptr);
  EXPECT_NE(model->GetComponent<Controller_Wingman>(), nullptr) << "wingmen follow the player";
  engine::Transform* pic = model->transform()->Find("root/Pic");
  ASSERT_NE(pic, nullptr);
  auto* renderer = pic->gameObject()->GetComponent<engine::SpriteRenderer>();
  ASSERT_NE(renderer, nullptr);
  EXPECT_FALSE(renderer->spriteKey().empty());
  EXPECT_TRUE(log.records().empty());
}

// Equipment shows on the player's flight: the pieces' holders below "root" hold the sprites a
// weapon paints, and the engine mount's first child is the bare mount shown without an engine.
TEST(WingmanArt, ThePlayerModelHasItsEquipmentMounts) {
  engine::Engine eng;
  engine::RegisterGfxComponents();
  engine::LogCapture log;
  engine::GameObject* model = Build("Assets/Resource/Resource/Flights/Models/Flight_1.prefab");
  ASSERT_NE(model, nullptr);
  for (const char* piece : {"root/Main", "root/Second", "root/Flank"}) {
    engine::Transform* holder = model->transform()->Find(piece);
    ASSERT_NE(holder, nullptr) << piece;
    EXPECT_FALSE(holder->gameObject()->activeSelf()) << piece << " shows only with a weapon";
    EXPECT_FALSE(holder->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true).empty()) << piece;
  }
  engine::Transform* engineMount = model->transform()->Find("root/Engine");
  ASSERT_NE(engineMount, nullptr);
  ASSERT_GT(engineMount->childCount(), 0);
  auto* bare = engineMount->GetChild(0)->gameObject()->GetComponent<engine::SpriteRenderer>();
  ASSERT_NE(bare, nullptr);
  EXPECT_FALSE(bare->spriteKey().empty());
  EXPECT_TRUE(log.records().empty());
}

}  // namespace
