/*
 * Drives the view components that object templates carry. ReadFields fills a component from
 * authored data, and the engine callbacks then act on it: enabling starts animations, timed shows
 * or releases, and the per-frame updates move backgrounds, wingmen, pilot pictures and numbers.
 * The helpers at the top are shared by several components, and object references are resolved and
 * null-tested at each use. RegisterSceneViews makes the classes known to the component registry by
 * name.
 */
#include "battle/world/scene_views.h"

#include <algorithm>
#include <cmath>

#include "battle/world/flight_data.h"
#include "battle/world/game_entity_helper.h"
#include "data/config/game_const_data.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/gfx/animator.h"
#include "engine/gfx/particles.h"
#include "engine/gfx/rect_transform.h"
#include "engine/gfx/renderer.h"
#include "framework/assets/objects_manager.h"
#include "framework/core/auto_hide.h"

namespace {

using Selector = WaitForSelector;
using ObjList = std::vector<engine::Ref<engine::GameObject>>;

void SetAll(const ObjList& list, bool active) {
  for (const auto& ref : list)
    if (engine::GameObject* o = ref.get()) o->SetActive(active);
}

// A selector's wait when its number is in `translated`, else null.
const engine::Wait* Translate(Selector s, std::initializer_list<int> translated) {
  // A selector outside the caller's list gives null, which callers take as no wait at all.
  const int n = static_cast<int>(s);
  // The auto-hide helper's table holds the shared wait of every selector.
  return std::find(translated.begin(), translated.end(), n) != translated.end() ? HideObjAutoHelper::WaitOf(s) : nullptr;
}

// A missing field or a number out of range leaves `out` at the value it had, so the member's
// default survives bad data.
void ReadSelector(const engine::FieldReader& in, std::string_view name, Selector& out) {
  int v = static_cast<int>(out);
  if (!in.Read(name, v)) return;
  if (v < 0 || v > static_cast<int>(Selector::Second_3_r)) {
    in.Error(name, "is not a delay choice (0 to 19)");
    return;
  }
  out = static_cast<Selector>(v);
}

// Keys that fail to load are skipped, so the result holds no null sprite but can be shorter than
// the authored list.
std::vector<engine::SpritePtr> ReadSprites(const engine::FieldReader& in, std::string_view name) {
  std::vector<engine::SpritePtr> out;
  std::vector<std::string> keys;
  if (!in.Read(name, keys)) return out;
  for (const std::string& key : keys)
    if (engine::SpritePtr s = engine::SpriteCache::Get().Load(key)) out.push_back(s);
  return out;
}

}  // namespace

// ---- Controller_AnimPlay ---------------------------------------------------------------------

void Controller_AnimPlay::ReadFields(const engine::FieldReader& in) {
  const nlohmann::json& raw = in.fields();
  auto it = raw.find("anims");
  if (it == raw.end()) return;
  if (!it->is_array()) {
    in.Error("anims", "expected a list of {key, show, animObjs}");
    return;
  }
  // Each entry's objects are paths inside the template, read as one list per entry.
  anims.assign(it->size(), AnimController{});
  for (std::size_t i = 0; i < it->size(); ++i) {
    const nlohmann::json& e = (*it)[i];
    anims[i].key = e.value("key", std::string());
    anims[i].show = e.value("show", false);
  }
  // The object lists come from separate fields numbered by entry: the first entry reads
  // "animObjs_0", the second "animObjs_1".
  for (std::size_t i = 0; i < it->size(); ++i) in.Read("animObjs_" + std::to_string(i), anims[i].animObjs);
}

void Controller_AnimPlay::Awake() {
  if (anims.empty()) return;
  // Rebuilt in the order of `anims`, because PlayAnim uses the same index for both lists.
  animsKeys.clear();
  for (const AnimController& a : anims) animsKeys.push_back(engine::Animator::StringToHash(a.key));
}

void Controller_AnimPlay::OnEnable() {
  for (const AnimController& a : anims)
    if (a.show) SetAll(a.animObjs, true);
}

// Hides every group, including those PlayAnim switched on, so the next enable starts with just the
// `show` groups visible.
void Controller_AnimPlay::OnDisable() {
  for (const AnimController& a : anims) SetAll(a.animObjs, false);
}

