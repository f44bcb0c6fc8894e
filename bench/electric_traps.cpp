// The storm hammer's strike on the 4-inch screen (1136 x 640, performance class 3) for 600
// frames with six ball lightnings probing the stage: every 1.5 s the hammer calls its two
// bolts (built, flashing and flickering) down on the doll and takes them away, while six
// balls of the real catalogue wander high over the stage casting their 36 rays a call (a ball
// that goes is replaced). Per frame: the update (the doll, the physics step, every body's
// object, the timers) and the draw (the scene's visit), with the draw calls of a frame.
#include <benchmark/benchmark.h>

#include "bench/BenchFrame.h"
#include "core/HXObjectFactory.h"
#include "items/traps/HXLightning.h"
#include "items/traps/HXNewLightningBall.h"
#include "items/traps/HXTorsHammer.h"
#include "platform/Clock.h"

namespace {
constexpr float kFrame = 1 / 60.0f;
constexpr int kFrames = 600;
constexpr int kStrikeFrames = 90;
constexpr unsigned kBalls = 6;

void BM_HammerBoltsAndSixBalls600Frames(benchmark::State& state) {
    Ptr<EAGLView> view = openHeadlessBenchView(state, "grumbo-bench-electric", GRUMBO_RESOURCES);
    if (!view) return;
    BenchWorld world({"Grumbo", "ElectricTraps"});
    BenchFrameTotals totals;
    double bolts = 0, strikes = 0, ballsMade = 0;
    for (auto _ : state) {
        state.PauseTiming();
        HeadlessStage stage;
        stage.enterWithCharacter();
        HXGlobalGameObjectsCache* registry = stage.layer->gameObjectCache();
        const Dictionary* def = HXObjectFactory::sharedFactory()->itemDefinitionWithName("TorsHammerDefinition");
        auto hammer = make<HXTorsHammer>();
        if (!def || !hammer->initWithDictionaryPosition(def, b2Vec2(6, 15))) {
            state.SkipWithError("no hammer in the catalogue");
            return;
        }
        registry->addNewObject(hammer.get());
        auto topUpBalls = [&] {
            while (registry->getObjectsKindOf<HXNewLightningBall>().size() < kBalls) {
                auto ball = make<HXNewLightningBall>();
                const b2Vec2 at(4 + 30 * Random::unit(), 14 + 5 * Random::unit());
                if (!ball->initAtPosition(at)) return;
                registry->addNewObject(ball.get());
                ++ballsMade;
            }
        };
        state.ResumeTiming();
        for (int f = 0; f < kFrames; ++f) {
            totals.frame(stage.scene.get(), [&] {
                if (f % kStrikeFrames == 0) {
                    hammer->stopLightnings();
                    hammer->createLightningInPosition(stage.grumbo->body()->GetPosition());
                    ++strikes;
                    for (const auto& l : hammer->lightnings()) bolts += l->boltsCount();
                }
                topUpBalls();
                stage.stepGame(kFrame, world);
            });
        }
        state.PauseTiming();
        hammer->stopLightnings();
        hammer = nullptr;
        stage.clear();
        state.ResumeTiming();
    }
    totals.report(state);
    state.counters["strikes"] = strikes / static_cast<double>(state.iterations());
    state.counters["bolts_per_strike"] = strikes > 0 ? bolts / strikes : 0;
    state.counters["balls_made"] = ballsMade / static_cast<double>(state.iterations());
    closeBenchWorld();
}
}  // namespace

BENCHMARK(BM_HammerBoltsAndSixBalls600Frames)->Unit(benchmark::kMillisecond)->Iterations(3);
