/*
 * Shows one ranking at a time and keeps it in step with the shared ranking client. A toggle, a
 * message or the reopening of the window sets m_rankType, Request asks the client, and the reply
 * comes back through SetRankList into the list. The client serves one request at a time, so
 * pending_ marks that the shown kind must be asked for again, and Update does so once the client
 * is idle. The last entry of a reply is the player's own row, which is why row counts here are one
 * less than the size.
 */
#include "screens/hall/rank_list.h"

#include <algorithm>
#include <climits>

#include "battle/skills/manager_props.h"
#include "engine/core/log.h"
#include "engine/gfx/text_layout.h"
#include "framework/core/runtime_utilities.h"
#include "framework/localization/localization_component.h"
#include "rules/manager_ui_helper.h"
#include "screens/hall/hall_widgets.h"
#include "data/save/save_data.h"

namespace {
PlayerDataHelper& Save() { return SaveData::Instance().m_PlayerDataHelper; }
using LC = LocalizationComponent;
using RuntimeUtilities::Text;
using HallWidgets::ChildText;

// Accepts null, so a row without one of the text children is simply skipped.
void SetColor(engine::Text* t, const engine::Color& c) {
  if (t) t->SetColor(c);
}
bool ShowsScore(RankType type) { return type == RankType::TotalScoreRank || type == RankType::TotalWaveRank; }
}  // namespace

// ---- The list ---------------------------------------------------------------------------------

void RankListGroupDynamicContentRankBGListScroll::BindFields(UIFieldBinder& b) {
  QO_BIND(b, m_ViewportContentRectTransform, "Viewport/Content");
  QO_BIND(b, m_ContentItemImage, "Viewport/Content/Item");
  QO_BIND(b, m_MyInforankingText, "MyInfo/ranking");
  QO_BIND(b, m_MyInfonameText, "MyInfo/name");
  QO_BIND(b, m_MyInfoscoreText, "MyInfo/score");
}

void RankListGroupDynamicContentRankBGListScroll::InitUI(::UIFormTag tag) {
  UIFormGroupDynamicContent::InitUI(tag);
  SetContentAndChild(m_ViewportContentRectTransform, m_ContentItemImage->transform());
}

// Stores the reply and its type before the base lays out the items, because ShowLayout reads both.
// The reply must hold at least the own row: an empty one would ask for -1 items, and SetRankList
// filters that out.
void RankListGroupDynamicContentRankBGListScroll::InitLayout(const RankDatas& rankDatas, RankType type) {
  datas = rankDatas;
  datasType = type;
  UIFormGroupDynamicContent::InitLayout(static_cast<int>(rankDatas.datas.size()) - 1);
}

// Here score is the level, held to 1..5, and score_ is the time. A time of 0 or less, or INT_MAX,
// counts as no time: score 7 with score_ 0 gives the "[GameLevel1]" text with 5. The hours appear
// only when they aren't 0.
std::string RankListGroupDynamicContentRankBGListScroll::PassText(const RankData& row) {
  const int t = row.score_;
  const int n = std::clamp(row.score, 1, 5);
  if (t <= 0 || t == INT_MAX) return LC::GS("[GameLevel1]", n);
  int h = 0, m = 0, s = 0;
  Manager_UIHelper::GetTime(static_cast<float>(t), h, m, s);
  if (h != 0) return LC::GS("[GameTimes4]", h, m, s, n);
  return LC::GS("[GameTimes3]", m, s, n);
}

std::string RankListGroupDynamicContentRankBGListScroll::ScoreText(const RankData& row) const {
  if (ShowsScore(datasType)) return Text::Format("{0}", row.score);
  if (datasType == RankType::PassCountWithTimeRank) return PassText(row);
  return "";
}

// The first three places take precedence: a player ranked among them gets white, not the own-row
// color.
void RankListGroupDynamicContentRankBGListScroll::ChangeColor(bool first3, bool isme, engine::Transform* item) {
  const engine::Color c = first3 ? engine::Color::white() : isme ? me : notMe;
  for (const char* name : {"ranking", "name", "score"}) SetColor(ChildText(item, name), c);
}

engine::Routine RankListGroupDynamicContentRankBGListScroll::ShowLayout() {
  if (datas && !datas->datas.empty()) {
    const RankData& own = datas->datas.back();
    const size_t rows = datas->datas.size() - 1;
    // Bounded by the item cache as well, so fewer items than rows can't lead to a read past its
    // end.
    for (size_t i = 0; i < rows && i < itemCache.size(); ++i) {
      const RankData& row = datas->datas[i];
      engine::Transform* item = itemCache[i];
      auto* image = item->gameObject()->GetComponent<engine::Image>();
      // Escaped, so that markup typed into a player's name shows as text instead of styling the
      // row.
      if (engine::Text* t = ChildText(item, "name")) t->SetText(engine::RichText::Escape(row.gameName));
      engine::Text* ranking = ChildText(item, "ranking");
      if (row.rowNo >= 1 && row.rowNo <= 3) {
        ManagerProps::SetRankBG(row.rowNo, image);
        if (ranking) ranking->SetText("");
        ChangeColor(true, false, item);
      } else {
        // The own row is recognized by its rank number, not by its name.
        const bool isme = row.rowNo == own.rowNo;
        ManagerProps::SetRankBG(isme, image);
        if (ranking) ranking->SetText(Text::Format("{0}", row.rowNo));
        ChangeColor(false, isme, item);
      }
      if (engine::Text* t = ChildText(item, "score")) t->SetText(ScoreText(row));
      item->gameObject()->SetActive(true);
    }
    // Rank 500 shows as "500+", while 499 stays "499".
    m_MyInforankingText->SetText(Text::Format("{0}{1}", own.rowNo, own.rowNo == 500 ? "+" : ""));
    m_MyInfonameText->SetText(engine::RichText::Escape(Save().NickName()));
    m_MyInfoscoreText->SetText(ScoreText(own));
  }
  co_await UIFormGroupDynamicContent::ShowLayout();
}

