// The Christmas pack's odds on the field with the catalogue's own definitions: the snowballs'
// shared count that freezes the doll at the tenth hit, the coloured bomb's random power, the
// bell's ring and its tongue's clamp, the party popper's pull bands and single shot, the
// candle's flame and wobble, the gingerbread man's sad face and streaks, the snow item.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "audio/HXAudioPlayer.h"
#include "audio/JQLongAudioSource.h"
#include "engine/HXWorldGlobals.h"
#include "packs/holidays/HXBell.h"
#include "packs/holidays/HXCandle.h"
#include "packs/holidays/HXColoredBomb.h"
#include "packs/holidays/HXConfetti.h"
#include "packs/holidays/HXGingerbreadMan.h"
#include "packs/holidays/HXSnowController.h"
#include "packs/holidays/HXSnowFlake.h"
#include "packs/holidays/HXSnowball.h"
#include "platform/Log.h"
#include "tests/items/ItemsTestSupport.h"

namespace {
// Resets the state one Christmas test could leave for the next: the snowballs' hit counter is
// shared by all snowballs and outlives any one object, so it is zeroed on both sides of each test.
// The catalogue's own definitions are loaded after the base set-up, and the tests build their
// objects from them. Most tests then call an object's methods directly and read its state back;
// the bell also runs the scene, and the candle and the snow are moved on by ticking the scheduler
// or the audio source by hand.
struct ChristmasPackTest : CatalogueItemsTest {
    void SetUp() override {
        CatalogueItemsTest::SetUp();
        // A fatal assertion in the base set-up returns only from that function, so it has to be
        // looked for here before the catalogue is loaded.
        if (HasFatalFailure()) return;
        loadCatalogue("PEJastro", "Christmas");
        HXSnowball::sharedHitCounter() = 0;
    }
    void TearDown() override {
        HXSnowball::sharedHitCounter() = 0;
        CatalogueItemsTest::TearDown();
    }
};
}  // namespace

TEST_F(ChristmasPackTest, EveryTenthSnowballHitFreezesTheDollUnlessItIsOutOrAlreadyFrozen) {
    addDoll();
    // Needed because a failed assertion inside addDoll() would not stop this test, and grumbo is
    // dereferenced below.
    ASSERT_FALSE(HasFatalFailure());
    auto one = objectWith<HXSnowball>(def("SnowballDefinition"), b2Vec2(5, 12));
    auto two = objectWith<HXSnowball>(def("SnowballDefinition"), b2Vec2(8, 12));
    ASSERT_TRUE(one && two);
    HXFreezeEffect* freeze = grumbo->freezeEffect();
    // Even turns hit with two and odd turns with one: five hits and four, nine on the shared
    // counter.
    for (int i = 0; i < 9; ++i) (i % 2 ? one : two)->grumboWasHit();
    EXPECT_EQ(HXSnowball::sharedHitCounter(), 9) << "both snowballs count on one counter";
    EXPECT_EQ(freeze->frozenPartsCount(), 0) << "the ninth hit does not freeze";
    one->grumboWasHit();
    EXPECT_GT(freeze->frozenPartsCount(), 0) << "the tenth hit freezes the doll";
    // The freezing hit itself puts the counter back to zero, so the next ten start afresh.
    EXPECT_EQ(HXSnowball::sharedHitCounter(), 0);
    // Partly frozen already: the hits count on and the freeze waits.
    for (int i = 0; i < 12; ++i) two->grumboWasHit();
    // The count passes ten without wrapping or resetting; only a hit that really freezes clears
    // it.
    EXPECT_EQ(HXSnowball::sharedHitCounter(), 12);
    freeze->removeEffectWithDuration(0);
    // The removal is followed by an update before the doll is checked to be thawed; without a
    // thawed doll the knocked-out case below would prove nothing.
    freeze->update(0.1f);
    ASSERT_EQ(freeze->frozenPartsCount(), 0);
    grumbo->setIsKnockedOut(true);
    two->grumboWasHit();
    EXPECT_EQ(freeze->frozenPartsCount(), 0) << "a knocked-out doll is not frozen";
    EXPECT_EQ(HXSnowball::sharedHitCounter(), 13);
    grumbo->setIsKnockedOut(false);
    // This is hit 14 since the last freeze. It freezes because the rule is ten or more, not
    // exactly ten or a multiple of it.
    one->grumboWasHit();
    EXPECT_GT(freeze->frozenPartsCount(), 0) << "the first hit after it wakes freezes it";
    EXPECT_EQ(HXSnowball::sharedHitCounter(), 0);
}

