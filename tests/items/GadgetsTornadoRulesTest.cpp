// The tornado's rules, driven as the player does: the item chosen on the game layer, a finger
// held on the stage, the frames of the scene and the stage drawn. Values from the item's own
// rules: which records the funnel takes, the roar and the sideways shake while held, the
// funnel drawn standing over the finger, the scroll of its picture and of its swirls, and the
// cone its dust keeps to.
#include <gtest/gtest.h>

#include <cmath>

#include "audio/JQLoopedSoundsPlayerPad.h"
#include "core/GameObjectData.h"
#include "core/HXShakeObject.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKDirector.h"
#include "items/gadgets/HXTornadoController.h"
#include "items/gadgets/HXTornadoParticleSystem.h"
#include "platform/Image.h"
#include "tests/items/ItemsTestSupport.h"

namespace {

struct TornadoRulesTest : CatalogueItemsTest {
    Ptr<HXGameItemController> controller;
    HXTornadoController* tornado = nullptr;

    void SetUp() override {
        CatalogueItemsTest::SetUp();
        if (HasFatalFailure()) return;
        Random::seed(5);
        for (const char* sheet : {"RainGadget", "TornadoGadget"})
            QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName(std::string(sheet) + ".plist",
                                                                                            std::string(sheet) + ".png");
        layer->onEnter();
        tornado = putControllerOnLayer<HXTornadoController>(layer.get(), controller, nullptr);
        ASSERT_TRUE(tornado && tornado->tornado());
    }
    void TearDown() override {
        tornado = nullptr;
        takeControllerOffLayer(layer.get(), controller);
        layer->onExit();
        CatalogueItemsTest::TearDown();
    }
    void run(float seconds) {
        for (int i = 0, n = std::max(1, static_cast<int>(std::lround(seconds * 60))); i < n; ++i) {
            physics->step(kDt, 10, 3);
            QKScheduler::sharedScheduler()->tick(kDt);
            scheduler->tick(kDt);
        }
    }
    bool roars() const {
        return tornado->loopedSoundsPad() && tornado->loopedSoundsPad()->isPlayingSound(HXTornadoController::kSound);
    }
    std::vector<HXInfiniteShakeObject*> liveShakes() const {
        std::vector<HXInfiniteShakeObject*> live;
        for (const auto& s : layer->shakeObjects())
            if (auto* i = dynamic_cast<HXInfiniteShakeObject*>(s.get()); i && !i->stopped()) live.push_back(i);
        return live;
    }
};

// Every 0.1 s the funnel takes the bodies near it that carry a record of a real type: things and
// the doll's parts; a record of type 0 is passed over like a body without one.
TEST_F(TornadoRulesTest, TheFunnelTakesThingsAndTheDollsPartsButNotARecordOfTypeNought) {
    struct Case { const char* what; int type; bool pulled; };
    const Case cases[] = {{"a thing", kGameObjectDataTypeObject, true},
                          {"a part of the doll", kGameObjectDataTypeCharacterPart, true},
                          {"a record of type 0", 0, false}};
    std::vector<b2Body*> bodies;
    float y = 3;
    for (const Case& k : cases) {
        b2Body* b = block(k.type, b2Vec2(18, y), 0.5f, b2_dynamicBody);
        b->SetGravityScale(0);
        bodies.push_back(b);
        y += 1.5f;
    }
    down(1, b2Vec2(16, 4));
    run(0.1f);
    ASSERT_EQ(tornado->ticks(), 1u);
    for (size_t i = 0; i < bodies.size(); ++i) {
        const b2Vec2 v = bodies[i]->GetLinearVelocity();
        EXPECT_EQ(v.x < -1, cases[i].pulled) << cases[i].what << " towards the centre line: " << v.x;
        EXPECT_EQ(v.y > 1, cases[i].pulled) << cases[i].what << " lifted: " << v.y;
    }
}

// Held, the tornado roars (looped) and the stage shakes sideways by half a metre; a second
// finger changes nothing; lifting the finger ends both, and a new finger during the fade
// brings them back.
TEST_F(TornadoRulesTest, HeldItRoarsAndShakesSidewaysUntilTheFingerLifts) {
    EXPECT_FALSE(roars());
    Ptr<QKTouch> t = down(1, b2Vec2(12, 4));
    run(0.2f);
    EXPECT_TRUE(roars());
    auto shakes = liveShakes();
    ASSERT_EQ(shakes.size(), 1u);
    EXPECT_NEAR(shakes[0]->currentAmplitude().x, 0.5f * HXPTMRatio, 0.01f);
    EXPECT_NEAR(shakes[0]->currentAmplitude().y, 0, 0.01f);
    up(down(2, b2Vec2(20, 4)));
    run(0.2f);
    EXPECT_TRUE(roars()) << "the other finger leaves it roaring";
    EXPECT_EQ(liveShakes().size(), 1u);
    up(t);
    run(0.1f);
    EXPECT_FALSE(roars());
    EXPECT_TRUE(liveShakes().empty());
    EXPECT_TRUE(tornado->tornadoNode()->visible()) << "still fading";
    Ptr<QKTouch> again = down(3, b2Vec2(14, 4));
    run(0.5f);
    EXPECT_TRUE(roars()) << "a finger during the fade starts it again";
    EXPECT_EQ(liveShakes().size(), 1u);
    EXPECT_EQ(tornado->tornado()->opacity(), 255);
    EXPECT_TRUE(tornado->tornadoNode()->visible()) << "not hidden by the fade it cut short";
    up(again);
}

// Faded in, the funnel stands on the floor over the finger: drawn up the middle of the screen
// above it, and not far to either side near its foot, where it is narrowest.
TEST_F(TornadoRulesTest, TheFunnelIsDrawnStandingOverTheFinger) {
    const float m = HXPTMRatio;
    down(1, b2Vec2(14, 4));
    run(0.6f);
    ASSERT_EQ(tornado->tornado()->opacity(), 255);
    // Only the funnel and its swirls: the dust and the swirl particles fly where they like.
    tornado->dust()->setVisible(false);
    tornado->swirl()->setVisible(false);
    const RGBAImage image = drawStage();
    ASSERT_FALSE(image.empty());
    auto lit = [&](float x, float y) {
        const qkColor4B px = image.pixel(static_cast<int>(std::lround(x)), image.height - 1 - static_cast<int>(std::lround(y)));
        return px.r + px.g + px.b > 60;
    };
    const float x = tornado->tornadoNode()->position().x;
    const float top = HXWorldSize.y * m;
    int column = 0, samples = 0;
    for (float y = 2 * m; y < 0.7f * top; y += 4, ++samples) column += lit(x, y) ? 1 : 0;
    EXPECT_GT(column, samples * 8 / 10) << "the funnel up the line over the finger";
    int sides = 0;
    for (float dx : {-10 * m, 10 * m})
        for (float y = m; y < 2.5f * m; y += 2) sides += lit(x + dx, y) ? 1 : 0;
    EXPECT_EQ(sides, 0) << "nothing 10 m beside its foot";
    EXPECT_FALSE(lit(x, 0.5f * m)) << "nothing under the floor line it stands on";
}

// Each time it is drawn the funnel's picture scrolls up by 0.025 of the texture (back to 0 at 1)
// and each swirl layer scrolls sideways by 0.04 (back to -1 at 1).
TEST_F(TornadoRulesTest, EachDrawScrollsTheFunnelUpAndTheSwirlsSideways) {
    down(1, b2Vec2(14, 4));
    run(0.6f);
    HXTornadoMask* swirl = tornado->maskedSprite();
    ASSERT_TRUE(swirl);
    float lastV = -1, lastDx = swirl->dx();
    int funnelWraps = 0, swirlWraps = 0;
    for (int draw = 0; draw < 60; ++draw) {
        const RGBAImage image = drawStage();
        ASSERT_TRUE(HXTornado::hasLastStrip());
        // The top row's texture coordinate is the scroll itself.
        const float v = HXTornado::lastStrip().texCoords[2 * (HXTornado::kRows - 1)].y;
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 1);
        if (draw == 0) {
            EXPECT_NEAR(v, 0, 1e-4f) << "the first draw from the bottom of the picture";
        }
        if (lastV >= 0) {
            if (v < lastV) {
                ++funnelWraps;
                EXPECT_NEAR(v, 0, 1e-4f);
                EXPECT_NEAR(lastV, 0.975f, 0.03f);
            } else {
                EXPECT_NEAR(v - lastV, 0.025f, 1e-4f) << "draw " << draw;
            }
        }
        lastV = v;
        const float dx = swirl->dx();
        if (dx < lastDx) {
            ++swirlWraps;
            EXPECT_FLOAT_EQ(dx, -1);
            EXPECT_GT(lastDx, 0.9f);
        } else {
            EXPECT_NEAR(dx - lastDx, 0.04f, 1e-4f) << "draw " << draw;
        }
        EXPECT_GE(dx, -1);
        EXPECT_LT(dx, 1);
        lastDx = dx;
    }
    EXPECT_EQ(funnelWraps, 1) << "40 draws to a turn of the picture";
    EXPECT_EQ(swirlWraps, 1) << "50 draws to a turn of a swirl";
}

