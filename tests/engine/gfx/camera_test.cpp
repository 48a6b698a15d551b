/*
 * Checks the camera's coordinate conversions and the draw list that a scene yields. The tests
 * build a small scene on a local Engine, set the screen size, then either convert points through a
 * Camera or call BuildDrawList and inspect its passes and commands. Screen size, layer names and
 * sorting layers are set through static calls, so a test sets what it depends on before it creates
 * objects. Tests that rename layers or sorting layers finish by setting them again, so their names
 * do not carry over.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "engine/core/engine.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/draw_list.h"
#include "engine/gfx/layers.h"
#include "engine/gfx/renderer.h"
#include "engine/gfx/world.h"

using namespace engine;

namespace {

// One camera setup for the round trip. The size is half the visible height in world units, and the
// viewport is given in fractions of the target, so {0, 0, 1, 1} covers all of it.
struct CamCase {
  Vector3 position;
  float size;
  Rect viewport;
  int target_w, target_h;  // 0: the screen
};

// Test labels show the case, not its bytes.
[[maybe_unused]] void PrintTo(const CamCase& c, std::ostream* os) { *os << "size " << c.size << " at (" << c.position.x << ", " << c.position.y << "), target " << c.target_w << "x" << c.target_h; }

}  // namespace

class CameraRoundTrip : public ::testing::TestWithParam<CamCase> {};

// Converts screen points to the world and back, which catches an error in either direction unless
// both share it. The later checks against the camera's position and size pin down the absolute
// result as well.
TEST_P(CameraRoundTrip, ScreenToWorldAndBack) {
  Engine eng;
  Screen::SetSize(540, 960);
  const auto& c = GetParam();
  auto* go = GameObject::Create("Main Camera");
  go->transform()->SetPosition(c.position);
  auto* cam = go->AddComponent<Camera>();
  cam->SetOrthographicSize(c.size);
  cam->SetRect(c.viewport);
  if (c.target_w) cam->SetTargetTexture(std::make_shared<RenderTexture>(c.target_w, c.target_h));
  // The z of a screen point is the distance in front of the camera, not a world depth. With the
  // camera at z -10, a point with z 10 lands on world z 0.
  for (Vector3 sp : {Vector3{0, 0, 10}, Vector3{270, 480, 10}, Vector3{13.5f, 900.25f, 10}}) {
    Vector3 w = cam->ScreenToWorldPoint(sp);
    Vector3 back = cam->WorldToScreenPoint(w);
    EXPECT_NEAR(back.x, sp.x, 1e-3);
    EXPECT_NEAR(back.y, sp.y, 1e-3);
    EXPECT_NEAR(back.z, sp.z, 1e-4);
    EXPECT_NEAR(w.z, c.position.z + sp.z, 1e-4);
  }
  // The centre of the viewport is the camera's position.
  Rect pr = cam->pixelRect();
  // For the viewport {0.25, 0.5, 0.5, 0.5} on a 540x960 screen the pixel rectangle starts at (135,
  // 480) and is 270x480, so its centre is (270, 720). That pixel, not the middle of the screen,
  // must map to the camera's position.
  Vector3 mid = cam->ScreenToWorldPoint({pr.center().x, pr.center().y, 10});
  EXPECT_NEAR(mid.x, c.position.x, 1e-4);
  EXPECT_NEAR(mid.y, c.position.y, 1e-4);
  // The top of the view is orthographicSize above it.
  Vector3 top = cam->ScreenToWorldPoint({pr.center().x, pr.yMax(), 10});
  EXPECT_NEAR(top.y - c.position.y, c.size, 1e-4);
}

// The cases vary one thing at a time: a plain camera, one off the origin, one with a partial
// viewport, and one drawing to a square texture, where the 540x960 screen must no longer matter.
INSTANTIATE_TEST_SUITE_P(Cameras, CameraRoundTrip,
                         ::testing::Values(CamCase{{0, 0, -10}, 5, {0, 0, 1, 1}, 0, 0},
                                           CamCase{{3.5f, -2, -10}, 9.6f, {0, 0, 1, 1}, 0, 0},
                                           CamCase{{0, 1.5f, -10}, 4, {0.25f, 0.5f, 0.5f, 0.5f}, 0, 0},
                                           CamCase{{-1, 0, -5}, 2, {0, 0, 1, 1}, 256, 256}));

// The aspect is width over height of whatever the camera draws to. The tagged camera is main
// although it was created second; once its object is inactive, main falls back to the untagged
// one, even though that one draws to a texture.
TEST(Camera, AspectFollowsTheTargetAndMainPrefersTheTag) {
  Engine eng;
  Screen::SetSize(540, 960);
  auto* a = GameObject::Create("Support")->AddComponent<Camera>();
  auto* b = GameObject::Create("Main Camera")->AddComponent<Camera>();
  b->gameObject()->SetTag("MainCamera");
  EXPECT_EQ(Camera::main(), b);
  EXPECT_FLOAT_EQ(b->aspect(), 540.0f / 960.0f);
  a->SetTargetTexture(std::make_shared<RenderTexture>(200, 100));
  EXPECT_FLOAT_EQ(a->aspect(), 2.0f);
  b->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), a);
}

TEST(Camera, ViewMatrixOffsetMovesTheImageButNotTheCamera) {
  Engine eng;
  Screen::SetSize(540, 960);
  auto* go = GameObject::Create("Main Camera");
  go->transform()->SetPosition({0, 0, -10});
  auto* cam = go->AddComponent<Camera>();
  Vector3 before = cam->WorldToScreenPoint({1, 1, 0});
  // The offset is multiplied on the left, so it applies after the world has been brought into
  // camera space. The shift is therefore half a unit along the camera's own x axis.
  cam->SetWorldToCameraMatrix(Matrix4x4::Translate({-0.5f, 0, 0}) * cam->worldToCameraMatrix());
  Vector3 shaken = cam->WorldToScreenPoint({1, 1, 0});
  // The camera keeps its default size, so 960 pixels show 10 units and the half unit becomes a
  // shift of -48 pixels.
  EXPECT_NEAR(shaken.x - before.x, -0.5f * 960 / 10, 1e-3);  // 96 px per unit at size 5
  EXPECT_EQ(go->transform()->position(), (Vector3{0, 0, -10}));
  // Resetting drops the override, and the view is again derived from the transform, which the
  // override never changed.
  cam->ResetWorldToCameraMatrix();
  EXPECT_NEAR(cam->WorldToScreenPoint({1, 1, 0}).x, before.x, 1e-4);
}

TEST(Camera, CullingMaskByNamedLayersDecidesWhatIsDrawn) {
  Engine eng;
  Screen::SetSize(100, 100);
  // The name has to exist before NameToLayer looks it up below. The rock gets no layer, so it
  // stays on the default one and survives the mask change.
  LayerMask::SetLayerName(8, "Player");
  auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
  cam->transform()->SetPosition({0, 0, -10});
  auto sprite = Sprite::FromImage("Assets/Test/ship.svg", 100, 100);
  auto* ship = GameObject::Create("Ship");
  ship->SetLayer(LayerMask::NameToLayer("Player"));
  ship->AddComponent<SpriteRenderer>()->SetSprite(sprite);
  auto* rock = GameObject::Create("Rock");
  rock->AddComponent<SpriteRenderer>()->SetSprite(sprite);
  // Sprites drawn: quads of six vertices (the two share a texture and are one batch).
  auto count = [] {
    size_t quads = 0;
    const DrawList list = BuildDrawList();
    // Counting commands would give 1 for both sprites, since they are merged, and could not show
    // one of them vanishing. Vertices divided by six still tell them apart.
    for (const DrawCmd& cmd : list.passes.back().cmds) quads += cmd.vertices.size() / 6;
    return quads;
  };
  EXPECT_EQ(count(), 2u);
  // Clears the Player bit alone and leaves the other layers visible, so only the ship drops out.
  cam->SetCullingMask(cam->cullingMask() & ~LayerMask::GetMask({"Player"}));
  EXPECT_EQ(count(), 1u);
  // A name that no layer has adds no bit and does not spoil the others: the result is 1 + 256 =
  // 257.
  EXPECT_EQ(LayerMask::GetMask({"Default", "Player", "NoSuchLayer"}), (1 << 0) | (1 << 8));
  LayerMask::ResetNames();
}

// Sprites are merged only while neighbours in the drawing order use the same texture. 81 sprites
// in the sequence shot, orb, shot therefore give three commands, not two.
TEST(Camera, ConsecutiveSpritesOfOneTextureAreOneBatch) {
  Engine eng;
  Screen::SetSize(100, 100);
  auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
  cam->transform()->SetPosition({0, 0, -10});
  auto shot = Sprite::FromImage("shot.svg", 10, 10), orb = Sprite::FromImage("orb.svg", 10, 10);
  auto make = [](SpritePtr s, float x) {
    auto* r = GameObject::Create("Bullet")->AddComponent<SpriteRenderer>();
    r->SetSprite(s);
    r->transform()->SetPosition({x, 0, 0});
  };
  for (int i = 0; i < 50; ++i) make(shot, -2 + 0.05f * i);
  for (int i = 0; i < 30; ++i) make(orb, 1 + 0.05f * i);
  // This sprite shares its texture with the first fifty but comes after the orbs. Merging it into
  // the first batch would draw it too early.
  make(shot, 3);
  const DrawList list = BuildDrawList();
  const std::vector<DrawCmd>& cmds = list.passes.back().cmds;
  // Fatal on purpose, because the lines below index the commands.
  ASSERT_EQ(cmds.size(), 3u);
  EXPECT_EQ(cmds[0].texture.key, "shot.svg");
  EXPECT_EQ(cmds[0].vertices.size(), 50u * 6);
  EXPECT_EQ(cmds[1].texture.key, "orb.svg");
  EXPECT_EQ(cmds[1].vertices.size(), 30u * 6);
  EXPECT_EQ(cmds[2].vertices.size(), 6u);  // after another texture: the drawing order is kept
}

TEST(Camera, RenderersSortByLayerThenOrderAndRenderTargetsGetTheirOwnPass) {
  Engine eng;
  Screen::SetSize(100, 100);
  // The place in this list ranks the layer: Background is drawn first and Effects last.
  SortingLayer::SetLayers({"Background", "Default", "Effects"});
  auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
  cam->transform()->SetPosition({0, 0, -10});
  auto s1 = Sprite::FromImage("a.png", 10, 10), s2 = Sprite::FromImage("b.png", 10, 10),
       s3 = Sprite::FromImage("c.png", 10, 10);
  auto make = [](const char* n, SpritePtr s, const char* layer, int order) {
    auto* r = GameObject::Create(n)->AddComponent<SpriteRenderer>();
    r->SetSprite(s);
    r->SetSortingLayerName(layer);
    r->SetSortingOrder(order);
  };
  // The sprites are created in the reverse of the expected drawing order, so creation order cannot
  // make the test pass. The order -5 does not pull this one forward, because the layer is compared
  // before the order within it.
  make("fx", s3, "Effects", -5);
  make("b", s2, "Default", 2);
  make("a", s1, "Default", 1);
  auto* support = GameObject::Create("SupportCamera")->AddComponent<Camera>();
  support->SetTargetTexture(std::make_shared<RenderTexture>(64, 64));
  DrawList list = BuildDrawList();
  ASSERT_EQ(list.passes.size(), 2u);
  // The texture's pass comes before the screen's pass, so a screen command that samples the
  // texture finds this frame's image in it.
  EXPECT_EQ(list.passes[0].target, support->targetTexture()->id());
  auto& cmds = list.passes[1].cmds;
  ASSERT_EQ(cmds.size(), 3u);
  EXPECT_EQ(cmds[0].texture.key, "a.png");
  EXPECT_EQ(cmds[1].texture.key, "b.png");
  EXPECT_EQ(cmds[2].texture.key, "c.png");
  SortingLayer::SetLayers({"Default"});
}
