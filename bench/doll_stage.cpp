// The stage with the rag doll on the 4-inch screen (1136 x 640) for 600 frames: the
// doll standing up again and again after a shove every second, a finger pulling its
// head in circles for the last 300 frames. Per frame: the update (the doll's steps,
// the physics step, sprites moved to their bodies, the timers) and the draw (the
// scene's visit), with the draw calls of a frame.
#include <benchmark/benchmark.h>

#include <GLES/gl.h>

#include <chrono>
#include <cmath>
#include <filesystem>

#include "character/HXGrumboTouchHandler.h"
#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalStatistic.h"
#include "core/HXPhysicsWorld.h"
#include "engine/EAGLView.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKDirector.h"
#include "engine/QKFileUtils.h"
#include "engine/QKGL.h"
#include "engine/QKScene.h"
#include "engine/QKSpriteFrameCache.h"
#include "engine/QKTextureCache.h"
#include "platform/Clock.h"
#include "platform/GLContext.h"
#include "platform/UserDefaults.h"

namespace {
constexpr float kFrame = 1 / 60.0f;
// At 1/60 s a frame this is 10 s of play, however long the machine takes to compute it, because
// each step is given kFrame and not the measured time.
constexpr int kFrames = 600;

// Run after the physics step, so the draw shows where the bodies are now. World units are scaled
// by HXPTMRatio: with the 30 set below, a body at (19, 12) puts its sprite at (570, 360). Bodies
// without data or a sprite are passed over.
void moveSpritesToBodies(b2World* world) {
    for (b2Body* b = world->GetBodyList(); b; b = b->GetNext())
        if (GameObjectData* data = HXBodyData(b); data && data->sprite) {
            data->sprite->setPosition(Point(b->GetPosition().x * HXPTMRatio, b->GetPosition().y * HXPTMRatio));
            // Box2D's angle is in radians and the sprite gets degrees with the sign turned: pi / 2
            // becomes -90.
            data->sprite->setRotation(-b->GetAngle() * 180 / b2_pi);
        }
}

void BM_DollStage600Frames(benchmark::State& state) {
    UserDefaults::setDataDirectory((std::filesystem::temp_directory_path() / "grumbo-bench-doll").string());
    EAGLView::setContextFactory(headlessGLContextFactory());
    Ptr<EAGLView> view = EAGLView::viewWithFramePixelFormatDepthFormatPreserveBackbuffer(Rect(0, 0, 1136, 640), "RGBA8", 0, false);
    if (!view) {
        state.SkipWithError("no headless GL surface");
        return;
    }
    auto* director = static_cast<QKDirectorIOS*>(QKDirector::sharedDirector());
    director->setOpenGLView(view.get());
    director->setDeviceOrientation(1);
    QKBundle::setResourceDirectory(GRUMBO_RESOURCES);
    QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName("Grumbo.plist", "Grumbo.png");
    HXPTMRatio = 30;
    // Seeded once, before the loop, so later iterations carry on the random sequence instead of
    // restarting it.
    Random::seed(7);
    // This scheduler is separate from the shared QKScheduler, so each frame ticks both. Both
    // objects are handed over as raw pointers; the locals keep them alive until the pointers are
    // cleared at the end.
    auto scheduler = make<QKScheduler>();
    auto actions = make<QKActionManager>();
    NSObjectScheduling::setSchedulerActionManager(scheduler.get(), actions.get());

    // These sums run over every iteration and are divided by the total frame count only after the
    // loop.
    double updateSeconds = 0, drawSeconds = 0, drawCalls = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto physics = HXPhysicsWorld::worldWithInsetsBottomLeftTopRight(1.9f, 0.1f, 0.1f, 0.1f);
        Ptr<QKScene> scene = QKScene::node();
        Ptr<HXGameLayer> layer = HXGameLayer::node();
        scene->addChildZTag(layer.get(), 0, kQKNodeTagInvalid);
        Ptr<NewGrumbo> grumbo = NewGrumbo::node();
        layer->addChildZTag(grumbo.get(), 400, kQKNodeTagInvalid);
        HXGlobalStatistic::sharedStatistic()->setGrumbo(grumbo.get());
        scene->onEnter();
        grumbo->resetPosition();
        HXGrumboDragablePart* head = grumbo->touchHandler()->getDragableObjectForPart(grumbo->head());
        state.ResumeTiming();

        for (int f = 0; f < kFrames; ++f) {
            const auto t0 = std::chrono::steady_clock::now();
            // Shoves fall on frames 30, 90, 150, 210 and 270; the true wakes the body if it has
            // gone to sleep.
            if (f % 60 == 30 && f < 300) grumbo->body()->ApplyLinearImpulseToCenter(b2Vec2(6000, 3000), true);
            if (f == 300) head->attachToPoint(grumbo->head()->GetPosition());
            if (f >= 300) {
                // One round takes about 126 frames (2 pi / 0.05). At f = 300 the angle is 15 rad,
                // so the finger jumps to about (15.2, 14.0) right after taking hold of the head.
                const float a = f * 0.05f;
                head->moveAttachPointTo(b2Vec2(19 + 5 * std::cos(a), 12 + 3 * std::sin(a)));
            }
            // Forces go in before the step that uses them.
            grumbo->applyForces();
            grumbo->updateGrumbo(kFrame);
            grumbo->updateFoam(kFrame);
            grumbo->updateEmiterPositions();
            physics->step(kFrame, 10, 3);
            grumbo->updateEffects(kFrame);
            moveSpritesToBodies(physics->world());
            QKScheduler::sharedScheduler()->tick(kFrame);
            scheduler->tick(kFrame);
            const auto t1 = std::chrono::steady_clock::now();
            // Zeroed every frame, so the count read after the draw belongs to this frame alone.
            qkGLResetDrawCallCount();
            glClear(GL_COLOR_BUFFER_BIT);
            scene->visit();
            // Waits until GL has carried out the commands, so the draw time covers the rendering
            // as well as the submitting.
            glFinish();
            const auto t2 = std::chrono::steady_clock::now();
            updateSeconds += std::chrono::duration<double>(t1 - t0).count();
            drawSeconds += std::chrono::duration<double>(t2 - t1).count();
            drawCalls += static_cast<double>(qkGLDrawCallCount());
            ++frames;
        }
        state.PauseTiming();
        // The finger lets go while the doll still exists, and the physics world is released last,
        // after the doll whose bodies live in it.
        head->deattach();
        scene->onExit();
        HXGlobalStatistic::sharedStatistic()->setGrumbo(nullptr);
        grumbo->removeBodiesUserData();
        grumbo->removeFromParentAndCleanup(true);
        grumbo = nullptr;
        layer = nullptr;
        scene = nullptr;
        physics = nullptr;
        state.ResumeTiming();
    }
    // Seconds become microseconds per frame: 1.8 s over 1800 frames gives 1000.
    state.counters["update_us_per_frame"] = 1e6 * updateSeconds / static_cast<double>(frames);
    state.counters["draw_us_per_frame"] = 1e6 * drawSeconds / static_cast<double>(frames);
    state.counters["draw_calls_per_frame"] = drawCalls / static_cast<double>(frames);
    HXGlobalStatistic::purgeSharedStatistic();
    NSObjectScheduling::setSchedulerActionManager(nullptr, nullptr);
    QKSpriteFrameCache::purgeSharedSpriteFrameCache();
    QKTextureCache::purgeSharedTextureCache();
    QKDirector::purgeSharedDirector();
}
}  // namespace

BENCHMARK(BM_DollStage600Frames)->Unit(benchmark::kMillisecond)->Iterations(3);
