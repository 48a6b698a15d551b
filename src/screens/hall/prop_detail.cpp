/*
 * Fills and places one shared tooltip from four messages, each handled by its own method. A
 * handler first hides the quantity line, then reads the payload through Key, gives up if an entry
 * is missing, and writes the texts, the position and the height. Config texts pass through Shown,
 * which looks up dictionary keys. The handlers write to the same widgets, so whatever one of them
 * leaves unset still shows what an earlier message put there.
 */
#include "screens/hall/prop_detail.h"

#include <cmath>

#include "battle/combat/flight_manager.h"
#include "battle/skills/manager_skill_effect.h"
#include "data/config/mission_config.h"
#include "data/config/prop_config.h"
#include "data/config/skill_config.h"
#include "data/save/save_data.h"
#include "engine/core/log.h"
#include "engine/gfx/rect_transform.h"
#include "framework/core/runtime_utilities.h"
#include "framework/localization/localization_component.h"
#include "messages/manager_ui_messages.h"
#include "screens/hall/hall_widgets.h"

namespace {

constexpr const char* kForm = "PropDetail";
// The uniqueId of the prop whose description carries a computed healing number.
constexpr int kHealthPack = 1;

// Reads one payload entry for this form. The handlers take null as a missing entry and stop before
// they touch the texts or the layout.
template <typename T>
const T* Key(WinData* data, const char* message, const char* key) {
  return HallWidgets::Payload<T>(data, kForm, message, key);
}

// Config texts are dictionary keys ("[OutProp.305.nickName]"); a plain text shows as written.
std::string Shown(const std::string& text) {
  // The size test keeps a bare "[]" as plain text, since there is no key between the brackets.
  // "[Owned]" is looked up, "Owned" is returned as written.
  const bool key = text.size() > 2 && text.front() == '[' && text.back() == ']';
  return key ? LocalizationComponent::GS(text) : text;
}
}  // namespace

void PropDetail::BindFields(UIFieldBinder& b) {
  QO_BIND(b, m_CatcherButton, "");
  QO_BIND(b, m_DetailImage, "Detail");
  QO_BIND(b, m_DetailNameText, "Detail/Name");
  QO_BIND(b, m_DetailDescText, "Detail/Desc");
  QO_BIND(b, m_DetailDescDownText, "Detail/DescDown");
  QO_BIND(b, m_DetailQuantityText, "Detail/Quantity");
}

void PropDetail::InitUI() {
  RegisterMessage(UIMessageTag::PROP_DETAIL, &PropDetail::OnReceive_PropDetail);
  RegisterMessage(UIMessageTag::INFO_DETAIL_DESC, &PropDetail::OnReceive_ElementDesc);
  RegisterMessage(UIMessageTag::SKILL_DESC, &PropDetail::OnReceive_SkillDesc);
  RegisterMessage(UIMessageTag::NY_PROPDETAIL, &PropDetail::OnReceive_NYPropDetail);
  RegisterButton(m_CatcherButton, [this] { Close(); });
}

// The tap path: sends the message, then hides the form. The handlers' error paths hide the form
// directly and so don't send it.
void PropDetail::Close() {
  ManagerUIMessages::Instance().SendMessage_SupportShopChoosed();
  gameObject()->SetActive(false);
}

void PropDetail::SetHeight(float height) {
  if (auto* rect = m_DetailImage->gameObject()->GetComponent<engine::RectTransform>()) {
    const engine::Vector2 size = rect->sizeDelta();
    rect->SetSizeDelta(engine::Vector2(size.x, height));
  }
}

void PropDetail::SetLocalX(float x) {
  engine::Transform* t = m_DetailImage->transform();
  const engine::Vector3 p = t->localPosition();
  t->SetLocalPosition(engine::Vector3(x, p.y, p.z));
}

void PropDetail::SetLocalY(float y) {
  engine::Transform* t = m_DetailImage->transform();
  const engine::Vector3 p = t->localPosition();
  t->SetLocalPosition(engine::Vector3(p.x, y, p.z));
}

// Writes count only when it returns true. A stock of 0 still returns true, so the tooltip then
// shows the line with a zero.
bool PropDetail::OwnedCount(const OutGamePropConfig& prop, int& count) {
  PlayerDataHelper& save = SaveData::Instance().m_PlayerDataHelper;
  switch (prop.effect) {
    case OG_Prop_Effect::OverLoadNumAdd: count = save.OverLoadPropNum(); return true;
    case OG_Prop_Effect::DriverExpWater: count = save.ExpWaterNum(); return true;
    case OG_Prop_Effect::SkipAD: count = save.ADPropNum(); return true;
    case OG_Prop_Effect::NoLimitModeKey: count = save.NoLimitModeKey(); return true;
    default: return false;
  }
}

// Adds both flat bonuses to a base of 100 scaled by c, then rounds down. With a = 10, b = 5 and c
// = 0.5 this is 10 + 5 + 150 = 165; with all three at 0 it is 100.
int PropDetail::HealthPackHeal() {
  float a = 0, c = 0, b = 0, unused = 0;
  GameEntity* me = ManagerFlights::Instance().GetMySelf();
  Manager_SkillEffect& effects = Manager_SkillEffect::Instance();
  effects.GetSkillData(SkillEffectType::HealthRecorveAdd, me, a, c);
  effects.GetSkillData(SkillEffectType::HpPackageAddMore, me, b, unused);
  const float e = std::floor(a + b + 100.0f * (1.0f + c));
  // Converting NaN or infinity to int is undefined in C++, so such a sum falls back to the plain
  // 100.
  return std::isfinite(e) ? static_cast<int>(e) : 100;
}

