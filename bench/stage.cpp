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

#include <cmath>
#include <set>
#include <vector>

#include "bench/BenchFrame.h"
#include "bench/HeadlessBenchView.h"
#include "character/HXGrumboTouchHandler.h"
#include "core/GameObjectData.h"
#include "core/HXObjectFactory.h"
#include "core/HXPhysicalParticlesCache.h"
#include "engine/QKParticleSystem.h"
#include "engine/QKSpriteBatchNode.h"
#include "engine/QKSpriteFrame.h"
#include "engine/QKTexture2D.h"
#include "items/framework/HXExplosiveObject.h"
#include "items/framework/HXSimpleObject.h"
#include "platform/Clock.h"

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
    Ptr<EAGLView> view = openHeadlessBenchView(state, "grumbo-bench-stage", GRUMBO_RESOURCES);
    if (!view) return;
    QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName("Grumbo.plist", "Grumbo.png");
    addItemFrame();
    HXPTMRatio = 30;
    Random::seed(7);
    auto scheduler = make<QKScheduler>();
    auto actions = make<QKActionManager>();
    NSObjectScheduling::setSchedulerActionManager(scheduler.get(), actions.get());

    BenchFrameTotals totals;
    size_t objects = 0, particles = 0, textures = 0, blasts = 0;
    for (auto _ : state) {
        state.PauseTiming();
        HeadlessStage stage;
        HXGameLayer* layer = stage.layer.get();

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

        stage.addDoll();
        stage.enter();
        NewGrumbo* grumbo = stage.grumbo.get();
        HXGrumboDragablePart* head = grumbo->touchHandler()->getDragableObjectForPart(grumbo->head());
        dragged->attachToPoint(dragged->objBody()->GetPosition());
        state.ResumeTiming();

        for (int f = 0; f < kFrames; ++f) {
            totals.frame(stage.scene.get(), [&] {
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
                stage.stepDoll(kFrame);
                moveSpritesToBodies(stage.physics->world());
                pool->update(kFrame);
                for (const auto& o : registry->gameObjects()) o->update(kFrame);
                layer->update(kFrame);
                QKScheduler::sharedScheduler()->tick(kFrame);
                scheduler->tick(kFrame);
            });
            textures = std::max(textures, texturesOnScreen(layer));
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
        stage.leave();
        pool->removeAllParticles();
        stage.close();
        state.ResumeTiming();
    }
    totals.report(state);
    state.counters["objects_at_end"] = static_cast<double>(objects);
    state.counters["blasts"] = static_cast<double>(blasts);
    state.counters["light_particles"] = static_cast<double>(particles);
    state.counters["textures_on_screen"] = static_cast<double>(textures);
    HXGlobalStatistic::purgeSharedStatistic();
    closeHeadlessBenchView();
}
}  // namespace

BENCHMARK(BM_Stage600Frames)->Unit(benchmark::kMillisecond)->Iterations(3);
