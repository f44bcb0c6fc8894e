// The firearms at their busiest on the 4-inch screen (1136 x 640) for 600 frames: five
// guns of the real catalogue held by fingers (pistol, minigun, shotgun, machine gun with
// its laser sight, plasma gun) firing at the doll, the sentry turret firing beside them,
// and the sniper's scope rendering its magnified view every frame. Bullets and cases run
// in their collections. Per frame: the update (the doll, the physics step, every body's
// object, the rifle, the timers) and the draw (the scene's visit, the lens's render
// texture included), with the draw calls of a frame.
#include <benchmark/benchmark.h>

#include <GLES/gl.h>

#include <chrono>
#include <filesystem>

#include "character/NewGrumbo.h"
#include "core/CEntityManager.h"
#include "core/GameObjectData.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXGlobalStatistic.h"
#include "core/HXObjectFactory.h"
#include "core/HXPhysicsWorld.h"
#include "engine/EAGLView.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKDirector.h"
#include "engine/QKFileUtils.h"
#include "engine/QKGL.h"
#include "engine/QKScene.h"
#include "engine/QKSpriteFrameCache.h"
#include "engine/QKTextureCache.h"
#include "items/weapons/HXBarrettController.h"
#include "items/weapons/HXBulletController.h"
#include "items/weapons/HXHilzController.h"
#include "items/weapons/Pistol.h"
#include "platform/Clock.h"
#include "platform/GLContext.h"
#include "platform/UserDefaults.h"

namespace {
constexpr float kFrame = 1 / 60.0f;
constexpr int kFrames = 600;

// As the game scene's body walk: sprites follow their bodies, objects get their frame.
void updateBodies(b2World* world, float dt) {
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

void BM_Guns600Frames(benchmark::State& state) {
    UserDefaults::setDataDirectory((std::filesystem::temp_directory_path() / "grumbo-bench-guns").string());
    EAGLView::setContextFactory(headlessGLContextFactory());
    Ptr<EAGLView> view = EAGLView::viewWithFramePixelFormatDepthFormatPreserveBackbuffer(Rect(0, 0, 1136, 640), "RGBA8", 0, false);
    if (!view) {
        state.SkipWithError("no headless GL surface");
        return;
    }
    auto* director = static_cast<QKDirectorIOS*>(QKDirector::sharedDirector());
    director->setOpenGLView(view.get());
    director->setDeviceOrientation(1);
    director->setContentScaleFactor(2);
    QKBundle::setResourceDirectory(GRUMBO_RESOURCES);
    QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName("Grumbo.plist", "Grumbo.png");
    QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName("Guns.plist", "Guns.png");
    HXPTMRatio = 30;
    Random::seed(7);
    auto scheduler = make<QKScheduler>();
    auto actions = make<QKActionManager>(scheduler.get());
    NSObjectScheduling::setSchedulerActionManager(scheduler.get(), actions.get());

    CEntityManager entities(64);  // the plasma flares follow their shots, as in the game scene
    CGameEntity::setGlobalManager(&entities);
    double updateSeconds = 0, drawSeconds = 0, drawCalls = 0;
    int64_t frames = 0;
    unsigned shots = 0;
    size_t bullets = 0, cases = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto physics = HXPhysicsWorld::worldWithInsetsBottomLeftTopRight(1.9f, 0.1f, 0.1f, 0.1f);
        Ptr<QKScene> scene = QKScene::node();
        Ptr<HXGameLayer> layer = HXGameLayer::node();
        scene->addChildZTag(layer.get(), 0, kQKNodeTagInvalid);
        Ptr<NewGrumbo> grumbo = NewGrumbo::node();
        layer->addChildZTag(grumbo.get(), 400, kQKNodeTagInvalid);
        layer->gameObjectCache()->characters().push_back(grumbo);
        HXGlobalStatistic::sharedStatistic()->setGrumbo(grumbo.get());
        scene->onEnter();
        grumbo->resetPosition();

        HXObjectFactory::purgeSharedFactory();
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
            const auto t0 = std::chrono::steady_clock::now();
            for (size_t i = 0; i < guns.size(); ++i) {
                const float a = f * 0.03f + static_cast<float>(i);
                guns[i]->movePistolTo(b2Vec2(4.0f + std::cos(a), 6.0f + 3.0f * static_cast<float>(i) + std::sin(a)));
            }
            grumbo->applyForces();
            grumbo->updateGrumbo(kFrame);
            grumbo->updateFoam(kFrame);
            grumbo->updateEmiterPositions();
            physics->step(kFrame, 10, 3);
            entities.updateAll();
            grumbo->updateEffects(kFrame);
            updateBodies(physics->world(), kFrame);
            rifle->update(kFrame);
            layer->update(kFrame);
            QKScheduler::sharedScheduler()->tick(kFrame);
            scheduler->tick(kFrame);
            const auto t1 = std::chrono::steady_clock::now();
            qkGLResetDrawCallCount();
            glClear(GL_COLOR_BUFFER_BIT);
            scene->visit();
            glFinish();
            const auto t2 = std::chrono::steady_clock::now();
            updateSeconds += std::chrono::duration<double>(t1 - t0).count();
            drawSeconds += std::chrono::duration<double>(t2 - t1).count();
            drawCalls += static_cast<double>(qkGLDrawCallCount());
            ++frames;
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
        layer->gameObjectCache()->removeAllObjects();
        HXBulletController::sharedController()->removeALLBullets();
        HXHilzController::sharedController()->removeALLHilz();
        scene->onExit();
        layer->gameObjectCache()->characters().clear();
        HXGlobalStatistic::sharedStatistic()->setGrumbo(nullptr);
        grumbo->removeBodiesUserData();
        grumbo->removeFromParentAndCleanup(true);
        grumbo = nullptr;
        layer = nullptr;
        scene = nullptr;
        physics = nullptr;
        state.ResumeTiming();
    }
    state.counters["update_us_per_frame"] = 1e6 * updateSeconds / static_cast<double>(frames);
    state.counters["draw_us_per_frame"] = 1e6 * drawSeconds / static_cast<double>(frames);
    state.counters["draw_calls_per_frame"] = drawCalls / static_cast<double>(frames);
    state.counters["gun_shots"] = static_cast<double>(shots);
    state.counters["bullets_at_end"] = static_cast<double>(bullets);
    state.counters["cases_at_end"] = static_cast<double>(cases);
    HXObjectFactory::purgeSharedFactory();
    CGameEntity::setGlobalManager(nullptr);
    HXGlobalStatistic::purgeSharedStatistic();
    NSObjectScheduling::setSchedulerActionManager(nullptr, nullptr);
    QKSpriteFrameCache::purgeSharedSpriteFrameCache();
    QKTextureCache::purgeSharedTextureCache();
    QKDirector::purgeSharedDirector();
}
}  // namespace

BENCHMARK(BM_Guns600Frames)->Unit(benchmark::kMillisecond)->Iterations(3);
