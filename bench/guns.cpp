// The firearms at their busiest on the 4-inch screen (1136 x 640) for 600 frames: five
// guns of the real catalogue held by fingers (pistol, minigun, shotgun, machine gun with
// its laser sight, plasma gun) firing at the doll, the sentry turret firing beside them,
// and the sniper's scope rendering its magnified view every frame. Bullets and cases run
// in their collections. Per frame: the update (the doll, the physics step, every body's
// object, the rifle, the timers) and the draw (the scene's visit, the lens's render
// texture included), with the draw calls of a frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/BenchFrame.h"
#include "core/CEntityManager.h"
#include "core/GameObjectData.h"
#include "core/HXObjectFactory.h"
#include "items/weapons/HXBarrettController.h"
#include "items/weapons/HXBulletController.h"
#include "items/weapons/HXHilzController.h"
#include "items/weapons/Pistol.h"
#include "platform/Clock.h"

namespace {
constexpr float kFrame = 1 / 60.0f;
constexpr int kFrames = 600;

void BM_Guns600Frames(benchmark::State& state) {
    Ptr<EAGLView> view = openHeadlessBenchView(state, "grumbo-bench-guns", GRUMBO_RESOURCES);
    if (!view) return;
    BenchWorld world({"Grumbo", "Guns"});

    CEntityManager entities(64);  // the plasma flares follow their shots, as in the game scene
    CGameEntity::setGlobalManager(&entities);
    BenchFrameTotals totals;
    unsigned shots = 0;
    size_t bullets = 0, cases = 0;
    for (auto _ : state) {
        state.PauseTiming();
        HeadlessStage stage;
        HXGameLayer* layer = stage.layer.get();
        stage.enterWithCharacter();
        NewGrumbo* grumbo = stage.grumbo.get();

        HXObjectFactory* factory = HXObjectFactory::sharedFactory();
        const char* const held[] = {"PistolDefinition", "MiniGunDefinition", "PancorDefinition", "Stoner96Definition",
                                    "PlasmaGunDefinition"};
        std::vector<Ptr<Pistol>> guns;
        for (int i = 0; i < 5; ++i) {
            auto g = ptr_cast<Pistol>(factory->createPistolObjectPositionTarget(
                held[i], b2Vec2(3.0f + 2.5f * (i % 2), 6.0f + 3.0f * i), grumbo->body()));
            if (g) guns.push_back(g);
        }
        Ptr<HXGameObject> turret = factory->createNewObjectInPosition("TurelDefinition", b2Vec2(0, 0));
        auto rifle = make<HXBarrettController>();
        rifle->initWithDictionary(Dictionary::create({}).get());
        layer->addChild(rifle.get());
        if (guns.size() != 5 || !turret) {
            state.SkipWithError("the bench's guns could not be made from the catalogue");
            return;
        }
        state.ResumeTiming();

        for (int f = 0; f < kFrames; ++f) {
            totals.frame(stage.scene.get(), [&] {
                for (size_t i = 0; i < guns.size(); ++i) {
                    const float a = f * 0.03f + static_cast<float>(i);
                    guns[i]->movePistolTo(b2Vec2(4.0f + std::cos(a), 6.0f + 3.0f * static_cast<float>(i) + std::sin(a)));
                }
                stage.stepGame(kFrame, world, [&] { entities.updateAll(); });
                rifle->update(kFrame);
            });
        }
        state.PauseTiming();
        shots = 0;
        for (auto& g : guns) shots += g->shotsFired();
        bullets = HXBulletController::sharedController()->count();
        cases = HXHilzController::sharedController()->count();
        rifle->removeFromParentAndCleanup(true);
        rifle = nullptr;
        guns.clear();
        turret = nullptr;
        HXBulletController::sharedController()->removeALLBullets();
        HXHilzController::sharedController()->removeALLHilz();
        stage.clear();
        state.ResumeTiming();
    }
    totals.report(state);
    state.counters["gun_shots"] = static_cast<double>(shots);
    state.counters["bullets_at_end"] = static_cast<double>(bullets);
    state.counters["cases_at_end"] = static_cast<double>(cases);
    CGameEntity::setGlobalManager(nullptr);
    closeBenchWorld();
}
}  // namespace

BENCHMARK(BM_Guns600Frames)->Unit(benchmark::kMillisecond)->Iterations(3);