void Controller_AnimPlay::PlayAnim(const std::string& key) {
  for (std::size_t i = 0; i < anims.size(); ++i) {
    if (anims[i].key != key) continue;
    // The hash is computed here when Awake has not yet filled animsKeys for this entry.
    const int hash = i < animsKeys.size() ? animsKeys[i] : engine::Animator::StringToHash(key);
    for (const auto& ref : anims[i].animObjs) {
      engine::GameObject* obj = ref.get();
      if (!obj) continue;
      if (!obj->activeInHierarchy()) obj->SetActive(true);
      bool played = false;
      // Passing true includes inactive children in the search. The first animator whose controller
      // has the state plays it, and the rest are left alone.
      for (engine::Animator* animator : obj->GetComponentsInChildren<engine::Animator>(true)) {
        const auto& controller = animator->runtimeAnimatorController();
        if (controller && controller->FindState(hash)) {
          animator->Play(hash, 0, 0);
          played = true;
          break;
        }
      }
      // Particles are the fallback for an object on which no animator knew the state.
      if (!played)
        if (auto* particles = obj->GetComponent<engine::ParticleSystem>()) particles->Play(true);
    }
    // Later entries with the same key are never reached.
    return;
  }
}

// ---- Controller_BGAnim -----------------------------------------------------------------------

Controller_BGAnim::Controller_BGAnim() : resetCode(engine::Animator::StringToHash("ResetCode")) {}

void Controller_BGAnim::ReadFields(const engine::FieldReader& in) {
  in.Read("resetAnim", resetAnim);
  in.Read("dis", dis);
  in.Read("roller_1", roller_1);
  in.Read("roller_2", roller_2);
  in.Read("rollSpeed", rollSpeed);
  in.Read("single", single);
}

void Controller_BGAnim::Start() {
  // 1 means the roller_1 strip is the next to wrap, and any other value means the roller_2 strip
  // is.
  currentPic.assign(roller_1.size(), 1);
  randTime.clear();
  randShow.clear();
  for (std::size_t j = 0; j < single.size(); ++j) {
    randTime.push_back(engine::Random::Range(20, 30));
    randShow.push_back(false);
  }
}

void Controller_BGAnim::ResetAnimators(engine::GameObject* strip) {
  if (!resetAnim || !strip) return;
  for (engine::Animator* a : strip->GetComponentsInChildren<engine::Animator>(true)) a->Play(resetCode, 0, 0);
}

void Controller_BGAnim::Update() {
  const float dt = engine::Time::deltaTime();
  // The wrap threshold is rounded down while the jump uses the full `dis`. With dis 19.2, a strip
  // at -19.1 has passed -19; if the other is at 0.1, it moves to 19.3.
  const float d = std::floor(dis);
  // The shortest list sets the count, so lists of unequal length can't be read past their end, and
  // nothing scrolls before Start has sized currentPic.
  const std::size_t layers = std::min({roller_1.size(), roller_2.size(), rollSpeed.size(), currentPic.size()});
  for (std::size_t i = 0; i < layers; ++i) {
    engine::GameObject* s1 = roller_1[i].get();
    engine::GameObject* s2 = roller_2[i].get();
    if (!s1 || !s2) continue;
    engine::Transform* t1 = s1->transform();
    engine::Transform* t2 = s2->transform();
    engine::Vector3 p1 = t1->localPosition();
    engine::Vector3 p2 = t2->localPosition();
    p1.y -= rollSpeed[i] * dt;
    p2.y -= rollSpeed[i] * dt;
    t1->SetLocalPosition(p1);
    t2->SetLocalPosition(p2);
    if (currentPic[i] == 1 && p1.y <= -d) {
      currentPic[i] = 2;
      // Placed relative to the other strip rather than at a fixed height, so the distance between
      // them stays exactly `dis` however far this frame overshot.
      t1->SetLocalPosition({p2.x, p2.y + dis, p2.z});
      ResetAnimators(s1);
    } else if (currentPic[i] != 1 && p2.y <= -d) {
      currentPic[i] = 1;
      t2->SetLocalPosition({p1.x, p1.y + dis, p1.z});
      ResetAnimators(s2);
    }
  }
  const std::size_t decorations = std::min({single.size(), randTime.size(), randShow.size()});
  // Runs before the timers below, so a decoration chosen there is switched on in the next Update.
  for (std::size_t j = 0; j < decorations; ++j)
    if (engine::GameObject* o = single[j].get(); o && randShow[j] && !o->activeInHierarchy()) o->SetActive(true);
  for (std::size_t j = 0; j < decorations; ++j) {
    randTime[j] -= dt;
    if (randTime[j] > 0) continue;
    // A roll of 50 or more hides the decoration for the longer 20 to 30 range, and a lower roll
    // shows it for 10 to 20. The same outcome can come twice in a row, which just extends the
    // current state.
    const int a = RuntimeUtilities::Random::GetRandom(100);
    if (a >= 50) {
      randTime[j] = engine::Random::Range(20, 30);
      randShow[j] = false;
      if (engine::GameObject* o = single[j].get(); o && o->activeSelf()) o->SetActive(false);
    } else {
      randTime[j] = engine::Random::Range(10, 20);
      randShow[j] = true;
    }
  }
}

