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

// The authored wingman model has the picture the equipment code mirrors, and it shows a sprite.
TEST(WingmanArt, TheModelHasAMirrorablePictureWithASprite) {
  engine::Engine eng;
  engine::RegisterGfxComponents();
  RegisterSceneViews();
  const std::string key(GameConstData::ASSET_WINGMAN);
  std::ifstream in(std::string(QO_CONTENT_DIR) + "/" + key);
  ASSERT_TRUE(in) << key;
  std::stringstream text;
  text << in.rdbuf();
  engine::LogCapture log;
  auto tpl = engine::ObjectTemplate::Parse(text.str(), key);
  ASSERT_TRUE(tpl);
  engine::GameObject* model = tpl->Instantiate(nullptr);
  ASSERT_NE(model, nullptr);
  EXPECT_NE(model->GetComponent<Controller_Wingman>(), nullptr) << "wingmen follow the player";
  engine::Transform* pic = model->transform()->Find("root/Pic");
  ASSERT_NE(pic, nullptr);
  auto* renderer = pic->gameObject()->GetComponent<engine::SpriteRenderer>();
  ASSERT_NE(renderer, nullptr);
  EXPECT_FALSE(renderer->spriteKey().empty());
  EXPECT_TRUE(log.records().empty());
}

}  // namespace
