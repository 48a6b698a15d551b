// Small view components of object templates (flights, maps, effects, screens): the scrolling
// background, shot animations, boss parts' broken looks, following wingmen, timed pool
// releases and a few screen touches. None holds game state that other code reads.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/templates.h"
#include "engine/gfx/sprite.h"
#include "framework/core/runtime_utilities.h"

namespace engine {
class SpriteRenderer;
class SpriteResolver;
class RectTransform;
}  // namespace engine

using WaitForSelector = RuntimeUtilities::WaitFor::WaitForSelector;

// An authored group of animation objects under a name.
struct AnimController {
  std::string key;
  std::vector<engine::Ref<engine::GameObject>> animObjs;
  bool show = false;
};

// Plays a flight's shot animations by key.
class Controller_AnimPlay : public engine::Component {
  QO_COMPONENT(Controller_AnimPlay, "Controller_AnimPlay")
  std::vector<AnimController> anims;
  std::vector<std::int32_t> animsKeys;

  void ReadFields(const engine::FieldReader& in);
  // The first entry of `key`: activates its objects and plays the state of that name (from the
  // start, layer 0) on an animator of the object or below it that has it, else the object's
  // particle system. A key no entry holds does nothing.
  void PlayAnim(const std::string& key);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};

// The scrolling background of a map: layers of two strips each that leapfrog downwards, and
// decorations that come and go at random.
class Controller_BGAnim : public engine::Component {
  QO_COMPONENT(Controller_BGAnim, "Controller_BGAnim")
  bool resetAnim = false;
  float dis = 0;
  std::vector<engine::Ref<engine::GameObject>> roller_1, roller_2;
  std::vector<float> rollSpeed;
  std::vector<int> currentPic;
  std::vector<engine::Ref<engine::GameObject>> single;
  std::vector<float> randTime;
  std::vector<bool> randShow;
  int resetCode = 0;

  Controller_BGAnim();
  void ReadFields(const engine::FieldReader& in);

 protected:
  void Start() override;
  void Update() override;

 private:
  void ResetAnimators(engine::GameObject* strip);
};

// A boss body part's intact and broken looks.
class Controller_BodyPart : public engine::Component {
  QO_COMPONENT(Controller_BodyPart, "Controller_BodyPart")
  std::vector<engine::Ref<engine::GameObject>> shows, brokens;
  engine::SpriteRenderer* spriteRenderer = nullptr;
  engine::SpriteResolver* spriteResolver = nullptr;

  void ReadFields(const engine::FieldReader& in);
  // Shows the broken (true) or intact look.
  void ChangeSprite(bool broken);
  void setObjs(bool broken);

 protected:
  void Awake() override;
};

// An effect that shows one object and then another for authored times.
class Controller_BodyShow : public engine::Component {
  QO_COMPONENT(Controller_BodyShow, "Controller_BodyShow")
  engine::Ref<engine::GameObject> show, hide;
  WaitForSelector selector = WaitForSelector::Second_0_0_5;
  WaitForSelector selector_ = WaitForSelector::Second_0_0_5;

  void ReadFields(const engine::FieldReader& in);
  // The delays of the two waits; null for a selector the wait does not translate.
  static const engine::Wait* FirstWait(WaitForSelector selector);
  static const engine::Wait* SecondWait(WaitForSelector selector);

 protected:
  void OnEnable() override;

 private:
  engine::Routine Run();
  engine::RoutineHandle routine_;
};

// A pooled effect that returns itself to the instance pool an authored time after it is shown.
class Controller_ReleaseObj : public engine::Component {
  QO_COMPONENT(Controller_ReleaseObj, "Controller_ReleaseObj")
  std::string path;
  WaitForSelector selector = WaitForSelector::Second_0_0_5;

  void ReadFields(const engine::FieldReader& in);
  // The delay of a selector; null (release at once) for one it does not translate.
  static const engine::Wait* WaitOf(WaitForSelector selector);

 protected:
  void OnEnable() override;
  // Starts the release when the object is active.
  void StartRelease();

 private:
  engine::Routine Release(const engine::Wait* wait);
  engine::RoutineHandle routine_;
};

// The same release, on request.
class Controller_ReleaseObjCalled : public Controller_ReleaseObj {
  QO_COMPONENT(Controller_ReleaseObjCalled, "Controller_ReleaseObjCalled")
  void CallRelease() { StartRelease(); }

 protected:
  void OnEnable() override {}
};

// A wingman model that follows the player's flight in real time.
class Controller_Wingman : public engine::Component {
  QO_COMPONENT(Controller_Wingman, "Controller_Wingman")
  bool isLeft = false;
  bool isSecWingman = false;

  void SetData(bool left) { isLeft = left; }
  void SetSecWinaman(bool sec) { isSecWingman = sec; }

 protected:
  void Update() override;
};

// A pilot's picture that wanders left and right around its anchor.
class Controller_DriverMove : public engine::Component {
  QO_COMPONENT(Controller_DriverMove, "Controller_DriverMove")
  float speed = 0;
  float distance = 0;
  float stay = 0;
  float current = 0;
  bool left = true;
  float nowDistance = 0;
  float nowStay = 0;

  void ReadFields(const engine::FieldReader& in);

 protected:
  void Update() override;

 private:
  engine::RectTransform* m_transform = nullptr;
  bool started_ = false;
};

// A floating number that hops to a target.
class Controller_LerpPos : public engine::Component {
  QO_COMPONENT(Controller_LerpPos, "Controller_LerpPos")
  engine::Vector3 targetPos;
  float nowTime = 0;
  float lerpTime = 0;

  void ReadFields(const engine::FieldReader& in);
  void SetData(engine::Vector3 lerpPos);

 protected:
  void Update() override;
};

// A list of pictures handed out in order.
class Controller_SpriteCache : public engine::Component {
  QO_COMPONENT(Controller_SpriteCache, "Controller_SpriteCache")
  std::vector<engine::SpritePtr> sprites;
  int idx = 0;

  void ReadFields(const engine::FieldReader& in);
  // The next picture, or null once the list is used up.
  engine::SpritePtr GetSprite();

 protected:
  void OnDisable() override { idx = 0; }
};

// A decoration that shows one of its pictures at random.
class Controller_SpriteRandom : public engine::Component {
  QO_COMPONENT(Controller_SpriteRandom, "Controller_SpriteRandom")
  std::vector<engine::SpritePtr> sprites;

  void ReadFields(const engine::FieldReader& in);

 protected:
  void OnEnable() override;
};

// Registers the view components for templates (safe to call more than once).
bool RegisterSceneViews();
