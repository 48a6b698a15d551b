/*
 * Shows the feedback of a battle: numbers that jump from a hit, and the burst, camera shake and
 * delay of a flight. NumberJump styles a number through Look, borrows a pooled model, places it on
 * a canvas over the screen and hands it to ReleaseLater. Shake filters the flights, and Effect
 * plays the plan that Boom picks. Both paths go through Ready, which requests a missing template
 * and lets the effect be skipped until it is loaded. Borrowed models wait in two queues, which
 * ReleaseDue empties frame by frame from a ticker object that ReleaseLater creates when there is
 * none.
 */
#include "battle/combat/feedback_perform.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "battle/world/enemy_data.h"
#include "battle/world/flight_data.h"
#include "battle/world/scene_views.h"
#include "data/config/flight_config.h"
#include "data/config/game_const_data.h"
#include "data/config/manager_config_flight.h"
#include "data/config/manager_configs.h"
#include "engine/gfx/audio.h"
#include "engine/gfx/canvas.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/graphic.h"
#include "engine/gfx/rect_transform.h"
#include "engine/core/time.h"
#include "engine/gfx/screen.h"
#include "framework/assets/assets_manager.h"
#include "framework/assets/objects_manager.h"
#include "framework/assets/sprites_manager.h"
#include "framework/audio/manager_setting.h"
#include "framework/core/runtime_utilities.h"
#include "framework/localization/localization_component.h"
#include "framework/shake/camera_shake.h"

namespace {

// In the order of the element kinds; Look indexes it with from - 3.
const char* kElementIcons[] = {"Fire", "Ice", "Thunder"};

bool HasComponentNamed(engine::GameObject* obj, std::string_view name) {
  for (const auto& c : obj->components()) {
    if (c && name == c->typeName()) return true;
  }
  return false;
}

// The pool keys of released models: a few distinct ones, each kept once, so that releasing a
// model later allocates nothing.
std::string_view StableKey(std::string_view key) {
  // Set nodes never move, so the returned view stays valid as more keys are added. The transparent
  // comparator lets the lookup take a view without building a string.
  static std::set<std::string, std::less<>> keys;
  auto it = keys.find(key);
  if (it == keys.end()) it = keys.emplace(key).first;
  return *it;
}

// The template key of a burst effect, formatted once per kind.
std::string_view BurstKey(FlightBoom boom) {
  static std::map<FlightBoom, std::string> keys;
  auto it = keys.find(boom);
  if (it == keys.end())
    it = keys.emplace(boom, RuntimeUtilities::Text::Format(GameConstData::ASSET_BURST, EnumName(boom))).first;
  return it->second;
}

// Calls Manager_Perform::ReleaseDue once a frame, on the object that hosts it.
class PerformTicker : public engine::Component {
 public:
  const char* typeName() const override { return "PerformTicker"; }

 protected:
  void Update() override { Manager_Perform::Instance().ReleaseDue(); }
};

// The number layer is scaled as the forms are: from a portrait reference, by the width.
constexpr engine::Vector2 kReference{1080, 1920};

// The parts of the battle's HUD, in reference units from the screen's top-left corner, that
// numbers keep clear of: the band of the clock, gold, progress and score multiplier, and the
// column of skill buttons at the left edge.
constexpr float kTopBand = 280;
constexpr float kSkillColumnRight = 170, kSkillColumnTop = 500, kSkillColumnBottom = 1420;

// A number's label and its shadow copy (null where the model has none).
void NumberLabels(engine::Transform* model, engine::Text* out[2]) {
  int i = 0;
  for (const char* child : {"Text", "Shadow"}) {
    engine::Transform* part = model->Find(child);
    out[i++] = part ? part->gameObject()->GetComponent<engine::Text>() : nullptr;
  }
}

// The screen and camera as the number layer sees them, read once for a number.
struct LayerView {
  // The order of the members matters: `scale` is computed from `width` and `toScreen` from
  // `camera`, and members are initialised as declared.
  int width = engine::Screen::width();
  int height = engine::Screen::height();
  float scale = width > 0 ? static_cast<float>(width) / kReference.x : 1.0f;
  engine::Camera* camera = engine::Camera::main();
  engine::Camera::ScreenMapping toScreen = camera ? camera->screenMapping() : engine::Camera::ScreenMapping{};