TEST_F(ChristmasPackTest, AColouredBombBlowsWithItsOwnPowerWhateverTheDefinitionSays) {
    std::set<float> powers;
    for (int i = 0; i < 12; ++i) {
        auto bomb = objectWith<HXColoredBomb>(def("ColoredBombDefinition"), b2Vec2(5.0f + i, 10));
        ASSERT_TRUE(bomb);
        const float p = bomb->info().explosionPower;
        EXPECT_GE(p, 50000);
        EXPECT_LE(p, 149999);
        // The power is a whole number held in a float. Floats hold whole numbers of this size
        // exactly, so the set below tells neighbouring powers apart.
        EXPECT_EQ(p, std::floor(p));
        powers.insert(p);
    }
    // At least 11 of the 12 draws must differ, which lets a single chance repeat pass.
    EXPECT_GT(powers.size(), 10u) << "bombs of one definition blow with different power";
}

TEST_F(ChristmasPackTest, TheSnowflakeIsASpinningBulletWithItsPiercingBox) {
    auto flake = objectWith<HXSnowFlake>(def("SnowFlakeDefinition"), b2Vec2(10, 12));
    ASSERT_TRUE(flake);
    b2Body* body = flake->objBody();
    ASSERT_TRUE(body);
    EXPECT_TRUE(body->IsBullet());
    // Box2D counts in radians per second, so this is about 14 turns a second.
    EXPECT_FLOAT_EQ(body->GetAngularVelocity(), 90) << "it spins before it is thrown";
    EXPECT_FLOAT_EQ(body->GetAngularDamping(), 0.8f);
    const b2Fixture* f = body->GetFixtureList();
    ASSERT_TRUE(f);
    EXPECT_FLOAT_EQ(f->GetFriction(), 70.7f);
    EXPECT_FLOAT_EQ(f->GetDensity(), 70);
    // In Box2D, fixtures that share a negative group index never collide with each other.
    EXPECT_EQ(f->GetFilterData().groupIndex, -8);
    EXPECT_EQ(b2GetUserData<FixtureData>(f), flake->edgeData()) << "the whole box is the piercing edge";
    EXPECT_EQ(flake->edgeData()->name, "pierceEdge");
    // The bounds give the box's sides only while the body is unturned, so they are read before any
    // world step lets the spin act. The tolerance leaves room for the thin skin Box2D adds around
    // a polygon.
    const b2AABB box = f->GetAABB(0);
    EXPECT_NEAR(box.upperBound.x - box.lowerBound.x, 0.2f, 0.03f);
    EXPECT_NEAR(box.upperBound.y - box.lowerBound.y, 1.0f, 0.03f);
    EXPECT_EQ(HXBodyData(body)->kind, HXSnowFlake::kKind);
    EXPECT_FLOAT_EQ(flake->damage(), 10);
    EXPECT_FLOAT_EQ(flake->money(), 0.8f);
    EXPECT_FLOAT_EQ(flake->kImpulse(), 100);
}

