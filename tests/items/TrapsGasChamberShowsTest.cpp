// The gas chamber as the player meets it: its front, back and hatch pictures, where and over
// what they are drawn, its gas jets, the ride in on its corner and the drop flat, the hatch
// swinging open and shut with its bounce, and the ride out (turning flat first when it was
// chosen away still tilted).
#include <gtest/gtest.h>

#include <cmath>

#include "core/HXObjectFactory.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKParticleSystem.h"
#include "items/traps/HXChamberGasParticleSystem.h"
#include "items/traps/HXGasChamber.h"
#include "tests/items/ItemsTestSupport.h"
#include "tests/support/ShowRecorder.h"

namespace {

// No chamber exists after SetUp: each test calls bringIn itself, so it can watch the ride in from
// its first frame.
struct GasChamberShowsTest : CatalogueDollTest {
    Ptr<HXGasChamber> chamber;
    void SetUp() override {
        setUpWithSheet("GasChamber");
        // A fatal failure inside setUpWithSheet only leaves that function, so it has to be asked
        // for here before grumbo is used.
        if (HasFatalFailure()) return;
        NewGrumbo::setTesterHoldsFlag("Idle", true);
        grumbo->resetPosition();
    }
    // gtest runs this even when SetUp or the test stopped early, hence the null check. The chamber
    // is taken out and released before the base fixture tears down, and the "Idle" flag, set
    // through a static call and so not tied to this fixture, is put back for the next test.
    void TearDown() override {
        if (chamber) registry()->removeObjectAnimated(chamber.get(), false);
        chamber = nullptr;
        NewGrumbo::setTesterHoldsFlag("Idle", false);
        CatalogueDollTest::TearDown();
    }
    void bringIn() {
        chamber = ptr_cast<HXGasChamber>(HXObjectFactory::sharedFactory()->createNewObjectInPosition("GasChamberDefinition", b2Vec2(0, 0)));
        ASSERT_TRUE(chamber);
    }
    // Looks only at the layer's direct children and gives the first sprite showing the picture, or
    // null when there is none.
    QKSprite* onLayer(const char* picture) {
        for (const Ptr<QKNode>& c : layer->children())
            if (auto* s = dynamic_cast<QKSprite*>(c.get()); s && showsFrame(s, picture)) return s;
        return nullptr;
    }
};

TEST_F(GasChamberShowsTest, ItRidesInOnItsCornerDropsFlatAndItsPicturesAndJetsLieWhereTheyBelong) {
    bringIn();
    const float P = HXPTMRatio;
    struct Picture {
        const char* name;
        int z;
        Point anchor;
    };
    const Picture pictures[] = {{"GasChamber_FRONT.png", 700, Point(1, 0)},
                                {"GasChamber_BACK.png", 200, Point(1, 0)},
                                {"GasChamber_CAP.png", 600, Point(0.054f, 0.481f)}};
    for (const Picture& p : pictures) {
        SCOPED_TRACE(p.name);
        QKSprite* s = onLayer(p.name);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->zOrder(), p.z);
        EXPECT_NEAR(s->anchorPoint().x, p.anchor.x, 1e-4f);
        EXPECT_NEAR(s->anchorPoint().y, p.anchor.y, 1e-4f);
    }
    QKSprite* front = chamber->frontSprite();
    ASSERT_TRUE(front);
    // The front is anchored at its lower right corner (1, 0), so its middle lies half a width to
    // the left of its position and half a height above it. This holds only while it is unrotated.
    const Point middle0 = Point(front->position().x - front->contentSize().width / 2, front->position().y + front->contentSize().height / 2);
    EXPECT_NEAR(middle0.x, -8 * P, 1) << "it starts off the left edge";
    EXPECT_NEAR(middle0.y, 6.9f * P, 1);
    // The gas jets, in the box's floor either side of its middle, aimed up and in.
    const float cx = gasChamberInnerCenter().x;
    struct Jet {
        float x, angle;
    };
    const Jet jets[] = {{cx - 2.33f, 5156.62f}, {cx + 2.33f, 3724.23f}};
    // Counts the matches, since the checks in the loop are skipped for a jet that isn't found;
    // without the count, missing jets would pass. Jets are matched by x, so their index order
    // doesn't matter.
    int found = 0;
    for (const Jet& j : jets)
        for (int i = 0; i < 2; ++i) {
            QKParticleSystem* gas = chamber->gasSystem(i);
            if (!gas || std::fabs(gas->position().x - j.x * P) > 1) continue;
            ++found;
            EXPECT_EQ(gas->zOrder(), 500);
            EXPECT_NEAR(gas->position().y, 2.17f * P, 1);
            EXPECT_NEAR(gas->angle(), j.angle, 0.05f);
            EXPECT_FALSE(gas->active()) << "no gas yet";
        }
    EXPECT_EQ(found, 2);
    // In: its middle to the box's place in 0.3 s; it tips up 40 degrees on its corner from
    // 0.1 s in 0.4 s, rocks, and drops flat again by 1.3 s.
    ShowRecorder rec(layer.get());
    // 90 frames are 1.5 s, a little past the end of the drop at 1.3 s.
    for (int i = 0; i < 90; ++i) bodyWalkFrame(), rec.sample();
    // One frame of lag is allowed for in the times below: an end at 0.3 s is expected at 0.3 + f,
    // give or take two frames, so about 0.28 to 0.35 s.
    const float f = rec.frameTime();
    const ShowTrack* t = rec.trackOf(front);
    ASSERT_TRUE(t);
    EXPECT_NEAR(t->changeSpan(ShowTrack::xOf, 0, 0.35f + f).end, 0.3f + f, 2 * f);
    EXPECT_NEAR(t->at(0.1f).rotation, 0, 0.5f);
    EXPECT_NEAR(t->at(0.5f + f).rotation, 40, 1);
    EXPECT_NEAR(t->range(ShowTrack::rotationOf).second, 40, 1);
    // At an even pace the tilt would be 40 * 0.15 / 0.4 = 15 degrees by now, so more than 20 shows
    // the quick start.
    EXPECT_GT(t->at(0.25f + f).rotation, 20) << "eased out: quick first";
    EXPECT_NEAR(t->at(0.7f + f).rotation, 39.3f, 0.3f) << "the rock";
    EXPECT_NEAR(t->at(0.9f + f).rotation, 40, 0.3f);
    // Halfway through the drop from 0.9 s to 1.3 s an even fall would be at 20 degrees.
    EXPECT_GT(t->at(1.1f + f).rotation, 35) << "eased in: it drops at the last";
    EXPECT_NEAR(t->at(1.3f + f).rotation, 0, 0.5f);
    EXPECT_NEAR(t->changeSpan(ShowTrack::rotationOf).end, 1.3f + f, 2 * f);
    EXPECT_FALSE(chamber->isChamberMoving());
    // Its dust at the box's floor, in front of everything.
    int dust = 0;
    // The dust is told from the gas jets by its z order, 750 against their 500, and by its height.
    for (const Ptr<QKNode>& c : layer->children())
        if (dynamic_cast<QKParticleSystem*>(c.get()) && c->zOrder() == 750 && std::fabs(c->position().y - 0.6f * P) < 1) ++dust;
    EXPECT_EQ(dust, 2);
}

