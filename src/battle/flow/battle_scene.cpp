/*
 * Builds the long-lived objects of the battle scene and writes the texts of the loading cover.
 * Create looks for each object by name before making it, so a repeated call fills gaps and leaves
 * the rest in place. The root objects it makes are kept across scene loads. The loading cover
 * hangs under the upper layer of the UI root, so the root has to come first.
 */
#include "battle/flow/battle_scene.h"

#include <algorithm>

#include "battle/flow/camera_controller.h"
#include "engine/core/object.h"
#include "engine/gfx/audio.h"
#include "engine/gfx/camera.h"
#include "framework/audio/controller_audio_play.h"
#include "framework/shake/camera_shake.h"
#include "engine/gfx/graphic.h"
#include "engine/gfx/rect_transform.h"
#include "engine/gfx/renderer.h"
#include "engine/gfx/sprite.h"
#include "framework/ui/ui_root.h"

namespace {

// Deep blue of the space behind the background art.
const engine::Color kSpace = engine::Color::FromBytes(8, 14, 38);
// Far below zero, so that sprites with ordinary sorting orders draw in front of the background.
constexpr int kBackgroundOrder = -1000;

engine::Camera* MakeCamera(const char* name, float size, float depth) {
  // A camera found under the name is returned as it is: size, depth and background colour apply
  // only to a newly made one.
  if (engine::GameObject* existing = engine::GameObject::Find(name)) return existing->GetComponent<engine::Camera>();
  engine::GameObject* obj = engine::GameObject::Create(name);
  engine::GameObject::DontDestroyOnLoad(obj);
  obj->transform()->SetPosition({0, 0, -10});
  auto* camera = obj->AddComponent<engine::Camera>();
  camera->SetOrthographicSize(size);
  camera->SetDepth(depth);
  camera->SetBackgroundColor(kSpace);
  return camera;
}

// Anchors on the parent's opposite corners with no extra size make the rectangle equal to the
// parent's, and it keeps following when the parent is resized.
void Stretch(engine::GameObject* obj) {
  engine::RectTransform* rt = engine::RectTransform::Of(obj);
  rt->SetAnchors({0, 0}, {1, 1});
  rt->SetSizeDelta({0, 0});
  rt->SetAnchoredPosition({0, 0});
}

// Returns null while the UI root has no upper layer, so callers that use the result must check it.
// The child names "Message" and "Title" are what the two text functions search for; renaming one
// here silently stops its text from being written.
engine::GameObject* MakeLoadingCover() {
  engine::Transform* up = UIRoot::Up();
  if (!up) return nullptr;
  engine::GameObject* cover = engine::GameObject::Create("Loading", up->gameObject());
  cover->SetLayer(up->gameObject()->layer());
  Stretch(cover);
  cover->AddComponent<engine::Image>()->SetColor(kSpace);
  engine::GameObject* message = engine::GameObject::Create("Message", cover);
  message->SetLayer(cover->layer());
  Stretch(message);
  auto* text = message->AddComponent<engine::Text>();
  text->SetFontSize(44);
  text->SetAlignment(engine::TextAnchor::MiddleCenter);
  text->SetColor(engine::Color::FromBytes(210, 232, 255));
  // The game's title where the login screen shows it, once the language is known.
  engine::GameObject* title = engine::GameObject::Create("Title", cover);
  title->SetLayer(cover->layer());
  engine::RectTransform* rt = engine::RectTransform::Of(title);
  rt->SetAnchors({0, 1}, {1, 1});
  rt->SetPivot({0.5f, 1});
  // The anchors span the parent's width, so the x value is relative: a parent 1080 wide gives a
  // title 960 wide, 60 in from each side. Both anchors sit on the top edge, so 200 is the plain
  // height, and with the pivot at the top the title begins 360 below that edge.
  rt->SetSizeDelta({-120, 200});
  rt->SetAnchoredPosition({0, -360});
  auto* titleText = title->AddComponent<engine::Text>();
  titleText->SetFontSize(96);
  titleText->SetAlignment(engine::TextAnchor::MiddleCenter);
  titleText->SetColor(engine::Color::FromBytes(255, 255, 255));
  return cover;
}

// The music source and the nine effect channels of the settings' audio.
void MakeAudios() {
  // This one test stands for the whole group: when "Audios" exists, its channels are not checked
  // one by one.
  if (engine::GameObject::Find("Audios")) return;
  engine::GameObject* audios = engine::GameObject::Create("Audios");
  engine::GameObject::DontDestroyOnLoad(audios);
  engine::GameObject::Create("BG", audios)->AddComponent<engine::AudioSource>()->SetLoop(true);
  for (const char* channel : {"MainWeapon", "SecondWeapon", "WingmanWeapon", "Enemy_1", "Enemy_2", "Enemy_3",
                              "Boss_1", "Boss_2", "Effects"}) {
    engine::GameObject* obj = engine::GameObject::Create(channel, audios);
    obj->AddComponent<engine::AudioSource>();
    obj->AddComponent<Controller_AudioPlay>();
  }
}

}  // namespace

