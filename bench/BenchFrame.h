// The stage benchmarks' measured frame and their headless stage.
//
// A frame is timed in two halves: the update the bench passes in, then the draw (the draw
// call count reset, the screen cleared, the scene visited and glFinish). The totals add up
// the seconds of each half, the draw calls and the frames, and report them per frame:
//
//   BenchFrameTotals totals;
//   for (int f = 0; f < kFrames; ++f) totals.frame(stage.scene.get(), [&] { ... });
//   totals.report(state);  // update_us_per_frame, draw_us_per_frame, draw_calls_per_frame
//
// The stage is the physics world with a scene and its game layer, and the doll on it when
// asked for; leave() takes the doll off and leaves the scene, close() lets go of the rest,
// clear() does both after emptying the layer's object cache. closeBenchWorld() ends a stage
// bench: the object factory, the statistic and the headless view go.
#pragma once

#include <benchmark/benchmark.h>

#include <GLES/gl.h>

#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "bench/HeadlessBenchView.h"
#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXGameObject.h"
#include "engine/HXWorldGlobals.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXGlobalStatistic.h"
#include "core/HXObjectFactory.h"
#include "core/HXPhysicsWorld.h"
#include "engine/QKGL.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKActionManager.h"
#include "engine/QKDirector.h"
#include "engine/QKScene.h"
#include "engine/QKScheduler.h"
#include "engine/QKSpriteFrameCache.h"
#include "platform/Clock.h"

