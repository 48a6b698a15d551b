/*
 * Checks two components that fit the UI to the screen: one scales a camera's orthographic size by
 * the aspect ratio, the other stretches a bar into the area above the safe area. Each
 * parameterised test sets the simulated screen first, then lets the component run and reads the
 * result.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "engine/core/engine.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/rect_transform.h"
#include "engine/gfx/screen.h"
#include "framework/ui/ui_adapters.h"

namespace {

struct CameraCase {
  int width, height;
  float expected;
};

// Test labels show the case, not its bytes.
[[maybe_unused]] void PrintTo(const CameraCase& c, std::ostream* os) { *os << c.width << "x" << c.height; }

class CameraAdapterSize : public ::testing::TestWithParam<CameraCase> {};

// The size grows with height / width relative to 1920 / 1080. A 1080x2340 screen gives 9.6 x 2340
// / 1920 = 11.7, and 540x960 keeps 9.6 because its aspect is the same.
TEST_P(CameraAdapterSize, ScalesTheOrthographicSizeByTheAspect) {
  engine::Engine eng;
  engine::Screen::SetSize(GetParam().width, GetParam().height);
  auto* go = engine::GameObject::Create("Camera");
  // Inactive while it is put together, so the adapter first runs on activation, when the camera
  // already has its size.
  go->SetActive(false);
  auto* cam = go->AddComponent<engine::Camera>();
  cam->SetOrthographicSize(9.6f);
  go->AddComponent<CameraAdapter>();
  go->SetActive(true);
  EXPECT_FLOAT_EQ(cam->orthographicSize(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, CameraAdapterSize,
                         ::testing::Values(CameraCase{1080, 1920, 9.6f},
                                           CameraCase{1080, 2340, 9.6f * 2340.0f / 1920.0f},
                                           CameraCase{1080, 1600, 9.6f * 1600.0f / 1920.0f},
                                           CameraCase{540, 960, 9.6f}));

struct BarCase {
  const char* name;
  float safeTopGap;  // pixels between the safe area's top and the screen's top
  float expected;
};

// Test labels show the case, not its bytes.
[[maybe_unused]] void PrintTo(const BarCase& c, std::ostream* os) { *os << c.name; }

class UIAdapterHeight : public ::testing::TestWithParam<BarCase> {};

TEST_P(UIAdapterHeight, GrowsIntoTheUnsafeTopByAtMost100) {
  engine::Engine eng;
  engine::Screen::SetSize(1080, 2340);
  // The area starts 60 pixels above the bottom, and its height is chosen so that its top lies
  // safeTopGap below the screen's top. The bottom inset must not add to the bar.
  engine::Screen::SetSafeArea({0, 60, 1080, 2340 - 60 - GetParam().safeTopGap});
  auto* go = engine::GameObject::Create("TopBar");
  auto* rt = engine::RectTransform::Of(go);
  rt->SetSizeDelta({700, 180});
  auto* adapter = go->AddComponent<UIAdapter>();
  // The result builds on this value and not on the 180 set above: a gap of 40 gives 150 + 40 =
  // 190, and 130 is capped to give 150 + 100 = 250.
  adapter->original = 150;
  eng.StepFrames(1);
  EXPECT_EQ(rt->sizeDelta().x, 700.0f);
  EXPECT_EQ(rt->sizeDelta().y, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, UIAdapterHeight,
                         ::testing::Values(BarCase{"NoNotch", 0, 150}, BarCase{"SmallNotch", 40, 190},
                                           BarCase{"TallNotch", 130, 250}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
