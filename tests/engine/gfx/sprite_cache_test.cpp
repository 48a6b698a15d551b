// The sprite cache tells its observer of each sprite that comes in, once, before anything draws
// it: the back end starts making the sprite's texture then.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/gfx/sprite.h"

using namespace engine;

TEST(SpriteCache, TellsTheObserverOfEachSpriteThatComesIn) {
  Engine eng;
  SpriteCache& cache = eng.Service<SpriteCache>();
  std::vector<std::string> seen;
  cache.SetObserver([&seen](const Sprite& s) { seen.push_back(s.texture_key); });

  // A ".png" key is served by the ".svg" of its name: the observer hears of the file drawn.
  ASSERT_TRUE(cache.Load("Assets/Resource/Textures/UI/GameScene/Panel.png"));
  ASSERT_TRUE(cache.Load("Assets/Resource/Textures/UI/GameScene/Panel.png"));
  EXPECT_FALSE(cache.Load("Assets/Resource/Textures/UI/GameScene/NoSuchImage.png"));
  cache.Put("sheet:part", Sprite::FromImage("Assets/Test/sheet.svg", 8, 8));
  cache.Put("sheet:none", nullptr);
  EXPECT_EQ(seen, (std::vector<std::string>{"Assets/Resource/Textures/UI/GameScene/Panel.svg", "Assets/Test/sheet.svg"}));

  cache.SetObserver(nullptr);
  cache.Put("sheet:other", Sprite::FromImage("Assets/Test/other.svg", 8, 8));
  EXPECT_EQ(seen.size(), 2u);
}