// ---- Controller_BodyPart ---------------------------------------------------------------------

void Controller_BodyPart::ReadFields(const engine::FieldReader& in) {
  in.Read("shows", shows);
  in.Read("brokens", brokens);
}

void Controller_BodyPart::Awake() {
  spriteRenderer = GetComponent<engine::SpriteRenderer>();
  spriteResolver = GetComponent<engine::SpriteResolver>();
}

void Controller_BodyPart::ChangeSprite(bool broken) {
  // Without a sprite renderer the whole change is dropped, including the switching of `shows` and
  // `brokens`.
  if (!spriteRenderer) return;
  if (spriteResolver) {
    spriteRenderer->SetEnabled(true);
    spriteResolver->SetCategoryAndLabel(spriteResolver->GetCategory(), broken ? "broken" : "normal");
  } else {
    // With no resolver there is no broken sprite to swap in, so the part's own sprite is hidden
    // and the `brokens` objects stand in for it.
    spriteRenderer->SetEnabled(!broken);
  }
  setObjs(broken);
}

// `shows` is applied last, so an object listed in both ends up in the intact look's state.
void Controller_BodyPart::setObjs(bool broken) {
  SetAll(brokens, broken);
  SetAll(shows, !broken);
}

// ---- Controller_BodyShow ---------------------------------------------------------------------

void Controller_BodyShow::ReadFields(const engine::FieldReader& in) {
  in.Read("show", show);
  in.Read("hide", hide);
  ReadSelector(in, "selector", selector);
  ReadSelector(in, "selector_", selector_);
}

const engine::Wait* Controller_BodyShow::FirstWait(WaitForSelector s) {
  return Translate(s, {0, 2, 4, 6, 7, 8, 9, 11, 12, 13, 17, 18, 19});
}

// Differs from FirstWait in leaving out 13: as the second selector, 13 gives no wait, and `show`
// is hidden right after `hide` appears.
const engine::Wait* Controller_BodyShow::SecondWait(WaitForSelector s) {
  return Translate(s, {0, 2, 4, 6, 7, 8, 9, 11, 12, 17, 18, 19});
}

void Controller_BodyShow::OnEnable() {
  // Stopping the earlier run keeps two sequences from switching the same objects after a quick
  // disable and enable.
  routine_.Stop();
  if (gameObject()->activeInHierarchy()) routine_ = StartCoroutine(Run());
}

// `show` stays visible through both waits, while `hide` appears after the first and is left active
// at the end. The references are resolved again after each wait, since the objects may have been
// destroyed meanwhile.
engine::Routine Controller_BodyShow::Run() {
  if (engine::GameObject* s = show.get()) s->SetActive(true);
  if (engine::GameObject* h = hide.get()) h->SetActive(false);
  if (const engine::Wait* w = FirstWait(selector)) co_await *w;
  if (engine::GameObject* h = hide.get()) h->SetActive(true);
  if (const engine::Wait* w = SecondWait(selector_)) co_await *w;
  if (engine::GameObject* s = show.get()) s->SetActive(false);
}

