// The busiest stage the game builds: the rag doll and twelve data-driven items on the
// 4-inch screen (1136 x 640) for 600 frames: rocks that bruise, darts with motion tails,
// tomatoes that blot, and two bombs, one of which blasts on its fuse near frame 300 (its
// flash, its push and the doll's marks). The doll gets a shove every second for the
// first 300 frames, then a finger pulls its head in circles; another finger drags one of
// the items in circles the whole time, and a light-particle burst flies every frame (120
// in the pool, sprites of one batch). Per frame: the update (the doll's steps, the
// physics step, the light particles, the objects, the layer, the timers) and the draw
// (the scene's visit), with the draw calls of a frame.
#include <benchmark/benchmark.h>

#include <GLES/gl.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <set>
#include <vector>

#include "character/HXGrumboTouchHandler.h"
#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXGlobalStatistic.h"
#include "core/HXObjectFactory.h"
#include "core/HXPhysicalParticlesCache.h"
#include "core/HXPhysicsWorld.h"
#include "engine/EAGLView.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKDirector.h"
#include "engine/QKFileUtils.h"
#include "engine/QKGL.h"
#include "engine/QKParticleSystem.h"
#include "engine/QKScene.h"
#include "engine/QKSpriteBatchNode.h"
#include "engine/QKSpriteFrame.h"
#include "engine/QKSpriteFrameCache.h"
#include "engine/QKTexture2D.h"
#include "engine/QKTextureCache.h"
#include "items/framework/HXExplosiveObject.h"
#include "items/framework/HXSimpleObject.h"
#include "platform/Clock.h"
#include "platform/GLContext.h"
#include "platform/UserDefaults.h"

namespace {
constexpr float kFrame = 1 / 60.0f;
constexpr int kFrames = 600;
constexpr int kItems = 12;

// The distinct textures the layer draws now: its batches with sprites and its live particle systems.
size_t texturesOnScreen(QKNode* layer) {
    std::set<const void*> textures;
    for (const auto& child : layer->children()) {
        if (auto* batch = dynamic_cast<QKSpriteBatchNode*>(child.get()); batch && !batch->descendants().empty())
            textures.insert(batch->texture());
        if (auto* system = dynamic_cast<QKParticleSystem*>(child.get()); system && system->particleCount() > 0)
            textures.insert(system->texture());
    }
    return textures.size();
}

void moveSpritesToBodies(b2World* world) {
    for (b2Body* b = world->GetBodyList(); b; b = b->GetNext())
        if (GameObjectData* data = HXBodyData(b); data && data->sprite) {
            data->sprite->setPosition(Point(b->GetPosition().x * HXPTMRatio, b->GetPosition().y * HXPTMRatio));
            data->sprite->setRotation(-b->GetAngle() * 180 / b2_pi);
        }
}

// The items' frame: a round stone of 24 points drawn in code (premultiplied RGBA).
constexpr const char* kItemFrame = "BenchItem.png";
void addItemFrame() {
    constexpr int n = 24;
    std::vector<uint8_t> px(n * n * 4, 0);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float d = std::hypot(x - n / 2.0f + 0.5f, y - n / 2.0f + 0.5f);
            if (d > n / 2.0f) continue;
            uint8_t* p = &px[(static_cast<size_t>(y) * n + x) * 4];
            const bool edge = d > n / 2.0f - 2;
            p[0] = edge ? 26 : 140;
            p[1] = edge ? 26 : 146;
            p[2] = edge ? 26 : 154;
            p[3] = 255;
        }
    Ptr<QKTexture2D> t = QKTexture2D::textureWithData(px.data(), kQKTexture2DPixelFormat_RGBA8888, Size(n, n), true);
    QKTextureCache::sharedTextureCache()->setTextureObjectForKey(t.get(), kItemFrame);
    QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFrameName(
        QKSpriteFrame::frameWithTextureRect(t.get(), Rect(0, 0, n, n)).get(), kItemFrame);
}

