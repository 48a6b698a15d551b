// The player info bar, always shown outside battle: nickname, level, gold and cat food, the
// shop from the two currencies, and the statistics page (with the settings button and the run
// skills the player owns) unfolded from the avatar.
#pragma once

#include <string>

#include "engine/core/templates.h"
#include "framework/ui/ui_form_base.h"

struct SkillStateBase;

// A list of the player's skills shown in the hall (configs with showInMainHall).
class MyInfoDetailsSkillList : public UIFormGroupDynamicContent {
 public:
  void BindFields(UIFieldBinder& b) override;
  void InitUI(UIFormTag tag) override;
  void ResetUI() override;
  engine::Routine ShowLayout() override;

  engine::Transform* m_ViewportContentRectTransform = nullptr;
  engine::Transform* m_ContentItemRectTransform = nullptr;

 protected:
  // Fills one item copy from the skill's config.
  virtual void Fill(engine::Transform* item, const SkillStateBase* cfg);
};

// The icon strip of the compact bar.
class MyInfoDetailsGroupDynamicContentImageBuffs : public MyInfoDetailsSkillList {
  QO_COMPONENT(MyInfoDetailsGroupDynamicContentImageBuffs, "MyInfoDetailsGroupDynamicContentImageBuffs")
};

// The skills of the statistics page, each with a "Detail" button that opens the tooltip.
class MyInfoDetailsGroupDynamicContentBGBuffs : public MyInfoDetailsSkillList {
  QO_COMPONENT(MyInfoDetailsGroupDynamicContentBGBuffs, "MyInfoDetailsGroupDynamicContentBGBuffs")
 protected:
  void Fill(engine::Transform* item, const SkillStateBase* cfg) override;
};

class MyInfoDetails : public UIFormBase {
  QO_COMPONENT(MyInfoDetails, "MyInfoDetails")
 public:
  void BindFields(UIFieldBinder& b) override;
  void InitUI() override;
  void ResetUI() override;

  engine::Transform* m_MyInfoRectTransform = nullptr;
  engine::Text* m_NickNamenameText = nullptr;
  engine::Text* m_LevelLevelText = nullptr;
  engine::Text* m_AgesGoldAgesGoldText = nullptr;
  engine::Text* m_CatFoodCatFoodText = nullptr;
  engine::Button* m_ImageAgesGoldButton = nullptr;
  engine::Button* m_ImageCatFoodButton = nullptr;
  engine::Button* m_ImageButtonButton = nullptr;
  engine::Button* m_BGSetBTnButton = nullptr;
  engine::Image* m_BGImage = nullptr;
  engine::Button* m_CloseButton = nullptr;
  engine::Text* m_InGameTimeInGameTimeText = nullptr;
  engine::Text* m_CurrentRoundCurrentRoundText = nullptr;
  engine::Text* m_PlayRoundTimesPlayRoundTimesText = nullptr;
  engine::Text* m_PassedTimesPassedTimesText = nullptr;
  engine::Text* m_PassTimePassTimeText = nullptr;
  engine::Text* m_DeathNumDeathNumText = nullptr;
  engine::Text* m_MaxWaveMaxWaveText = nullptr;
  engine::Text* m_MaxScoreMaxScoreText = nullptr;
  MyInfoDetailsGroupDynamicContentBGBuffs* m_BGBuffs = nullptr;
  MyInfoDetailsGroupDynamicContentImageBuffs* m_ImageBuffs = nullptr;

  void ResetBaseInfo(WinData* data = nullptr);
  void OnReceive_CloseWindow(WinData* data);
  void OnReceive_RefreshBuff(WinData* data);
  void OnRevice_SetBack(WinData* data = nullptr);
  void ResetDetailInfo();
  bool statisticsShown() const;

  // The statistics texts, from the save record (the map level from `topCircle`).
  struct Statistics {
    std::string playTime, level, runs, passed, deaths, passTime, wave, score;
  };
  static Statistics Compute(int topCircle);

 private:
  void OpenShop();
  void OpenSettings();
  void CloseStatistics();
};
