/*
 * Checks the triangles an Image produces when it is partly filled. The tests set the type, method
 * and amount and then read Geometry, a flat list of position and texture coordinate pairs, three
 * to a triangle. Areas, positions and texture coordinates are compared instead of exact vertices,
 * so the mesh may be split differently without breaking them.
 */
#include "ui_fixture.h"

using namespace engine;

namespace {

// Adds up half the absolute cross product of each triangle, so the winding does not matter but an
// overlap would count twice. Writing i + 2 < size, rather than subtracting from the unsigned size,
// makes an empty list give 0.
float Area(const std::vector<std::pair<Vector2, Vector2>>& tris) {
  float a = 0;
  for (size_t i = 0; i + 2 < tris.size(); i += 3) {
    Vector2 p = tris[i].first, q = tris[i + 1].first, r = tris[i + 2].first;
    a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) / 2;
  }
  return a;
}

struct FillCase {
  Image::FillMethod method;
  int origin;
  bool clockwise;
  float fill;
  float area;  // fraction of the rectangle
};

// Test labels show the case, not its bytes.
[[maybe_unused]] void PrintTo(const FillCase& c, std::ostream* os) { *os << "method " << static_cast<int>(c.method) << " origin " << c.origin << (c.clockwise ? " cw" : " ccw") << " fill " << c.fill; }

}  // namespace

class ImageFill : public UiTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(ImageFill, CoversTheFilledFractionOfASquare) {
  const auto& c = GetParam();
  Image* img = MakeImage(root, "Fill", {0, 0}, {200, 200});
  img->SetType(Image::Type::Filled);
  img->SetFillMethod(c.method);
  img->SetFillOrigin(c.origin);
  img->SetFillClockwise(c.clockwise);
  img->SetFillAmount(c.fill);
  // The area is divided by the full 40000 to compare it as a fraction. The amount read back is
  // clamped, so an amount of 7 acts as 1.
  EXPECT_NEAR(Area(img->Geometry()) / (200 * 200), c.area, 1e-4);
  EXPECT_FLOAT_EQ(screen.Fill(img), Clamp01(c.fill));
}

using M = Image::FillMethod;
// Fill and area differ in the last case. A quarter of 180 degrees is 45 degrees, swept from the
// middle of an edge. On a unit square this cuts a triangle with legs of 0.5 and 0.5, whose area is
// 0.125.
INSTANTIATE_TEST_SUITE_P(
    Methods, ImageFill,
    ::testing::Values(FillCase{M::Horizontal, 0, true, 0.3f, 0.3f}, FillCase{M::Horizontal, 1, true, 0.6f, 0.6f},
                      FillCase{M::Vertical, 0, true, 0.25f, 0.25f}, FillCase{M::Radial360, 0, true, 0, 0},
                      FillCase{M::Radial360, 0, true, 0.125f, 0.125f}, FillCase{M::Radial360, 2, false, 0.25f, 0.25f},
                      FillCase{M::Radial360, 1, true, 0.5f, 0.5f}, FillCase{M::Radial360, 3, true, 0.875f, 0.875f},
                      FillCase{M::Radial360, 0, true, 1, 1}, FillCase{M::Radial360, 0, true, 7, 1},
                      FillCase{M::Radial90, 0, true, 0.5f, 0.5f}, FillCase{M::Radial180, 0, false, 0.5f, 0.5f},
                      FillCase{M::Radial180, 2, true, 0.25f, 0.125f}));

// The origin is left at its default, the bottom. Positions are relative to the image's centre, so
// the sign of x tells the left half from the right.
TEST_F(UiTest, RadialFillFromTheBottomGrowsClockwiseTowardsTheLeft) {
  Image* img = MakeImage(root, "Charge", {0, 0}, {200, 200});
  img->SetType(Image::Type::Filled);
  img->SetFillMethod(Image::FillMethod::Radial360);
  img->SetFillAmount(0.25f);
  for (auto& [p, uv] : img->Geometry()) EXPECT_LE(p.x, 1e-3f);  // bottom-left quarter only
  img->SetFillClockwise(false);
  for (auto& [p, uv] : img->Geometry()) EXPECT_GE(p.x, -1e-3f);
}

TEST_F(UiTest, FillUvFollowsTheSpriteAndNativeSizeUsesItsPixels) {
  auto sprite = Sprite::FromImage("Assets/Test/bar.png", 64, 16);
  Image* img = MakeImage(root, "Bar", {0, 0}, {10, 10});
  img->SetSprite(sprite);
  img->SetNativeSize();
  EXPECT_EQ(RectTransform::Of(img->gameObject())->sizeDelta(), (Vector2{64, 16}));
  img->SetType(Image::Type::Filled);
  img->SetFillMethod(Image::FillMethod::Horizontal);
  img->SetFillAmount(0.5f);
  float max_u = 0;
  // Half the width must show half the sprite, so u ends at 0.5. Reaching 1 would mean the whole
  // sprite squeezed into the filled part.
  for (auto& [p, uv] : img->Geometry()) max_u = std::max(max_u, uv.x);
  EXPECT_FLOAT_EQ(max_u, 0.5f);
  EXPECT_EQ(screen.SpriteKey(img), "Assets/Test/bar.png");
  // NaN compares false with everything and can slip through a plain clamp, so it has to end up as
  // 0 explicitly.
  img->SetFillAmount(std::nanf(""));
  EXPECT_EQ(img->fillAmount(), 0.0f);
}
