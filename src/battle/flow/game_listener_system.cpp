/*
 * Turns changes of world components into what the player sees: hit flashes, health and shield
 * bars, camera shakes and UI messages. Initialize registers this object on one entity as the
 * listener for nine kinds of change, and the callbacks then do the work. Health and shield changes
 * of a hit player leave a flag in hpUpdate or shieldUpdate, which the hit callback turns into a
 * hit mask and clears. A player hit also replaces the shake list, and that change comes back
 * through OnAnyShakeCamera.
 */
#include "battle/flow/game_listener_system.h"

#include <cmath>
#include <string>

#include "battle/flow/flow_hooks.h"
#include "messages/manager_ui_messages.h"
#include "battle/world/enemy_data.h"
#include "battle/world/flight_data.h"
#include "battle/world/game_data.h"
#include "battle/world/game_entity_helper.h"
#include "data/config/manager_configs.h"
#include "engine/core/object.h"
#include "engine/gfx/animator.h"
#include "engine/gfx/graphic.h"
#include "engine/gfx/renderer.h"
#include "engine/gfx/widgets.h"
#include "framework/audio/manager_setting.h"
#include "framework/core/auto_hide.h"
#include "framework/shake/camera_shake.h"

namespace {

constexpr const char* kHitTime = "_HitTime";
constexpr const char* kHitBoolean = "_HitBoolean";

FlightData* FlightOf(GameEntity* e) { return e->hasFlightEntityData() ? e->flightEntityData().flight : nullptr; }

// An entity with a flight answers with the flight's transform even if that is null; the transform
// view is used only without a flight.
engine::Transform* ViewOf(GameEntity* e) {
  if (FlightData* f = FlightOf(e)) return f->m_transform;
  return e->hasTransformView() ? e->transformView().viewObj : nullptr;
}

bool IsBigEnemy(GameEntity* e) {
  if (!e->hasEnemyEntityData() || !e->enemyEntityData().enemy) return false;
  const EnemyType t = e->enemyEntityData().enemy->m_enemyType;
  return t == EnemyType::Elite || t == EnemyType::Boss || t == EnemyType::BodyPart;
}

}  // namespace

// The state names are hashed once here, so a hit can pass ready ids to Play.
GameListenerSystem::GameListenerSystem()
    : hitProperty(engine::Animator::StringToHash(kHitTime)),
      hitBoolean(engine::Animator::StringToHash(kHitBoolean)),
      litCode(engine::Animator::StringToHash("SpriteLit")),
      outAnim(engine::Animator::StringToHash("UserUI")),
      bulletHit(engine::Animator::StringToHash("BulletHit")) {}

void GameListenerSystem::Initialize() {
  _contexts = &Contexts::sharedInstance();
  // The entity stores plain pointers to this system, which must therefore outlive it. Each cast
  // picks the interface that its component expects.
  GameEntity* e = _contexts->game.CreateEntity();
  e->AddAnyFlightCurrentHPListener(static_cast<IAnyFlightCurrentHPListener*>(this));
  e->AddAnyFlightCurrentShieldListener(static_cast<IAnyFlightCurrentShieldListener*>(this));
  e->AddAnyGatherGoldListener(static_cast<IAnyGatherGoldListener*>(this));
  e->AddAnyShakeCameraListener(static_cast<IAnyShakeCameraListener*>(this));
  e->AddAnyBulletHitedListener(static_cast<IAnyBulletHitedListener*>(this));
  e->AddAnyFlightHitedListener(static_cast<IAnyFlightHitedListener*>(this));
  e->AddAnyPlayerActiveSkillStateIDListener(static_cast<IAnyPlayerActiveSkillStateIDListener*>(this));
  e->AddAnySkillUIUpdateListener(static_cast<IAnySkillUIUpdateListener*>(this));
  e->AddAnyGameMapIndexListener(static_cast<IAnyGameMapIndexListener*>(this));
}

// Restarts the flash on each sprite below root that has an animator, a material and the hit-time
// property; others are skipped. The member renderers_ is the search buffer and is overwritten by
// every call.
void GameListenerSystem::HitFlash(engine::Transform* root) const {
  if (!root) return;
  for (engine::SpriteRenderer* r : root->gameObject()->GetComponentsInChildren(renderers_)) {
    auto* animator = r->GetComponent<engine::Animator>();
    if (!animator || !r->sharedMaterial()) continue;
    engine::Material* m = r->material();
    if (!m->HasProperty(kHitTime)) continue;
    m->SetInt(kHitBoolean, 1);
    animator->SetEnabled(true);
    // Playing from time 0 makes a second hit restart a flash that is still running.
    animator->Play(litCode, 0, 0.0f);
  }
}

