// The big machines on the 4-inch screen (1136 x 640) for 600 frames each, with the doll:
// - the carnivorous plant grown by the right edge, bobbing at home with its jaws turned to
//   the doll (who stands out of its reach), its Bezier stem redrawn every frame;
// - the blender with the doll packed in its jar, on its loaded run: shaken, mixing a pair
//   of parts every 0.07 s, its eight spray emitters running their paths.
// - the gas chamber shut over the doll with its valve wide open: both gas systems full,
//   every particle kept in by the walls and tested against the doll's parts.
// Per frame: the update (the doll, the physics step, every body's object, the timers) and
// the draw, with the draw calls.
#include <benchmark/benchmark.h>

#include "bench/BenchFrame.h"
#include "core/CEntityManager.h"
#include "core/TzoShapeCache.h"
#include "items/traps/HXBlender.h"
#include "items/traps/HXChamberGasParticleSystem.h"
#include "items/traps/HXGasChamber.h"
#include "items/traps/HXPlantusPredatus.h"

namespace {
constexpr float kFrame = 1 / 60.0f;
constexpr int kFrames = 600;

template <class Make>
void runMachine(benchmark::State& state, const char* folder, Make make) {
    Ptr<EAGLView> view = openHeadlessBenchView(state, folder, GRUMBO_RESOURCES);
    if (!view) return;
    BenchWorld world({"Grumbo", "Plantus", "Blender", "GasChamber"});
    TzoShapeCache::sharedShapeCache()->addShapesWithFile("PEGarvu.plist");
    CEntityManager entities(64);
    CGameEntity::setGlobalManager(&entities);
    BenchFrameTotals totals;
    for (auto _ : state) {
        state.PauseTiming();
        HeadlessStage stage;
        stage.enterWithCharacter();
        Ptr<HXGameObject> machine = make(stage, world);
        if (!machine) {
            state.SkipWithError("the bench's machine could not be made");
            return;
        }
        state.ResumeTiming();
        for (int f = 0; f < kFrames; ++f)
            totals.frame(stage.scene.get(), [&] {
                stage.stepDoll(kFrame, [&] { entities.updateAll(); });
                benchUpdateBodies(stage.physics->world(), kFrame);
                world.tick(kFrame);
            });
        state.PauseTiming();
        machine = nullptr;
        stage.clear();
        state.ResumeTiming();
    }
    totals.report(state);
    CGameEntity::setGlobalManager(nullptr);
    closeBenchWorld();
}

void BM_PlantBobbing(benchmark::State& state) {
    runMachine(state, "grumbo-bench-plant", [](HeadlessStage& stage, BenchWorld& world) -> Ptr<HXGameObject> {
        auto plant = make<HXPlantusPredatus>();
        if (!plant->init()) return nullptr;
        stage.layer->gameObjectCache()->addNewObject(plant.get());
        // Grown before the timing starts; the doll keeps out of reach at the left.
        for (int i = 0; i < 60 * 10 && plant->cState() == 1; ++i) {
            stage.grumbo->resetPositionAtPoint(b2Vec2(4, 6));
            stage.physics->world()->Step(kFrame, 10, 3);
            plant->update(kFrame);
            world.tick(kFrame);
        }
        return plant->cState() == 0 ? plant : nullptr;
    });
}
BENCHMARK(BM_PlantBobbing)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BlenderLoadedRun(benchmark::State& state) {
    runMachine(state, "grumbo-bench-blender", [](HeadlessStage& stage, BenchWorld&) -> Ptr<HXGameObject> {
        auto blender = make<HXBlender>();
        if (!blender->initAtPosition(b2Vec2(16, 3.5f))) return nullptr;
        stage.layer->gameObjectCache()->addNewObject(blender.get());
        const b2Vec2 c = blender->objBody()->GetWorldPoint(b2Vec2(0, 5));
        stage.grumbo->enumerateGrumboPartsUsingBlock([&](b2Body* part) { part->SetTransform(c, 0); });
        blender->fire();
        return blender->grumboIsLoaded() ? blender : nullptr;
    });
}
BENCHMARK(BM_BlenderLoadedRun)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_GasChamberFullOfGas(benchmark::State& state) {
    runMachine(state, "grumbo-bench-chamber", [](HeadlessStage& stage, BenchWorld& world) -> Ptr<HXGameObject> {
        auto chamber = make<HXGasChamber>();
        if (!chamber->initWithDictionaryPosition(nullptr, b2Vec2(0, 0))) return nullptr;
        stage.layer->gameObjectCache()->addNewObject(chamber.get());
        // Slid in and dropped flat over the doll, then the valve opened all the way and the
        // chamber left to fill for 6 s before the timing starts.
        for (int i = 0; i < 60 * 3 && chamber->isChamberMoving(); ++i) {
            stage.grumbo->resetPositionAtPoint(gasChamberInnerCenter());
            chamber->update(kFrame);
            world.tick(kFrame);
        }
        if (chamber->isChamberMoving() || chamber->isOpen()) return nullptr;
        chamber->valveDidRotateTo(HXValve::kOpenRotation);
        for (int i = 0; i < 60 * 6; ++i) {
            stage.physics->world()->Step(kFrame, 10, 3);
            chamber->update(kFrame);
            world.tick(kFrame);
        }
        return chamber->isEmittingGas() ? chamber : nullptr;
    });
}
BENCHMARK(BM_GasChamberFullOfGas)->Unit(benchmark::kMillisecond)->Iterations(3);
}  // namespace
