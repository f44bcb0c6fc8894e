// What the player sees of the plasma gun's shots, read from every frame: the flare that rides
// the shot, the scorch marks it leaves on the stage's walls, floor and ceiling (turned to the
// edge it hit, each growing and fading on its own clock), the burst of plasma where it lands,
// and the burn it leaves on the part of the doll it hits.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "character/HXGrumboEffectSpritesHandler.h"
#include "core/CEntityManager.h"
#include "core/CGameEntity.h"
#include "core/HXGameScene.h"
#include "core/HXPhysicsWorld.h"
#include "core/TzoShapeCache.h"
#include "damage/HXBruise.h"
#include "items/weapons/HXBulletController.h"
#include "items/weapons/HXPlasmaGunBullet.h"
#include "items/weapons/Pistol.h"
#include "tests/items/GunsDollTestSupport.h"
#include "tests/support/ShowRecorder.h"

namespace {

// The first track named `part` that starts at or after `from` seconds (the burst shares its
// picture with the shot itself).
const ShowTrack* plasmaGunShowsTrackFrom(const ShowRecorder& rec, const std::string& part, float from) {
    for (const ShowTrack* t : rec.tracks(part))
        if (t->first().time >= from - 1e-4f) return t;
    return nullptr;
}

// The time of the first sample after the track last showed, or -1 while it still shows.
float plasmaGunShowsGoneAt(const ShowTrack& t, float frame) {
    const float last = t.lastShown();
    if (last < 0) return -1;
    return last + frame;
}

// The plasma gun of the catalogue on the stage, the shot's flare bound to it by the game
// scene's manager of binders.
struct PlasmaGunShowsTest : CatalogueItemsTest {
    CEntityManager binders{16};

    void SetUp() override {
        CatalogueItemsTest::SetUp();
        if (HasFatalFailure()) return;
        CGameEntity::setGlobalManager(&binders);
        loadCatalogue("HXShapes", "Guns");
        layer->onEnter();  // the shows' actions run as on a running stage
    }
    void TearDown() override {
        // The shots and their binders go before the manager does.
        HXBulletController::sharedController()->removeALLBullets();
        registry()->characters().clear();
        if (grumbo) NewGrumbo::setTesterHoldsFlag("Idle", false);
        layer->onExit();
        CatalogueItemsTest::TearDown();
        CGameEntity::setGlobalManager(nullptr);
    }
    const Dictionary* plasmaBulletData() {
        const Dictionary* d = def("PlasmaGunDefinition");
        return d ? d->dictionaryForKey("bulletData") : nullptr;
    }
    // One frame of the game scene: the step, the binders, the body walk, both schedulers.
    void plasmaFrame() {
        physics->step(kDt, 10, 3);
        binders.updateAll();
        HXGameScene::updateBodiesOfWorld(HXWorld, kDt);
        QKScheduler::sharedScheduler()->tick(kDt);
        scheduler->tick(kDt);
    }
    Point onScreen(b2Vec2 m) const { return layer->convertToWorldSpace(Point(m.x * HXPTMRatio, m.y * HXPTMRatio)); }
};

}  // namespace

