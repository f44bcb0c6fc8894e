// The vise as the player meets it: its jaws' bodies and pictures (and their screws), the doll's
// pictures carried in front of the stage's other pictures to be squeezed, the crank rising
// from below the screen and going back down, and the bones it bursts the doll into.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/GameObjectData.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKScheduler.h"
#include "items/traps/HXBonesVise.h"
#include "items/traps/HXViseController.h"
#include "items/traps/HXViseHandler.h"
#include "tests/items/TrapsShowsTestSupport.h"
#include "tests/support/ShowRecorder.h"

namespace {

struct ViseShowsTest : TrapsStageTest {
    Ptr<HXGameItemController> controller;
    void SetUp() override {
        TrapsStageTest::SetUp();
        if (HasFatalFailure()) return;
        QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName("Nuclear.plist", "Nuclear.png");  // the bones
        openStage("Vise");
    }
    void TearDown() override {
        if (controller) {
            controller->controllerWillChangedTo(nullptr);
            takeControllerOffLayer(layer.get(), controller);
        }
        TrapsStageTest::TearDown();
    }
    HXViseController* choose() {
        HXViseController* vise = putControllerOnLayer<HXViseController>(layer.get(), controller, nullptr);
        if (vise && !vise->isRunning()) vise->onEnter();
        return vise;
    }
    void frame() {
        physics->step(kDt, 10, 3);
        QKScheduler::sharedScheduler()->tick(kDt);
        tick(1);
    }
    // Cranked from rest to the gap (each jaw 3 mm a degree), at most 60 degrees a move.
    static void closeTo(HXViseController* vise, float gap) {
        float degrees = (vise->gap() - gap) / 2 / 0.003f;
        while (std::fabs(degrees) > 1e-4f) {
            const float d = std::fabs(degrees) < 60 ? degrees : std::copysign(60.0f, degrees);
            vise->turnCrank(d);
            degrees -= d;
        }
    }
};

TEST_F(ViseShowsTest, TheJawsStandAtTheEdgesAsBodiesAndPicturesWithTheirScrews) {
    HXViseController* vise = choose();
    ASSERT_TRUE(vise);
    const float W = HXWorldSize.x, H = HXWorldSize.y, P = HXPTMRatio;
    struct Jaw {
        b2Body* body;
        QKSprite* sprite;
        float x, boxX;
        bool flipped;
    };
    const Jaw jaws[] = {{vise->leftVisePart(), vise->leftSprite(), 2, -1, true},
                        {vise->rightVisePart(), vise->rightSprite(), W - 2, 1, false}};
    for (const Jaw& j : jaws) {
        SCOPED_TRACE(j.x);
        ASSERT_TRUE(j.body && j.sprite);
        EXPECT_EQ(j.body->GetType(), b2_staticBody);
        EXPECT_NEAR(j.body->GetPosition().x, j.x, 1e-3f);
        EXPECT_NEAR(j.body->GetPosition().y, H / 2, 1e-3f);
        ASSERT_TRUE(HXBodyData(j.body));
        EXPECT_EQ(HXBodyData(j.body)->kind, 51);
        const b2Fixture* f = j.body->GetFixtureList();
        ASSERT_TRUE(f);
        const TrapsBox box = TrapsBox::of(f);
        EXPECT_NEAR(box.hx, 1, 1e-3f);
        EXPECT_NEAR(box.hy, 25.1f, 1e-3f);
        EXPECT_NEAR(box.centre.x, j.boxX, 1e-3f) << "the inner face on the body's x";
        EXPECT_FLOAT_EQ(f->GetDensity(), 10);
        EXPECT_FLOAT_EQ(f->GetFriction(), 0.3f);
        EXPECT_FLOAT_EQ(f->GetRestitution(), 0.1f);
        EXPECT_EQ(f->GetFilterData().categoryBits, 1);
        EXPECT_EQ(f->GetFilterData().maskBits, 8);
        // The picture, and its seven screw segments behind it, each further back.
        EXPECT_EQ(j.sprite->parent(), layer.get());
        EXPECT_EQ(j.sprite->zOrder(), 7);
        EXPECT_NEAR(j.sprite->anchorPoint().x, 0.02f, 1e-4f);
        EXPECT_NEAR(j.sprite->anchorPoint().y, 0.5f, 1e-4f);
        std::vector<QKSprite*> segments;
        for (const Ptr<QKNode>& c : j.sprite->children())
            if (auto* s = dynamic_cast<QKSprite*>(c.get()); s && showsFrame(s, "Vise3.png")) segments.push_back(s);
        ASSERT_EQ(segments.size(), 7u);
        std::sort(segments.begin(), segments.end(), [](QKSprite* a, QKSprite* b) { return a->zOrder() > b->zOrder(); });
        const float w4 = j.sprite->contentSize().width;
        for (int i = 0; i < 7; ++i) {
            QKSprite* s = segments[i];
            EXPECT_EQ(s->zOrder(), -(i + 1)) << i;
            if (j.flipped) {
                const float w3 = s->contentSize().width;
                EXPECT_NEAR(s->position().x, (w3 - 4) * (i + 0.5f) + 0.96f * w4, 0.5f) << i;
                EXPECT_NEAR(s->position().y, 0.5f * H * P, 0.5f) << i;
                EXPECT_NEAR(s->anchorPoint().y, 0.5f, 1e-4f);
            } else {
                EXPECT_NEAR(s->rotation(), 180, 1e-3f) << i;
                EXPECT_NEAR(s->anchorPoint().y, 0, 1e-4f);
            }
        }
        // The right one's segments step 37 points apart (39 at this scale, less two).
        if (!j.flipped && qkContentScaleFactor() == 1) {
            for (int i = 1; i < 7; ++i) EXPECT_NEAR(segments[i - 1]->position().x - segments[i]->position().x, 37, 0.5f) << i;
        }
    }
    // The doll's body and head are carried by pictures in front of the stage's other pictures.
    for (b2Body* part : {grumbo->body(), grumbo->head()}) {
        const GameObjectData* d = HXBodyData(part);
        ASSERT_TRUE(d && d->sprite);
        EXPECT_EQ(d->sprite->zOrder(), 99);
    }
}

TEST_F(ViseShowsTest, TheCrankRisesFromBelowTheScreenBouncesToRestAndSinksAgainWhenPutAway) {
    HXViseController* vise = choose();
    ASSERT_TRUE(vise && vise->handler());
    QKSprite* holder = vise->handler()->holder();
    QKSprite* rotator = vise->handler()->rotator();
    ASSERT_TRUE(holder && rotator);
    const float P = HXPTMRatio;
    EXPECT_EQ(holder->parent(), layer.get());
    EXPECT_EQ(holder->zOrder(), 10200) << "over everything";
    EXPECT_EQ(holder->tag(), 321);
    EXPECT_NEAR(holder->anchorPoint().x, 0.5f, 1e-4f);
    EXPECT_NEAR(holder->anchorPoint().y, 0, 1e-4f);
    EXPECT_NEAR(holder->position().x, 6 * P, 0.5f);
    EXPECT_NEAR(holder->position().y, -6 * P, 0.5f);
    EXPECT_NEAR(rotator->position().x, holder->contentSize().width / 2, 0.5f);
    EXPECT_NEAR(rotator->position().y, 4.2f * P, 0.5f);
    ShowRecorder rec(layer.get());
    for (int i = 0; i < 70; ++i) frame(), rec.sample();
    const float f = rec.frameTime();
    const ShowTrack* t = rec.trackOf(holder);
    ASSERT_TRUE(t);
    // Up to 0.3 m below the edge in 0.3 s, then settling elastically to 0.7 m below by 1 s.
    EXPECT_NEAR(t->at(0.3f + f).at.y, -0.3f * P, 1);
    EXPECT_NEAR(t->range(ShowTrack::yOf, 0, 0.3f + f).second, -0.3f * P, 1) << "no higher on the way up";
    EXPECT_NEAR(t->at(1.0f + f).at.y, -0.7f * P, 0.5f);
    EXPECT_NEAR(t->changeSpan(ShowTrack::yOf).end, 1.0f + f, 3 * f);
    EXPECT_NEAR(t->last().at.x, 6 * P, 0.5f);
    // Another item: back down below the screen in 0.3 s, and gone.
    Ptr<QKSprite> keep(holder);
    vise->controllerWillChangedTo(nullptr);
    ShowRecorder out(layer.get());
    for (int i = 0; i < 30; ++i) frame(), out.sample();
    const ShowTrack* down = out.trackOf(holder);
    ASSERT_TRUE(down);
    EXPECT_GT(down->range(ShowTrack::yOf).second, -0.7f * P + 0.5f) << "eased back: a little up first";
    EXPECT_NEAR(down->last().time, 0.3f, 2 * f) << "taken away as it arrives";
    EXPECT_NEAR(holder->position().y, -6 * P, 0.5f);
    EXPECT_EQ(holder->parent(), nullptr);
}

TEST_F(ViseShowsTest, BurstTheDollFliesApartAsSixBonesOfHisParts) {
    HXViseController* vise = choose();
    ASSERT_TRUE(vise);
    // Where each part was as the jaws closed: its bone starts there.
    closeTo(vise, 2.4f);
    std::vector<b2Vec2> parts;
    for (int type : {kGrumboPartBody, kGrumboPartHead, kGrumboPartLeftLeg, kGrumboPartRightLeg, kGrumboPartLeftArm, kGrumboPartRightArm})
        parts.push_back(grumbo->getPartBodyForType(type)->GetPosition());
    closeTo(vise, 2.2f);
    ASSERT_TRUE(vise->isGrumboExploded());
    struct Bone {
        const char* frame;
        int z;
        float size;
    };
    const Bone expected[] = {{"SkeletonBurn1.png", 2000, 1.1f}, {"SkeletonBurn2.png", 200, 0.9f}, {"SkeletonBurn4.png", 200, 0.4f},
                             {"SkeletonBurn4.png", 200, 0.4f},  {"SkeletonBurn3.png", 200, 0.4f}, {"SkeletonBurn3.png", 200, 0.4f}};
    ASSERT_EQ(vise->bones().size(), 6u);
    for (size_t k = 0; k < 6; ++k) {
        SCOPED_TRACE(expected[k].frame);
        HXBonesVise* bone = vise->bones()[k].get();
        b2Body* b = bone->objBody();
        ASSERT_TRUE(b);
        const GameObjectData* d = HXBodyData(b);
        ASSERT_TRUE(d && d->sprite);
        EXPECT_TRUE(showsFrame(dynamic_cast<QKSprite*>(d->sprite), expected[k].frame));
        EXPECT_EQ(d->sprite->zOrder(), expected[k].z);
        EXPECT_EQ(b->GetType(), b2_dynamicBody);
        EXPECT_FALSE(b->IsSleepingAllowed());
        EXPECT_LT((b->GetPosition() - parts[k]).Length(), 0.5f) << "from where its part was";
        // Two balls of the bone's size, side by side for the small bones, one over the other for the big.
        int balls = 0;
        const float s = expected[k].size;
        for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext(), ++balls) {
            const auto* c = static_cast<const b2CircleShape*>(f->GetShape());
            EXPECT_NEAR(c->m_radius, s, 1e-4f);
            EXPECT_NEAR(std::fabs(s < 0.5f ? c->m_p.x : c->m_p.y), 0.7f * s, 1e-4f);
            EXPECT_NEAR(s < 0.5f ? c->m_p.y : c->m_p.x, 0, 1e-4f);
            EXPECT_FLOAT_EQ(f->GetDensity(), 70);
            EXPECT_FLOAT_EQ(f->GetFriction(), 0.7f);
            EXPECT_FLOAT_EQ(f->GetRestitution(), 0);
        }
        EXPECT_EQ(balls, 2);
        // Flung out at 100 to 130 m/s ahead, up to 50 aside.
        const float speed = b->GetLinearVelocity().Length();
        EXPECT_GE(speed, 100 - 0.5f);
        EXPECT_LE(speed, std::hypot(130.0f, 50.0f) + 0.5f);
    }
}

}  // namespace
