// The ghost storm at its densest on the 4-inch screen (1136 x 640) for 600 frames, with the doll
// and the real catalogue's art: the storm breaks at once and the ten seconds measured are the
// middle of it, ghosts crossing every 0.45 s with their waving tails and blinks, possessing
// ghosts pulled into the doll one after another and settling with their overlays on his parts,
// the screen shaking. Per frame: the update (the doll, the physics step, every ghost, the timers
// and every action) and the draw, with the draw calls; and the most ghosts alive at once.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "bench/BenchFrame.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "packs/halloween/HXGhost.h"
#include "packs/halloween/HXGhostAttackController.h"
#include "platform/PropertyList.h"

namespace {
constexpr float kFrame = 1 / 60.0f;
constexpr int kFrames = 600;

void BM_GhostStormAtItsDensest(benchmark::State& state) {
    Ptr<EAGLView> view = openHeadlessBenchView(state, "grumbo-bench-ghosts", GRUMBO_RESOURCES);
    if (!view) return;
    BenchWorld world({"Grumbo", "GhostStorm"});
    const Value all = plist::readFile(GRUMBO_RESOURCES "/ControllersDescription.plist");
    const Dictionary* description = all.dictionary() ? all.dictionary()->dictionaryForKey("GhostStorm") : nullptr;
    if (!description) {
        state.SkipWithError("no ghost storm in the catalogue");
        return;
    }
    BenchFrameTotals totals;
    double ghosts = 0;
    for (auto _ : state) {
        state.PauseTiming();
        HeadlessStage stage;
        stage.enterWithCharacter();
        auto controller = make<HXGhostAttackController>();
        if (!controller->initWithDictionary(description)) {
            state.SkipWithError("no ghost storm controller");
            return;
        }
        stage.layer->setSelectedItemController(controller.get());
        stage.layer->addChild(controller.get());
        controller->startGhosts();
        for (int f = 0; f < 120; ++f) stage.stepGame(kFrame, world);
        size_t most = 0;
        state.ResumeTiming();
        for (int f = 0; f < kFrames; ++f) {
            totals.frame(stage.scene.get(), [&] { stage.stepGame(kFrame, world); });
            size_t alive = 0;
            for (const auto& o : stage.layer->gameObjectCache()->gameObjects())
                alive += dynamic_cast<HXGhost*>(o.get()) ? 1 : 0;
            most = std::max(most, alive);
        }
        state.PauseTiming();
        ghosts += static_cast<double>(most);
        stage.layer->setSelectedItemController(nullptr);
        controller->removeFromParentWithCleanup();
        controller = nullptr;
        stage.clear();
        state.ResumeTiming();
    }
    totals.report(state);
    state.counters["most_ghosts"] = ghosts / static_cast<double>(state.iterations());
    closeBenchWorld();
}
BENCHMARK(BM_GhostStormAtItsDensest)->Unit(benchmark::kMillisecond)->Iterations(3);
}  // namespace
