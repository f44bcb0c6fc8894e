// The adrenaline shot of the immortality power-up on the play field: the parts pulled or flown to
// a standing pose above the trunk, held there on lift joints until the shot ends.
#include <gtest/gtest.h>

#include "core/HXGlobalStatistic.h"
#include "economy/progression/HXPowerUpImmortality.h"
#include "engine/HXWorldGlobals.h"
#include "tests/items/ItemsTestSupport.h"

namespace {

using Adrenaline = HXPowerUpImmortality;

// The fixture puts a doll on the field and registers it with the shared statistic, which outlives
// a single test, so TearDown has to clear it again. The tests then run scene frames and compare
// the shot's joints and counters with a timetable counted from the shot.
struct AdrenalineLiftTest : CatalogueDollTest {
    Ptr<Adrenaline> shot;
    void SetUp() override {
        setUpWithSheet("UFO");  // any sheet: the doll brings its own
        // A fatal assertion in a helper only returns from that helper, so the fixture checks for
        // one before it uses the doll.
        if (HasFatalFailure()) return;
        HXGlobalStatistic::sharedStatistic()->setGrumbo(grumbo.get());
    }
    void TearDown() override {
        // The shot is released first, while the doll and the world it works on are still there.
        shot = nullptr;
        HXGlobalStatistic::sharedStatistic()->setGrumbo(nullptr);
        CatalogueDollTest::TearDown();
    }
    void play(float seconds) {
        // Rounds to whole frames at 60 a second: 0.32 s is 19.2, so 19 frames run.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) sceneFrame();
    }
    // Knocked out, then the power-up made: it answers 0.01 s later.
    void knockOutAndShoot() {
        // If the doll stays awake, the assertion leaves here with shot still null; callers can
        // test shot to stop there.
        grumbo->applyDamageFromElementCategory(100000, "");
        ASSERT_TRUE(grumbo->isKnockedOut());
        shot = make<Adrenaline>();
        shot->init();
    }
    b2Body* part(int type) const { return grumbo->getPartBodyForType(type); }
};

TEST_F(AdrenalineLiftTest, ThePosesStandAboveTheTrunkSixMetresInFromTheSidesAndOffFieldPartsComeFromTheirCorners) {
    const float W = HXWorldSize.x, H = HXWorldSize.y, Xc = HXWorldCenter.x;
    struct Case {
        float x;
        int type;
        b2Vec2 pose;
    } cases[] = {{20, kGrumboPartBody, {20, 10}},         {20, kGrumboPartHead, {20, 14}},
                 {20, kGrumboPartRightArm, {22.5f, 12}},  {20, kGrumboPartLeftArm, {17.5f, 12}},
                 {20, kGrumboPartRightLeg, {22.5f, 7.5f}}, {20, kGrumboPartLeftLeg, {17.5f, 7.5f}},
                 {3, kGrumboPartBody, {9, 10}},           {W - 2, kGrumboPartHead, {W - 8, 14}},
                 {8, kGrumboPartBody, {8, 10}}};
    // Near a side the pose is shifted six metres inwards, not clamped to a six-metre margin: a
    // trunk at 3 gives 9, while one at 8 stays at 8. The arms and legs keep their 2.5 m offset
    // from the trunk's pose.
    for (const Case& c : cases) {
        const b2Vec2 p = Adrenaline::partPosWithGrumboPosForPart(b2Vec2(c.x, 3), c.type);
        EXPECT_NEAR(p.x, c.pose.x, 1e-4f) << c.x << " " << c.type;
        EXPECT_NEAR(p.y, c.pose.y, 1e-4f) << c.x << " " << c.type;
    }
    struct Entry {
        int type;
        b2Vec2 at;
    } entries[] = {{kGrumboPartBody, {Xc, -10}},       {kGrumboPartHead, {Xc, H + 10}},  {kGrumboPartRightArm, {W + 10, H}},
                   {kGrumboPartLeftArm, {-10, H}},     {kGrumboPartRightLeg, {W + 10, -10}}, {kGrumboPartLeftLeg, {-10, -10}}};
    for (const Entry& e : entries) {
        const b2Vec2 p = Adrenaline::entryPointForPart(e.type);
        EXPECT_NEAR(p.x, e.at.x, 1e-4f) << e.type;
        EXPECT_NEAR(p.y, e.at.y, 1e-4f) << e.type;
    }
}

TEST_F(AdrenalineLiftTest, TheShotHoldsEveryPartAtItsPoseOnLiftJointsAndLetsGoAtItsEnd) {
    knockOutAndShoot();
    ASSERT_TRUE(shot);
    // Read before any frame runs, because the lift moves the trunk and the poses below are worked
    // out from where it lay.
    const b2Vec2 trunkAt = part(kGrumboPartBody)->GetPosition();
    play(2.0f / 60);
    EXPECT_EQ(shot->shots(), 1u);
    ASSERT_EQ(shot->liftJointsCount(), 6u) << "one joint a part, all on the field";
    for (int t = 0; t < kGrumboPartsCount; ++t) {
        b2MouseJoint* j = shot->liftJoint(t);
        ASSERT_TRUE(j) << t;
        EXPECT_EQ(j->GetBodyA(), HXGroundBody);
        EXPECT_EQ(j->GetBodyB(), part(t));
        // The force limit grows with mass, so heavy and light parts can be accelerated equally
        // hard.
        EXPECT_FLOAT_EQ(j->GetMaxForce(), 30000 * part(t)->GetMass());
        float k = 0, d = 0;
        // Box2D turns 30 Hz and the damping ratio into a stiffness using the bodies' masses. The
        // tolerance is relative because that stiffness differs from part to part.
        b2LinearStiffness(k, d, 30, 0.7f, HXGroundBody, part(t));
        EXPECT_NEAR(j->GetStiffness(), k, k * 1e-4f) << "30 Hz, 0.7";
    }
    play(0.3f);
    for (int t = 0; t < kGrumboPartsCount; ++t) {
        const b2Vec2 pose = Adrenaline::partPosWithGrumboPosForPart(trunkAt, t);
        // The joint's target must be exact, but the body hangs on a spring and may lag, hence the
        // looser metre below.
        EXPECT_NEAR((shot->liftJoint(t)->GetTarget() - pose).Length(), 0, 1e-3f) << "the target reached the pose " << t;
        EXPECT_LT((part(t)->GetPosition() - pose).Length(), 1.0f) << "the part follows " << t;
    }
    // 26 frames have now run, about 0.43 s: past the waking at 0.35 s and short of the release at
    // 0.85 s.
    play(0.1f);
    EXPECT_FALSE(grumbo->isKnockedOut()) << "awake 0.35 s after the shot";
    EXPECT_EQ(shot->liftJointsCount(), 6u) << "still held";
    play(0.5f);
    EXPECT_EQ(shot->liftJointsCount(), 0u) << "let go 0.85 s after the shot";
}

TEST_F(AdrenalineLiftTest, PartsOffTheFieldFlyInAndAreJoinedAgainAtThePoseOfTheFieldsCentre) {
    // The whole doll far off the field: the trunk's pose stands at the world's centre.
    grumbo->setNewPosition(b2Vec2(-100, -100));
    knockOutAndShoot();
    ASSERT_TRUE(shot);
    EXPECT_NEAR(shot->grumboBodyPosition().x, HXWorldCenter.x, 1e-4f);
    play(2.0f / 60);
    EXPECT_EQ(shot->liftJointsCount(), 0u) << "in flight, held by nothing yet";
    EXPECT_EQ(shot->flights(), 6u);
    // Brings the total to 21 frames, 0.35 s, by which time the flights must have ended.
    play(0.32f);
    EXPECT_EQ(shot->liftJointsCount(), 6u) << "each held on arrival";
    const b2Vec2 pose = Adrenaline::partPosWithGrumboPosForPart(b2Vec2(HXWorldCenter.x, 0), kGrumboPartBody);
    EXPECT_LT((part(kGrumboPartBody)->GetPosition() - pose).Length(), 1.0f);
    for (int t = 0; t < kGrumboPartsCount; ++t) {
        EXPECT_FALSE(Adrenaline::grumboPartOutOfScreen(part(t))) << t;
        if (t != kGrumboPartBody) {
            EXPECT_FALSE(grumbo->isJointDestroyedForPart(part(t))) << "joined again " << t;
        }
    }
    play(0.6f);
    EXPECT_FALSE(grumbo->isKnockedOut());
    EXPECT_EQ(shot->liftJointsCount(), 0u);
}

// The flash at 0.35 s: over each part its black silhouette and its green skeleton fade in,
// stay and go half a second later.
TEST_F(AdrenalineLiftTest, TheXRayShowsEachPartsSilhouetteAndSkeletonForHalfASecond) {
    auto layersOver = [&](int type) {
        int n = 0;
        QKSprite* sprite = grumbo->getSpriteForPart(part(type));
        // With no sprite the count is -1, which fails both the expected 0 and the expected 2.
        if (!sprite) return -1;
        for (const Ptr<QKNode>& c : sprite->children())
            if (c->zOrder() == 452 || c->zOrder() == 455) ++n;
        return n;
    };
    knockOutAndShoot();
    play(0.3f);
    EXPECT_EQ(shot->xRays(), 0u);
    EXPECT_EQ(layersOver(kGrumboPartHead), 0);
    play(0.1f);
    EXPECT_EQ(shot->xRays(), 6u);
    for (int t = 0; t < kGrumboPartsCount; ++t) EXPECT_EQ(layersOver(t), 2) << "silhouette and skeleton over part " << t;
    play(0.6f);
    for (int t = 0; t < kGrumboPartsCount; ++t) EXPECT_EQ(layersOver(t), 0) << "gone from part " << t;
}

TEST_F(AdrenalineLiftTest, AJointTheDollTookAwayIsNotDestroyedAgain) {
    knockOutAndShoot();
    play(2.0f / 60);
    b2MouseJoint* j = shot->liftJoint(kGrumboPartHead);
    ASSERT_TRUE(j);
    // Destroyed behind the shot's back: the shot must forget the pointer, since destroying a Box2D
    // joint twice would touch freed memory.
    physics->destroyJoint(j);
    EXPECT_EQ(shot->liftJoint(kGrumboPartHead), nullptr);
    EXPECT_EQ(shot->liftJointsCount(), 5u);
    shot->destroyAllMouseJoints();
    EXPECT_EQ(shot->liftJointsCount(), 0u);
    // Runs past the shot's own release at 0.85 s, which must cope with finding no joints left.
    play(1.0f);
}

}  // namespace