// Rocks that bruise, darts with tails, tomatoes that blot and bombs, as the fixtures have them.
Ptr<Dictionary> itemDefinitions() {
    auto item = [](const char* cls, const char* id, Dictionary::Map extra) {
        Dictionary::Map keys{{"ClassName", Value(cls)},       {"itemID", Value(id)},
                             {"SpriteFrameName", Value(kItemFrame)}, {"isCircleShape", Value(true)},
                             {"IsDragable", Value(true)},     {"Damage", Value(20)},
                             {"Money", Value(1)},             {"maxObjects", Value(kItems)}};
        for (auto& [k, v] : extra) keys[k] = v;
        return Value(Dictionary::create(std::move(keys)));
    };
    auto tail = Dictionary::create({{"TailHalfHeight", Value(0.25)}, {"MinTailSpeed", Value(4)},
                                    {"TailLengthFactor", Value(1)}, {"UsesLinearFade", Value(true)}});
    return Dictionary::create(
        {{"BenchRock", item("HXSimpleObject", "BenchRock", {{"LeavesBruises", Value(true)}})},
         {"BenchDart", item("HXSimpleObject", "BenchDart", {{"LeavesWounds", Value(true)}, {"Tails", Value(tail)}})},
         {"BenchTomato", item("HXSimpleObject", "BenchTomato", {{"LeavesBlots", Value(true)}})},
         {"BenchBomb", item("HXExplosiveObject", "BenchBomb",
                            {{"ExplosionDelay", Value(0.0)}, {"ExplosionSpriteScale", Value(1.0)},
                             {"ExplosionDamage", Value(50)}, {"hasExplosionBlink", Value(true)}})}});
}