// A shot fired at each edge of the stage: its flare rides it, and where it lands it leaves three
// scorch marks turned to that edge and a burst. The base mark grows from 0.6 to full size in 0.4 s
// and fades from 2.4 s to 2.8 s; the first glow fades from 0.4 s to 1.2 s, the second from 1.2 s
// to 2.0 s. The burst's ball grows to 1.5 as it fades in 0.2 s; its aura grows from nothing to
// 1.8 to 2.0 in 0.4 s, fades in for 0.2 s and out for 0.3 s, and turns by 30 to 90 degrees.
TEST_F(PlasmaGunShowsTest, AShotScorchesEachEdgeTurnedToItAndBurstsWhereItLands) {
    const Dictionary* data = plasmaBulletData();
    ASSERT_TRUE(data);
    struct Case {
        const char* what;
        int side;
        b2Vec2 direction;
        float rotation;  // degrees of the marks
    } cases[] = {
        {"the floor", kEdgeSideBottom, b2Vec2(0.3f, -1), 0},
        {"the ceiling", kEdgeSideTop, b2Vec2(-0.3f, 1), 180},
        {"the left wall", kEdgeSideLeft, b2Vec2(-1, 0.1f), 90},
        {"the right wall", kEdgeSideRight, b2Vec2(1, -0.1f), -90},
    };
    const b2Vec2 middle(HXWorldSize.x / 2, (physics->groundHeight() + HXWorldSize.y) / 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        b2Vec2 d = c.direction;
        d.Normalize();
        auto shot = make<HXPlasmaGunBullet>();
        ASSERT_TRUE(shot->initPatronAtPositionWithDirectionGunData(middle, d, PistolPhysBulletData(data, "PlasmaGun")));
        HXBulletController::sharedController()->addNewBullet(shot.get());
        QKSprite* flare = shot->flare();
        ASSERT_TRUE(flare);
        b2Body* body = shot->objBody();
        std::vector<b2Vec2> at;  // the shot as each frame left it
        ShowRecorder rec(layer.get());
        const float frame = rec.frameTime();
        rec.run(
            [&] {
                plasmaFrame();
                at.push_back(shot->flare() ? body->GetPosition() : b2Vec2(0, 0));
            },
            static_cast<int>(3.2f / frame));

        // The flare rides the shot over the stage, faint, bright and a little larger, until it lands.
        const ShowTrack* glow = rec.trackOf(flare);
        ASSERT_TRUE(glow);
        const float landed = plasmaGunShowsGoneAt(*glow, frame);
        ASSERT_GT(landed, 2 * frame) << "it flew before it landed";
        for (const DrawnSample& s : glow->samples) {
            if (!s.shown) continue;
            const Point expected = onScreen(at[static_cast<size_t>(std::lround(s.time / frame)) - 1]);
            EXPECT_NEAR(s.at.x, expected.x, 1.5f) << s.time;
            EXPECT_NEAR(s.at.y, expected.y, 1.5f) << s.time;
            EXPECT_EQ(s.opacity, 190);
            EXPECT_NEAR(s.scaleX, 1.1f, 1e-3f);
            EXPECT_EQ(s.z, 750);
        }
        EXPECT_EQ(flare->blendType(), QKBlendAdditive);
        EXPECT_EQ(HXBulletController::sharedController()->count(), 0u) << "the shot goes where it lands";

        // The marks, from the frame it landed in, on the edge it hit.
        const float t0 = landed;
        const ShowTrack* base = plasmaGunShowsTrackFrom(rec, "PlasmaGun_wallmark_0.png", t0 - frame);
        const ShowTrack* first = plasmaGunShowsTrackFrom(rec, "PlasmaGun_wallmark_1.png", t0 - frame);
        const ShowTrack* second = plasmaGunShowsTrackFrom(rec, "PlasmaGun_wallmark_2.png", t0 - frame);
        ASSERT_TRUE(base && first && second);
        const b2AABB edge = physics->groundEdge(c.side)->GetAABB(0);
        const DrawnSample& mark = base->first();
        const bool wall = c.side == kEdgeSideLeft || c.side == kEdgeSideRight;
        const float face = c.side == kEdgeSideBottom ? edge.upperBound.y
                           : c.side == kEdgeSideTop  ? edge.lowerBound.y
                           : c.side == kEdgeSideLeft ? edge.upperBound.x
                                                     : edge.lowerBound.x;
        const Point faceOnScreen = onScreen(wall ? b2Vec2(face, 0) : b2Vec2(0, face));
        EXPECT_NEAR(wall ? mark.at.x : mark.at.y, wall ? faceOnScreen.x : faceOnScreen.y, 2.5f) << "on the edge it hit";
        for (const ShowTrack* t : {base, first, second}) {
            SCOPED_TRACE(t->name);
            EXPECT_NEAR(t->first().time, t0, 1.5f * frame);
            EXPECT_NEAR(t->first().at.x, mark.at.x, 0.5f);
            EXPECT_NEAR(t->first().at.y, mark.at.y, 0.5f);
            EXPECT_LT(gunsdolltest::turnGap(t->first().rotation, c.rotation), 0.5f) << t->first().rotation;
        }
        EXPECT_EQ(first->first().z, 300);
        EXPECT_EQ(second->first().z, 300);
        EXPECT_LT(base->first().z, 300) << "the scorch under its glows";
        for (const ShowTrack* t : {first, second}) {
            auto* sprite = dynamic_cast<QKSprite*>(t->node.get());
            if (sprite) {
                EXPECT_EQ(sprite->blendType(), QKBlendAdditive) << t->name;
            }
        }
        // The base mark grows, then holds, then fades and goes.
        const ShowTrack::Span grow = base->changeSpan(ShowTrack::scaleOf);
        EXPECT_NEAR(base->first().scaleX, 0.6f, 0.02f);
        EXPECT_NEAR(grow.start, t0, 1.5f * frame);
        EXPECT_NEAR(grow.end, t0 + 0.4f, 1.5f * frame);
        EXPECT_NEAR(base->range(ShowTrack::scaleOf).second, 1.0f, 1e-3f);
        const ShowTrack::Span baseFade = base->changeSpan(ShowTrack::opacityOf);
        EXPECT_NEAR(baseFade.start, t0 + 2.4f, 1.5f * frame);
        EXPECT_NEAR(plasmaGunShowsGoneAt(*base, frame), t0 + 2.8f, 1.5f * frame);
        // The glows: each held, then faded out and gone.
        struct Fade {
            const ShowTrack* track;
            float from, to;
        } fades[] = {{first, 0.4f, 1.2f}, {second, 1.2f, 2.0f}};
        for (const Fade& f : fades) {
            SCOPED_TRACE(f.track->name);
            EXPECT_EQ(f.track->first().opacity, 255);
            EXPECT_NEAR(f.track->changeSpan(ShowTrack::opacityOf).start, t0 + f.from, 1.5f * frame);
            EXPECT_NEAR(plasmaGunShowsGoneAt(*f.track, frame), t0 + f.to, 1.5f * frame);
        }

        // The burst where the marks are.
        const ShowTrack* ball = plasmaGunShowsTrackFrom(rec, "PlasmaGun_plasma.png", t0 - frame);
        const ShowTrack* aura = plasmaGunShowsTrackFrom(rec, "PlasmaGun_aura.png", t0 - frame);
        ASSERT_TRUE(ball && aura);
        for (const ShowTrack* t : {ball, aura}) {
            EXPECT_NEAR(t->first().time, t0, 1.5f * frame) << t->name;
            EXPECT_NEAR(t->first().at.x, mark.at.x, 0.5f) << t->name;
            EXPECT_NEAR(t->first().at.y, mark.at.y, 0.5f) << t->name;
        }
        // (it goes in the frame it reaches its full size)
        EXPECT_NEAR(ball->range(ShowTrack::scaleOf).second, 1.5f, 0.5f / 12 + 1e-3f);
        EXPECT_NEAR(ball->changeSpan(ShowTrack::scaleOf).end, t0 + 0.2f, 1.5f * frame);
        EXPECT_NEAR(plasmaGunShowsGoneAt(*ball, frame), t0 + 0.2f, 1.5f * frame);
        EXPECT_EQ(aura->first().opacity, 0);
        EXPECT_NEAR(aura->first().scaleX, 0, 1e-3f);
        const float auraSize = aura->range(ShowTrack::scaleOf).second;
        EXPECT_GE(auraSize, 1.8f - 1e-3f);
        EXPECT_LE(auraSize, 2.0f + 1e-3f);
        EXPECT_NEAR(aura->changeSpan(ShowTrack::scaleOf).end, t0 + 0.4f, 1.5f * frame);
        EXPECT_NEAR(aura->range(ShowTrack::opacityOf).second, 255, 8);
        EXPECT_NEAR(aura->firstTime([&](const DrawnSample& s) { return s.opacity >= 250; }), t0 + 0.2f, 1.5f * frame);
        EXPECT_NEAR(aura->lastTime([](const DrawnSample& s) { return s.opacity > 0; }), t0 + 0.5f, 2 * frame);
        // Its turn read from its second frame, when it has size enough to show one: 23 of the
        // 24 frames of the turn.
        const ShowTrack::Span turn = aura->changeSpan(ShowTrack::rotationOf);
        const float turned = gunsdolltest::turnGap(aura->at(turn.end).rotation, aura->at(t0 + frame).rotation);
        EXPECT_GE(turned, 30 * 23.0f / 24 - 0.5f);
        EXPECT_LE(turned, 90 * 23.0f / 24 + 0.5f);
        EXPECT_NEAR(turn.end, t0 + 0.4f, 1.5f * frame);
        EXPECT_TRUE(!aura->node || !aura->node->parent()) << "the aura takes itself off";
    }
}