// ---- The window -------------------------------------------------------------------------------

void RankList::BindFields(UIFieldBinder& b) {
  QO_BIND(b, m_RankBGTotalScoreToggle, "RankBG/TotalScore");
  QO_BIND(b, m_RankBGTotalWaveToggle, "RankBG/TotalWave");
  QO_BIND(b, m_RankBGPassCountWithTimeToggle, "RankBG/PassCountWithTime");
  QO_BIND(b, m_RankBGTitleText, "RankBG/Title");
  QO_BIND(b, m_ViewportEmptyText, "RankBG/ListScroll/Viewport/Empty");
  QO_BIND(b, m_CloseButton, "Close");
  QO_BIND(b, m_ListScrollRankListGroupDynamicContentRankBGListScroll, "RankBG/ListScroll");
}

// Old listeners go first, so binding twice doesn't ask twice. A toggle that turns off is ignored;
// only the one turned on asks for its ranking.
void RankList::BindToggle(engine::Toggle* toggle, RankType type) {
  toggle->onValueChanged.RemoveAllListeners();
  toggle->onValueChanged.AddListener([this, type](bool on) {
    if (on) AskRank(type);
  });
}

void RankList::InitUI() {
  m_ListScrollRankListGroupDynamicContentRankBGListScroll->InitUI(GetUIFormTag());
  BindToggle(m_RankBGTotalScoreToggle, RankType::TotalScoreRank);
  BindToggle(m_RankBGTotalWaveToggle, RankType::TotalWaveRank);
  BindToggle(m_RankBGPassCountWithTimeToggle, RankType::PassCountWithTimeRank);
  RegisterButton(m_CloseButton, [this] { CloseWindow(); });
  RegisterMessage(UIMessageTag::RANKLIST_TYPE, &RankList::OnReceive_ShowRank);
}

// Reopens on the kind last stored in the client. With Default nothing is asked until a toggle or a
// message picks a kind.
void RankList::ResetUI() {
  Rank* rank = Rank::Instance();
  if (!rank) return;
  m_rankType = rank->rankType;
  ShowEmpty();
  if (m_rankType == RankType::Default) return;
  Request();
}

void RankList::AskRank(RankType rankType) {
  m_rankType = rankType;
  Request();
}

void RankList::Request() {
  Rank* rank = Rank::Instance();
  if (!rank) return;
  rank->rankType = m_rankType;
  // A request of another kind is in flight: the client would drop this one, so ask once it is
  // done (unless the cache answers at once below).
  pending_ = rank->requestRunning();
  // The kind is captured by value because m_rankType may change before the reply arrives;
  // SetRankList compares the two.
  const RankType type = m_rankType;
  // The reply can outlive the window, so the callback goes through a reference that is checked
  // before use.
  engine::Ref<RankList> self(this);
  rank->RankRequest(
      [self, type](const RankDatas* list) {
        if (RankList* form = self.get()) form->SetRankList(list, type);
      },
      false);
}

void RankList::Update() {
  if (!pending_) return;
  Rank* rank = Rank::Instance();
  // Request sets pending_ afresh, so this repeats only while another request is still in the way.
  if (rank && !rank->requestRunning()) Request();
}

// Example: the wave ranking is in flight when the score toggle is tapped. The wave reply then
// differs from m_rankType and is dropped, and the next Update with an idle client asks for the
// score.
void RankList::SetRankList(const RankDatas* rankDatas, RankType type) {
  if (type != m_rankType) {
    // The answer of a kind no longer shown: keep the rows and ask for the shown kind.
    pending_ = true;
    return;
  }
  pending_ = false;
  // An empty reply is treated like a null one: the rows stay, and InitLayout never sees a size of
  // 0.
  if (rankDatas && rankDatas->datas.empty()) {
    engine::LogWarning("RankList: a ranking reply without rows, kept the shown list");
    rankDatas = nullptr;
  }
  if (rankDatas) m_ListScrollRankListGroupDynamicContentRankBGListScroll->InitLayout(*rankDatas, type);
  SetTitle();
  ShowEmpty();
}

void RankList::ShowEmpty() {
  const auto& rows = m_ListScrollRankListGroupDynamicContentRankBGListScroll->datas;
  // A single entry is just the own row, so it counts as empty too.
  m_ViewportEmptyText->gameObject()->SetActive(!rows || rows->datas.size() <= 1);
}

void RankList::SetTitle() {
  switch (m_rankType) {
    case RankType::TotalScoreRank: m_RankBGTitleText->SetText(LC::GS("[NoLimitScore]")); break;
    case RankType::TotalWaveRank: m_RankBGTitleText->SetText(LC::GS("[NoLimitWave]")); break;
    case RankType::PassCountWithTimeRank: m_RankBGTitleText->SetText(LC::GS("[NormalModeSpeed]")); break;
    default: break;
  }
}

// Switches the toggle instead of calling AskRank, so the marked tab and the requested ranking stay
// together; the toggle's listener does the asking.
void RankList::OnReceive_ShowRank(WinData* data) {
  const RankType* type = data ? data->GetAs<RankType>("Type") : nullptr;
  if (!type) return;
  switch (*type) {
    case RankType::TotalScoreRank: m_RankBGTotalScoreToggle->SetIsOn(true); break;
    case RankType::TotalWaveRank: m_RankBGTotalWaveToggle->SetIsOn(true); break;
    case RankType::PassCountWithTimeRank: m_RankBGPassCountWithTimeToggle->SetIsOn(true); break;
    default: break;
  }
}
