// A flame thrower and a fire hose on the doll at once, on the 4-inch screen (1136 x 640)
// for 600 frames: the test items of the damage fixtures (their controllers and particle
// files), one finger each, sweeping over the doll from both sides. The flames set it
// burning and light the gasoline poured under it beforehand, the water pushes it, puts it
// out and washes it. Per frame: the update (the doll, the physics step, the timers, the
// particle systems with their hits) and the draw (the scene's visit), with the draw calls
// of a frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>

#include "bench/BenchFrame.h"
#include "character/HXGrumboParticleEffect.h"
#include "core/HXModHandler.h"
#include "engine/QKTouch.h"
#include "items/framework/HXGasolineHelper.h"
#include "items/framework/HXParticleSystemController.h"
#include "items/framework/HXWaterController.h"
#include "platform/Clock.h"
#include "platform/PropertyList.h"

namespace {
constexpr float kFrame = 1 / 60.0f;
constexpr int kFrames = 600;

// The built resources with the fixture items' particle files beside them.
std::string benchResources() {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / "grumbo-bench-liquids-res";
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir);
    for (const auto& e : fs::directory_iterator(GRUMBO_RESOURCES)) fs::create_symlink(e.path(), dir / e.path().filename(), ec);
    for (const char* f : {"TestFlame.plist", "TestHoseWater.plist"}) {
        fs::remove(dir / f, ec);
        fs::copy_file(fs::path(GRUMBO_DAMAGE_FIXTURES) / "catalogue" / f, dir / f, ec);
    }
    return dir.string();
}

// The controller of a fixture item, from the fixture catalogue.
template <class T>
Ptr<T> fixtureController(const char* item) {
    Value all = plist::readFile(std::string(GRUMBO_DAMAGE_FIXTURES) + "/catalogue/ControllersDescription.plist");
    const Dictionary* desc = all.dictionary() ? all.dictionary()->dictionaryForKey(item) : nullptr;
    Ptr<T> c = make<T>();
    return desc && c->initWithDictionary(desc) ? c : nullptr;
}

Ptr<QKTouch> touchAt(long id, Point gl) { return make<QKTouch>(id, QKDirector::sharedDirector()->convertToUI(gl), 0.0); }

void BM_FlameThrowerAndHose600Frames(benchmark::State& state) {
    Ptr<EAGLView> view = openHeadlessBenchView(state, "grumbo-bench-liquids", benchResources());
    if (!view) return;
    BenchWorld world({"Grumbo"});
    HXModHandler::sharedHandler()->setIsGravitationChangable(true);

    BenchFrameTotals totals;
    double particles = 0, burningFrames = 0;
    size_t spots = 0;
    for (auto _ : state) {
        state.PauseTiming();
        HXGasolineHelper::purgeSharedHelper();
        HeadlessStage stage;
        HXGameLayer* layer = stage.layer.get();
        stage.enterWithCharacter();
        NewGrumbo* grumbo = stage.grumbo.get();
        HXGasolineHelper* gas = HXGasolineHelper::sharedHelper();
        const b2Vec2 trunk = grumbo->body()->GetPosition();
        for (int i = 0; i < 12; ++i)
            gas->placeGasolineOnStaticBodyInPosition(Point((trunk.x - 6 + static_cast<float>(i)) * HXPTMRatio, 2 * HXPTMRatio));

        Ptr<HXParticleSystemController> flame = fixtureController<HXParticleSystemController>("TestFlameThrower");
        Ptr<HXWaterController> hose = fixtureController<HXWaterController>("TestHose");
        if (!flame || !hose) {
            state.SkipWithError("the fixture flame thrower and hose could not be made");
            return;
        }
        layer->addChild(flame.get());
        layer->addChild(hose.get());
        const Point left((trunk.x - 6) * HXPTMRatio, trunk.y * HXPTMRatio), right((trunk.x + 6) * HXPTMRatio, trunk.y * HXPTMRatio);
        Ptr<QKTouch> a = touchAt(1, left), b = touchAt(2, right);
        flame->touchesBegin({a});
        hose->touchesBegin({b});
        state.ResumeTiming();

        for (int f = 0; f < kFrames; ++f) {
            totals.frame(stage.scene.get(), [&] {
                // Both fingers sweep up and down over the doll, pointing at it.
                const float s = std::sin(static_cast<float>(f) * 0.05f) * 3 * HXPTMRatio;
                a->moveTo(QKDirector::sharedDirector()->convertToUI(Point(left.x + 10, left.y + s)), f * kFrame);
                b->moveTo(QKDirector::sharedDirector()->convertToUI(Point(right.x - 10, right.y - s)), f * kFrame);
                flame->touchesMoved({a});
                hose->touchesMoved({b});
                stage.stepDoll(kFrame);
                world.tick(kFrame);
            });
            if (grumbo->particleEffect()->currentState() == HXGrumboParticleEffect::kStateBurning) burningFrames += 1;
        }
        state.PauseTiming();
        particles = 0;
        for (const Ptr<QKNode>& child : layer->children())
            if (auto* system = dynamic_cast<QKParticleSystem*>(child.get())) particles += system->particleCount();
        spots = gas->spotCount();
        flame->touchesEnded({a});
        hose->touchesEnded({b});
        flame->removeFromParentAndCleanup(true);
        hose->removeFromParentAndCleanup(true);
        flame = nullptr;
        hose = nullptr;
        HXGasolineHelper::purgeSharedHelper();
        stage.clear();
        state.ResumeTiming();
    }
    totals.report(state);
    state.counters["particles_at_end"] = particles;
    state.counters["burning_frames"] = burningFrames / static_cast<double>(state.iterations());
    state.counters["gasoline_spots_at_end"] = static_cast<double>(spots);
    closeBenchWorld();
}
}  // namespace

BENCHMARK(BM_FlameThrowerAndHose600Frames)->Unit(benchmark::kMillisecond)->Iterations(3);
