// Prop entities: weapon boxes, crystals, in-battle props, the mystery box and the endless key.
#include <algorithm>
#include <cmath>
#include <map>

#include "battle/skills/manager_props.h"
#include "battle/skills/props_hooks.h"
#include "battle/world/game_data.h"
#include "battle/world/game_entity_helper.h"
#include "data/config/game_const_data.h"
#include "data/config/manager_config_prop.h"
#include "data/config/skill_config.h"
#include "engine/core/log.h"
#include "engine/gfx/animator.h"
#include "engine/gfx/graphic.h"
#include "engine/gfx/particles.h"
#include "engine/gfx/renderer.h"
#include "framework/assets/objects_manager.h"
#include "framework/audio/manager_setting.h"
#include "framework/core/runtime_utilities.h"
#include "framework/core/utility.h"

namespace {
using Rand = RuntimeUtilities::Random;

// Accepts null, as AddDriftSide does, so a creator can hand on a failed NewProp without a test of
// its own.
void ActivateFirstChild(GameEntity* e) {
  engine::Transform* view = e ? e->transformView().viewObj : nullptr;
  if (view && view->childCount() > 0) view->GetChild(0)->gameObject()->SetActive(true);
}

// The first `n` characters of UTF-8 text (continuation bytes belong to their character).
std::string FirstChars(const std::string& text, int n) {
  std::size_t end = 0;
  for (int chars = 0; end < text.size(); ++end) {
    // Only a byte that starts a character is counted, and the cut falls before the start of
    // character n + 1. For n = 4 and three-byte characters that is byte 12, so no character is
    // split; a shorter text comes back whole.
    const auto byte = static_cast<unsigned char>(text[end]);
    if ((byte & 0xC0) != 0x80 && chars++ == n) break;
  }
  return text.substr(0, end);
}

void AddDriftSide(GameEntity* e) {
  if (e) e->AddPropDir(Rand::GetRandom(2) == 0);
}
}  // namespace

// An empty result means the type is not a crystal, and CreateProp_Crystal then creates nothing.
std::string ManagerProps::CrystalColour(PropType type) {
  switch (type) {
    case PropType::YellowCrystal: return "Yellow";
    case PropType::GreenCrystal: return "Green";
    case PropType::PurpleCrystal: return "Purple";
    case PropType::DiamondCrystal: return "Diamond";
    default: return {};
  }
}

// Common base of the creators below. The model is fetched first, so a missing one leaves no entity
// behind and gives null. The entity starts with a flight from pos to lerpPos, force off;
// PropsFlySystem runs it and lets the prop fall, drift or be pulled only after lerpTime has
// passed.
GameEntity* ManagerProps::NewProp(const std::string& assetPath, PropType type, engine::Vector3 pos,
                                  engine::Vector3 lerpPos, float lerpTime) {
  engine::Transform* view = ObjectsManager::Instance().GetModel(assetPath);
  if (!view) return nullptr;  // logged by the pool
  view->SetLocalPosition(pos);
  GameEntity* e = _contexts->game.CreateEntity();
  e->AddIsProp(type);
  e->AddTransformView(assetPath, view);
  e->AddTransformPos(pos);
  e->AddTransformLerpPos(0, lerpTime, pos, lerpPos, false);
  e->AddTransformCollider(0.5f, 0.5f);
  return e;
}

GameEntity* ManagerProps::CreateProp_Box(const std::string& assetPath, engine::Vector3 pos, engine::Vector3 lerpPos,
                                         int weaponId, bool fromBoss) {
  GameEntity* e = NewProp(assetPath, PropType::Equip, pos, lerpPos, 0.5f);
  if (!e) return nullptr;
  AddDriftSide(e);
  e->AddPropWeapon(weaponId, fromBoss);
  // Plays the opening from its start, so a view that comes from the pool does not go on from an
  // earlier state.
  if (auto* anim = e->transformView().viewObj->gameObject()->GetComponent<engine::Animator>())
    anim->Play(openAnim, 0, 0);
  return e;
}

GameEntity* ManagerProps::CreateProp_Crystal(engine::Vector3 pos, engine::Vector3 lerpPos, PropType type) {
  const std::string colour = CrystalColour(type);
  if (colour.empty()) return nullptr;
  // The template key of each colour, formatted once.
  static std::map<std::string, std::string, std::less<>> keys;
  // Map entries keep their address when others are added, so key->second can be passed on by
  // reference.
  auto key = keys.find(colour);
  if (key == keys.end()) key = keys.emplace(colour, RuntimeUtilities::Text::Format(GameConstData::ASSET_CRYSTAL, colour)).first;
  GameEntity* e = NewProp(key->second, type, pos, lerpPos, 0.3f);
  if (!e) return nullptr;
  // The transparency setting is read once, when the crystal is made, so a later change shows only
  // on crystals created after it.
  const float alpha = ManagerSetting::Instance().TranspareValueState();
  engine::GameObject* view = e->transformView().viewObj->gameObject();
  view->ForEachComponentInChildren<engine::SpriteRenderer>(true, [alpha](engine::SpriteRenderer* r) {
    engine::Color c = r->color();
    c.a = alpha;
    r->SetColor(c);
  });
  view->ForEachComponentInChildren<engine::ParticleSystem>(true, [alpha](engine::ParticleSystem* p) {
    p->main.startColor.a = alpha;
  });
  return e;
}