void GameListenerSystem::OnAnyBulletHited(GameEntity* entity) {
  engine::Transform* view = entity->hasTransformView() ? entity->transformView().viewObj : nullptr;
  if (!view) return;
  // Animators without the hit state are passed over, so a view may mix animated parts of different
  // kinds.
  for (engine::Animator* a : view->gameObject()->GetComponentsInChildren(animators_))
    if (a->runtimeAnimatorController() && a->runtimeAnimatorController()->FindState(bulletHit))
      a->Play(bulletHit, 0, 0.0f);
  HitFlash(view);
}

void GameListenerSystem::OnAnyFlightHited(GameEntity* entity) {
  // Other flights just flash. The damage count, masks and shake below belong to the player.
  if (!entity->isIsMyself()) {
    HitFlash(ViewOf(entity));
    return;
  }
  GameEntityHelper::Instance().GetGameData()->playerInRoundDamege += 1;
  if (FlowHooks::Get().CountPlayerHit) FlowHooks::Get().CountPlayerHit();
  FlightData* f = FlightOf(entity);
  if (shieldUpdate) {
    // The first value is true from 30% of the total upwards: 60 of 150 gives true, 30 of 150
    // false, and a total of 0 false. The second is 1 for shield and 0 for health.
    ManagerUIMessages::Instance().SendMessage_HitMask(f && f->m_totalShield > 0 && f->m_currentShield / f->m_totalShield >= 0.3f, 1);
    shieldUpdate = false;
  }
  if (hpUpdate) {
    ManagerUIMessages::Instance().SendMessage_HitMask(f && f->m_totalHP > 0 && f->m_currentHP / f->m_totalHP >= 0.3f, 0);
    hpUpdate = false;
  }
  CameraShake* shake = CameraShake::HasInstance() ? CameraShake::Instance() : nullptr;
  if (shake && shake->shaking) return;
  // The list moves from shake to shake, so a hit allocates nothing.
  GameContext& game = _contexts->game;
  std::vector<const ShakeCameraConfig*> list;
  if (game.hasShakeCamera()) list = std::move(game.shakeCamera().shakeCount);
  list.clear();
  // If no config is found the list stays empty, and OnAnyShakeCamera ignores an empty list.
  if (const ShakeCameraConfig* c = ManagerConfigs::Instance().GetShake(2)) list.push_back(c);
  game.ReplaceShakeCamera(FlightBoom::Burst_1, std::move(list));
}

// Rounds down but keeps a small rest visible: 0.456 gives 45%, 0.004 gives 1% and 0 gives 0%.
std::string GameListenerSystem::PercentText(float percent) {
  if (percent > 0 && percent < 0.01f) return "1%";
  return std::to_string(static_cast<int>(std::floor(percent * 100))) + "%";
}

// Updates one bar under the view's UserUI node. The player gets a fill image, a percentage and
// effects; other flights get a slider and numbers on a bar that is shown when needed. Missing
// nodes are skipped.
void GameListenerSystem::UpdateBar(GameEntity* entity, float current, float total, bool shield) {
  engine::Transform* view = ViewOf(entity);
  if (!view) return;
  engine::Transform* ui = view->Find("UserUI");
  if (!ui) return;
  engine::Transform* bar = ui->Find(shield ? "right/Shield" : "right/HP");
  // A total of 0 ends here, before the division.
  if (!bar || total == 0) return;
  const float percent = current / total;
  if (entity->isIsMyself()) {
    if (engine::Transform* image = bar->Find("Image"))
      if (auto* img = image->gameObject()->GetComponent<engine::Image>()) img->SetFillAmount(percent);
    if (engine::Transform* text = bar->Find("Text"))
      if (auto* t = text->gameObject()->GetComponent<engine::Text>()) t->SetText(PercentText(percent));
    if (ui->gameObject()->activeInHierarchy())
      if (engine::Transform* right = ui->Find("right"))
        if (auto* a = right->gameObject()->GetComponent<engine::Animator>()) a->Play(outAnim);
    if (percent >= 1)
      for (const char* fx : shield ? std::initializer_list<const char*>{"Shield_FX", "Shield_Sli_FX_Long"}
                                   : std::initializer_list<const char*>{"Love_FX", "Love_Sli_FX_Long"})
        if (engine::Transform* o = ui->Find(fx)) o->gameObject()->SetActive(true);
    // The flag waits for OnAnyFlightHited, so the mask appears with that callback and not on
    // changes without a hit, such as healing.
    if (entity->isFlightHited()) (shield ? shieldUpdate : hpUpdate) = true;
    return;
  }
  // Sets the value without raising the slider's change event.
  if (engine::Transform* slider = bar->Find("Slider"))
    if (auto* s = slider->gameObject()->GetComponent<engine::Slider>()) s->SetValueWithoutNotify(percent);
  if (engine::Transform* text = bar->Find("Text"))
    if (auto* t = text->gameObject()->GetComponent<engine::Text>())
      t->SetText(std::to_string(static_cast<long long>(std::ceil(current))) + "/" +
                 std::to_string(static_cast<long long>(std::ceil(total))));
  const bool shown = GameEntityHelper::Instance().GetGameData()->showEnemyUI || IsBigEnemy(entity);
  // A health bar appears from half health down, so 60 of 100 stays hidden and 50 of 100 shows. A
  // shield bar has no such limit.
  if (!shown || (!shield && percent > 0.5f)) return;
  if (auto* hide = bar->gameObject()->GetComponent<Controller_HideObjCalled>()) {
    bar->gameObject()->SetActive(true);
    hide->CallHide();
  }
}

