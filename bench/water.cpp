// The flooded stage on the 4-inch screen (1136 x 640) for 600 frames: the naval mine's water
// standing at half the screen, the doll floating and swimming in it, three mines bobbing at
// the surface. Per frame: the update (the doll and the water's forces, the physics step, every
// body's object, the controllers and timers) and the draw (the scene's visit, with the water
// picture rendered into its texture and shown as the rippling mesh), with the draw calls.
#include <benchmark/benchmark.h>

#include "bench/BenchFrame.h"
#include "core/HXObjectFactory.h"
#include "items/weapons/HXNavalMineController.h"

namespace {
constexpr float kFrame = 1 / 60.0f;
constexpr int kFrames = 600;

void BM_FloodedStage600Frames(benchmark::State& state) {
    Ptr<EAGLView> view = openHeadlessBenchView(state, "grumbo-bench-water", GRUMBO_RESOURCES);
    if (!view) return;
    BenchWorld world({"Grumbo", "Explosives"});

    BenchFrameTotals totals;
    size_t minesAtEnd = 0;
    float height = 0;
    std::string regime;
    for (auto _ : state) {
        state.PauseTiming();
        HeadlessStage stage;
        HXGameLayer* layer = stage.layer.get();
        stage.addCharacter();
        HXObjectFactory::purgeSharedFactory();
        auto water = make<HXNavalMineController>();
        if (!water->initWithDictionary(Dictionary::create({{"InfoDictionary", Value("NavalMineDefinition")}}).get())) {
            state.SkipWithError("the naval mine's controller could not be made");
            return;
        }
        layer->addChild(water.get());
        stage.enter();
        auto step = [&] { stage.stepGame(kFrame, world); };
        while (water->curWaterHeight() < water->targetWaterHeight()) step();  // the flood stands
        for (float x : {6.0f, 12.0f, 31.0f}) water->createObjectAtPos(b2Vec2(x, water->curWaterHeight() / HXPTMRatio - 0.5f));
        if (water->liveMines().size() != 3) {
            state.SkipWithError("the bench's mines could not be made from the catalogue");
            return;
        }
        state.ResumeTiming();

        for (int f = 0; f < kFrames; ++f) totals.frame(stage.scene.get(), step);

        state.PauseTiming();
        minesAtEnd = water->liveMines().size();
        height = water->curWaterHeight();
        regime = HXNavalMineGrumboController::regimeName(water->grumboController()->regime());
        water->controllerWillChangedTo(nullptr);
        water->removeFromParentAndCleanup(true);
        water = nullptr;
        stage.clear();
        state.ResumeTiming();
    }
    totals.report(state);
    state.counters["mines_at_end"] = static_cast<double>(minesAtEnd);
    state.counters["water_height"] = height;
    state.SetLabel("doll " + regime);
    closeBenchWorld();
}
}  // namespace

BENCHMARK(BM_FloodedStage600Frames)->Unit(benchmark::kMillisecond)->Iterations(3);