// ---- Controller_ReleaseObj -------------------------------------------------------------------

void Controller_ReleaseObj::ReadFields(const engine::FieldReader& in) {
  in.ReadAssetKey("path", path);
  ReadSelector(in, "selector", selector);
}

// This list has 10 but not 13, unlike FirstWait, so the same selector can mean a delay in one
// component and none in another.
const engine::Wait* Controller_ReleaseObj::WaitOf(WaitForSelector s) {
  return Translate(s, {0, 2, 4, 6, 7, 8, 9, 10, 11, 12, 17, 18, 19});
}

void Controller_ReleaseObj::OnEnable() { StartRelease(); }

void Controller_ReleaseObj::StartRelease() {
  // A repeated call cancels the pending release and starts the delay afresh, so the two requests
  // do not both release the object.
  routine_.Stop();
  if (!gameObject()->activeInHierarchy()) return;
  const engine::Wait* wait = WaitOf(selector);
  if (!wait) {
    ObjectsManager::Instance().ReleaseModel(path, transform());
    return;
  }
  routine_ = StartCoroutine(Release(wait));
}

engine::Routine Controller_ReleaseObj::Release(const engine::Wait* wait) {
  co_await *wait;
  ObjectsManager::Instance().ReleaseModel(path, transform());
}

// ---- Controller_Wingman ----------------------------------------------------------------------

void Controller_Wingman::Update() {
  GameEntity* player = GameEntityHelper::Instance().MySelf();
  // Until the player has flight data there is nothing to follow, and the wingman stays where it
  // is.
  if (!player || !player->hasFlightEntityData()) return;
  const engine::Vector3 p = player->flightEntityData().flight->m_position;
  const engine::Vector3 scale = transform()->localScale();
  const float ox = GameConstData::WingmanOffsetX, oy = GameConstData::WingmanOffsetY;
  // Unscaled time keeps the wingman following at the same pace when the game's time scale changes.
  const float u = engine::Time::unscaledDeltaTime();
  engine::Vector3 target;
  float k = 0;
  if (isSecWingman) {
    target = {p.x + ox * scale.x * (isLeft ? -1.5f : 1.5f), p.y - 1.5f * oy * scale.y, p.z};
    // The fraction of the remaining gap closed this frame. A 0.02 second frame gives 0.06 here and
    // 0.1 for the first wingman, so the second trails more loosely; the clamp stops a long frame
    // from overshooting the target.
    k = std::clamp(u * 3, 0.0f, 1.0f);
  } else {
    target = {p.x + ox * scale.x * (isLeft ? -0.8f : 0.8f), p.y - oy * scale.y, p.z};
    k = std::clamp(u * 5, 0.0f, 1.0f);
  }
  const engine::Vector3 pos = transform()->localPosition();
  transform()->SetLocalPosition(pos + (target - pos) * k);
}

// ---- Controller_DriverMove -------------------------------------------------------------------

void Controller_DriverMove::ReadFields(const engine::FieldReader& in) {
  in.Read("speed", speed);
  in.Read("distance", distance);
  in.Read("stay", stay);
}

void Controller_DriverMove::Update() {
  const float dt = engine::Time::deltaTime();
  current += dt;
  // nowStay starts at 0, so the first Update goes through to the setup below. From then on this is
  // the pause, counted from the last turn.
  if (current < nowStay) return;
  if (!started_) {
    started_ = true;
    m_transform = GetComponent<engine::RectTransform>();
    nowDistance = engine::Random::Range(0, distance);
    // Picked once and reused for every later pause: with `stay` 4 it lies between 2 and 4.
    nowStay = engine::Random::Range(0.5f * stay, stay);
  }
  if (!m_transform) return;
  engine::Vector2 pos = m_transform->anchoredPosition();
  engine::Vector3 scale = transform()->localScale();
  if (left) {
    if (pos.x > -nowDistance) {
      pos.x -= speed * dt;
      m_transform->SetAnchoredPosition(pos);
    }
    // Tested again after the move, so the turn happens in the frame that reaches the limit.
    // Resetting `current` starts the pause, and a new nowDistance sets the limit for the other
    // side.
    if (pos.x <= -nowDistance) {
      left = false;
      current = 0;
      // Taking the absolute value first ties the facing to the direction, negative while moving
      // right, whatever sign the scale had before.
      scale.x = -std::fabs(scale.x);
      transform()->SetLocalScale(scale);
      nowDistance = engine::Random::Range(0, distance);
    }
  } else {
    if (pos.x < nowDistance) {
      pos.x += speed * dt;
      m_transform->SetAnchoredPosition(pos);
    }
    if (pos.x >= nowDistance) {
      left = true;
      current = 0;
      scale.x = std::fabs(scale.x);
      transform()->SetLocalScale(scale);
      nowDistance = engine::Random::Range(0, distance);
    }
  }
}