TEST_F(GasChamberShowsTest, TheHatchSwingsOpenPastItsStopAndBackAndShutsTheSameWay) {
    bringIn();
    // Waits at most 120 frames, so a chamber that never settles fails the next check instead of
    // hanging the test.
    for (int i = 0; i < 120 && chamber->isChamberMoving(); ++i) bodyWalkFrame();
    ASSERT_FALSE(chamber->isChamberMoving());
    QKSprite* hatch = chamber->coverSprite();
    ASSERT_TRUE(hatch);
    // The hatch's angles are all measured from this resting one, whatever it is.
    const float rest = hatch->rotation();
    chamber->open();
    // It counts as open from the call itself, before the hatch has moved.
    ASSERT_TRUE(chamber->isOpen());
    ShowRecorder rec(layer.get());
    for (int i = 0; i < 40; ++i) bodyWalkFrame(), rec.sample();
    const float f = rec.frameTime();
    const ShowTrack* t = rec.trackOf(hatch);
    ASSERT_TRUE(t);
    // Open: 130 degrees back in 0.3 s, then 10 forward in 0.06 s.
    EXPECT_NEAR(t->range(ShowTrack::rotationOf).first - rest, -130, 1);
    // The threshold is one degree short of the far stop, so this finds the end of the first swing;
    // the final -120 never meets it.
    EXPECT_NEAR(t->firstTime([&](const DrawnSample& s) { return s.rotation - rest < -129; }), 0.3f + f, 2 * f);
    EXPECT_NEAR(t->last().rotation - rest, -120, 0.5f);
    EXPECT_NEAR(t->changeSpan(ShowTrack::rotationOf).end, 0.36f + f, 2 * f);
    EXPECT_FALSE(chamber->isCoverMoving());
    // Sprite rotation is in degrees, clockwise positive, while a Box2D angle is in radians,
    // counter-clockwise positive: a rotation of -120 is a body angle of about 2.09.
    EXPECT_NEAR(chamber->coverBody()->GetAngle(), -(hatch->rotation()) * b2_pi / 180, 0.02f) << "its body swings with it";
    // Shut: 10 further back in 0.06 s, then down to rest in 0.3 s.
    chamber->close();
    // A fresh recorder, so that times count from the closing.
    ShowRecorder shut(layer.get());
    for (int i = 0; i < 40; ++i) bodyWalkFrame(), shut.sample();
    const ShowTrack* s = shut.trackOf(hatch);
    ASSERT_TRUE(s);
    // The hatch starts from -120, so a lowest angle of -130 proves that it first swings further
    // back.
    EXPECT_NEAR(s->range(ShowTrack::rotationOf).first - rest, -130, 1);
    EXPECT_NEAR(s->firstTime([&](const DrawnSample& d) { return d.rotation - rest < -129; }), 0.06f + f, 2 * f);
    EXPECT_NEAR(s->last().rotation - rest, 0, 0.5f);
    EXPECT_NEAR(s->changeSpan(ShowTrack::rotationOf).end, 0.36f + f, 2 * f);
}

