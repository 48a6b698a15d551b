/*
 * Keeps the head-up display of a run: time, gold and the progress marker in the normal mode, wave
 * and score in the endless one, and the active skill's charge. ResetUI picks the parts for the
 * mode, then message handlers read their payload or the shared GameData and redraw their own part.
 * Score popups and graze popups are reused from two separate lists, which are kept by different
 * rules. InitUI must run before graze messages arrive to have the pool filled, and ResetUI before
 * play so that the gold target and the skill frame are set.
 */
#include "screens/battle/game_scene_map_state.h"

#include <algorithm>
#include <cmath>

#include "battle/combat/flight_manager.h"
#include "battle/flow/game_manager.h"
#include "battle/flow/manager_map_helper.h"
#include "battle/skills/manager_props.h"
#include "battle/world/flight_data.h"
#include "battle/world/game_data.h"
#include "battle/world/game_entity_helper.h"
#include "data/config/manager_config_battle.h"
#include "data/config/manager_config_flight.h"
#include "data/config/skill_config.h"
#include "data/save/save_data.h"
#include "framework/core/auto_hide.h"
#include "framework/core/runtime_utilities.h"
#include "framework/localization/localization_component.h"
#include "framework/localization/localized_widgets.h"
#include "rules/weapon_icons.h"
#include "screens/battle/battle_ui.h"

using battle_ui::Payload;
using battle_ui::SetActive;

namespace {

constexpr const char* kPanel = "GameSceneGroupBaseMapState";
constexpr int kGrazePool = 10;          // copies made besides the template itself
constexpr float kMarkerStep = 0.05f;    // seconds of scaled time per unit of marker travel
constexpr float kDim = 0.4f;            // alpha of the skill group while it charges

GameData* Data() { return GameEntityHelper::Instance().GetGameData(); }

// The HasInstance test lets the panel work without a game manager; the graze features then count
// as closed.
bool CaDanOpen() { return GameManager::HasInstance() && GameManager::Instance()->OpenCaDanPoint; }

engine::Animator* AnimatorOf(engine::Component* c) {
  return c ? c->gameObject()->GetComponent<engine::Animator>() : nullptr;
}
engine::Animator* AnimatorOf(engine::GameObject* o) { return o ? o->GetComponent<engine::Animator>() : nullptr; }

// Changes the alpha alone and writes the colour back, so each graphic keeps its own tint while the
// skill group dims.
void SetAlpha(engine::Graphic* g, float a) {
  if (!g) return;
  engine::Color c = g->color();
  c.a = a;
  g->SetColor(c);
}

// Resets what a copy brings along from its template and leaves it hidden; whoever takes it from
// the pool has to activate it.
void Place(engine::Transform* t, engine::Transform* parent) {
  t->SetParent(parent, false);
  t->SetLocalPosition({0, 0, 0});
  t->SetLocalEulerAngles({0, 0, 0});
  t->SetLocalScale({1, 1, 1});
  t->gameObject()->SetActive(false);
}

}  // namespace