namespace BattleScene {

void Create() {
  engine::Camera* main = MakeCamera(CameraController::kMainCamera, kMainCameraSize, 0);
  main->gameObject()->SetTag("MainCamera");
  // The battle's camera shakes.
  if (!main->GetComponent<CameraShake>()) main->gameObject()->AddComponent<CameraShake>()->_camera.Reset(main);
  // The support camera draws the player's close-up into a texture the screens show.
  engine::Camera* support = MakeCamera(CameraController::kSupportCamera, 4, 1);
  // A texture already set is kept, so calling Create again does not take the picture away from a
  // screen that shows it.
  if (!support->targetTexture()) support->SetTargetTexture(std::make_shared<engine::RenderTexture>(512, 512));
  engine::Camera* skin = MakeCamera(CameraController::kSkinCamera, 2, 2);
  if (!skin->targetTexture()) skin->SetTargetTexture(std::make_shared<engine::RenderTexture>(512, 512));
  // Called for its side effect: the player layer gets its name now, before anything looks it up by
  // that name.
  CameraController::PlayerLayer();
  MakeAudios();

  if (!engine::GameObject::Find(kBackground)) {
    engine::GameObject* bg = engine::GameObject::Create(kBackground);
    engine::GameObject::DontDestroyOnLoad(bg);
    auto* r = bg->AddComponent<engine::SpriteRenderer>();
    if (engine::SpritePtr sprite = engine::SpriteCache::Get().Load(kBackgroundSprite)) {
      r->SetSprite(sprite);
      // Cover the whole view, with the camera's sway to either side, whatever the art's size.
      const engine::Vector2 size = sprite->worldSize();
      // The height is the camera's full view plus 1 to spare, about 22.33. The width is half the
      // field (6) plus 1 of sway, doubled, plus 1 to spare, so 15.
      const float h = kMainCameraSize * 2 + 1;
      const float w = 2 * (6 + 1) + 1;
      // The larger ratio covers both directions without distorting the art. A sprite of 10 by 20
      // units needs 1.5 for the width and about 1.12 for the height; 1.5 makes it 15 by 30. A
      // sprite with a zero side keeps scale 1, which avoids a division by zero.
      const float scale = size.y > 0 && size.x > 0 ? std::max(h / size.y, w / size.x) : 1;
      bg->transform()->SetLocalScale({scale, scale, 1});
    }
    r->SetSortingOrder(kBackgroundOrder);
  }

  if (!engine::GameObject::Find(UIRoot::kRootName)) {
    engine::GameObject::DontDestroyOnLoad(UIRoot::Create());
  }
  if (!engine::GameObject::Find(kLoadingPath)) MakeLoadingCover();
}

// Only writes to a cover that is found; unlike ShowLoadingMessage it neither creates nor activates
// one.
void ShowLoadingTitle(const std::string& title) {
  engine::GameObject* cover = engine::GameObject::Find(kLoadingPath);
  if (!cover) return;
  if (engine::Transform* t = cover->transform()->Find("Title"))
    if (auto* text = t->gameObject()->GetComponent<engine::Text>()) text->SetText(title);
}

void ShowLoadingMessage(const std::string& message) {
  engine::GameObject* cover = engine::GameObject::Find(kLoadingPath);
  // The cover may have been removed since Create ran. A rebuilt one has an empty title until
  // ShowLoadingTitle is called again.
  if (!cover) cover = MakeLoadingCover();
  if (!cover) return;
  cover->SetActive(true);
  if (engine::Transform* t = cover->transform()->Find("Message"))
    if (auto* text = t->gameObject()->GetComponent<engine::Text>()) text->SetText(message);
}

}  // namespace BattleScene
