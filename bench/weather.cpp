// The tornado and the disco ball on the 4-inch screen (1136 x 640) for 600 frames each, with the
// doll and the real catalogue's art: a finger holds the tornado over the doll and sweeps it
// across the stage (the funnel strip, its two masked swirl layers, the dust, the pulls and the
// shake and dimming of the stage); then a disco ball hangs from the top edge and swings after a
// finger on its top (the chain, the 18 beams, the glow and the stars, the dancing doll).
// Per frame: the update (the doll, the physics step, the timers and every action) and the draw,
// with the draw calls.
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/BenchFrame.h"
#include "core/HXGameItemController.h"
#include "engine/QKTouch.h"
#include "items/gadgets/HXDiscoBall.h"
#include "items/gadgets/HXDiscoBallController.h"
#include "items/gadgets/HXTornadoController.h"
#include "platform/ClassRegistry.h"

namespace {
constexpr float kFrame = 1 / 60.0f;
constexpr int kFrames = 600;

// A finger at a point of the stage in metres, as the window hands it to the game layer.
Ptr<QKTouch> fingerAt(long id, b2Vec2 m) {
    const Point surface(m.x * HXPTMRatio, m.y * HXPTMRatio);
    return make<QKTouch>(id, QKDirector::sharedDirector()->convertToUI(surface), 0.0);
}

void moveFinger(HeadlessStage& stage, const Ptr<QKTouch>& t, b2Vec2 m) {
    t->moveTo(QKDirector::sharedDirector()->convertToUI(Point(m.x * HXPTMRatio, m.y * HXPTMRatio)), 0.1);
    stage.layer->touchesMovedWithEvent({t}, nullptr);
}

template <class C>
Ptr<HXGameItemController> chosen(HeadlessStage& stage) {
    auto controller = ptr_cast<HXGameItemController>(ClassRegistry::shared().create(C().className()));
    if (!controller || !controller->initWithDictionary(nullptr)) return nullptr;
    stage.layer->setSelectedItemController(controller.get());
    stage.layer->addChild(controller.get());
    return controller;
}

void letGo(HeadlessStage& stage, Ptr<HXGameItemController>& controller) {
    stage.layer->setSelectedItemController(nullptr);
    controller->removeFromParentWithCleanup();
    controller = nullptr;
}

void BM_TornadoSweepingTheStage(benchmark::State& state) {
    Ptr<EAGLView> view = openHeadlessBenchView(state, "grumbo-bench-tornado", GRUMBO_RESOURCES);
    if (!view) return;
    BenchWorld world({"Grumbo", "TornadoGadget"});
    BenchFrameTotals totals;
    double ticks = 0;
    for (auto _ : state) {
        state.PauseTiming();
        HeadlessStage stage;
        stage.enterWithCharacter();
        Ptr<HXGameItemController> controller = chosen<HXTornadoController>(stage);
        auto* tornado = static_cast<HXTornadoController*>(controller.get());
        if (!tornado) {
            state.SkipWithError("no tornado controller");
            return;
        }
        const float middle = HXWorldSize.x / 2;
        auto finger = fingerAt(1, b2Vec2(middle, 4));
        stage.layer->touchesBeganWithEvent({finger}, nullptr);
        state.ResumeTiming();
        for (int f = 0; f < kFrames; ++f) {
            totals.frame(stage.scene.get(), [&] {
                const float sweep = std::sin(static_cast<float>(f) * kFrame * 0.8f) * HXWorldSize.x * 0.3f;
                moveFinger(stage, finger, b2Vec2(middle + sweep, 4));
                stage.stepGame(kFrame, world);
            });
        }
        state.PauseTiming();
        ticks += tornado->ticks();
        stage.layer->touchesEndedWithEvent({finger}, nullptr);
        letGo(stage, controller);
        stage.clear();
        state.ResumeTiming();
    }
    totals.report(state);
    state.counters["pull_ticks"] = ticks / static_cast<double>(state.iterations());
    closeBenchWorld();
}
BENCHMARK(BM_TornadoSweepingTheStage)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DiscoBallSwingingItsBeams(benchmark::State& state) {
    Ptr<EAGLView> view = openHeadlessBenchView(state, "grumbo-bench-disco", GRUMBO_RESOURCES);
    if (!view) return;
    BenchWorld world({"Grumbo", "DiscoBallGadget"});
    BenchFrameTotals totals;
    double beams = 0;
    for (auto _ : state) {
        state.PauseTiming();
        HeadlessStage stage;
        stage.enterWithCharacter();
        Ptr<HXGameItemController> controller = chosen<HXDiscoBallController>(stage);
        auto* disco = static_cast<HXDiscoBallController*>(controller.get());
        if (!disco) {
            state.SkipWithError("no disco ball controller");
            return;
        }
        const float middle = HXWorldSize.x / 2;
        auto hang = fingerAt(1, b2Vec2(middle, HXWorldSize.y - 2));
        stage.layer->touchesBeganWithEvent({hang}, nullptr);
        stage.layer->touchesEndedWithEvent({hang}, nullptr);
        if (!disco->ball()) {
            state.SkipWithError("no disco ball hung");
            return;
        }
        const b2Vec2 top = disco->ball()->firstCircle()->GetPosition();
        auto finger = fingerAt(2, top);
        stage.layer->touchesBeganWithEvent({finger}, nullptr);
        state.ResumeTiming();
        for (int f = 0; f < kFrames; ++f) {
            totals.frame(stage.scene.get(), [&] {
                const float swing = std::sin(static_cast<float>(f) * kFrame * 1.5f) * 6;
                moveFinger(stage, finger, b2Vec2(top.x + swing, top.y));
                stage.stepGame(kFrame, world);
            });
        }
        state.PauseTiming();
        if (disco->ball()) beams += static_cast<double>(disco->ball()->beams().size());
        stage.layer->touchesEndedWithEvent({finger}, nullptr);
        letGo(stage, controller);
        stage.clear();
        state.ResumeTiming();
    }
    totals.report(state);
    state.counters["beams"] = beams / static_cast<double>(state.iterations());
    closeBenchWorld();
}
BENCHMARK(BM_DiscoBallSwingingItsBeams)->Unit(benchmark::kMillisecond)->Iterations(3);
}  // namespace