void GameSceneGroupBaseMapState::BindFields(UIFieldBinder& b) {
  QO_BIND(b, m_ImageTimeTextText, "Image/TimeText");
  QO_BIND(b, m_GoldImageGoldTextText, "GoldImage/GoldText");
  QO_BIND(b, m_GameProgressMyselfImage, "Progress/GameProgress/Myself");
  QO_BIND(b, m_GameProgressProgress_1RectTransform, "Progress/GameProgress/Progress_1");
  QO_BIND(b, m_GameProgressProgress_2RectTransform, "Progress/GameProgress/Progress_2");
  QO_BIND(b, m_GameProgressProgress_3RectTransform, "Progress/GameProgress/Progress_3");
  QO_BIND(b, m_GameProgressBattleLocalizedImage, "Progress/GameProgress/Battle");
  QO_BIND(b, m_ImageWaveTextText, "Image/WaveText");
  QO_BIND(b, m_ImageScoreTextText, "Image/ScoreText");
  QO_BIND(b, m_ImageScoreRateTextText, "Image/ScoreRateText");
  QO_BIND(b, m_MapStateAddScoreRectTransform, "AddScore");
  QO_BIND(b, m_CaDanCacheCaDanImage, "Image/CaDanCache/CaDan");
  QO_BIND(b, m_ImageCaDanCacheRectTransform, "Image/CaDanCache");
  QO_BIND(b, m_MapStateSkillProgressImage, "SkillProgress");
  QO_BIND(b, m_SkillProgressImageImage, "SkillProgress/Image");
  QO_BIND(b, m_SkillProgressIconImage, "SkillProgress/Icon");
  QO_BIND(b, m_SkillProgressGuideImage, "SkillProgress/Guide");
  QO_BIND(b, m_GuideTextLocalizedText, "SkillProgress/Guide/GuideText");
  QO_BIND(b, m_MapStateAddScore_RectTransform, "AddScore_");
}

void GameSceneGroupBaseMapState::InitUI(UIFormTag tag) {
  UIFormGroupBase::InitUI(tag);
  // Emptied first, so a repeated InitUI doesn't list the template twice. The template is itself
  // the first pool entry, which makes 11 entries with the ten copies.
  cadanCache.clear();
  if (m_CaDanCacheCaDanImage) {
    cadanCache.push_back(m_CaDanCacheCaDanImage->transform());
    for (int i = 0; i < kGrazePool; ++i)
      if (engine::Transform* copy = NewCaDan()) cadanCache.push_back(copy);
  }
  if (!CaDanOpen()) SetActive(m_ImageScoreRateTextText, false);
}

// Also called during play when the pool is empty. The template may be showing at that moment, and
// Place hides the copy whatever state it was copied in. Returns null when the template or its
// container isn't bound.
engine::Transform* GameSceneGroupBaseMapState::NewCaDan() {
  if (!m_CaDanCacheCaDanImage || !m_ImageCaDanCacheRectTransform) return nullptr;
  engine::Transform* container = m_ImageCaDanCacheRectTransform->transform();
  engine::Transform* copy = battle_ui::CopyOfTemplatePart(m_CaDanCacheCaDanImage->transform(), container);
  if (copy) Place(copy, container);
  return copy;
}

