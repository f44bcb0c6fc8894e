// A confetti shower of 300 pieces over the stage on the 4-inch screen (1136 x 640): the
// doll stands on the stage while a shower from the top of the screen flips its pieces
// over and lays them on the ground line, for 600 frames. Per frame: the stage's update
// (the doll's steps and the physics step) and the confetti's update, then the stage's
// draw and the confetti's draw, with the draw calls and the pieces alive.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "bench/BenchFrame.h"
#include "bench/HeadlessBenchView.h"
#include "engine/QKDirector.h"
#include "engine/QKFileUtils.h"
#include "engine/QKSpriteFrameCache.h"
#include "platform/Clock.h"
#include "ui/HXConfettiSystem.h"

namespace {
constexpr float kFrame = 1 / 60.0f;
constexpr int kFrames = 600;
constexpr int kPieces = 300;

// The slot machine's shower, grown to 300 pieces that keep coming.
Ptr<HXConfettiSystem> shower(float width, float height) {
    Ptr<Dictionary> file = QKFileCache::dictionaryWithFileShared("SlotsConfettiSystem.plist");
    if (!file) return nullptr;
    auto d = Dictionary::create(file->map());
    d->setObjectForKey(Value(kPieces), "maxParticles");
    d->setObjectForKey(Value(-1.0), "duration");
    d->setObjectForKey(Value(70.0), "emissionRate");
    d->setObjectForKey(Value(static_cast<double>(width)), "sourcePositionVariancex");
    auto c = make<HXConfettiSystem>();
    if (!c->initWithDictionary(d.get())) return nullptr;
    c->setPosition(Point(width / 2, height + 20));
    return c;
}

void BM_ConfettiShower600Frames(benchmark::State& state) {
    Ptr<EAGLView> view = openHeadlessBenchView(state, "grumbo-bench-confetti", GRUMBO_RESOURCES);
    if (!view) return;
    QKDirector* director = QKDirector::sharedDirector();
    QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName("Grumbo.plist", "Grumbo.png");
    QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName("Confetti.plist", "Confetti.png");
    HXPTMRatio = 30;
    Random::seed(7);
    auto scheduler = make<QKScheduler>();
    auto actions = make<QKActionManager>();
    NSObjectScheduling::setSchedulerActionManager(scheduler.get(), actions.get());
    const Size win = director->winSize();

    double stageUpdate = 0, confettiUpdate = 0, stageDraw = 0, confettiDraw = 0, drawCalls = 0, alive = 0, landed = 0;
    unsigned most = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        HeadlessStage stage;
        stage.addDoll();
        Ptr<HXConfettiSystem> confetti = shower(win.width, win.height);
        if (!confetti) {
            state.SkipWithError("no confetti file");
            return;
        }
        confetti->setGroundLine(stage.physics->groundHeight() * qkContentScaleFactor() * 15);
        stage.layer->addChildZTag(confetti.get(), 700, kQKNodeTagInvalid);
        stage.scene->onEnter();
        confetti->unscheduleUpdate();  // stepped below, on its own clock
        stage.grumbo->resetPosition();
        state.ResumeTiming();

        for (int f = 0; f < kFrames; ++f) {
            stageUpdate += benchSeconds([&] {
                stage.stepDoll(kFrame);
                QKScheduler::sharedScheduler()->tick(kFrame);
                scheduler->tick(kFrame);
            });
            confettiUpdate += benchSeconds([&] { confetti->update(kFrame); });
            confetti->setVisible(false);
            stageDraw += benchSeconds([&] { benchDraw(stage.scene.get()); });
            confetti->setVisible(true);
            confettiDraw += benchSeconds([&] {
                confetti->visit();
                glFinish();
            });
            drawCalls += static_cast<double>(qkGLDrawCallCount());
            alive += confetti->particleCount();
            most = std::max(most, confetti->particleCount());
            for (unsigned i = 0; i < confetti->particleCount(); ++i)
                landed += HXConfettiSystem::isLanded(confetti->particles()[i]) ? 1 : 0;
            ++frames;
        }
        state.PauseTiming();
        stage.leave();
        confetti = nullptr;
        stage.close();
        state.ResumeTiming();
    }
    const double n = static_cast<double>(frames);
    state.counters["stage_update_us"] = 1e6 * stageUpdate / n;
    state.counters["confetti_update_us"] = 1e6 * confettiUpdate / n;
    state.counters["stage_draw_us"] = 1e6 * stageDraw / n;
    state.counters["confetti_draw_us"] = 1e6 * confettiDraw / n;
    state.counters["draw_calls_per_frame"] = drawCalls / n;
    state.counters["pieces_alive"] = alive / n;
    state.counters["pieces_landed"] = landed / n;
    state.counters["pieces_alive_most"] = most;
    HXGlobalStatistic::purgeSharedStatistic();
    closeHeadlessBenchView();
}
}  // namespace

BENCHMARK(BM_ConfettiShower600Frames)->Unit(benchmark::kMillisecond)->Iterations(3);