  // Where a world point lies on the layer, in its units from the centre (the point itself
  // without a main camera).
  engine::Vector3 OnLayer(engine::Vector3 world) const {
    if (!camera) return world;
    // The layer's canvas covers the screen with its origin at the centre, in reference units.
    const engine::Vector3 screen = toScreen.ToScreen(world);
    // On a screen 720 wide the scale is 2/3, so the right edge, pixel 720, becomes (720 - 360) /
    // (2/3) = 540, half the reference width.
    return {(screen.x - static_cast<float>(width) / 2) / scale, (screen.y - static_cast<float>(height) / 2) / scale, 0};
  }

  // Where a number of `size` may show on the layer (origin at the centre): inside the screen
  // and clear of the HUD.
  engine::Vector3 OnScreen(engine::Vector3 at, engine::Vector2 size) const {
    const float w = static_cast<float>(width) / scale / 2;
    const float h = static_cast<float>(height) / scale / 2;
    // Half the number's size, held to half the screen so that the clamps below never get a lower
    // bound above the upper one; the max in `top` does the same for the HUD band.
    const float mx = std::min(w, size.x / 2), my = std::min(h, size.y / 2);
    const float top = std::max(-h + my, h - kTopBand - my);
    // On a 1080 x 1920 screen a number of 200 x 100 has its centre kept within x -440 to 440 and y
    // -910 to 630, the upper limit being 960 - 280 - 50.
    engine::Vector3 p{std::clamp(at.x, -w + mx, w - mx), std::clamp(at.y, -h + my, top), at.z};
    // The column is measured from the top, so it spans y -460 to 460 on that same screen. A number
    // that overlaps this span has its centre moved to x = -540 + 170 + 100 = -270 or further
    // right; the inner min keeps it on a narrow screen.
    const bool besideColumn = p.y + my > h - kSkillColumnBottom && p.y - my < h - kSkillColumnTop;
    if (besideColumn) p.x = std::max(p.x, std::min(w - mx, -w + kSkillColumnRight + mx));
    return p;
  }
};

}  // namespace

void Manager_Perform::OnSingletonInit() {
  _contexts = &Contexts::sharedInstance();
  // Room for the full count and one more.
  numbers_.reserve(kMaxNumbers + 1);
  bursts_.reserve(64);
}

// Works out text, colour and icon without touching a model. False means that `from` names no kind,
// and `out` is then left as it was. A fully transparent black `col` stands for white; the kinds
// with a colour of their own take only the alpha from `col`.
bool Manager_Perform::Look(int number, int from, bool criti, engine::Color col, std::string_view desc,
                           NumberLook& out) {
  if (from < 0 || from > 6) return false;
  const engine::Color given = col == engine::Color(0, 0, 0, 0) ? engine::Color::white() : col;
  out.color = given;
  out.icon.clear();
  const std::string value = std::to_string(number);
  switch (static_cast<NumberKind>(from)) {
    case NumberKind::Physical:
      out.text = value;
      break;
    case NumberKind::ShieldHit:
      out.text = LocalizationComponent::GS("[NoBreakShield]", number);
      break;
    case NumberKind::Text:
      out.text = std::string(desc);
      break;
    case NumberKind::Fire:
    case NumberKind::Ice:
    case NumberKind::Thunder: {
      static const engine::Color colours[] = {{1, 0, 0}, {0, 1, 1}, {1, 1, 0}};
      // The index needs the three element kinds to be 3, 4 and 5. Ice, 4, gives entry 1: cyan and
      // the icon "Ice".
      const engine::Color c = colours[from - 3];
      out.text = value;
      out.color = {c.r, c.g, c.b, given.a};
      out.icon = kElementIcons[from - 3];
      break;
    }
    case NumberKind::ShieldBroken:
      out.text = LocalizationComponent::GS("[BreakShield]", number);
      out.color = {0.5f, 0.5f, 1, given.a};
      break;
  }
  // Comes after the switch because it wraps the finished text and overrides the kind's colour. The
  // icon stays, so a critical fire hit is orange with the fire icon.
  if (criti) {
    out.text = LocalizationComponent::GS("[Critical]", out.text);
    out.color = {1, 0.5f, 0, out.color.a};
  }
  return true;
}

// The number starts at the hit point unless that lies more than 1 unit from the flight; then it
// starts at the flight.
engine::Vector3 Manager_Perform::StartPosition(engine::Vector3 hit, engine::Vector3 flight) {
  const engine::Vector3 d = flight - hit;
  return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) > 1 ? flight : hit;
}

engine::Vector3 Manager_Perform::JumpOffset(int idx, bool criti) {
  constexpr float kDiagonal = 0.70710677f;
  static const engine::Vector3 offsets[] = {
      {-kDiagonal, kDiagonal, 0}, {0, 1, 0}, {kDiagonal, kDiagonal, 0}, {1, 0, 0}, {-1, 0, 0}};
  // The double remainder keeps negative indices in range: -1 gives 4, the jump to the left. The
  // first three directions go up and the last two sideways, each 1 unit long, or 2 for a critical
  // hit.
  const engine::Vector3 o = offsets[((idx % 5) + 5) % 5];
  return criti ? o * 2 : o;
}

