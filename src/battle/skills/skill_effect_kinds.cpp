/*
 * Builds, at compile time from one kind list, the table that tells how each skill effect kind is
 * stored on an entity. The list is expanded twice: once into the storage operations and once into
 * the bare enum values. The second expansion exists to prove that position and enum value agree,
 * because the lookup is a plain index.
 */
#include "battle/skills/skill_effect_kinds.h"

#include <array>

#include "battle/world/generated/game_matcher.h"

namespace SkillEffectKinds {
namespace {

// The values follow the field order of Ops, so a field added or moved there must be mirrored in
// both macros.
#define QO_KIND_OPS_false(Component)                                                              \
  Ops{GameComponentsLookup::Component, false, &GameMatcher::Component,                            \
      [](GameEntity& e) -> SkillEffectNeedData* {                                                 \
        if (!e.HasComponent(GameComponentsLookup::Component)) return nullptr;                     \
        return static_cast<::Component*>(e.GetComponent(GameComponentsLookup::Component))         \
            ->skillEffectData;                                                                    \
      },                                                                                          \
      nullptr, [](GameEntity& e, SkillEffectNeedData* rec) { e.Replace##Component(rec); }, nullptr}

// The getter returns the address of the component's own map, not a copy.
#define QO_KIND_OPS_true(Component)                                                               \
  Ops{GameComponentsLookup::Component, true, &GameMatcher::Component, nullptr,                    \
      [](GameEntity& e) -> std::map<int, SkillEffectNeedData*>* {                                 \
        if (!e.HasComponent(GameComponentsLookup::Component)) return nullptr;                     \
        return &static_cast<::Component*>(e.GetComponent(GameComponentsLookup::Component))        \
                    ->skillEffectData;                                                            \
      },                                                                                          \
      nullptr,                                                                                    \
      [](GameEntity& e, std::map<int, SkillEffectNeedData*> t) { e.Replace##Component(std::move(t)); }}

// The true or false in the list's last column is pasted into the macro name and so picks the
// storage form.
#define QO_KIND_ENTRY(kind, Component, getter, table) QO_KIND_OPS_##table(Component),

const std::array<Ops, kLast> kOps = {QO_SKILL_EFFECT_KINDS(QO_KIND_ENTRY)};

#define QO_KIND_VALUE(kind, Component, getter, table) SkillEffectType::kind,
constexpr std::array<SkillEffectType, kLast> kKinds = {QO_SKILL_EFFECT_KINDS(QO_KIND_VALUE)};
// Entry 0 must be kind 1 and entry 37 kind 38. A row missing from the list leaves a zero value at
// the end, which fails here too.
constexpr bool InOrder() {
  for (int i = 0; i < kLast; ++i)
    if (static_cast<int>(kKinds[static_cast<std::size_t>(i)]) != i + kFirst) return false;
  return true;
}
static_assert(InOrder(), "the kind list must run 1 to 38 in order");

}  // namespace

// Kind 1 maps to index 0 and kind 38 to index 37; the range test keeps the index inside the array.
const Ops* Of(SkillEffectType kind) {
  if (!IsKind(kind)) return nullptr;
  return &kOps[static_cast<std::size_t>(static_cast<int>(kind) - kFirst)];
}

}  // namespace SkillEffectKinds
