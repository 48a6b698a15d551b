// The always-visible panel of the battle screen: in a normal run the map's progress bar with
// the player's marker, the run time and the run gold; in an endless run the wave, the score with
// its popups, the graze popups and the score rate; in both the active skill's charge.
#pragma once

#include <vector>

#include "engine/core/templates.h"
#include "engine/gfx/animator.h"
#include "framework/ui/ui_form_base.h"

class LocalizedImage;
class LocalizedText;

class GameSceneGroupBaseMapState : public UIFormGroupBase {
  QO_COMPONENT(GameSceneGroupBaseMapState, "GameSceneGroupBaseMapState")
 public:
  // The bar's start x in the marker's anchored coordinates.
  static constexpr float kBarStart = -155;

  void BindFields(UIFieldBinder& b) override;
  void InitUI(UIFormTag tag) override;
  void ResetUI() override;

  engine::Text* m_ImageTimeTextText = nullptr;
  engine::Text* m_GoldImageGoldTextText = nullptr;
  engine::Image* m_GameProgressMyselfImage = nullptr;
  engine::RectTransform* m_GameProgressProgress_1RectTransform = nullptr;
  engine::RectTransform* m_GameProgressProgress_2RectTransform = nullptr;
  engine::RectTransform* m_GameProgressProgress_3RectTransform = nullptr;
  LocalizedImage* m_GameProgressBattleLocalizedImage = nullptr;
  engine::Text* m_ImageWaveTextText = nullptr;
  engine::Text* m_ImageScoreTextText = nullptr;
  engine::Text* m_ImageScoreRateTextText = nullptr;
  engine::RectTransform* m_MapStateAddScoreRectTransform = nullptr;
  engine::Image* m_CaDanCacheCaDanImage = nullptr;
  engine::RectTransform* m_ImageCaDanCacheRectTransform = nullptr;
  engine::Image* m_MapStateSkillProgressImage = nullptr;
  engine::Image* m_SkillProgressImageImage = nullptr;
  engine::Image* m_SkillProgressIconImage = nullptr;
  engine::Image* m_SkillProgressGuideImage = nullptr;
  LocalizedText* m_GuideTextLocalizedText = nullptr;
  engine::RectTransform* m_MapStateAddScore_RectTransform = nullptr;

  // The score popups in order of use, oldest first; the free graze popups.
  std::vector<engine::Transform*> addScoreItems;
  std::vector<engine::Transform*> addScoreItems_;
  std::vector<engine::Transform*> cadanCache;

  void SetGoldText(int n);
  void OnReceive_GamePause(bool paused);
  void ChangeColor(float a);

  void OnRecive_SkillPercent(WinData* data);
  void OnRecive_HideSkillGuide(WinData* data);
  void OnReceive_CurrentMapWave(WinData* data);
  void OnReceive_StartTime(WinData* data);
  void OnRecive_Scoring(WinData* data);
  void OnReceive_PassBulletScore(WinData* data);
  void OnReceive_RefreshScoreRate(WinData* data);

  // The marker's target x for wave w (0 above the map's last wave).
  float MarkerTarget(int wave) const;
  // "mm:ss", or "hh:mm:ss" from an hour on.
  static std::string TimeText(float seconds);

 private:
  engine::Routine ProgressMove(engine::RectTransform* marker, float target);
  void ShowAddScore(int add);
  void RefreshScore();
  void ReleaseOneTransform(engine::Transform* popup);
  engine::Transform* NewCaDan();
  void SegmentPassed(engine::RectTransform* segment, bool passed);
};