engine::Transform* Manager_Perform::NumberLayer() {
  // The layer is made on first use, and again if the old one has been destroyed.
  if (engine::GameObject* layer = numberLayer_.get()) return layer->transform();
  engine::GameObject* layer = engine::GameObject::Create("NumberLayer");
  layer->AddComponent<engine::RectTransform>();
  layer->AddComponent<engine::Canvas>()->SetSortingOrder(kNumberLayerOrder);
  auto* scaler = layer->AddComponent<engine::CanvasScaler>();
  scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = kReference;
  // 0 matches the width alone, as LayerView::scale does. The two must agree, or numbers land away
  // from their hits.
  scaler->matchWidthOrHeight = 0;
  scaler->MarkLayoutDirty();
  numberLayer_ = engine::Ref<engine::GameObject>(layer);
  return layer->transform();
}

// Skips a model that is gone or already inactive. The fade has lowered the labels' alpha, so it is
// restored first; otherwise the pool would hand out an invisible number next time.
void Manager_Perform::Return(const Timed& timed) {
  if (engine::GameObject* obj = timed.model.get(); obj && obj->activeSelf()) {
    for (engine::Text* label : timed.labels)
      if (label) label->SetCanvasAlpha(1);
    if (timed.lines.count() > 0)
      ObjectsManager::Instance().ReleaseModel(timed.key, obj->transform(), timed.lines);
    else
      ObjectsManager::Instance().ReleaseModel(timed.key, obj->transform());
  }
}

void Manager_Perform::ReleaseDue() {
  const double now = engine::Time::time();
  // Numbers and bursts each have their own lifetime, so within a queue the due times rise from
  // front to back and testing the front is enough. In one shared queue a long wait could hold back
  // shorter ones behind it.
  for (auto* queue : {&numbers_, &bursts_}) {
    while (!queue->empty() && queue->front().due <= now) {
      Return(queue->front());
      queue->pop_front();
    }
  }
  for (const Timed& n : numbers_) {
    const double left = n.due - now;
    if (left >= kNumberFade || !n.model.get()) continue;
    // The alpha of the drawing, not the colour: the labels keep their layout.
    const float k = static_cast<float>(std::max(0.0, left) / kNumberFade);
    for (engine::Text* label : n.labels)
      if (label) label->SetCanvasAlpha(k);
  }
}

engine::Vector3 Manager_Perform::OnLayer(engine::Vector3 world) { return LayerView().OnLayer(world); }

bool Manager_Perform::Ready(std::string_view key, ModelSlot* slot) {
  AssetsManager& assets = AssetsManager::Instance();
  if (slot ? assets.CheckLoaded(key, *slot) : assets.CheckLoaded(key)) return true;
  // One request per template: a hit every frame must not restart a load that failed.
  if (requested_.find(key) != requested_.end()) return false;
  requested_.emplace(key);
  AssetsManager::Instance().LoadAsset<engine::ObjectTemplate>(key);
  return false;
}

Manager_Perform::NumberParts& Manager_Perform::PartsOf(engine::Transform* model) {
  engine::GameObject* obj = model->gameObject();
  for (NumberParts& p : numberParts_)
    if (p.raw == obj && p.model.get() == obj) return p;
  // Entries of destroyed models are filled again before the table grows. The children and
  // components are looked up once per model, not once per hit.
  auto free = std::find_if(numberParts_.begin(), numberParts_.end(), [](const NumberParts& p) { return !p.model.get(); });
  NumberParts& p = free != numberParts_.end() ? *free : numberParts_.emplace_back();
  p = NumberParts{};
  p.raw = obj;
  p.model = engine::Ref<engine::GameObject>(obj);
  NumberLabels(model, p.labels);
  if (engine::Transform* raw = model->Find("RawImage")) p.icon = raw->gameObject();
  p.rect = obj->GetComponent<engine::RectTransform>();
  p.lerp = obj->GetComponent<Controller_LerpPos>();
  p.releasesItself = HasComponentNamed(obj, "Controller_ReleaseObj");
  return p;
}