void GameSceneGroupBaseMapState::ResetUI() {
  UIFormGroupBase::ResetUI();
  // Hidden popups stay in their list, where ShowAddScore can take them up again.
  for (engine::Transform* t : addScoreItems) t->gameObject()->SetActive(false);
  for (engine::Transform* t : addScoreItems_) t->gameObject()->SetActive(false);
  if (m_GoldImageGoldTextText) {
    if (auto* rt = m_GoldImageGoldTextText->gameObject()->GetComponent<engine::RectTransform>()) {
      engine::Vector3 c[4];
      rt->GetWorldCorners(c);
      // Corners 0 and 2 lie opposite each other, so their mean is the centre of the gold text:
      // (100, 900) and (180, 940) give (140, 920). ManagerProps receives it as the end point for
      // gold.
      ManagerProps::Instance().SetGoldEndPos({(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2});
    }
  }
  GameEntity* player = GameEntityHelper::Instance().MySelf();
  // An id of 0 stands for no active skill and hides the whole skill frame, also when there is no
  // player entity yet.
  const int skillId =
      player && player->hasPlayerActiveSkillStateID() ? player->playerActiveSkillStateID().unique : 0;
  SetActive(m_MapStateSkillProgressImage, skillId != 0);
  if (skillId != 0) {
    const FlightData* flight = player->hasFlightEntityData() ? player->flightEntityData().flight : nullptr;
    const FlightConfig* cfg = flight ? Manager_Config_Flight::Instance().GetFlight(flight->m_configId) : nullptr;
    if (cfg && cfg->driver && cfg->driver->unLockSkill && m_SkillProgressIconImage)
      weapon_icons::ShowSprite(m_SkillProgressIconImage, cfg->driver->unLockSkill->sp.key, false);
    // Hidden by default and shown again just for a save whose guide isn't finished, so a guide
    // left over from an earlier run can't stay up.
    SetActive(m_SkillProgressGuideImage, false);
    PlayerDataHelper& save = SaveData::Instance().m_PlayerDataHelper;
    if (save.HasPlayerData() && !save.SkillGuideEnd()) {
      // Taken as a copy because the next call replaces the component it is read from. Passing
      // requireTime for both times makes them equal, which goes with the charged "Skill" animation
      // played below.
      const PlayerActiveSkillStateID s = player->playerActiveSkillStateID();
      player->ReplacePlayerActiveSkillStateID(s.unique, s.requireTime, s.requireTime);
      SetActive(m_SkillProgressGuideImage, true);
      if (auto* anim = AnimatorOf(m_SkillProgressImageImage)) anim->Play("Skill");
    }
  }
  if (auto* anim = AnimatorOf(m_MapStateSkillProgressImage)) anim->Play("SkillProgress_");
  // Has to follow the guide's activation: ChangeColor skips a guide that isn't active in the
  // hierarchy.
  ChangeColor(kDim);
  const GameData* run = Data();
  // The two flags exclude each other, and a mode that is neither hides both sets.
  const bool normal = run->mode == GameModeType::GameNormal;
  const bool endless = run->mode == GameModeType::GameInfinite;
  SetActive(m_ImageTimeTextText, normal);
  if (m_GoldImageGoldTextText) SetActive(m_GoldImageGoldTextText->gameObject()->parent(), normal);
  // The marker's grandparent is switched, which takes the bar, its segments and the map picture
  // with it.
  if (m_GameProgressMyselfImage)
    if (engine::GameObject* bar = m_GameProgressMyselfImage->gameObject()->parent()) SetActive(bar->parent(), normal);
  SetActive(m_ImageWaveTextText, endless);
  SetActive(m_ImageScoreTextText, endless);
  SetActive(m_ImageScoreRateTextText, endless && CaDanOpen());
  if (m_ImageScoreRateTextText) m_ImageScoreRateTextText->SetText(LocalizationComponent::GS("[ScorePower]", run->scoreRate));
}

void GameSceneGroupBaseMapState::SetGoldText(int n) {
  if (!m_GoldImageGoldTextText) return;
  m_GoldImageGoldTextText->SetText(std::to_string(n));
  // Layer 0 at time 0 restarts the animation, so a second gain during the first one's pulse still
  // shows.
  if (auto* anim = AnimatorOf(m_GoldImageGoldTextText)) anim->Play("GoldText", 0, 0);
}

void GameSceneGroupBaseMapState::OnReceive_GamePause(bool paused) {
  if (m_GameProgressMyselfImage)
    if (engine::GameObject* bar = m_GameProgressMyselfImage->gameObject()->parent())
      if (auto* anim = AnimatorOf(bar->parent())) anim->SetBool("GamePause", paused);
  // A pause shows the skill group at full alpha. On resuming it is dimmed just when the fill is
  // below 1; a charged skill stays bright.
  if (paused)
    ChangeColor(1);
  else if (m_SkillProgressImageImage && m_SkillProgressImageImage->fillAmount() < 1)
    ChangeColor(kDim);
}

// The guide and its text are touched just while the guide is visible, the other three graphics on
// each call.
void GameSceneGroupBaseMapState::ChangeColor(float a) {
  SetAlpha(m_SkillProgressImageImage, a);
  SetAlpha(m_MapStateSkillProgressImage, a);
  SetAlpha(m_SkillProgressIconImage, a);
  if (m_SkillProgressGuideImage && m_SkillProgressGuideImage->gameObject()->activeInHierarchy()) {
    SetAlpha(m_SkillProgressGuideImage, a);
    SetAlpha(m_GuideTextLocalizedText, a);
  }
}

// ---- The active skill -------------------------------------------------------------------

void GameSceneGroupBaseMapState::OnRecive_SkillPercent(WinData* data) {
  const auto* percent = Payload<float>(kPanel, UIMessageTag::FLIGHT_SKILL, data, "Percent");
  if (!percent || !m_SkillProgressImageImage) return;
  const float p = *percent;
  if (engine::GameObject* frame = m_SkillProgressImageImage->gameObject()->parent()) frame->SetActive(true);
  m_SkillProgressImageImage->SetFillAmount(p);
  // The look changes at the ends of the charge alone: 0.05 plays the charging animation and dims,
  // 0.5 moves nothing but the fill, and 1 plays "Skill" and brightens. An exact 0 sets the fill
  // and leaves animation and alpha as they were.
  if (p > 0 && p < 0.1f) {
    if (auto* anim = AnimatorOf(m_SkillProgressImageImage->gameObject()->parent())) anim->Play("SkillProgress");
    ChangeColor(kDim);
  } else if (p >= 1) {
    if (auto* anim = AnimatorOf(m_SkillProgressImageImage)) anim->Play("Skill");
    ChangeColor(1);
  }
}

void GameSceneGroupBaseMapState::OnRecive_HideSkillGuide(WinData*) {
  SetActive(m_SkillProgressGuideImage, false);
  if (auto* anim = AnimatorOf(m_SkillProgressImageImage)) anim->Play("Skill_");
  PlayerDataHelper& save = SaveData::Instance().m_PlayerDataHelper;
  // The flag is tested first, so the save is written once and not on each later message. ResetUI
  // reads the same flag and then no longer shows the guide or fills the charge.
  if (save.HasPlayerData() && !save.SkillGuideEnd()) {
    save.SkillGuideEnd(true);
    save.SaveData();
  }
}

// ---- Map progress -----------------------------------------------------------------------

float GameSceneGroupBaseMapState::MarkerTarget(int w) const {
  auto x = [](engine::RectTransform* rt) { return rt ? rt->anchoredPosition().x : 0.0f; };
  const float span = -kBarStart;
  if (w <= ManagerMapHelper::Circle) return (x(m_GameProgressProgress_1RectTransform) + span) / 5 * w + kBarStart;
  if (w <= 2 * ManagerMapHelper::Circle) return (x(m_GameProgressProgress_2RectTransform) + span) / 10 * w + kBarStart;
  if (w <= ManagerMapHelper::OneCircle) return (x(m_GameProgressProgress_3RectTransform) + span) / 15 * w + kBarStart;
  return 0;
}

// Image1 and Image2 are alternatives: one call always sets them to opposite states, and a child
// that isn't found is skipped.
void GameSceneGroupBaseMapState::SegmentPassed(engine::RectTransform* segment, bool passed) {
  if (!segment) return;
  if (engine::Transform* ahead = segment->transform()->Find("Image1")) ahead->gameObject()->SetActive(!passed);
  if (engine::Transform* done = segment->transform()->Find("Image2")) done->gameObject()->SetActive(passed);
}

// In the endless mode just the wave text changes and the method ends there. In the normal mode it
// updates the map picture, the segment marks and the marker, in that order, so the marks are right
// even when no marker is bound.
void GameSceneGroupBaseMapState::OnReceive_CurrentMapWave(WinData*) {
  const GameData* run = Data();
  const int w = ManagerMapHelper::GetCurrentWaveIdx();
  if (run->mode == GameModeType::GameInfinite) {
    if (m_ImageWaveTextText) m_ImageWaveTextText->SetText(LocalizationComponent::GS("[WaveText]", w));
    return;
  }
  if (const BattleConfig* cfg = Manager_Config_Battle::Instance().GetBattle(run->mapId); cfg && m_GameProgressBattleLocalizedImage)
    battle_ui::LocalizePicture(m_GameProgressBattleLocalizedImage->gameObject(), cfg->localizationKey_);
  auto* marker = m_GameProgressMyselfImage ? m_GameProgressMyselfImage->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
  // The first wave puts the marker back at the start at once. It can't be left to ProgressMove,
  // which moves to the right alone and would leave a marker from the previous map where it stood.
  if (w == 1) {
    if (marker) marker->SetAnchoredPosition({kBarStart, marker->anchoredPosition().y});
    SegmentPassed(m_GameProgressProgress_1RectTransform, false);
    SegmentPassed(m_GameProgressProgress_2RectTransform, false);
    return;
  }
  if (w <= ManagerMapHelper::Circle) {
    SegmentPassed(m_GameProgressProgress_1RectTransform, false);
    SegmentPassed(m_GameProgressProgress_2RectTransform, false);
  } else if (w <= 2 * ManagerMapHelper::Circle) {
    // Just the segment completed last is marked here and in the next branch; the mark of the one
    // before it stays from an earlier wave's message.
    SegmentPassed(m_GameProgressProgress_1RectTransform, true);
  } else if (w <= ManagerMapHelper::OneCircle) {
    SegmentPassed(m_GameProgressProgress_2RectTransform, true);
  }
  if (!marker) return;
  if (engine::GameObject* bar = marker->gameObject()->parent())
    if (auto* anim = AnimatorOf(bar->parent())) anim->Play("GameProgress", 0, 0);
  StartCoroutine(ProgressMove(marker, MarkerTarget(w)));
}

// Walks the marker right by one unit per step, so 20 units take one second of scaled time. A
// target already reached ends it at once, and a fractional one is passed by less than a unit: from
// -200 towards -179.5 it stops at -179.
engine::Routine GameSceneGroupBaseMapState::ProgressMove(engine::RectTransform* marker, float target) {
  engine::Ref<engine::RectTransform> ref(marker);
  while (ref.get() && ref->anchoredPosition().x < target) {
    co_await engine::Wait::Seconds(kMarkerStep);
    // Fetched again after the wait, because the marker may have been destroyed in the meantime.
    if (engine::RectTransform* m = ref.get()) {
      const engine::Vector2 p = m->anchoredPosition();
      m->SetAnchoredPosition({p.x + 1, p.y});
    }
  }
}

// ---- Time and score ---------------------------------------------------------------------

std::string GameSceneGroupBaseMapState::TimeText(float seconds) {
  // Negative times show as 00:00 and fractions are cut off: 65.9 gives 01:05 and 3725 gives
  // 01:02:05. The hours appear only from 3600 seconds on.
  const int t = static_cast<int>(std::floor(std::max(seconds, 0.0f)));
  const int h = t / 3600, m = (t % 3600) / 60, s = t % 60;
  return h != 0 ? RuntimeUtilities::Text::Format("{0:00}:{1:00}:{2:00}", h, m, s) : RuntimeUtilities::Text::Format("{0:00}:{1:00}", m, s);
}

void GameSceneGroupBaseMapState::OnReceive_StartTime(WinData*) {
  if (m_ImageTimeTextText) m_ImageTimeTextText->SetText(TimeText(Data()->playerInRoundTime));
}

// A big score other than 0 takes the place of the ordinary one; the two are never added up here.
void GameSceneGroupBaseMapState::RefreshScore() {
  if (!m_ImageScoreTextText) return;
  const GameData* run = Data();
  m_ImageScoreTextText->SetText(run->playerInRoundBigScore != 0 ? std::to_string(run->playerInRoundBigScore)
                                                                : std::to_string(run->playerInRoundScore));
}

void GameSceneGroupBaseMapState::OnRecive_Scoring(WinData* data) {
  const auto* add = Payload<std::int32_t>(kPanel, UIMessageTag::GAME_SCORING, data, "AddScore");
  if (!add) return;
  // A message with 0 shows no popup but still redraws the score.
  if (*add != 0) ShowAddScore(*add);
  RefreshScore();
}

void GameSceneGroupBaseMapState::ShowAddScore(int add) {
  if (!m_MapStateAddScoreRectTransform) return;
  engine::Transform* popup = nullptr;
  // The list is kept in the order of showing, so the front popup is the oldest. If even that one
  // is still active a copy is made; otherwise it is reused and moved to the back. With A and B
  // listed and A hidden again, the next score uses A and leaves B, A.
  if (addScoreItems.empty() || addScoreItems.front()->gameObject()->activeSelf()) {
    popup = battle_ui::CopyOfTemplatePart(m_MapStateAddScoreRectTransform->transform(),
                                          m_MapStateAddScoreRectTransform->transform()->parent());
  } else {
    popup = addScoreItems.front();
    addScoreItems.erase(addScoreItems.begin());
  }
  if (!popup) return;
  addScoreItems.push_back(popup);
  // A reused popup may have been moved since it was last shown, so it starts again from the
  // template's position, before it becomes visible.
  if (auto* rt = popup->gameObject()->GetComponent<engine::RectTransform>())
    rt->SetAnchoredPosition(m_MapStateAddScoreRectTransform->anchoredPosition());
  popup->gameObject()->SetActive(true);
  if (auto* text = popup->gameObject()->GetComponentInChildren<engine::Text>(true))
    text->SetText(RuntimeUtilities::Text::Format("+{0}", add));
}

void GameSceneGroupBaseMapState::ReleaseOneTransform(engine::Transform* popup) {
  if (!popup) return;
  if (popup->gameObject()->activeSelf()) popup->gameObject()->SetActive(false);
  // The search keeps a popup from entering the pool twice; a double entry would let two grazes
  // share one transform and overwrite each other's number.
  if (std::find(cadanCache.begin(), cadanCache.end(), popup) == cadanCache.end()) cadanCache.push_back(popup);
}

// Unlike the score popups, a graze popup leaves its list while it shows and comes back through
// ReleaseOneTransform. With all 11 out, a twelfth graze makes a new copy, which joins the pool
// once released, so the pool grows to the largest number shown at the same time.
void GameSceneGroupBaseMapState::OnReceive_PassBulletScore(WinData* data) {
  const auto* point = Payload<std::int32_t>(kPanel, UIMessageTag::PASSBULLET_POINT, data, "Point");
  if (!point) return;
  engine::Transform* popup = nullptr;
  if (!cadanCache.empty()) {
    popup = cadanCache.front();
    cadanCache.erase(cadanCache.begin());
  } else {
    popup = NewCaDan();
  }
  if (popup) {
    popup->gameObject()->SetActive(true);
    if (auto* hide = popup->gameObject()->GetComponent<Controller_HideObjCalled>()) {
      // The callback runs later, when the panel or the popup may be gone, so it holds references
      // it can test instead of plain pointers.
      engine::Ref<GameSceneGroupBaseMapState> self(this);
      engine::Ref<engine::GameObject> item(popup->gameObject());
      hide->CallHide([self, item] {
        GameSceneGroupBaseMapState* me = self.get();
        if (me && item.get()) me->ReleaseOneTransform(item->transform());
      }, false);
    }
    if (engine::Transform* text = popup->Find("Point"))
      if (auto* t = text->gameObject()->GetComponent<engine::Text>()) t->SetText(std::to_string(*point));
  }
  // Redrawn even when no popup could be had, since the score is read from GameData and doesn't
  // depend on it.
  RefreshScore();
}

void GameSceneGroupBaseMapState::OnReceive_RefreshScoreRate(WinData* data) {
  const auto* rate = Payload<std::int32_t>(kPanel, UIMessageTag::NOLIMIT_SCORERATE, data, "Rate");
  if (!rate || !m_ImageScoreRateTextText) return;
  // The colour goes in as the text's first argument: a rate of 2 uses #00FDFF, and 3 or more uses
  // #FF3333.
  m_ImageScoreRateTextText->SetText(LocalizationComponent::GS("[ScoreCount1]", *rate > 2 ? "#FF3333" : "#00FDFF", *rate));
}
