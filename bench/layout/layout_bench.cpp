// The UI layout pass of the game idling headless in the hall: the pass alone on a settled
// screen, the pass after one label changed, and the whole idle frame (which runs the pass
// before input and before drawing). `nodes` is the objects one pass visited.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/gfx/graphic.h"
#include "engine/gfx/world.h"
#include "support/frame_load.h"
#include "support/temp_folder.h"

namespace {

// Runs `body` on the idle hall after it settled; the last pass's visited objects go to `nodes`.
template <typename F>
void OnIdleHall(benchmark::State& state, F&& body) {
  qo_test::TempFolder folder;
  qo_test::IdleGame game(folder.path().string());
  if (!game.entered()) {
    state.SkipWithError("the game did not enter the hall");
    return;
  }
  for (int i = 0; i < 120; ++i) game.Frame();
  engine::GfxWorld& world = engine::GfxWorld::Get();
  for (auto _ : state) body(game, world);
  state.counters["nodes"] = static_cast<double>(world.layoutNodesVisited());
}

void BM_IdleLayoutPass(benchmark::State& state) {
  OnIdleHall(state, [](qo_test::IdleGame&, engine::GfxWorld& world) { world.UpdateLayout(); });
}
BENCHMARK(BM_IdleLayoutPass)->Unit(benchmark::kNanosecond);

void BM_LayoutAfterALabelChanged(benchmark::State& state) {
  engine::Text* label = nullptr;
  bool flip = false;
  OnIdleHall(state, [&](qo_test::IdleGame&, engine::GfxWorld& world) {
    if (!label) {
      engine::GameObject* root = engine::GameObject::Find("UIRoot");
      std::vector<engine::Text*> texts = root ? root->GetComponentsInChildren<engine::Text>() : std::vector<engine::Text*>{};
      if (texts.empty()) return;
      label = texts.front();
    }
    label->SetText(flip ? "1" : "2");
    flip = !flip;
    world.UpdateLayout();
  });
}
BENCHMARK(BM_LayoutAfterALabelChanged)->Unit(benchmark::kNanosecond);

void BM_IdleFrame(benchmark::State& state) {
  OnIdleHall(state, [](qo_test::IdleGame& game, engine::GfxWorld&) { game.Frame(); });
}
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kNanosecond);

}  // namespace