void Manager_Perform::ReleaseLater(std::string_view key, engine::Transform* model, float seconds,
                                   NumberParts* parts) {
  // A model with its own Controller_ReleaseObj stays out of the queues, so that only one side
  // returns it.
  if (parts ? parts->releasesItself : HasComponentNamed(model->gameObject(), "Controller_ReleaseObj")) return;
  if (!ticker_) {
    // A new engine: what waited under the last one is gone with it.
    numbers_.clear();
    bursts_.clear();
    engine::GameObject* host = engine::GameObject::Create("PerformTicker");
    engine::GameObject::DontDestroyOnLoad(host);
    host->AddComponent<PerformTicker>();
    ticker_ = engine::Ref<engine::GameObject>(host);
  }
  Timed timed;
  // A number's key is one of the two constants, which outlive the queue.
  timed.key = parts ? key : StableKey(key);
  timed.model = parts ? parts->model : engine::Ref<engine::GameObject>(model->gameObject());
  timed.due = engine::Time::time() + seconds;
  // `parts` is given only for numbers; without it the key tells which queue the model belongs to.
  const bool number = parts || key == GameConstData::ASSET_NUM || key == GameConstData::ASSET_NUM2;
  if (!number) {
    bursts_.push_back(std::move(timed));
    return;
  }
  if (parts) {
    timed.labels[0] = parts->labels[0];
    timed.labels[1] = parts->labels[1];
  } else {
    NumberLabels(model, timed.labels);
  }
  if (parts) {
    // The lines are gathered again only when the object's set of components has changed since the
    // last time.
    if (parts->linesVersion != model->gameObject()->componentsVersion()) {
      parts->lines.Gather(model->gameObject());
      parts->linesVersion = model->gameObject()->componentsVersion();
    }
    timed.lines = parts->lines;
  } else {
    timed.lines.Gather(model->gameObject());
  }
  // At the cap the oldest number is returned early, before its due time, so the queue never holds
  // more than kMaxNumbers.
  if (static_cast<int>(numbers_.size()) >= kMaxNumbers) {
    Return(numbers_.front());
    numbers_.pop_front();
    // The oldest number goes back at the next jump.
    if (!numbers_.empty()) numbers_.front().lines.Fetch();
  }
  numbers_.push_back(std::move(timed));
}

// Null when the kind is unknown, the template is not loaded yet or the pool gives no model; that
// number is then dropped, not shown later. Both labels are written on each call, since a pooled
// model still carries its last text.
engine::Transform* Manager_Perform::NumberJump(int number, engine::Vector3 initPos1, engine::Vector3 initPos2,
                                               int from, bool criti, engine::Color col, std::string_view desc) {
  NumberLook look;
  if (!Look(number, from, criti, col, desc, look)) return nullptr;
  const bool text = from == static_cast<int>(NumberKind::Text);
  const std::string_view key = text ? GameConstData::ASSET_NUM2 : GameConstData::ASSET_NUM;
  ModelSlot& slot = numberSlots_[text ? 1 : 0];
  if (!Ready(key, &slot)) return nullptr;
  engine::Transform* t = ObjectsManager::Instance().GetModel(slot, key, NumberLayer());
  if (!t) return nullptr;
  // The label and, under it, its dark copy that keeps it readable over explosions.
  NumberParts& parts = PartsOf(t);
  engine::Text* const* labels = parts.labels;
  if (engine::Text* label = labels[0]) {
    label->SetText(look.text);
    label->SetColor(look.color);
  }
  if (engine::Text* label = labels[1]) {
    label->SetText(look.text);
    engine::Color c = label->color();
    // The shadow keeps its own colour and takes only the alpha, scaled by that of the label.
    c.a = kShadowAlpha * look.color.a;
    label->SetColor(c);
  }
  if (engine::GameObject* icon = parts.icon) {
    if (look.icon.empty()) {
      icon->SetActive(false);
    } else {
      const std::string path = RuntimeUtilities::Text::Format(GameConstData::ASSET_DETAIL_ELEMENT, look.icon);
      // Shared by both branches below. When it runs as a load callback the icon may be gone or the
      // sprite may have failed to load, so it checks both before showing anything.
      auto show = [path, ref = engine::Ref<engine::GameObject>(icon)] {
        engine::GameObject* obj = ref.get();
        if (!obj || !SpritesManager::Instance().GetSprite(path)) return;
        if (auto* image = obj->GetComponent<engine::RawImage>()) image->SetTexture(path);
        obj->SetActive(true);
      };
      if (SpritesManager::Instance().GetSprite(path)) {
        show();
      } else {
        icon->SetActive(false);
        SpritesManager::Instance().LoadSprite(path, show);
      }
    }
  }
  const engine::Vector3 start = StartPosition(initPos1, initPos2);
  const engine::Vector2 size = parts.rect ? parts.rect->sizeDelta() : engine::Vector2{0, 0};
  const LayerView layer;
  t->SetLocalPosition(layer.OnScreen(layer.OnLayer(start), size));
  if (Controller_LerpPos* lerp = parts.lerp) {
    // The offset is added in world units before the mapping. The end point is clamped like the
    // start, so the jump cannot carry the number under the HUD.
    lerp->SetData(layer.OnScreen(layer.OnLayer(start + JumpOffset(jumpIdx, criti)), size));
    // Successive numbers take the next of the five directions, which keeps hits at one spot from
    // stacking up.
    jumpIdx = (jumpIdx + 1) % 5;
  }
  ReleaseLater(key, t, kNumberLife, &parts);
  return t;
}