TEST_F(GasChamberShowsTest, ChosenAwayItRidesBackOutInHalfASecond) {
    bringIn();
    for (int i = 0; i < 120 && chamber->isChamberMoving(); ++i) bodyWalkFrame();
    QKSprite* front = chamber->frontSprite();
    // Holds the sprite so that the pointer stays good for the lookup and checks after the ride
    // out, even if the chamber lets go of it.
    Ptr<QKSprite> keep(front);
    chamber->objectWillRemoveFromCache();
    ShowRecorder rec(layer.get());
    for (int i = 0; i < 40; ++i) bodyWalkFrame(), rec.sample();
    const float f = rec.frameTime();
    const ShowTrack* t = rec.trackOf(front);
    ASSERT_TRUE(t);
    EXPECT_NEAR(t->changeSpan(ShowTrack::xOf).end, 0.5f + f, 2 * f);
    const Rect box = t->last().box;
    // The drawn box's centre must be back at the point where the ride in began.
    EXPECT_NEAR(box.origin.x + box.size.width / 2, -8 * HXPTMRatio, 1);
    EXPECT_NEAR(box.origin.y + box.size.height / 2, 6.9f * HXPTMRatio, 1);
}

TEST_F(GasChamberShowsTest, ChosenAwayWhileItRidesInTiltedItTurnsFlatInAFifthOfASecondAsItRidesOut) {
    bringIn();
    QKSprite* front = chamber->frontSprite();
    Ptr<QKSprite> keep(front);
    for (int i = 0; i < 30; ++i) bodyWalkFrame();  // half a second in: raised on its corner
    ASSERT_TRUE(chamber->isChamberMoving());
    // Without a real tilt here the check for flatness below would be met at once and prove
    // nothing.
    ASSERT_GT(front->rotation(), 10) << "tilted as it rides in";
    chamber->objectWillRemoveFromCache();
    const float f = 1.0f / 60;
    // Stays -1 if the front never turns flat, which fails the last check.
    float flatAt = -1;
    for (int i = 1; i <= 30; ++i) {
        bodyWalkFrame();
        // Keeps only the first flat frame; 0.2 s is the twelfth.
        if (flatAt < 0 && std::fabs(front->rotation()) < 0.01f) flatAt = i * f;
    }
    EXPECT_NEAR(flatAt, 0.2f, 2 * f) << "flat a fifth of a second into the ride out";
}

}  // namespace