// The catalogue's plasma gun held at the doll: its shots are plasma shots that burst on the part
// they hit and burn it, and leave no scorch marks, which only the stage's edges take.
TEST_F(PlasmaGunShowsTest, APlasmaGunsShotAtTheDollBurstsOnThePartAndBurnsItWithoutScorchMarks) {
    addDoll();
    ASSERT_TRUE(grumbo);
    registry()->characters().push_back(grumbo);
    NewGrumbo::setTesterHoldsFlag("Idle", true);
    for (int i = 0; i < kGrumboPartsCount; ++i) grumbo->getPartBodyForType(i)->SetType(b2_staticBody);  // he stays put
    const Dictionary* d = def("PlasmaGunDefinition");
    ASSERT_TRUE(d);
    b2Body* trunk = grumbo->body();
    const b2Vec2 at = trunk->GetWorldCenter() + b2Vec2(-6, 0);
    auto gun = make<Pistol>();
    ASSERT_TRUE(gun->initWithStartPositionTargetAndInfo(at, trunk, d));
    const bool burns = grumbo->effectSpritesHandler() && grumbo->effectSpritesHandler()->effectRenderTexture();
    QKSprite* trunkLook = HXBodyData(trunk) ? dynamic_cast<QKSprite*>(HXBodyData(trunk)->sprite) : nullptr;
    ASSERT_TRUE(trunkLook);
    if (burns) {
        EXPECT_EQ(trunkLook->getChildByTag(HXBruise::kPlasmaFirstTag), nullptr);
    }
    ShowRecorder rec(layer.get());
    const float frame = rec.frameTime();
    bool plasma = false;
    const float reload = d->floatValueForKeyDefaultValue("reloadDelay", 0);
    rec.run(
        [&] {
            plasmaFrame();  // the gun too: its body names it
            for (const Ptr<HXGameObject>& b : HXBulletController::sharedController()->bullets())
                plasma = plasma || (dynamic_cast<HXPlasmaGunBullet*>(b.get()) && static_cast<HXPlasmaGunBullet*>(b.get())->flare());
        },
        static_cast<int>((reload + 0.6f) / frame));
    EXPECT_TRUE(plasma) << "the gun fires plasma shots with their flare";
    const ShowTrack* aura = rec.track("PlasmaGun_aura.png");
    ASSERT_TRUE(aura) << "a burst where it landed";
    const b2Vec2 c = trunk->GetWorldCenter();
    const Point trunkOnScreen = onScreen(c);
    EXPECT_LT(aura->first().at.x, trunkOnScreen.x) << "on the side facing the gun";
    EXPECT_NEAR(aura->first().at.x, trunkOnScreen.x, 2 * HXPTMRatio);
    EXPECT_TRUE(rec.tracks("PlasmaGun_wallmark").empty()) << "no scorch on the doll";
    if (burns) {
        EXPECT_TRUE(trunkLook->getChildByTag(HXBruise::kPlasmaFirstTag)) << "the hit part burns";
        const GameObjectData* head = HXBodyData(grumbo->head());
        ASSERT_TRUE(head && head->sprite);
        EXPECT_EQ(head->sprite->getChildByTag(HXBruise::kPlasmaFirstTag), nullptr) << "only the hit part";
    }
    for (int i = 0; i < kGrumboPartsCount; ++i) grumbo->getPartBodyForType(i)->SetType(b2_dynamicBody);
}
