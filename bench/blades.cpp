// The blades on the 4-inch screen (1136 x 640) for 600 frames each, with the doll:
// - a held buzzsaw of the real catalogue pressed into the doll, sweeping up and down its
//   trunk and arms, cutting and throwing a spark system every frame it cuts;
// - the chainsaw between two fingers sweeping across the doll, its seven rays every 0.01 s;
// - the military laser's three beams between two fingers swinging across the doll.
// Per frame: the update (the doll, the physics step, every body's object, the timers) and
// the draw, with the draw calls and the particle systems alive on the game layer.
#include <benchmark/benchmark.h>

#include <cmath>
#include <functional>

#include "bench/BenchFrame.h"
#include "core/CEntityManager.h"
#include "core/HXObjectFactory.h"
#include "core/TzoShapeCache.h"
#include "damage/HXGrumboCutHandler.h"
#include "engine/QKParticleSystem.h"
#include "items/weapons/HXBuzzsaw.h"
#include "items/weapons/HXChainsaw.h"
#include "items/weapons/HXLaser.h"
#include "items/weapons/HXLaserController.h"
#include "platform/Clock.h"

namespace {
constexpr float kFrame = 1 / 60.0f;
constexpr int kFrames = 600;

unsigned liveParticleSystems(QKNode* layer) {
    unsigned n = 0;
    for (const auto& child : layer->children())
        if (auto* s = dynamic_cast<QKParticleSystem*>(child.get()); s && (s->active() || s->particleCount() > 0)) ++n;
    return n;
}

// A blade the bench made and moves: `move` places it for frame f (the doll's trunk given).
struct BladeRun {
    std::function<Ptr<HXGameObject>(NewGrumbo*)> make;
    std::function<void(HXGameObject*, NewGrumbo*, int)> move;
};

// The stage with the doll and the blades' art; 600 frames of the blade per iteration.
void runBlade(benchmark::State& state, const char* folder, const BladeRun& run) {
    Ptr<EAGLView> view = openHeadlessBenchView(state, folder, GRUMBO_RESOURCES);
    if (!view) return;
    BenchWorld world({"Grumbo", "Blades"});
    TzoShapeCache::sharedShapeCache()->addShapesWithFile("PETovsel.plist");
    CEntityManager entities(64);
    CGameEntity::setGlobalManager(&entities);
    BenchFrameTotals totals;
    double systems = 0;
    for (auto _ : state) {
        state.PauseTiming();
        HeadlessStage stage;
        HXGameLayer* layer = stage.layer.get();
        stage.enterWithCharacter();
        NewGrumbo* grumbo = stage.grumbo.get();
        Ptr<HXGameObject> blade = run.make(grumbo);
        if (!blade) {
            state.SkipWithError("the bench's blade could not be made");
            return;
        }
        state.ResumeTiming();
        for (int f = 0; f < kFrames; ++f) {
            // The doll is put together again every 2 s, so there is always something to cut.
            if (f % 120 == 0 && grumbo->cutHandler()) grumbo->cutHandler()->resetPartsCuts();
            totals.frame(stage.scene.get(), [&] {
                run.move(blade.get(), grumbo, f);
                stage.stepDoll(kFrame, [&] { entities.updateAll(); });
                benchUpdateBodies(stage.physics->world(), kFrame);
                world.tick(kFrame);
            });
            systems += liveParticleSystems(layer);
        }
        state.PauseTiming();
        blade = nullptr;
        stage.clear();
        state.ResumeTiming();
    }
    totals.report(state);
    state.counters["particle_systems_per_frame"] = systems / static_cast<double>(totals.frames);
    CGameEntity::setGlobalManager(nullptr);
    closeBenchWorld();
}

// Up and down the doll's right side, 2.4 m from the trunk's centre.
b2Vec2 sweep(NewGrumbo* grumbo, int f) {
    const b2Vec2 c = grumbo->body()->GetPosition();
    return c + b2Vec2(2.4f, 3.0f * std::sin(f * 0.05f));
}

void BM_SawCuttingTheDoll(benchmark::State& state) {
    BladeRun run;
    run.make = [](NewGrumbo* grumbo) -> Ptr<HXGameObject> {
        Ptr<HXGameObject> o = HXObjectFactory::sharedFactory()->createNewObjectInPosition("BuzzsawDefinition",
                                                                                      sweep(grumbo, 0));
        if (auto* saw = dynamic_cast<HXBuzzsaw*>(o.get())) saw->attachToPoint(sweep(grumbo, 0));
        return o;
    };
    run.move = [](HXGameObject* o, NewGrumbo* grumbo, int f) {
        if (auto* saw = dynamic_cast<HXBuzzsaw*>(o)) saw->moveAttachPointTo(sweep(grumbo, f));
    };
    runBlade(state, "grumbo-bench-saw", run);
}

void BM_ChainsawAcrossTheDoll(benchmark::State& state) {
    BladeRun run;
    run.make = [](NewGrumbo* grumbo) -> Ptr<HXGameObject> {
        auto saw = make<HXChainsaw>();
        if (!saw->initWithFirstPositionSecondPosition(Point(100, 300), Point(600, 300))) return nullptr;
        HXGlobalGameObjectsCache::sharedCache()->addNewObject(saw.get());
        return saw;
    };
    run.move = [](HXGameObject* o, NewGrumbo* grumbo, int f) {
        auto* saw = static_cast<HXChainsaw*>(o);
        const b2Vec2 c = HXPTMRatio * grumbo->body()->GetPosition();
        const float y = c.y + 90 * std::sin(f * 0.04f);
        saw->setFirstPart(Point(c.x - 260, y - 40));
        saw->setSecondPart(Point(c.x + 220, y + 40));
    };
    runBlade(state, "grumbo-bench-chainsaw", run);
}
}  // namespace