// The seconds `work` takes.
template <class Work>
double benchSeconds(Work&& work) {
    const auto t0 = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// One drawn frame of `node`: the draw call count restarts, the screen is cleared, the node
// visited and the drawing finished.
inline void benchDraw(QKNode* node) {
    qkGLResetDrawCallCount();
    glClear(GL_COLOR_BUFFER_BIT);
    node->visit();
    glFinish();
}

// As the game scene's body walk: sprites follow their bodies, objects get their frame.
inline void benchUpdateBodies(b2World* world, float dt) {
    std::vector<Ptr<HXGameObject>> objects;
    for (b2Body* b = world->GetBodyList(); b; b = b->GetNext())
        if (GameObjectData* data = HXBodyData(b)) {
            if (data->sprite) {
                data->sprite->setPosition(Point(b->GetPosition().x * HXPTMRatio, b->GetPosition().y * HXPTMRatio));
                data->sprite->setRotation(-b->GetAngle() * 180 / b2_pi);
            }
            if (auto* o = dynamic_cast<HXGameObject*>(data->handler)) objects.emplace_back(o);
        }
    for (auto& o : objects) o->update(dt);
}

// The stage benches' world at the 4-inch phone's scale: content scale 2, 30 points a metre,
// the seeded random source, the sheets named (each "<Sheet>.plist" over "<Sheet>.png") and the
// private scheduler and action manager of the world's objects.
struct BenchWorld {
    Ptr<QKScheduler> scheduler;
    Ptr<QKActionManager> actions;

    explicit BenchWorld(std::initializer_list<const char*> sheets) {
        QKDirector::sharedDirector()->setContentScaleFactor(2);
        for (const char* sheet : sheets)
            QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName(std::string(sheet) + ".plist",
                                                                                            std::string(sheet) + ".png");
        HXPTMRatio = 30;
        Random::seed(7);
        scheduler = make<QKScheduler>();
        actions = make<QKActionManager>(scheduler.get());
        NSObjectScheduling::setSchedulerActionManager(scheduler.get(), actions.get());
    }

    // The shared scheduler's and the world's own timers.
    void tick(float dt) const {
        QKScheduler::sharedScheduler()->tick(dt);
        scheduler->tick(dt);
    }
};

// The end of a stage bench: the object factory and the statistic go, then the headless view.
inline void closeBenchWorld() {
    HXObjectFactory::purgeSharedFactory();
    HXGlobalStatistic::purgeSharedStatistic();
    closeHeadlessBenchView();
}

struct BenchFrameTotals {
    double updateSeconds = 0, drawSeconds = 0, drawCalls = 0;
    int64_t frames = 0;

    template <class Update>
    void frame(QKNode* scene, Update&& update) {
        updateSeconds += benchSeconds(update);
        drawSeconds += benchSeconds([scene] { benchDraw(scene); });
        drawCalls += static_cast<double>(qkGLDrawCallCount());
        ++frames;
    }

    void report(benchmark::State& state) const {
        const double n = static_cast<double>(frames);
        state.counters["update_us_per_frame"] = 1e6 * updateSeconds / n;
        state.counters["draw_us_per_frame"] = 1e6 * drawSeconds / n;
        state.counters["draw_calls_per_frame"] = drawCalls / n;
    }
};

struct HeadlessStage {
    Ptr<HXPhysicsWorld> physics = HXPhysicsWorld::worldWithInsetsBottomLeftTopRight(1.9f, 0.1f, 0.1f, 0.1f);
    Ptr<QKScene> scene = QKScene::node();
    Ptr<HXGameLayer> layer = HXGameLayer::node();
    Ptr<NewGrumbo> grumbo;

    HeadlessStage() { scene->addChildZTag(layer.get(), 0, kQKNodeTagInvalid); }

    // The doll on the layer, the one the statistic follows.
    void addDoll() {
        grumbo = NewGrumbo::node();
        layer->addChildZTag(grumbo.get(), 400, kQKNodeTagInvalid);
        HXGlobalStatistic::sharedStatistic()->setGrumbo(grumbo.get());
    }

    // The doll on the layer and among the layer's characters, as the game scene holds it.
    void addCharacter() {
        addDoll();
        layer->gameObjectCache()->characters().push_back(grumbo);
    }

    // The doll among the characters, the scene entered and the object factory made anew.
    void enterWithCharacter() {
        addCharacter();
        enter();
        HXObjectFactory::purgeSharedFactory();
    }

    // The scene enters; the doll, if any, stands at its start.
    void enter() {
        scene->onEnter();
        if (grumbo) grumbo->resetPosition();
    }

    // The doll's half of the game scene's step: its forces and steps, the physics step, then
    // (after `afterStep`) its effects.
    template <class AfterStep>
    void stepDoll(float dt, AfterStep&& afterStep) {
        grumbo->applyForces();
        grumbo->updateGrumbo(dt);
        grumbo->updateFoam(dt);
        grumbo->updateEmiterPositions();
        physics->step(dt, 10, 3);
        afterStep();
        grumbo->updateEffects(dt);
    }
    void stepDoll(float dt) {
        stepDoll(dt, [] {});
    }

    // The game scene's whole step: the doll's (with `afterStep`), every body's object, the
    // layer and the timers.
    template <class AfterStep>
    void stepGame(float dt, const BenchWorld& world, AfterStep&& afterStep) {
        stepDoll(dt, afterStep);
        benchUpdateBodies(physics->world(), dt);
        layer->update(dt);
        world.tick(dt);
    }
    void stepGame(float dt, const BenchWorld& world) {
        stepGame(dt, world, [] {});
    }

    // The scene leaves; the doll comes off the layer and the statistic.
    void leave() {
        scene->onExit();
        if (!grumbo) return;
        layer->gameObjectCache()->characters().clear();
        HXGlobalStatistic::sharedStatistic()->setGrumbo(nullptr);
        grumbo->removeBodiesUserData();
        grumbo->removeFromParentAndCleanup(true);
        grumbo = nullptr;
    }

    void close() {
        layer = nullptr;
        scene = nullptr;
        physics = nullptr;
    }

    // The layer's objects go, the scene leaves and the stage closes.
    void clear() {
        layer->gameObjectCache()->removeAllObjects();
        leave();
        close();
    }
};
