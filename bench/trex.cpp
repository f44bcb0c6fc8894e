// The tyrannosaur's meal on the 4-inch screen (1136 x 640) for 600 frames, with the doll: the
// T-Rex of the real catalogue is brought to its lunge untimed, then the frames from the moment
// it takes the head are measured: the copies of head, arms and trunk flying into the mouth, the
// spit and splutter, the 20 part sprites swinging, the scream after eating and the walk out.
// Per frame: the update (the doll, the physics step, the timers and every action) and the draw,
// with the draw calls.
#include <benchmark/benchmark.h>

#include "bench/BenchFrame.h"
#include "items/creatures/HXTRex.h"
#include "platform/PropertyList.h"

namespace {
constexpr float kFrame = 1 / 60.0f;
constexpr int kFrames = 600;

void BM_TRexMeal(benchmark::State& state) {
    Ptr<EAGLView> view = openHeadlessBenchView(state, "grumbo-bench-trex", GRUMBO_RESOURCES);
    if (!view) return;
    BenchWorld world({"Grumbo", "TRex"});
    const Value defs = plist::readFile(GRUMBO_RESOURCES "/ItemsDefinition.plist");
    const Dictionary* def = defs.dictionary() ? defs.dictionary()->dictionaryForKey("TRexDefinition") : nullptr;
    if (!def) {
        state.SkipWithError("no TRexDefinition");
        return;
    }
    BenchFrameTotals totals;
    for (auto _ : state) {
        state.PauseTiming();
        HeadlessStage stage;
        stage.enterWithCharacter();
        auto trex = make<HXTRex>();
        if (!trex->initWithDictionaryPosition(def, b2Vec2(0, 0))) {
            state.SkipWithError("the T-Rex could not be made");
            return;
        }
        stage.layer->gameObjectCache()->addNewObjectWithLimit(trex.get(), 1);
        for (int i = 0; i < 60 * 30 && trex->curState() != 7; ++i) stage.stepGame(kFrame, world);
        if (trex->curState() != 7) {
            state.SkipWithError(("the T-Rex never came to eat: state " + std::to_string(trex->curState())).c_str());
            return;
        }
        state.ResumeTiming();
        for (int f = 0; f < kFrames; ++f) totals.frame(stage.scene.get(), [&] { stage.stepGame(kFrame, world); });
        state.PauseTiming();
        trex = nullptr;
        stage.clear();
        state.ResumeTiming();
    }
    totals.report(state);
    closeBenchWorld();
}
BENCHMARK(BM_TRexMeal)->Unit(benchmark::kMillisecond)->Iterations(3);
}  // namespace