// ---- Controller_LerpPos ----------------------------------------------------------------------

void Controller_LerpPos::ReadFields(const engine::FieldReader& in) { in.Read("lerpTime", lerpTime); }

// Resetting the clock restarts the movement from wherever the object now is, even in the middle of
// an earlier hop.
void Controller_LerpPos::SetData(engine::Vector3 lerpPos) {
  targetPos = lerpPos;
  nowTime = 0;
}

void Controller_LerpPos::Update() {
  if (nowTime > lerpTime) return;
  nowTime += engine::Time::deltaTime();
  // The growing fraction is applied to the current position, not the starting one, so the move is
  // faster than linear. Going from 0 to 100 with lerpTime 1 and steps of 0.25 gives 25, 62.5,
  // about 90.6, then 100. A lerpTime of 0 jumps there in one frame.
  const float f = lerpTime > 0 ? std::clamp(nowTime / lerpTime, 0.0f, 1.0f) : 1.0f;
  const engine::Vector3 pos = transform()->localPosition();
  transform()->SetLocalPosition(pos + (targetPos - pos) * f);
}

// ---- Controller_SpriteCache / Controller_SpriteRandom ------------------------------------------

void Controller_SpriteCache::ReadFields(const engine::FieldReader& in) { sprites = ReadSprites(in, "sprites"); }

// The index advances only when a picture is returned, so a used-up list keeps giving null until
// OnDisable sets it back to 0.
engine::SpritePtr Controller_SpriteCache::GetSprite() {
  if (idx < 0 || idx >= static_cast<int>(sprites.size())) return nullptr;
  return sprites[static_cast<std::size_t>(idx++)];
}

void Controller_SpriteRandom::ReadFields(const engine::FieldReader& in) { sprites = ReadSprites(in, "sprites"); }

// A new picture is drawn on every enable, so an object that is switched off and on again can
// change its look.
void Controller_SpriteRandom::OnEnable() {
  if (sprites.empty()) return;
  auto* renderer = GetComponent<engine::SpriteRenderer>();
  if (!renderer) return;
  renderer->SetSprite(sprites[static_cast<std::size_t>(RuntimeUtilities::Random::GetRandom(static_cast<int>(sprites.size())))]);
}

// The static initializer runs the registrations once, on the first call, and later calls just
// return the stored true. Each string repeats the name given in the class's QO_COMPONENT line, so
// a new component needs an entry here as well.
bool RegisterSceneViews() {
  static const bool done = [] {
    auto& r = engine::ComponentRegistry::Global();
    r.Register<Controller_AnimPlay>("Controller_AnimPlay");
    r.Register<Controller_BGAnim>("Controller_BGAnim");
    r.Register<Controller_BodyPart>("Controller_BodyPart");
    r.Register<Controller_BodyShow>("Controller_BodyShow");
    r.Register<Controller_ReleaseObj>("Controller_ReleaseObj");
    r.Register<Controller_ReleaseObjCalled>("Controller_ReleaseObjCalled");
    r.Register<Controller_Wingman>("Controller_Wingman");
    r.Register<Controller_DriverMove>("Controller_DriverMove");
    r.Register<Controller_LerpPos>("Controller_LerpPos");
    r.Register<Controller_SpriteCache>("Controller_SpriteCache");
    r.Register<Controller_SpriteRandom>("Controller_SpriteRandom");
    return true;
  }();
  return done;
}