TEST_F(ChristmasPackTest, TheBellRingsLouderForHarderStrikesAndKeepsItsTongueInRange) {
    // The wanted volumes fit ln(1 + v / 150), capped at 1: a speed of 75 gives ln 1.5, and 258
    // gives ln 2.72, just over 1 and so cut to 1.
    struct Volume {
        float v, want;
    } volumes[] = {{0, 0}, {150, std::log(2.0f)}, {75, std::log(1.5f)}, {258, 1.0f}, {1000, 1.0f}};
    for (const auto& c : volumes) EXPECT_NEAR(HXBell::volumeForApproachVelocity(c.v), c.want, 0.002f) << c.v;
    // The range of 0.22 rad goes with the bell's angle, not the world's: for a bell at 1 a tongue
    // at 1.3 comes back to 1.22, while 0.9 lies within 0.78 to 1.22 and stays.
    struct Clamp {
        float bell, tongue, want;
    } clamps[] = {{0, 0.1f, 0.1f}, {0, 0.3f, 0.22f}, {0, -0.5f, -0.22f}, {1, 1.3f, 1.22f}, {1, 0.7f, 0.78f}, {1, 0.9f, 0.9f}};
    for (const auto& c : clamps) EXPECT_FLOAT_EQ(HXBell::clampedTongueAngle(c.bell, c.tongue), c.want) << c.tongue;

    // Without gravity nothing pulls the bell or its tongue into motion, so the silent run below is
    // a fair test of a bell at rest.
    HXWorld->SetGravity(b2Vec2(0, 0));
    auto bell = objectWith<HXBell>(def("BellDefinition"), b2Vec2(18, 14));
    ASSERT_TRUE(bell);
    // Registered so that removeAllObjects() at the end reaches it.
    registry()->addNewObject(bell.get());
    b2Body* tongue = bell->tenonBody();
    ASSERT_TRUE(tongue && bell->tenonJoint());
    EXPECT_EQ(tongue->GetPosition(), b2Vec2(18, 14)) << "hung from the bell's origin";
    EXPECT_EQ(HXBodyData(tongue)->kind, HXBell::kTongueKind);
    // The cast is unchecked and relies on the first fixture in the tongue's list being the circle.
    const auto* ball = static_cast<const b2CircleShape*>(tongue->GetFixtureList()->GetShape());
    EXPECT_EQ(ball->m_p, b2Vec2(0, -7)) << "its ball 7 m down";
    // The joint's limits are the same 0.22 either way as the clamp above.
    EXPECT_FLOAT_EQ(bell->tenonJoint()->GetUpperLimit(), 0.22f);
    EXPECT_FLOAT_EQ(bell->tenonJoint()->GetLowerLimit(), -0.22f);
    runScene(1);
    EXPECT_EQ(bell->rings(), 0u) << "a bell lying still rings nothing";
    // Overpowered, the tongue is brought back at the bell's next update.
    tongue->SetTransform(tongue->GetPosition(), 0.6f);
    // Only the bell is updated and the world is not stepped, so it is the bell's clamp that brings
    // the tongue back from 0.6, not the joint's limits.
    bell->update(kDt);
    EXPECT_FLOAT_EQ(tongue->GetAngle(), bell->objBody()->GetAngle() + 0.22f);
    // Swung hard, the tongue strikes the walls.
    bell->objBody()->SetAngularVelocity(9);
    runScene(1);
    EXPECT_GT(bell->rings(), 0u) << "the strikes ring";
    EXPECT_GT(bell->lastRingVolume(), 0);
    EXPECT_LE(bell->lastRingVolume(), 1);
    registry()->removeAllObjects();
    // The test still holds its own pointer to the bell, so the bell can be asked after the
    // registry has let it go.
    EXPECT_EQ(bell->tenonBody(), nullptr) << "the tongue goes with the bell";
}

