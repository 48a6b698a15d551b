/*
 * Loads the model of each .asset bullet record in the content's BulletDB folder through the
 * engine's asset system and inspects its "Pic" child. A model passes if its sprite asset exists,
 * no earlier record used the same sprite, and the picture sits above the model's origin. Records
 * are read straight from JSON, so the bullet database code takes no part.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/assets.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/gfx/renderer.h"

namespace {

namespace fs = std::filesystem;

// Every bullet record of the content names a model that loads, with a picture that exists.
TEST(BulletArt, EveryBulletOfTheContentHasAModelWithAPicture) {
  engine::Engine eng;
  const fs::path folder = fs::path(QO_CONTENT_DIR) / "Assets/Resource/Configs/LocalizationData/Configs/BulletDB";
  std::set<std::string> sprites;
  int records = 0;
  for (const auto& file : fs::directory_iterator(folder)) {
    if (file.path().extension() != ".asset") continue;
    ++records;
    std::ifstream in(file.path());
    const nlohmann::json record = nlohmann::json::parse(in);
    const std::string model = record.value("objPath", "");
    SCOPED_TRACE(file.path().filename().string());
    ASSERT_FALSE(model.empty());
    EXPECT_EQ(record["obj"]["$ref"], model);
    engine::GameObject* instance = nullptr;
    engine::Assets::Get().Instantiate(model, nullptr, [&](const engine::AssetHandle& h) { instance = h.instance(); });
    // The instance is delivered through the callback, so the engine gets up to five zero-length
    // steps to finish loading before the null check.
    for (int i = 0; i < 5 && !instance; ++i) eng.Step(0);
    ASSERT_NE(instance, nullptr) << model;
    engine::Transform* pic = instance->transform()->Find("Pic");
    ASSERT_NE(pic, nullptr);
    auto* renderer = pic->gameObject()->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(renderer, nullptr);
    const std::string sprite = renderer->spriteKey();
    EXPECT_TRUE(engine::Assets::Get().Exists(sprite)) << sprite;
    EXPECT_TRUE(sprites.insert(sprite).second) << sprite << " is shared";  // every kind its own picture
    // The picture stands on the base point, where the collider starts.
    EXPECT_GT(pic->localPosition().y, 0);
  }
  // An empty folder would pass the loop without checking anything; this floor catches that.
  EXPECT_GE(records, 20);
}

}  // namespace