void ManagerProps::CreateProp_Crystal(int count, engine::Vector3 pos, float deltaRot, PropType propType, float offsetX,
                                      float offsetY, int multiple) {
  for (int i = 0; i < count; ++i) {
    const engine::Vector2 v = Utility::Math::RotVector2({-1, 0}, static_cast<float>(i) * deltaRot) *
                              static_cast<float>(multiple);
    // The distance on each axis is drawn between the offset and the length of v, put in order
    // because either may be larger. For i = 0, multiple 2 and both offsets 0.5, v is (-2, 0): the
    // target lies 0.5 to 2 left of pos and 0 to 0.5 below it.
    const float ax = std::fabs(v.x), by = std::fabs(v.y);
    const float r = Rand::GetRandom(std::min(offsetX, ax), std::max(offsetX, ax));
    const float s = Rand::GetRandom(std::min(offsetY, by), std::max(offsetY, by));
    const engine::Vector3 target{v.x > 0 ? pos.x + r : pos.x - r, v.y > 0 ? pos.y + s : pos.y - s, pos.z};
    CreateProp_Crystal(pos, target, propType);
  }
}

GameEntity* ManagerProps::CreateProp_MysteriousBox(engine::Vector3 pos) {
  // Start and target are the same point, so the box stands still for 1 second before
  // PropsFlySystem lets it drift or be pulled.
  GameEntity* e = NewProp(std::string(GameConstData::ASSET_MYSTERIOUSBOX), PropType::MysteriousBox, pos, pos, 1);
  AddDriftSide(e);
  ActivateFirstChild(e);
  return e;
}

GameEntity* ManagerProps::CreateProp_NoLimitModeKey(engine::Vector3 pos) {
  GameEntity* e = NewProp(std::string(GameConstData::ASSET_MODEKEY), PropType::NoLimitModeKey, pos, pos, 1);
  AddDriftSide(e);
  ActivateFirstChild(e);
  return e;
}

GameEntity* ManagerProps::CreateProp_Prop(int id, engine::Vector3 pos, engine::Vector3 lerpPos) {
  GameEntity* e = NewProp(std::string(GameConstData::ASSET_PROP), PropType::Prop, pos, lerpPos, 0.5f);
  if (!e) return nullptr;
  AddDriftSide(e);
  // Starts the clock that PropsFlySystem counts up; the other creators here add none, so their
  // props do not expire by time.
  e->AddPropLifeTime(0);
  // For this prop type the field holds the prop's id, not a weapon's.
  e->AddPropWeapon(id, false);
  const PropConfig* cfg = Manager_Config_Prop::Instance().GetProp(id);
  engine::Transform* view = e->transformView().viewObj;
  // Without a usable icon the prop is still returned and can be picked up, but its picture, label
  // and animator stay as the model has them.
  if (!cfg || cfg->skills.empty() || !cfg->skills.front() || !cfg->skills.front()->sp.IsSet()) return e;
  if (engine::Transform* root = view->Find("root")) {
    // Kept off so the icon stays still until PropsFlySystem switches the animator on at 5 seconds.
    if (auto* anim = root->gameObject()->GetComponent<engine::Animator>()) anim->SetEnabled(false);
    if (auto* image = root->gameObject()->GetComponent<engine::Image>()) {
      engine::Color c = image->color();
      // Makes the icon opaque again, whatever alpha the view was left with.
      c.a = 1;
      image->SetColor(c);
      SetImage(cfg->skills.front()->sp.key, image);
    }
    if (auto* renderer = root->gameObject()->GetComponent<engine::SpriteRenderer>()) {
      engine::Color c = renderer->color();
      c.a = 1;
      renderer->SetColor(c);
      SetRenderer(cfg->skills.front()->sp.key, renderer);
    }
  }
  if (engine::Transform* label = view->Find("Text"))
    if (auto* text = label->gameObject()->GetComponent<engine::Text>()) {
      std::string name = cfg->nickName;
      // Only prop 5 in the normal mode has its name cut, to four characters, so the label differs
      // from nickName there.
      if (id == 5 && GameEntityHelper::Instance().GetGameData()->mode == GameModeType::GameNormal)
        name = FirstChars(name, 4);
      text->SetText(name);
    }
  return e;
}

// Rebuilds and returns one shared list, so the next call overwrites what an earlier caller still
// holds. Code that loops over it while props change needs its own copy, as PropsFlySystem takes.
std::vector<GameEntity*>& ManagerProps::GetAllProps() {
  Props.clear();
  for (GameEntity* e : *_groupProp) Props.push_back(e);
  return Props;
}

// Converted anew on each call, because the world point behind a fixed screen position moves with
// the camera; PropsFlySystem asks again at each step of the flight.
engine::Vector3 ManagerProps::GetGoldEndPos() const {
  return PropsHooks::screenToWorld ? PropsHooks::screenToWorld(GoldEndPos) : engine::Vector3{};
}