void GameListenerSystem::OnAnyFlightCurrentHP(GameEntity* entity, float current) {
  FlightData* f = FlightOf(entity);
  if (!f) return;
  // Sent before UpdateBar, so the message goes out even if the flight has no view or bar.
  if (entity->isIsMyself()) ManagerUIMessages::Instance().SendMessage_FlightHp(f->m_totalHP != 0 ? current / f->m_totalHP : 0);
  UpdateBar(entity, current, f->m_totalHP, false);
}

void GameListenerSystem::OnAnyFlightCurrentShield(GameEntity* entity, float current) {
  FlightData* f = FlightOf(entity);
  if (!f) return;
  if (entity->isIsMyself())
    ManagerUIMessages::Instance().SendMessage_FlightShield(f->m_totalShield != 0 ? current / f->m_totalShield : 0);
  UpdateBar(entity, current, f->m_totalShield, true);
}

void GameListenerSystem::OnAnyGatherGold(GameEntity*, int gather) { ManagerUIMessages::Instance().SendMessage_GatherGold(gather); }

void GameListenerSystem::OnAnyShakeCamera(GameEntity*, FlightBoom,
                                          const std::vector<const ShakeCameraConfig*>& shakeCount) {
  // The empty list that GameInitializeSystem puts into the world ends here too.
  if (!ManagerSetting::Instance().VibrateSetting || shakeCount.empty()) return;
  CameraShake* shake = CameraShake::Instance();
  if (!shake || shake->shaking) return;
  shake->DoShake(shakeCount, 0);
}

void GameListenerSystem::OnAnyPlayerActiveSkillStateID(GameEntity* entity, int unique, float resumeTime,
                                                       float requireTime) {
  if (!entity->isIsMyself() || unique == 0) return;
  // A required time of 0 counts as fully charged; 3 of 12 seconds gives 0.25.
  float ratio = requireTime != 0 ? resumeTime / requireTime : 1.0f;
  if (ratio >= 1) {
    const GameData* data = GameEntityHelper::Instance().GetGameData();
    const float resue = FlowHooks::Get().SkillResueTime ? FlowHooks::Get().SkillResueTime(unique) : 0.0f;
    // A full charge sets the time for the next one: cdExtra 1, a skill time of 10 and cdRatio -0.2
    // give 1 + 10 x 0.8 = 9. The field is written in place, without a Replace call that would
    // report another change.
    entity->playerActiveSkillStateID().requireTime = data->cdExtra + resue * (data->cdRatio + 1);
    ratio = 1;
  }
  ManagerUIMessages::Instance().Sendmessage_SkillPercent(ratio);
}

void GameListenerSystem::OnAnySkillUIUpdate(GameEntity*, bool) { ManagerUIMessages::Instance().SendMessage_SkillUpdate(); }

// Follows each replacement of the map index, which GameCleanUpSystem does when it moves to another
// wave or map.
void GameListenerSystem::OnAnyGameMapIndex(GameEntity*, bool) {
  if (FlowHooks::Get().SendBattleInfo) FlowHooks::Get().SendBattleInfo();
}