// The funnel's dust starts 160 points up the system, shot off at its speed plus that height,
// and the cone that widens upwards (0.2 of the height plus 5 points to either side) turns back
// every puff that would leave it.
TEST_F(TornadoRulesTest, TheDustStartsHighFastAndStaysInsideItsCone) {
    auto dust = ptr_cast<HXTornadoParticleSystem>(QKParticleSystem::systemWithFile(HXTornadoController::kDustFile));
    ASSERT_TRUE(dust);
    ASSERT_EQ(dust->emitterMode(), kQKParticleModeGravity);
    dust->setPosVar(Point(0, 0));
    dust->setSpeedVar(0);
    dust->resetSystem();
    dust->update(kDt);
    ASSERT_GT(dust->particleCount(), 0u);
    const sQKParticle& first = dust->particles()[0];
    EXPECT_NEAR(first.position.y, HXTornadoParticleSystem::kStartHeight, 15) << "a frame's flight from its start";
    EXPECT_NEAR(first.mode.A.direction.length(), dust->speed() + HXTornadoParticleSystem::kStartHeight, 1);
    // Spread out as the file has it, two seconds of puffs.
    dust->setPosVar(Point(40, 60));
    dust->setSpeedVar(20);
    unsigned outside = 0, seen = 0;
    for (int i = 0; i < 120; ++i) {
        dust->update(kDt);
        for (unsigned k = 0; k < dust->particleCount(); ++k, ++seen) {
            const sQKParticle& p = dust->particles()[k];
            if (p.lifeTime - p.timeToLive < kDt / 2) continue;  // born this frame: no flight to check
            if (0.2f * p.position.y + 5 <= 0) continue;        // under the cone's tip there is no inside
            // Past the edge by more than a frame's flight and still heading out: never turned back.
            const float edge = 0.2f * p.position.y + 5 + std::fabs(p.mode.A.direction.x) * kDt + 1;
            if ((p.position.x > edge && p.mode.A.direction.x > 0) || (p.position.x < -edge && p.mode.A.direction.x < 0))
                ++outside;
        }
    }
    EXPECT_GT(seen, 1000u);
    EXPECT_EQ(outside, 0u) << "puffs heading out of the cone, of " << seen << " seen";
}

}  // namespace