void PropDetail::OnReceive_PropDetail(WinData* data) {
  HallWidgets::SetShown(m_DetailQuantityText, false);
  // There are two levels of null here: a null outer pointer means the entry is missing, a null
  // inner one means the sender named no prop of that kind.
  const PropConfig* const* prop = Key<const PropConfig*>(data, "PROP_DETAIL", "Prop");
  const OutGamePropConfig* const* outProp = Key<const OutGamePropConfig*>(data, "PROP_DETAIL", "OutProp");
  const float* offset = Key<float>(data, "PROP_DETAIL", "Offset");
  const std::int32_t* height = Key<std::int32_t>(data, "PROP_DETAIL", "Height");
  if (!prop || !outProp || !offset || !height) return;
  // One of the two may be null, but not both. Past this check the in-run prop can be dereferenced
  // whenever the out-of-run one is null.
  if (!*prop && !*outProp) {
    engine::LogError("PropDetail: PROP_DETAIL names neither a prop nor an out-of-run prop; the tooltip closes");
    gameObject()->SetActive(false);
    return;
  }
  SetHeight(static_cast<float>(*height));
  SetLocalY(*offset);
  // The out-of-run prop wins if both are given, and its branch returns before the in-run texts are
  // written.
  if (const OutGamePropConfig* out = *outProp) {
    SetTextLabel(m_DetailNameText, Shown(out->nickName));
    SetTextLabel(m_DetailDescText, Shown(out->desc));
    SetTextLabel(m_DetailDescDownText, Shown(out->descdown));
    int count = 0;
    if (OwnedCount(*out, count)) {
      SetTextLabel(m_DetailQuantityText, LocalizationComponent::GS("[Owned]", count));
      HallWidgets::SetShown(m_DetailQuantityText, true);
    }
    return;
  }
  const PropConfig& in = **prop;
  SetTextLabel(m_DetailDescDownText, "");
  SetTextLabel(m_DetailNameText, Shown(in.nickName));
  // A prop whose text follows its real effect: the health pack shows its healing; any other
  // shows its plain description rather than the last tooltip's.
  if (in.descFollowRealEffect && in.uniqueId == kHealthPack)
    SetTextLabel(m_DetailDescText, RuntimeUtilities::Text::Format(Shown(in.followDesc), HealthPackHeal()));
  else
    SetTextLabel(m_DetailDescText, Shown(in.desc));
  SetTextLabel(m_DetailDescDownText, Shown(in.descdown));
}

// Name and description are shown as received, without the dictionary lookup the other handlers
// use, so the sender has to pass finished text.
void PropDetail::OnReceive_ElementDesc(WinData* data) {
  HallWidgets::SetShown(m_DetailQuantityText, false);
  const std::string* name = Key<std::string>(data, "INFO_DETAIL_DESC", "Name");
  const std::string* desc = Key<std::string>(data, "INFO_DETAIL_DESC", "Desc");
  const float* x = Key<float>(data, "INFO_DETAIL_DESC", "OffsetX");
  const float* y = Key<float>(data, "INFO_DETAIL_DESC", "OffsetY");
  const std::int32_t* height = Key<std::int32_t>(data, "INFO_DETAIL_DESC", "Height");
  if (!name || !desc || !x || !y || !height) return;
  SetTextLabel(m_DetailDescDownText, "");
  SetTextLabel(m_DetailNameText, *name);
  SetTextLabel(m_DetailDescText, *desc);
  engine::Transform* t = m_DetailImage->transform();
  // Sets x and y in one step and keeps z; the other handlers move the panel along one axis only.
  t->SetLocalPosition(engine::Vector3(*x, *y, t->localPosition().z));
  SetHeight(static_cast<float>(*height));
}

void PropDetail::OnReceive_SkillDesc(WinData* data) {
  HallWidgets::SetShown(m_DetailQuantityText, false);
  const SkillStateBase* const* skill = Key<const SkillStateBase*>(data, "SKILL_DESC", "Skill");
  const float* offset = Key<float>(data, "SKILL_DESC", "Offset");
  const std::int32_t* height = Key<std::int32_t>(data, "SKILL_DESC", "Height");
  if (!skill || !offset || !height) return;
  if (!*skill) {
    engine::LogError("PropDetail: SKILL_DESC without a skill; the tooltip closes");
    gameObject()->SetActive(false);
    return;
  }
  SetTextLabel(m_DetailNameText, Shown((*skill)->realName));
  SetTextLabel(m_DetailDescText, Shown((*skill)->truedesc));
  SetTextLabel(m_DetailDescDownText, "");
  // Only x changes here, so the panel keeps the y it already had.
  SetLocalX(*offset);
  SetHeight(static_cast<float>(*height));
  engine::LogDebug("Name", (*skill)->realName);
}

void PropDetail::OnReceive_NYPropDetail(WinData* data) {
  HallWidgets::SetShown(m_DetailQuantityText, false);
  const NYShopPropsConfig* const* prop = Key<const NYShopPropsConfig*>(data, "NY_PROPDETAIL", "Prop");
  const float* offset = Key<float>(data, "NY_PROPDETAIL", "Offset");
  const std::int32_t* height = Key<std::int32_t>(data, "NY_PROPDETAIL", "Height");
  if (!prop || !offset || !height) return;
  if (!*prop) {
    engine::LogError("PropDetail: NY_PROPDETAIL without a prop; the tooltip closes");
    gameObject()->SetActive(false);
    return;
  }
  SetTextLabel(m_DetailNameText, Shown((*prop)->nickName));
  SetTextLabel(m_DetailDescText, Shown((*prop)->desc));
  SetTextLabel(m_DetailDescDownText, "");
  SetLocalX(*offset);
  SetHeight(static_cast<float>(*height));
  engine::LogDebug("Name", (*prop)->nickName);
}