void BM_Stage600Frames(benchmark::State& state) {
    UserDefaults::setDataDirectory((std::filesystem::temp_directory_path() / "grumbo-bench-stage").string());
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
    addItemFrame();
    HXPTMRatio = 30;
    Random::seed(7);
    auto scheduler = make<QKScheduler>();
    auto actions = make<QKActionManager>();
    NSObjectScheduling::setSchedulerActionManager(scheduler.get(), actions.get());

    double updateSeconds = 0, drawSeconds = 0, drawCalls = 0;
    int64_t frames = 0;
    size_t objects = 0, particles = 0, textures = 0, blasts = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto physics = HXPhysicsWorld::worldWithInsetsBottomLeftTopRight(1.9f, 0.1f, 0.1f, 0.1f);
        Ptr<QKScene> scene = QKScene::node();
        Ptr<HXGameLayer> layer = HXGameLayer::node();
        scene->addChildZTag(layer.get(), 0, kQKNodeTagInvalid);

        auto factory = make<HXObjectFactory>();
        factory->initWithDefinitions(itemDefinitions().get());
        const char* const kinds[] = {"BenchRock", "BenchDart", "BenchTomato"};
        for (int i = 0; i < kItems - 2; ++i)
            factory->createNewObjectInPosition(kinds[i % 3], b2Vec2(3.0f + 3.2f * i, 6.0f + 3.0f * (i % 3)));
        HXGlobalGameObjectsCache* registry = layer->gameObjectCache();
        // Two bombs beside the doll: the first blasts on its fuse near frame 300.
        Ptr<HXExplosiveObject> bombs[2];
        for (int i = 0; i < 2; ++i) {
            bombs[i] = ptr_cast<HXExplosiveObject>(factory->createNewObjectInPosition("BenchBomb", b2Vec2(14.0f + 10 * i, 4)));
            if (!bombs[i]) {
                state.SkipWithError("the bench's bomb could not be made");
                return;
            }
        }
        bombs[0]->changeExpolosionDelayTo(4.9f);
        auto dragged = ptr_cast<HXSimpleObject>(registry->gameObjects()[5]);
        HXPhysicalParticlesCache* pool = HXPhysicalParticlesCache::sharedCache();
        Ptr<Dictionary> debris = Dictionary::create({{"SpriteFrameName", Value(kItemFrame)},
                                                     {"LifeTime", Value(1.5)}, {"FadeTime", Value(0.5)},
                                                     {"ScaleVar", Value(0.1)}});

        Ptr<NewGrumbo> grumbo = NewGrumbo::node();
        layer->addChildZTag(grumbo.get(), 400, kQKNodeTagInvalid);
        HXGlobalStatistic::sharedStatistic()->setGrumbo(grumbo.get());
        scene->onEnter();
        grumbo->resetPosition();
        HXGrumboDragablePart* head = grumbo->touchHandler()->getDragableObjectForPart(grumbo->head());
        dragged->attachToPoint(dragged->objBody()->GetPosition());
        state.ResumeTiming();

        for (int f = 0; f < kFrames; ++f) {
            const auto t0 = std::chrono::steady_clock::now();
            if (f % 60 == 30 && f < 300) grumbo->body()->ApplyLinearImpulseToCenter(b2Vec2(6000, 3000), true);
            if (f == 300) head->attachToPoint(grumbo->head()->GetPosition());
            if (f >= 300) {
                const float a = f * 0.05f;
                head->moveAttachPointTo(b2Vec2(19 + 5 * std::cos(a), 12 + 3 * std::sin(a)));
            }
            const float a = f * 0.05f;
            dragged->moveAttachPointTo(b2Vec2(19 + 6 * std::cos(a), 12 + 4 * std::sin(a)));
            for (int k = 0; k < 3; ++k) {
                PhysicParticle* p = pool->createParticleWithDictionaryPositionVelocityAngleAngularVelocity(
                    debris.get(), b2Vec2(19, 16), b2Vec2(Random::between(-12, 12), Random::between(2, 14)), 0, 200);
                p->sprite->setScale(0.3f);
            }
            grumbo->applyForces();
            grumbo->updateGrumbo(kFrame);
            grumbo->updateFoam(kFrame);
            grumbo->updateEmiterPositions();
            physics->step(kFrame, 10, 3);
            grumbo->updateEffects(kFrame);
            moveSpritesToBodies(physics->world());
            pool->update(kFrame);
            for (const auto& o : registry->gameObjects()) o->update(kFrame);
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
            textures = std::max(textures, texturesOnScreen(layer.get()));
            ++frames;
        }
        state.PauseTiming();
        objects = registry->gameObjects().size();
        blasts = HXExplosiveObject::explosionsHistory().size();
        HXExplosiveObject::explosionsHistory().clear();
        for (auto& b : bombs) b = nullptr;
        particles = pool->count();
        head->deattach();
        dragged->deattach();
        dragged = nullptr;
        scene->onExit();
        HXGlobalStatistic::sharedStatistic()->setGrumbo(nullptr);
        grumbo->removeBodiesUserData();
        grumbo->removeFromParentAndCleanup(true);
        grumbo = nullptr;
        pool->removeAllParticles();
        layer = nullptr;
        scene = nullptr;
        physics = nullptr;
        state.ResumeTiming();
    }
    state.counters["update_us_per_frame"] = 1e6 * updateSeconds / static_cast<double>(frames);
    state.counters["draw_us_per_frame"] = 1e6 * drawSeconds / static_cast<double>(frames);
    state.counters["draw_calls_per_frame"] = drawCalls / static_cast<double>(frames);
    state.counters["objects_at_end"] = static_cast<double>(objects);
    state.counters["blasts"] = static_cast<double>(blasts);
    state.counters["light_particles"] = static_cast<double>(particles);
    state.counters["textures_on_screen"] = static_cast<double>(textures);
    HXGlobalStatistic::purgeSharedStatistic();
    NSObjectScheduling::setSchedulerActionManager(nullptr, nullptr);
    QKSpriteFrameCache::purgeSharedSpriteFrameCache();
    QKTextureCache::purgeSharedTextureCache();
    QKDirector::purgeSharedDirector();
}
}  // namespace

BENCHMARK(BM_Stage600Frames)->Unit(benchmark::kMillisecond)->Iterations(3);