const Manager_Perform::BoomPlan& Manager_Perform::Boom(FlightBoom boom) {
  static const BoomPlan small{{2}, FlightBoom::Burst_1, 0.2f};
  static const BoomPlan medium{{2, 1, 2, 1, 3, 3}, FlightBoom::Burst_2, 2.5f};
  static const BoomPlan large{{2, 1, 2, 1, 3, 1, 3, 1, 3, 1, 2}, FlightBoom::Burst_3, 4};
  // Kinds without a plan get no shake, but Effect still plays their burst and sets the short
  // delay.
  static const BoomPlan none{{}, FlightBoom::Burst_1, 0.2f};
  switch (boom) {
    case FlightBoom::Burst_1: return small;
    case FlightBoom::Burst_2: return medium;
    case FlightBoom::Burst_3:
    case FlightBoom::Burst_5: return large;
    default: return none;
  }
}

void Manager_Perform::Shake(GameEntity* flight, EnemyData* enemyData) {
  if (!flight || !enemyData) return;
  const int kind = static_cast<int>(enemyData->m_enemyType);
  // A range test on the enum's order: types outside Trash to AwardFlight have no effect at all.
  if (kind < static_cast<int>(EnemyType::Trash) || kind > static_cast<int>(EnemyType::AwardFlight)) return;
  if (enemyData->m_enemyType == EnemyType::Boss && flight->hasFlightEntityData()) {
    const FlightConfig* config = Manager_Config_Flight::Instance().GetFlight(flight->flightEntityData().flight->m_configId);
    // A boss whose config names further flights gets no burst, shake or delay here.
    if (config && !config->nexts.empty()) return;
  }
  Effect(flight, enemyData);
}

// Plays shake, burst and delay independently: a template still loading costs only the burst.
// Without a config the Burst_1 plan applies, and `enemyData` may be null.
void Manager_Perform::Effect(GameEntity* flight, EnemyData* enemyData) {
  if (!flight || !flight->hasFlightEntityData()) return;
  FlightData* data = flight->flightEntityData().flight;
  const FlightConfig* config = Manager_Config_Flight::Instance().GetFlight(data->m_configId);
  const FlightBoom boom = config ? config->boom : FlightBoom::Burst_1;
  const BoomPlan& plan = Boom(boom);
  if (!plan.shakes.empty()) {
    GameContext& game = _contexts->game;
    const bool shaking = CameraShake::HasInstance() && CameraShake::Instance()->shaking;
    // A running shake gives way only to a higher level: a Burst_3 plan replaces a Burst_1 shake,
    // while an equal one lets it finish.
    const bool weaker = game.hasShakeCamera() && game.shakeCamera().shakeLevel < plan.level;
    if (!shaking || weaker) {
      std::vector<const ShakeCameraConfig*> list;
      // Takes over the old list to reuse its memory; the clear below drops the old entries.
      if (game.hasShakeCamera()) list = std::move(game.shakeCamera().shakeCount);
      list.clear();
      for (int id : plan.shakes) {
        if (const ShakeCameraConfig* c = ManagerConfigs::Instance().GetShake(id)) list.push_back(c);
      }
      game.ReplaceShakeCamera(plan.level, std::move(list));
    }
  }
  const std::string_view key = BurstKey(boom);
  if (Ready(key)) {
    if (engine::Transform* burst = ObjectsManager::Instance().GetModel(key)) {
      burst->SetLocalPosition(data->m_position);
      const float volume = ManagerSetting::Instance().SoundSettingState() ? 1.0f : 0.0f;
      // Set on each use, for a pooled burst may carry the volume of an earlier sound setting.
      burst->gameObject()->ForEachComponentInChildren<engine::AudioSource>(
          true, [volume](engine::AudioSource* source) { source->SetVolume(volume); });
      ReleaseLater(key, burst, kBurstLife);
    }
  }
  if (enemyData) enemyData->SetDelayTime(plan.delay);
}