TEST_F(ChristmasPackTest, APopperPullsItsStringInBandsAndFiresOnceAtTheLimit) {
    // The bands for a string 40 points high: out by half the pull, the squeeze from 1.04
    // string heights, the shot at 2.015.
    const float rh = 40;
    // With a height of 40 the squeeze starts at 41.6 and the shot comes at 80.6. The string comes
    // out by half the pull up to 20.8, then by only a fifth of the extra, reaching about 28.6. At
    // the shot it drops to a fixed 26, however far the finger goes, and squeeze is false again.
    // The rows just either side of a limit pin where each band begins.
    struct Band {
        float t;
        bool squeeze, fires;
        float out;
    } bands[] = {{20, false, false, 10},
                 {1.04f * rh - 0.01f, false, false, (1.04f * rh - 0.01f) / 2},
                 {1.04f * rh + 0.01f, true, false, 0.4f * 1.3f * rh + 0.002f},
                 {2.015f * rh - 0.01f, true, false, 0.4f * 1.3f * rh + (2.015f * rh - 0.01f - 1.04f * rh) * 0.2f},
                 {2.015f * rh, false, true, 0.65f * rh},
                 {500, false, true, 0.65f * rh}};
    for (const auto& b : bands) {
        const HXConfetti::Pull p = HXConfetti::pullForDistance(b.t, rh);
        EXPECT_EQ(p.squeeze, b.squeeze) << b.t;
        EXPECT_EQ(p.fires, b.fires) << b.t;
        EXPECT_NEAR(p.out, b.out, 0.01f) << b.t;
    }
    // A pull of 48 would bring the string out by 24 at the half rate. That is 3.2 more than the
    // 20.8 where the squeeze began, and a quarter of it gives k = 0.8.
    EXPECT_NEAR(HXConfetti::pullForDistance(1.2f * rh, rh).k, (0.6f * rh - 0.52f * rh) * 0.25f, 1e-4f);

    const b2Vec2 start(15, 8);
    auto popper = objectWith<HXConfetti>(def("ConfettiDefinition"), start);
    ASSERT_TRUE(popper);
    ASSERT_TRUE(popper->sprite() && popper->rope()) << "the popper's frames are on the Christmas sheet";
    EXPECT_FALSE(popper->objBody()) << "no body";
    EXPECT_FALSE(popper->sprite()->visible()) << "hidden until the finger moves";
    EXPECT_TRUE(popper->queryTouchPoint(start));
    popper->attachToPoint(start);
    EXPECT_FALSE(popper->queryTouchPoint(start)) << "a second finger cannot take it";
    popper->moveAttachPointTo(start);
    EXPECT_FALSE(popper->sprite()->visible()) << "no direction: nothing to show";
    // The height is in points while touches are in metres, hence the division by HXPTMRatio in the
    // moves below.
    const float ropeH = popper->rope()->contentSize().height;
    // Pulled straight down by one string height: it points up, the string comes out.
    popper->moveAttachPointTo(start - b2Vec2(0, ropeH / HXPTMRatio));
    EXPECT_TRUE(popper->sprite()->visible());
    EXPECT_NEAR(std::fmod(popper->mainNode()->rotation() + 360, 360), 0, 0.01f) << "it points away from the finger";
    // One string height is below the 1.04 limit, so this is still the plain band without squeeze.
    // The string ends at 0.8 of its own height below the origin of its parent.
    EXPECT_NEAR(popper->rope()->position().y, -(ropeH / 2 + 0.3f * ropeH), 0.01f);
    EXPECT_FALSE(popper->isShooted());
    // Onto the start point again: the last aim stays, the string does not move.
    const float rotation = popper->mainNode()->rotation();
    const Point ropeAt = popper->rope()->position();
    popper->moveAttachPointTo(start);
    // Compared exactly, not nearly: a finger on the start point gives no direction, so neither
    // value may be recomputed.
    EXPECT_EQ(popper->mainNode()->rotation(), rotation);
    EXPECT_EQ(popper->rope()->position(), ropeAt);
    // Past the limit, to the right: it fires to the left.
    popper->moveAttachPointTo(start + b2Vec2(2.1f * ropeH / HXPTMRatio, 0));
    // 2.1 string heights are past the 2.015 at which the popper fires.
    EXPECT_TRUE(popper->isShooted());
    ASSERT_TRUE(popper->confettiSystem());
    EXPECT_TRUE(popper->confettiSystem()->active());
    EXPECT_NEAR(std::fmod(popper->confettiSystem()->angle() + 360, 360), 180, 0.01f) << "fired to the left";
    // Stopped by hand so that a second shot would show as the system turning active again.
    popper->confettiSystem()->stopSystem();
    popper->moveAttachPointTo(start - b2Vec2(2.5f * ropeH / HXPTMRatio, 0));
    EXPECT_FALSE(popper->confettiSystem()->active()) << "dragging after the shot fires nothing more";
    EXPECT_NEAR(std::fmod(popper->smokeSystem()->angle(), 360), 0, 0.01f) << "the steam still turns with it";
}

