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
// asked for; leave() takes the doll off and leaves the scene, close() lets go of the rest.
#pragma once

#include <benchmark/benchmark.h>

#include <GLES/gl.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "character/NewGrumbo.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/GameObjectData.h"
#include "core/HXGlobalStatistic.h"
#include "core/HXPhysicsWorld.h"
#include "engine/QKGL.h"
#include "engine/QKScene.h"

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
};
