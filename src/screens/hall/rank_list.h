// The ranking window: one of the three rankings of the ranking client (endless total score,
// endless best wave, normal-mode passes with time), the rows in a list and the player's own
// row apart.
#pragma once

#include <optional>

#include "engine/core/templates.h"
#include "framework/account/rank.h"
#include "framework/ui/ui_form_base.h"

class RankListGroupDynamicContentRankBGListScroll : public UIFormGroupDynamicContent {
  QO_COMPONENT(RankListGroupDynamicContentRankBGListScroll, "RankListGroupDynamicContentRankBGListScroll")
 public:
  static constexpr engine::Color me{0.33f, 0.87f, 0.98f, 1.0f};
  static constexpr engine::Color notMe{0.6f, 0.5f, 0.84f, 1.0f};

  void BindFields(UIFieldBinder& b) override;
  void InitUI(::UIFormTag tag) override;
  // Takes the reply of the ranking `type` and lays out every row but the own one (the last).
  void InitLayout(const RankDatas& rankDatas, RankType type);
  engine::Routine ShowLayout() override;
  void ChangeColor(bool first3, bool isme, engine::Transform* item);
  // The score text of a normal-mode row: passes with the time taken.
  static std::string PassText(const RankData& row);

  engine::Transform* m_ViewportContentRectTransform = nullptr;
  engine::Image* m_ContentItemImage = nullptr;
  engine::Text* m_MyInforankingText = nullptr;
  engine::Text* m_MyInfonameText = nullptr;
  engine::Text* m_MyInfoscoreText = nullptr;

  std::optional<RankDatas> datas;
  RankType datasType = RankType::Default;

 private:
  std::string ScoreText(const RankData& row) const;
};

class RankList : public UIFormBase {
  QO_COMPONENT(RankList, "RankList")
 public:
  void BindFields(UIFieldBinder& b) override;
  void InitUI() override;
  void ResetUI() override;

  void AskRank(RankType rankType);
  // The client's answer for a request of `type` (null: no list).
  void SetRankList(const RankDatas* rankDatas, RankType type);
  void OnReceive_ShowRank(WinData* data);

  RankType rankType() const { return m_rankType; }
  // A request of the shown type waits for the client to finish another one.
  bool askPending() const { return pending_; }

  engine::Toggle* m_RankBGTotalScoreToggle = nullptr;
  engine::Toggle* m_RankBGTotalWaveToggle = nullptr;
  engine::Toggle* m_RankBGPassCountWithTimeToggle = nullptr;
  engine::Text* m_RankBGTitleText = nullptr;
  // "No rankings yet": shown while the list holds no rows.
  engine::Text* m_ViewportEmptyText = nullptr;
  engine::Button* m_CloseButton = nullptr;
  RankListGroupDynamicContentRankBGListScroll* m_ListScrollRankListGroupDynamicContentRankBGListScroll = nullptr;

 protected:
  void Update() override;

 private:
  void Request();
  void SetTitle();
  void ShowEmpty();
  void BindToggle(engine::Toggle* toggle, RankType type);

  RankType m_rankType = RankType::Default;
  bool pending_ = false;
};