TEST_F(ChristmasPackTest, APopperReleasedUnmovedLeavesNothing) {
    auto popper = objectWith<HXConfetti>(def("ConfettiDefinition"), b2Vec2(15, 8));
    ASSERT_TRUE(popper);
    // Registered first, so that an empty registry later shows the popper took itself out.
    registry()->addNewObject(popper.get());
    popper->attachToPoint(b2Vec2(15, 8));
    // Holding its own reference lets the test look at the system after the popper is gone.
    Ptr<HXConfettiSystem> confetti = popper->confettiSystem();
    popper->deattach();
    EXPECT_FALSE(popper->isShooted());
    EXPECT_TRUE(registry()->gameObjects().empty()) << "the popper removes itself";
    popper = nullptr;
    // Dropping the last reference here and draining the pool lets delayed releases happen before
    // the parent is checked.
    AutoreleasePool::drain();
    if (confetti) {
        EXPECT_EQ(confetti->parent(), nullptr) << "its unfired confetti goes with it";
    }
}

TEST_F(ChristmasPackTest, TheCandleKeepsItsFlameUpAndWobblesOnlyInTheGround) {
    // The three heights fit 0.33 m plus 0.01 m times the size of the angle's sine: a quarter turn
    // gives 0.34, and 30 degrees the other way gives 0.335.
    EXPECT_EQ(HXCandle::flameOffsetForAngle(0), Point(0, 0.33f * HXPTMRatio));
    EXPECT_NEAR(HXCandle::flameOffsetForAngle(b2_pi / 2).y, 0.34f * HXPTMRatio, 1e-4f);
    EXPECT_NEAR(HXCandle::flameOffsetForAngle(-b2_pi / 6).y, 0.335f * HXPTMRatio, 1e-4f);
    auto candle = objectWith<HXCandle>(def("CandleDefinition"), b2Vec2(12, 10));
    ASSERT_TRUE(candle);
    EXPECT_FLOAT_EQ(candle->clingStrength(), 2000) << "whatever the definition says";
    QKParticleSystem* flame = candle->particleSystem();
    ASSERT_TRUE(flame) << "the candle burns";
    candle->objBody()->SetTransform(candle->objBody()->GetPosition(), b2_pi / 2);
    // Called directly after turning the body, so the offset is worked out from the new angle
    // without a world step.
    candle->updateFirePosition(flame);
    EXPECT_NEAR(flame->centerOfGravity().y, 0.34f * HXPTMRatio, 1e-4f);

    b2Body* wall = block(kGameObjectDataTypeObject, b2Vec2(20, 10));
    candle->objectDidClungTo(wall);
    EXPECT_EQ(candle->wobbles(), 0u) << "stuck into something else it does not wobble";
    candle->objectDidClungTo(HXGroundBody);
    ASSERT_TRUE(candle->wobble());
    EXPECT_EQ(candle->wobble()->parent(), candle->sprite());
    // The anchor is the middle of the bottom edge, so the copy sways about its foot.
    EXPECT_EQ(candle->wobble()->anchorPoint(), Point(0.5f, 0));
    EXPECT_EQ(candle->sprite()->opacity(), 0) << "the copy shows instead";
    candle->wobble()->onEnter();
    // Six ticks of 0.05 s make 0.3 s, enough to outlast the wobble; its end removes the copy and
    // shows the candle's own sprite again.
    for (int i = 0; i < 6; ++i) QKScheduler::sharedScheduler()->tick(0.05f);
    EXPECT_EQ(candle->wobble(), nullptr) << "one wobble of 0.2 s";
    EXPECT_EQ(candle->sprite()->opacity(), 255);
    EXPECT_EQ(candle->wobbles(), 1u);
}