BENCHMARK(BM_SawCuttingTheDoll)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ChainsawAcrossTheDoll)->Unit(benchmark::kMillisecond)->Iterations(3);

namespace {
// The military laser's three beams between two fingers swinging across the doll: each beam
// casts its two rays every frame, burns where they stop and detects ten times a second an end
// (the clock moves 1/60 s a frame).
void BM_LaserAcrossTheDoll(benchmark::State& state) {
    auto clock = std::make_shared<ManualClock>(1000.0);
    Clock::setShared(clock);
    Ptr<HXLaserController> controller;
    Ptr<QKTouch> one, two;
    BladeRun run;
    run.make = [&](NewGrumbo* grumbo) -> Ptr<HXGameObject> {
        controller = make<HXLaserController>();
        if (!controller->initWithDictionary(
                Dictionary::create({{"InfoDictionary", Value("MilitaryLaserDefinition")}}).get()))
            return nullptr;
        one = make<QKTouch>(1, QKDirector::sharedDirector()->convertToUI(Point(80, 320)), 0.0);
        two = make<QKTouch>(2, QKDirector::sharedDirector()->convertToUI(Point(1050, 320)), 0.0);
        controller->touchesBegin({one, two});
        std::vector<Ptr<HXLaser>> beams = controller->lasers();
        return beams.empty() ? nullptr : Ptr<HXGameObject>(beams[1]);
    };
    run.move = [&](HXGameObject*, NewGrumbo* grumbo, int f) {
        clock->advance(kFrame);
        const b2Vec2 c = HXPTMRatio * grumbo->body()->GetPosition();
        const float swing = 120 * std::sin(f * 0.03f);
        one->moveTo(QKDirector::sharedDirector()->convertToUI(Point(80, c.y - swing)), 0);
        two->moveTo(QKDirector::sharedDirector()->convertToUI(Point(1050, c.y + swing)), 0);
        controller->touchesMoved({one, two});
    };
    runBlade(state, "grumbo-bench-laser", run);
    controller = nullptr;
    Clock::setShared(nullptr);
}
}  // namespace

BENCHMARK(BM_LaserAcrossTheDoll)->Unit(benchmark::kMillisecond)->Iterations(3);
