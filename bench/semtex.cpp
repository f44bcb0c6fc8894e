// Twelve semtex charges of the real catalogue on the 4-inch screen (1136 x 640) for 600
// frames: tapped in a zigzag over the stage, each wired to the one before by its red and
// blue wave strips, the blue wire end dragged onto the red one after one second, and the
// charges going off one by one in placing order (one every 0.2 s) with the doll standing
// among them. Per frame: the update (the doll, the physics step, every body's object, the
// controller's and the objects' timers) and the draw (the scene's visit), with the draw
// calls of a frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/BenchFrame.h"
#include "core/HXObjectFactory.h"
#include "items/weapons/HXSemtexController.h"
#include "platform/Clock.h"

namespace {
constexpr float kFrame = 1 / 60.0f;
constexpr int kFrames = 600;
constexpr int kShortFrame = 60;

Ptr<QKTouch> touchOn(long id, Point surface) {
    return make<QKTouch>(id, QKDirector::sharedDirector()->convertToUI(surface), 0.0);
}

void BM_TwelveWiredSemtex600Frames(benchmark::State& state) {
    Ptr<EAGLView> view = openHeadlessBenchView(state, "grumbo-bench-semtex", GRUMBO_RESOURCES);
    if (!view) return;
    BenchWorld world({"Grumbo", "Explosives"});

    BenchFrameTotals totals;
    size_t placed = 0, left = 0;
    double wireVertices = 0;
    for (auto _ : state) {
        state.PauseTiming();
        HeadlessStage stage;
        HXGameLayer* layer = stage.layer.get();
        stage.enterWithCharacter();
        auto controller = make<HXSemtexController>();
        if (!controller->initWithDictionary(Dictionary::create({{"InfoDictionary", Value("Semtex")}}).get())) {
            state.SkipWithError("no semtex controller");
            return;
        }
        layer->addChild(controller.get());
        long id = 1;
        for (int i = 0; i < 12; ++i) {
            const float x = 3.5f + 4.2f * static_cast<float>(i % 6 + (i / 6) * 0.5f);
            const float y = i / 6 == 0 ? 5.0f + 3.5f * static_cast<float>(i % 2) : 13.0f + 3.5f * static_cast<float>(i % 2);
            Ptr<QKTouch> t = touchOn(id++, Point(x * HXPTMRatio, y * HXPTMRatio));
            controller->touchesBegin({t});
            controller->touchesEnded({t});
        }
        placed = controller->semtexArray().size();
        wireVertices = 0;
        for (const auto& s : controller->semtexArray())
            wireVertices += static_cast<double>(s->redRope()->verticesCount() + s->blueRope()->verticesCount());
        if (placed != 12) {
            state.SkipWithError("the catalogue's semtex did not place twelve charges");
            return;
        }
        Ptr<QKTouch> finger;
        state.ResumeTiming();

        for (int f = 0; f < kFrames; ++f) {
            totals.frame(stage.scene.get(), [&] {
                if (f == kShortFrame) {
                    finger = touchOn(id++, controller->blueContactRope()->position());
                    controller->touchesBegin({finger});
                    finger->moveTo(QKDirector::sharedDirector()->convertToUI(
                                       Point(controller->blueContactRope()->position().x, HXSemtexController::contactHeight() + 40)),
                                   0);
                    controller->touchesMoved({finger});
                    controller->touchesEnded({finger});
                }
                stage.stepGame(kFrame, world);
            });
        }
        state.PauseTiming();
        left = controller->semtexArray().size();
        controller->removeFromParentAndCleanup(true);
        controller = nullptr;
        stage.clear();
        state.ResumeTiming();
    }
    totals.report(state);
    state.counters["charges_placed"] = static_cast<double>(placed);
    state.counters["charges_left"] = static_cast<double>(left);
    state.counters["wire_vertices"] = wireVertices;
    closeBenchWorld();
}
}  // namespace

BENCHMARK(BM_TwelveWiredSemtex600Frames)->Unit(benchmark::kMillisecond)->Iterations(3);
