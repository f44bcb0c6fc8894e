// The fireworks show's busiest moment on the 4-inch screen (1136 x 640) for 600 frames, with the
// doll and the real catalogue's art: the salute launchers fire their volleys (12 wobbling
// rockets each at scale 2), the three stars light up in 63 sizzles, and the eight firework
// launchers shoot their rockets into bursts of four tails and reload. Per frame: the update
// (the doll, the physics step, every rocket, the timers and every action) and the draw, with the
// draw calls; and the most rockets and sizzles alive at once.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "bench/BenchFrame.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "packs/independence/HX4thJulyFireWork.h"
#include "packs/independence/HXFireWorkMissile.h"
#include "packs/independence/QKParticleSystemSizzling.h"

namespace {
constexpr float kFrame = 1 / 60.0f;
constexpr int kFrames = 600;

void BM_FireworksShowStarsWithAVolleyAndEightRockets(benchmark::State& state) {
    Ptr<EAGLView> view = openHeadlessBenchView(state, "grumbo-bench-fireworks", GRUMBO_RESOURCES);
    if (!view) return;
    BenchWorld world({"Grumbo", "Fireworks"});
    BenchFrameTotals totals;
    double rockets = 0, sizzles = 0;
    for (auto _ : state) {
        state.PauseTiming();
        HeadlessStage stage;
        stage.enterWithCharacter();
        auto show = make<HX4thJulyFireWork>();
        auto definition = Dictionary::create({{"itemID", Value("4thJulyFireWork")}});
        if (!show->initWithDictionaryPosition(definition.get(), b2Vec2(0, 0))) {
            state.SkipWithError("no fireworks show");
            return;
        }
        // Its own timetable waits: the launchers stand up at once and the stars go up now.
        NSObjectScheduling::stopAllActions(show.get());
        show->installSalutGuns();
        show->installFireWorkGuns();
        for (int f = 0; f < 240; ++f) stage.stepGame(kFrame, world);
        show->shootFigure(0);
        size_t mostRockets = 0;
        unsigned mostSizzles = 0;
        state.ResumeTiming();
        for (int f = 0; f < kFrames; ++f) {
            totals.frame(stage.scene.get(), [&] { stage.stepGame(kFrame, world); });
            mostRockets = std::max(mostRockets, HXFireWorkMissile::liveRockets().size());
            mostSizzles = std::max(mostSizzles, QKParticleSystemSizzling::liveSizzles());
        }
        state.PauseTiming();
        rockets += static_cast<double>(mostRockets);
        sizzles += mostSizzles;
        show = nullptr;
        stage.clear();
        state.ResumeTiming();
    }
    totals.report(state);
    state.counters["most_rockets"] = rockets / static_cast<double>(state.iterations());
    state.counters["most_sizzles"] = sizzles / static_cast<double>(state.iterations());
    closeBenchWorld();
}
BENCHMARK(BM_FireworksShowStarsWithAVolleyAndEightRockets)->Unit(benchmark::kMillisecond)->Iterations(3);
}  // namespace