TEST_F(ChristmasPackTest, TheGingerbreadManTurnsSadAndLosesHisStreaksLegByLeg) {
    auto man = objectWith<HXGingerbreadMan>(def("GingerbreadManDefinition"), b2Vec2(18, 12));
    ASSERT_TRUE(man);
    ASSERT_TRUE(man->mouse());
    EXPECT_EQ(man->mouse()->parent(), man->sprite());
    ASSERT_EQ(man->tailsL().size(), 2u);
    ASSERT_EQ(man->tailsR().size(), 2u);
    // Offsets are from the man's body: left streaks have a negative x, right ones a positive x,
    // and the second of a pair sits lower than the first.
    EXPECT_EQ(man->tailsL()[0]->bodyOffset(), b2Vec2(-1.9f, -7.7f));
    EXPECT_EQ(man->tailsR()[1]->bodyOffset(), b2Vec2(1.9f, -8.8f));
    EXPECT_FLOAT_EQ(man->tailsL()[0]->tailHalfHeight(), 0.57f * HXPTMRatio);
    // The streaks hang on the layer and not on the man's sprite, unlike the mouse.
    EXPECT_EQ(man->tailsL()[0]->parent(), layer.get());
    EXPECT_FALSE(man->isSad());
    man->breakPart(0);
    EXPECT_TRUE(man->isSad());
    EXPECT_TRUE(man->mouse()->isFrameDisplayed(QKSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(HXGingerbreadMan::kSadFrame)));
    EXPECT_TRUE(man->tailsR().empty()) << "part 0 ends the right leg's streaks";
    EXPECT_EQ(man->tailsL().size(), 2u);
    EXPECT_EQ(man->crumbsEmitted(), 1u);
    man->breakPart(1);
    // Part 1 is the left leg, so each break clears one side and leaves the other alone.
    EXPECT_TRUE(man->tailsL().empty());
    EXPECT_EQ(man->crumbsEmitted(), 2u);
    man->removeTailsOfLeftLeg();  // a second call finds nothing

    // "PartsOfFaults" without an entry for the part: no crumbs, a log line, the part still breaks.
    auto bare = defWith("GingerbreadManDefinition", {{"PartsOfFaults", Value(Array::create())}});
    auto other = objectWith<HXGingerbreadMan>(bare.get(), b2Vec2(8, 12));
    ASSERT_TRUE(other);
    // Capturing starts before the break so that the line it logs is caught.
    LogCapture log;
    other->breakPart(0);
    EXPECT_EQ(other->crumbsEmitted(), 0u);
    EXPECT_TRUE(other->isSad());
    EXPECT_NE(log.text().find("PartsOfFaults"), std::string::npos);
}

TEST_F(ChristmasPackTest, TheSnowFallsWithMusicOnlyWhileTheItemIsSelected) {
    Ptr<HXGameItemController> held;
    HXSnowController* snow = putControllerOnLayer<HXSnowController>(layer.get(), held, nullptr);
    ASSERT_TRUE(snow);
    // A reference of the test's own keeps the system readable after the controller has taken it
    // off the layer.
    Ptr<HXSnowParticleSystem> flakes = snow->particleSystem();
    ASSERT_TRUE(flakes) << "snow.plist is in the resources";
    EXPECT_EQ(flakes->parent(), layer.get());
    EXPECT_EQ(flakes->zOrder(), HXSnowController::kSnowZ);
    EXPECT_FALSE(flakes->enableScreenEffect());
    // Centred across the world and one metre above its top edge, turned from metres into points.
    EXPECT_EQ(flakes->position(), Point(HXWorldCenter.x, HXWorldSize.y + 1) * HXPTMRatio);
    JQLongAudioSource* music = HXAudioPlayer::sharedPlayer()->backgroundMusic();
    EXPECT_EQ(music->audioSourceFilePath(), HXSnowController::kMusic);
    EXPECT_EQ(HXSnowController::liveController(), snow);
    takeControllerOffLayer(layer.get(), held);
    AutoreleasePool::drain();  // as the frame loop does
    EXPECT_EQ(flakes->parent(), nullptr) << "another item: the snow goes";
    EXPECT_EQ(music->volume(), 0) << "the music fades out";
    // The volume already reads zero, but the source stops playing only through its own updates, so
    // they are run by hand here.
    for (int i = 0; i < 120; ++i) music->update(kDt);
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(HXSnowController::liveController(), nullptr);
}
