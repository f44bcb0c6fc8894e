// The droid of the real catalogue on the 4-inch screen (1136 x 640), landed and switched on
// beside the doll: 600 frames, first 300 of its laser held on the doll (the ray, the stretched
// beam, its particle stream cut at the hit, the burn at the end, the doll running), then 300 of
// its flight on jets after a point over the doll (four flame systems, the steering, the jets
// setting the doll on fire). Per frame: the update (the doll, the physics step, every body's
// object, the layer, the timers) and the draw, with the draw calls.
#include <benchmark/benchmark.h>

#include "bench/BenchFrame.h"
#include "core/CEntityManager.h"
#include "core/HXObjectFactory.h"
#include "core/TzoShapeCache.h"
#include "items/creatures/HXDroid.h"

namespace {
constexpr float kFrame = 1 / 60.0f;
constexpr int kFrames = 600;

// A touch on the droid as the game layer gives it, and its release.
void press(HXDroid* d, const b2Vec2& at) {
    d->attachToPoint(at);
    d->setIsObjectTaken(true);
}
void lift(HXDroid* d) {
    d->setIsObjectTaken(false);
    d->deattach();
}

void BM_DroidLaserThenFlight(benchmark::State& state) {
    Ptr<EAGLView> view = openHeadlessBenchView(state, "grumbo-bench-droid", GRUMBO_RESOURCES);
    if (!view) return;
    BenchWorld world({"Grumbo", "GrumboBot", "Guns"});
    TzoShapeCache::sharedShapeCache()->addShapesWithFile("HXShapes.plist");
    CEntityManager entities(64);
    CGameEntity::setGlobalManager(&entities);
    BenchFrameTotals totals;
    for (auto _ : state) {
        state.PauseTiming();
        HeadlessStage stage;
        stage.enterWithCharacter();
        Ptr<HXGameObject> made = HXObjectFactory::sharedFactory()->createNewObjectInPosition("DroidDefinition", b2Vec2(6, 10));
        auto* droid = dynamic_cast<HXDroid*>(made.get());
        if (!droid) {
            state.SkipWithError("the bench's droid could not be made from the catalogue");
            return;
        }
        // Landed, switched off and on, and obeying before the timing starts.
        for (int i = 0; i < 60 * 4 && droid->landings() == 0; ++i) stage.stepGame(kFrame, world);
        press(droid, b2Vec2(30, 15));
        lift(droid);
        press(droid, droid->objBody()->GetPosition());
        lift(droid);
        for (int i = 0; i < 150; ++i) stage.stepGame(kFrame, world);
        if (!droid->droidEnabled()) {
            state.SkipWithError("the bench's droid did not switch on");
            return;
        }
        press(droid, droid->objBody()->GetWorldPoint(b2Vec2(4, 0)));
        state.ResumeTiming();
        for (int f = 0; f < kFrames; ++f) {
            if (f == kFrames / 2) {
                lift(droid);
                press(droid, droid->objBody()->GetWorldPoint(b2Vec2(0, -2)));
            }
            const b2Vec2 trunk = stage.grumbo->body()->GetPosition();
            droid->moveAttachPointTo(f < kFrames / 2 ? trunk : trunk + b2Vec2(-3, 6.5f));
            totals.frame(stage.scene.get(), [&] { stage.stepGame(kFrame, world, [&] { entities.updateAll(); }); });
        }
        state.PauseTiming();
        state.counters["laserHits"] = droid->laserHits();
        state.counters["jetBurns"] = droid->jetBurns();
        lift(droid);
        made = nullptr;
        stage.clear();
        state.ResumeTiming();
    }
    totals.report(state);
    CGameEntity::setGlobalManager(nullptr);
    closeBenchWorld();
}
BENCHMARK(BM_DroidLaserThenFlight)->Unit(benchmark::kMillisecond)->Iterations(3);
}  // namespace
