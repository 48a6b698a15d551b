// The no-limit entry panel of the main hall: starts the endless run (one key per start, an
// optional dash over part of the best wave), the daily no-limit award, the way to the ranking
// window, the one-time agreement page and a preview of the player's total-score rank.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/templates.h"
#include "data/config/config_enums.h"
#include "framework/account/rank.h"
#include "framework/ui/ui_form_base.h"

class LocalizedText;

class MainHallGroupBaseLimitEnter : public UIFormGroupBase {
  QO_COMPONENT(MainHallGroupBaseLimitEnter, "MainHallGroupBaseLimitEnter")
 public:
  static constexpr std::int32_t catSpurtCost = 20;
  static constexpr std::int32_t kDayAward = 20;
  static constexpr engine::Color me{0.66f, 0.94f, 1.0f, 1.0f};
  static constexpr engine::Color notme{0.69f, 0.6f, 0.85f, 1.0f};
  static constexpr const char* kFirstOpenKey = "FirstOpenInfinite";

  // Starts the run once the panel has booked it; by default GameManager::GameStart on the
  // routine host "GameSatrt" (tests put a recorder here).
  static inline std::function<void(GameModeType, bool)> runStarter;

  void BindFields(UIFieldBinder& b) override;
  void InitUI(::UIFormTag tag) override;
  void ResetUI() override;
  // Fills the rank preview from the total-score ranking.
  void ResetPanel();

  engine::Image* m_ImageBG_InterImage = nullptr;
  engine::Button* m_Image1EnterButton = nullptr;
  engine::Text* m_Keys1TextText = nullptr;
  engine::Text* m_Point1PointText = nullptr;
  engine::Text* m_Wave1WaveText = nullptr;
  engine::Transform* m_BG_InterAward1RectTransform = nullptr;
  engine::Image* m_ImageBGImage = nullptr;
  engine::Button* m_ImageEnterButton = nullptr;
  engine::Text* m_KeysTextText = nullptr;
  engine::Text* m_PointPointText = nullptr;
  engine::Text* m_WaveWaveText = nullptr;
  engine::Transform* m_BGAwardRectTransform = nullptr;
  engine::Button* m_LimitEnterBackButton = nullptr;
  engine::Image* m_LimitEnterSpurtImage = nullptr;
  engine::Text* m_ImageDesc1Text = nullptr;
  engine::Text* m_ImageDesc2Text = nullptr;
  engine::Button* m_ImageYesButton = nullptr;
  engine::Button* m_ImageNoButton = nullptr;
  engine::Button* m_ImageADButton = nullptr;
  engine::Text* m_ADTextText = nullptr;
  LocalizedText* m_ADADPropLocalizedText = nullptr;
  engine::Button* m_BGRankListButton = nullptr;
  engine::Transform* m_LimitEnterAgreementRectTransform = nullptr;
  engine::Text* m_NameTextText = nullptr;
  engine::Text* m_SignNameTextText = nullptr;
  engine::Text* m_BGTImeText = nullptr;
  engine::Button* m_AgreementCloseButton = nullptr;
  engine::Button* m_LimitEnterAgreementBtnButton = nullptr;
  engine::Image* m_BGFirstRankBGImage = nullptr;
  engine::Image* m_FirstRankBGItem_1Image = nullptr;
  engine::Text* m_FItem_2NameText = nullptr;
  engine::Text* m_FItem_3NameText = nullptr;
  engine::Text* m_FItem_4NameText = nullptr;
  engine::Text* m_FItem_5NameText = nullptr;
  engine::Image* m_BGRankBGImage = nullptr;
  engine::Image* m_RankBGItem_1Image = nullptr;
  engine::Image* m_RankBGItem_2Image = nullptr;
  engine::Image* m_RankBGItem_3Image = nullptr;
  engine::Image* m_RankBGItem_4Image = nullptr;
  engine::Image* m_RankBGItem_5Image = nullptr;

 private:
  // Books and starts the endless run; refused (nothing taken) without a key, and for a dash
  // paid with cat food without the cat food.
  void StartGame(bool spurt, bool ad, bool payCatFood);
  void Enter();
  void Reward();
  void TakeDayAward();
  void DayAwardCheck();
  void CheckIsFirstOpen();
  void OpenSpurtConfirm();
  void ShowAgreement();
  void GetRankData(const RankDatas* rankDatas);
  void SetRandomName(bool isfirst, bool isSec);
  void ChangeColor(bool isSec);
  static std::string GetRandomName();
  std::array<engine::Image*, 5> Rows() const;
  void SetEnterInteractable(bool on);
};
