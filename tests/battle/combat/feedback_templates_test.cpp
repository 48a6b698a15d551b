// The number and explosion templates of the hit and death feedback parse, instantiate without
// errors and carry what the feedback code looks for.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "data/config/game_const_data.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/gfx/audio.h"
#include "engine/gfx/canvas.h"
#include "engine/gfx/graphic.h"
#include "engine/gfx/particles.h"
#include "framework/core/runtime_utilities.h"

namespace {

// Reads a template file whole, parses it and makes its object with no parent. A file that can't be
// opened or parsed adds a test failure with the key but doesn't end the test: the result is then
// nullptr, so callers must assert on it before use.
engine::GameObject* Instantiate(const std::string& key) {
  std::ifstream in(std::string(QO_CONTENT_DIR) + "/" + key);
  EXPECT_TRUE(in.good()) << key;
  std::stringstream ss;
  ss << in.rdbuf();
  auto t = engine::ObjectTemplate::Parse(ss.str(), key);
  EXPECT_TRUE(t) << key;
  return t ? t->Instantiate(nullptr) : nullptr;
}

TEST(FeedbackTemplates, NumbersHaveTheirTextAndIcon) {
  engine::Engine eng;
  // Made before the first template is read, so that errors logged while parsing and instantiating
  // are recorded as well as those of the step at the end.
  engine::LogCapture log;
  for (std::string_view key : {GameConstData::ASSET_NUM, GameConstData::ASSET_NUM2}) {
    engine::GameObject* num = Instantiate(std::string(key));
    ASSERT_TRUE(num);
    // Numbers are drawn on the number layer's canvas, not on one of their own.
    EXPECT_FALSE(num->GetComponent<engine::Canvas>()) << key;
    engine::Transform* text = num->transform()->Find("Text");
    engine::Transform* shadow = num->transform()->Find("Shadow");
    engine::Transform* raw = num->transform()->Find("RawImage");
    ASSERT_TRUE(text && shadow && raw) << key;
    EXPECT_TRUE(text->gameObject()->GetComponent<engine::Text>());
    EXPECT_TRUE(shadow->gameObject()->GetComponent<engine::Text>());
    EXPECT_LT(shadow->GetSiblingIndex(), text->GetSiblingIndex()) << "the shadow is drawn first";
    EXPECT_TRUE(raw->gameObject()->GetComponent<engine::RawImage>());
  }
  // One frame with both numbers in the scene, since some errors can show only when components
  // first run.
  eng.Step(1.0f / 60);
  for (const auto& r : log.records()) EXPECT_NE(r.level, engine::LogLevel::Error) << r.message;
}

TEST(FeedbackTemplates, EveryBurstLevelHasParticlesAndASound) {
  engine::Engine eng;
  engine::LogCapture log;
  for (const char* level : {"Burst_1", "Burst_2", "Burst_3", "Burst_4", "Burst_5"}) {
    // The level name is put into the asset pattern, so each level resolves to a template path of
    // its own.
    engine::GameObject* burst = Instantiate(RuntimeUtilities::Text::Format(GameConstData::ASSET_BURST, level));
    ASSERT_TRUE(burst) << level;
    EXPECT_FALSE(burst->GetComponentsInChildren<engine::ParticleSystem>(true).empty()) << level;
    const auto sources = burst->GetComponentsInChildren<engine::AudioSource>(true);
    // Must be an assertion that ends the test: the next line reads the first element, which an
    // empty list doesn't have.
    ASSERT_EQ(sources.size(), 1u) << level;
    EXPECT_TRUE(sources[0]->clip()) << level;
  }
  eng.Step(1.0f / 60);
  for (const auto& r : log.records()) EXPECT_NE(r.level, engine::LogLevel::Error) << r.message;
}

}  // namespace
