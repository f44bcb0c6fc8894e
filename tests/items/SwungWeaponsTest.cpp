// The weapons swung on a chain and the boomerang, on the player's catalogue and frames:
// the mace's chain, grab radius, whoosh and strikes (and a mace without a whoosh), the
// nunchaku's stick choice, swish and strikes, and the boomerang's growth, contacts, pull
// back, time limit and throws.
#include <gtest/gtest.h>

#include <cmath>

#include "audio/HXAudioPlayer.h"
#include "core/HXObjectFactory.h"
#include "items/framework/HXItemTail.h"
#include "items/weapons/HXBoomerang.h"
#include "items/weapons/HXBoomerangController.h"
#include "items/weapons/HXMace.h"
#include "items/weapons/HXNunchaki.h"
#include "platform/PropertyList.h"
#include "tests/items/WeaponsTestSupport.h"

namespace {
// Each test builds one weapon on the shared field, drives its bodies by setting velocities
// directly, advances frames and then reads the weapon's counters beside the doll's health and the
// player's money. Setting speeds by hand puts each case on a known side of a threshold without
// simulating a finger's swing. Health and money belong to shared state that outlives a case, so
// tests read them before a blow and compare differences. Only the last test sets the controller;
// the others leave it null.
struct SwungWeaponsTest : ColdWeaponsFieldTest {
    Ptr<HXGameItemController> controller;

    void TearDown() override {
        // The layer lets go of the controller while both still exist; only then is the reference
        // dropped and the base fixture taken down.
        if (controller) layer->setSelectedItemController(nullptr);
        controller = nullptr;
        ColdWeaponsFieldTest::TearDown();
    }
    const Dictionary* def(const char* name) { return HXObjectFactory::sharedFactory()->itemDefinitionWithName(name); }
    // Cents are added unscaled, so they count as a fraction of one unit of money. Summing both
    // keeps a before and after difference right when a payment carries over into the whole part.
    float bucks() const {
        HXGlobalStatistic* s = HXGlobalStatistic::sharedStatistic();
        return static_cast<float>(s->money()) + s->cents();
    }
    // Lets the sounds' repeat guards run out.
    static void quietSounds(float seconds) {
        // Only the audio player's clock moves here; bodies and weapons stay as they are. The frame
        // count is truncated, so 1 second gives 60 updates.
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) HXAudioPlayer::sharedPlayer()->update(kDt);
    }
    // Part type 0 is the trunk, in the same numbering the boomerang's table uses for the head (1)
    // and a leg (4).
    b2Body* trunk() const { return grumbo->getPartBodyForType(0); }
    // Every body of the weapon moved by the same offset, at rest.
    static void shift(HXSwungWeapon* w, b2Vec2 by) {
        // One common offset with unchanged angles keeps the distances between bodies, so no joint
        // is stretched by the jump. Clearing both velocities leaves the speed a test sets next as
        // the only motion.
        for (b2Body* b : w->weaponBodies()) {
            b->SetTransform(b->GetPosition() + by, b->GetAngle());
            b->SetLinearVelocity(b2Vec2(0, 0));
            b->SetAngularVelocity(0);
        }
    }
};

// ---- the mace ------------------------------------------------------------------------------

TEST_F(SwungWeaponsTest, MaceIsAHandleNineLinksAndABallThatAloneReportsContacts) {
    auto mace = made<HXMace>("MaceDefinition", b2Vec2(15, 15));
    ASSERT_TRUE(mace);
    ASSERT_EQ(mace->weaponBodies().size(), 11u);
    EXPECT_EQ(mace->links().size(), 9u);
    EXPECT_EQ(mace->weaponBodies().front(), mace->firstCircle());
    EXPECT_EQ(mace->weaponBodies().back(), mace->ball());
    EXPECT_EQ(mace->firstCircle()->GetPosition(), b2Vec2(15, 15));
    // Nine links of 0.6 m make 5.4 m, and 1.6375 m more reaches the ball's centre: 7.0375 m below
    // the handle, at y = 7.9625. That equals the rope's maximum length checked below, so the mace
    // is born hanging at full stretch.
    EXPECT_NEAR(mace->ball()->GetPosition().y, 15 - 9 * 0.6f - 1.6375f, 1e-4f);
    for (b2Body* b : mace->weaponBodies()) {
        const GameObjectData* d = HXBodyData(b);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->kind, HXMace::kKind);
        // Both sides are compared as booleans, so the check fails if the ball lacks a handler and
        // equally if a link or the handle has one.
        EXPECT_EQ(d->handler != nullptr, b == mace->ball()) << "only the ball names the mace";
        EXPECT_EQ(d->sprite != nullptr, b != mace->firstCircle()) << "the handle draws nothing";
    }
    // The rope keeps the ball within the chain's length of the handle.
    int ropes = 0, rods = 0;
    // Joint type alone is not enough to pick out the rope, so the body at the other end must also
    // be the handle.
    for (b2JointEdge* e = mace->ball()->GetJointList(); e; e = e->next)
        if (e->joint->GetType() == e_distanceJoint && e->other == mace->firstCircle()) {
            ++ropes;
            EXPECT_NEAR(static_cast<b2DistanceJoint*>(e->joint)->GetMaxLength(), 7.0375f, 1e-4f);
        }
    // The first link after the handle stands for the chain: it should carry two rods, which fits
    // one to each neighbour.
    for (b2JointEdge* e = mace->weaponBodies()[1]->GetJointList(); e; e = e->next)
        if (e->joint->GetType() == e_distanceJoint) {
            ++rods;
            auto* rod = static_cast<b2DistanceJoint*>(e->joint);
            EXPECT_FLOAT_EQ(rod->GetLength(), 0.6f);
            EXPECT_FLOAT_EQ(rod->GetStiffness(), 0) << "rigid";
        }
    EXPECT_EQ(ropes, 1);
    EXPECT_EQ(rods, 2);
    EXPECT_EQ(mace->tails().size(), 3u);
    EXPECT_FALSE(mace->isObjectTakeable());
    // Gone with the registry's removal: every body and joint it made.
    const int bodiesBefore = HXWorld->GetBodyCount() - 11;
    registry()->removeObjectAnimated(mace.get(), false);
    // The test's own reference is dropped before counting, so it cannot keep the mace and its
    // bodies alive.
    mace = nullptr;
    EXPECT_EQ(HXWorld->GetBodyCount(), bodiesBefore);
}

TEST_F(SwungWeaponsTest, MaceIsGrabbedByItsHandleWithinFiveMetres) {
    auto mace = made<HXMace>("MaceDefinition", b2Vec2(15, 15));
    ASSERT_TRUE(mace);
    const struct {
        b2Vec2 at;
        bool grabs;
    } cases[] = {{{15 + 4.9f, 15}, true}, {{15, 15 - 4.9f}, true}, {{15 + 5, 15}, false}, {{15, 15 - 9}, false}};
    // The limit is exclusive: 4.9 m grabs in either direction, exactly 5 m does not. The last
    // point is about 2 m from the ball but 9 m from the handle, which shows that distance is
    // measured to the handle alone.
    for (const auto& c : cases) EXPECT_EQ(mace->queryTouchPoint(c.at), c.grabs) << c.at.x << "," << c.at.y;
    // The touch is 3 m to the right of the handle, yet the joint's target starts at the handle
    // itself, so taking hold does not yank the mace. Only moveAttachPointTo brings the target to
    // the finger.
    mace->attachToPoint(b2Vec2(18, 15));
    ASSERT_TRUE(mace->mouseJoint());
    EXPECT_TRUE(mace->isObjectTaken());
    EXPECT_EQ(mace->mouseJoint()->GetBodyB(), mace->firstCircle());
    EXPECT_EQ(mace->mouseJoint()->GetTarget(), b2Vec2(15, 15)) << "at the handle until the finger moves";
    EXPECT_NEAR(mace->mouseJoint()->GetMaxForce(), 300000 * mace->firstCircle()->GetMass(), 1);
    EXPECT_FALSE(mace->queryTouchPoint(b2Vec2(15, 15))) << "held already";
    mace->moveAttachPointTo(b2Vec2(17, 16));
    EXPECT_EQ(mace->mouseJoint()->GetTarget(), b2Vec2(17, 16));
    mace->deattach();
    EXPECT_FALSE(mace->mouseJoint());
    EXPECT_FALSE(mace->isObjectTaken());
}

TEST_F(SwungWeaponsTest, MaceWhooshesByItsAngularSpeedAboutTheFingerOnlyWhileHeld) {
    auto mace = made<HXMace>("MaceDefinition", b2Vec2(15, 15));
    ASSERT_TRUE(mace);
    b2Body* ball = mace->ball();
    const b2Vec2 finger = ball->GetPosition() + b2Vec2(0, 5);  // 5 m above the ball
    // Swung across the radius: w = speed ÷ 5.
    ball->SetLinearVelocity(b2Vec2(200, 0));
    // At 200 m/s and 5 m the ball turns at 40 rad/s, far above the minimum, so the silence can
    // only come from the mace not being held.
    mace->update(kDt);
    EXPECT_EQ(mace->whooshCount(), 0u) << "nobody holds it";
    mace->attachToPoint(finger);
    // Attaching leaves the target at the handle, so the move is needed to put the centre of
    // rotation 5 m above the ball.
    mace->moveAttachPointTo(finger);
    // Speed is truncated, then measured from 20, the middle of the range 5 to 35, in units of half
    // its width, 15. For 6.5 that is (6 - 20) / 15 = -0.933, giving volume 0.033 and pitch
    // 1.3^-0.933, about 0.78. At 35 the ratio is 1, and 90 sounds the same because the ratio stops
    // there.
    const struct {
        float w;
        bool heard;
        float volume, pitch;
    } cases[] = {
        {5.9f, false, 0, 0},                                       // truncated to 5: not above the minimum
        {6.5f, true, 0.5f + 0.5f * (6 - 20) / 15.0f, std::pow(1.3f, (6 - 20) / 15.0f)},
        {20, true, 0.5f, 1},
        {35, true, 1, 1.3f},
        {90, true, 1, 1.3f},
    };
    for (const auto& c : cases) {
        // One second outlasts the longest delay of 0.5 s, so a whoosh from the previous case
        // cannot silence this one.
        quietSounds(1);
        const unsigned before = mace->whooshCount();
        ball->SetLinearVelocity(b2Vec2(-c.w * 5, 0));  // clockwise: the sign does not matter
        // Only the mace's update runs, with no physics step between, so the ball stays exactly 5 m
        // from the finger and the speed set above is the speed measured.
        mace->update(kDt);
        ASSERT_EQ(mace->whooshCount(), before + (c.heard ? 1u : 0u)) << c.w;
        if (!c.heard) continue;
        EXPECT_NEAR(mace->lastWhooshVolume(), c.volume, 1e-3f) << c.w;
        EXPECT_NEAR(mace->lastWhooshPitch(), c.pitch, 1e-3f) << c.w;
        // The delay uses the truncated speed without the upper limit that volume and pitch have.
        // At 6 rad/s a turn takes 1.05 s and is cut to 0.5 s; at 20 it is 0.314 s; at 90 it is
        // 0.07 s, shorter than the 0.18 s of 35.
        const float turn = 2 * b2_pi / std::trunc(c.w);
        EXPECT_NEAR(mace->lastWhooshDelay(), std::min(turn, 0.5f), 1e-4f) << "once a turn, at least every 0.5 s";
    }
    // Within the repeat guard the next frame stays quiet.
    const unsigned before = mace->whooshCount();
    // The ball still moves at the last case's 90 rad/s and quietSounds was not called, so the
    // guard alone keeps this update quiet.
    mace->update(kDt);
    EXPECT_EQ(mace->whooshCount(), before);
}

TEST_F(SwungWeaponsTest, MaceWithoutWhooshEffectSwingsSilently) {
    auto d = Dictionary::create(def("MaceDefinition")->map());
    // The key is removed from a dictionary made for this test; the factory's definition is const
    // and serves other tests.
    d->removeObjectForKey("WhooshEffect");
    auto mace = objectWith<HXMace>(d.get(), b2Vec2(15, 15));
    ASSERT_TRUE(mace);
    EXPECT_TRUE(mace->whooshSoundName().empty());
    EXPECT_FLOAT_EQ(mace->minWhooshVelocity(), 5);
    EXPECT_FLOAT_EQ(mace->maxWhooshVelocity(), 35);
    mace->attachToPoint(b2Vec2(15, 15));
    // The ball hangs about 7.04 m below the finger, so 300 m/s is some 42 rad/s. That is well over
    // the minimum of 5, and the missing sound name is what keeps the mace silent.
    mace->ball()->SetLinearVelocity(b2Vec2(300, 0));
    for (int i = 0; i < 10; ++i) frame({mace.get()});
    EXPECT_EQ(mace->whooshCount(), 0u);
    mace->deattach();
}

TEST_F(SwungWeaponsTest, MaceStrikesOnlyTheDollsPartsAboveFiftyFiveMetresASecondOfRelativeSpeed) {
    addDoll();
    struct Case {
        // The speeds lie on either side of the 55 m/s threshold. The third case repeats the fast
        // blow against something that is not a doll's part.
        float speed;
        bool atPart;  // else at a box that carries the doll's record as an object's
    } cases[] = {{30, true}, {80, true}, {80, false}};
    for (const Case& c : cases) {
        const float speed = c.speed;
        SCOPED_TRACE(testing::Message() << speed << (c.atPart ? " at the trunk" : " at a box"));
        auto mace = made<HXMace>("MaceDefinition", b2Vec2(5, 15));
        ASSERT_TRUE(mace);
        // The ball hangs 3.5 m left of the trunk's centre, flying at it; or at a box in its way.
        shift(mace.get(), trunk()->GetPosition() + b2Vec2(-3.5f, 0) - mace->ball()->GetPosition());
        b2Body* box = nullptr;
        if (!c.atPart) {
            b2BodyDef bd;
            // The default body type is static, so the box stands still. It is put 2.2 m from the
            // ball, nearer than the trunk's centre at 3.5 m, and is 6 m tall so the ball meets it
            // first.
            bd.position = mace->ball()->GetPosition() + b2Vec2(2.2f, 0);
            box = HXWorld->CreateBody(&bd);
            b2PolygonShape shape;
            shape.SetAsBox(0.3f, 3);
            box->CreateFixture(&shape, 0);
            const GameObjectData* partRecord = HXBodyData(trunk());
            // The record has the trunk's user info and handler and differs in its kind. A strike
            // found by looking at the handler alone would hit the doll through the box.
            auto* record = new GameObjectData(kGameObjectDataTypeObject);
            record->userInfo = partRecord->userInfo;
            record->setHandlerObject(partRecord->handler);
            HXSetBodyData(box, record);
        }
        // Health and money are read afresh for each case, since the previous case's losses and
        // payments may still stand.
        const float health = grumbo->health();
        const float money = bucks();
        mace->ball()->SetLinearVelocity(b2Vec2(speed, 0));
        for (int i = 0; i < 6; ++i) frame({mace.get()});
        if (box) {
            EXPECT_EQ(mace->strikeCount(), 0u) << "only the doll's parts take strikes";
            EXPECT_FLOAT_EQ(grumbo->health(), health);
            // The box belongs to the test, not to the registry. Its record is freed first, while
            // the body can still lead to it; Box2D does not free user data when it destroys a
            // body.
            HXDeleteBodyData(box);
            HXWorld->DestroyBody(box);
        } else if (speed < 55) {
            EXPECT_EQ(mace->strikeCount(), 0u) << "too slow";
            EXPECT_FLOAT_EQ(grumbo->health(), health);
        } else {
            // Once per contact begin with each part it reaches (the trunk, the arm in front of it).
            const unsigned strikes = mace->strikeCount();
            ASSERT_GE(strikes, 1u);
            // The number of parts reached is not fixed, so the loss is checked per strike: three
            // strikes must cost three times the damage and pay three times the money.
            EXPECT_NEAR(grumbo->health(), health - strikes * mace->damage(), 1e-3f);
            EXPECT_NEAR(bucks() - money, strikes * mace->money(), 1e-3f);
            EXPECT_GT(mace->lastStrikeBruise(), 50) << "the bruise is the ball's own speed";
            EXPECT_LE(mace->lastStrikeBruise(), speed + 1);
            // Resting on the doll afterwards strikes no more.
            for (int i = 0; i < 10; ++i) {
                // The speed is cleared before every frame, because gravity and the chain would
                // otherwise set the ball moving again and could bring on a new fast contact.
                mace->ball()->SetLinearVelocity(b2Vec2(0, 0));
                frame({mace.get()});
            }
            EXPECT_EQ(mace->strikeCount(), strikes);
            EXPECT_EQ(mace->lastHitSound(), "Mace_hit.wav");
        }
        registry()->removeObjectAnimated(mace.get(), false);
        // The next case places its weapon relative to the trunk, so the doll goes back to its
        // starting pose first.
        grumbo->resetPosition();
    }
}

// ---- the nunchaku --------------------------------------------------------------------------

TEST_F(SwungWeaponsTest, NunchakuIsTakenByTheNearerStickWithinThreeMetres) {
    auto n = made<HXNunchaki>("NunchakuDefinition", b2Vec2(15, 15));
    ASSERT_TRUE(n);
    const b2Vec2 first = n->firstArm()->GetPosition(), second = n->secondArm()->GetPosition();
    // The sticks lie 5.03 m apart, so the middle is 2.515 m from each, inside the 3 m reach of
    // both. It is still refused: a tie has no nearer stick.
    ASSERT_NEAR((first - second).Length(), 5.03f, 1e-4f);
    const b2Vec2 middle = 0.5f * (first + second);
    const struct {
        const char* what;
        b2Vec2 at;
        bool grabs, first;
    } cases[] = {
        {"near the first", first + b2Vec2(2.9f, 0), true, true},
        {"near the second", second + b2Vec2(0, -2.9f), true, false},
        {"as far from both", middle, false, true},
        {"3 m from the first", first + b2Vec2(3, 0), false, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(n->queryTouchPoint(c.at), c.grabs) << c.what;
        if (c.grabs) {
            // The choice of stick is checked only after an accepted touch; for the refused rows
            // the last column is not used.
            EXPECT_EQ(n->isFirstArmTouch(), c.first) << c.what;
        }
    }
    // Taking the second stick: its grip, 4000 × its mass, and the first stick's trails show.
    ASSERT_TRUE(n->queryTouchPoint(second));
    n->attachToPoint(second);
    ASSERT_TRUE(n->mouseJoint());
    EXPECT_EQ(n->mouseJoint()->GetBodyB(), n->secondArm());
    // The grip is 2 m from the stick's centre on the side away from the chain, which is tied at
    // +2.2 m. The touch was at the centre, so the target is the grip and not the touched point.
    const b2Vec2 grip = n->secondArm()->GetWorldPoint(b2Vec2(0, -2));
    EXPECT_NEAR((n->mouseJoint()->GetTarget() - grip).Length(), 0, 1e-4f);
    EXPECT_NEAR(n->mouseJoint()->GetMaxForce(), 4000 * n->secondArm()->GetMass(), 1);
    ASSERT_EQ(n->tails().size(), 8u);
    // Tails 0 to 3 show and 4 to 7 stay hidden: the trails follow the free stick, not the one in
    // the hand.
    for (size_t i = 0; i < 8; ++i) EXPECT_EQ(n->tails()[i]->visible(), i < 4) << i;
    n->deattach();
    EXPECT_FALSE(n->mouseJoint());
}

TEST_F(SwungWeaponsTest, NunchakuIsBornWithItsChainTiedToBothSticksEnds) {
    auto n = made<HXNunchaki>("NunchakuDefinition", b2Vec2(15, 15));
    ASSERT_TRUE(n);
    const b2Vec2 tied(0, 2.2f);
    // The gaps are computed anew at each call, so the same check serves at birth and again after
    // the bodies have moved. Rings 0 and 2 are the ones tied to the sticks.
    auto gaps = [&] {
        return std::make_pair((n->firstArm()->GetWorldPoint(tied) - n->ring(0)->GetPosition()).Length(),
                              (n->secondArm()->GetWorldPoint(tied) - n->ring(2)->GetPosition()).Length());
    };
    EXPECT_LT(gaps().first, 0.25f) << "laid out where its springs hold it";
    EXPECT_LT(gaps().second, 0.25f);
    float fastest = 0;
    for (int i = 0; i < 30; ++i) {
        frame({});
        // A chain laid out too long or too short would jerk for a frame or two and then calm down.
        // The maximum over all bodies and frames catches that, where a look at the end would miss
        // it.
        for (b2Body* b : n->weaponBodies()) fastest = std::max(fastest, b->GetLinearVelocity().Length());
    }
    EXPECT_LT(fastest, 20.0f) << "falls, does not snap";
    EXPECT_LT(gaps().first, 0.4f);
    EXPECT_LT(gaps().second, 0.4f);
}

TEST_F(SwungWeaponsTest, NunchakuSwishesAtMostEveryThreeTenthsOfASecondOnlyForAFastCounterClockwiseSpin) {
    // The threshold is 20 pi, about 62.83 rad/s or ten turns a second. 60 falls just short, 70
    // passes, and -70 is fast enough but turns the wrong way.
    for (float spin : {-70.0f, 60.0f, 70.0f}) {
        auto n = made<HXNunchaki>("NunchakuDefinition", b2Vec2(15, 15));
        ASSERT_TRUE(n);
        for (int i = 0; i < 60; ++i) {
            // The spin is set again before each step, since the chain's pull would otherwise slow
            // the stick below the threshold within the second.
            n->firstArm()->SetAngularVelocity(spin);
            tick(1);  // the nunchaku's own step, once a frame
        }
        // Three in one second fits swishes at about 0.3, 0.6 and 0.9 s. A swish at the very start
        // would make a fourth.
        EXPECT_EQ(n->swishCount(), spin > 62.83185f ? 3u : 0u) << spin << " rad/s for 1 s, every 0.3 s";
        registry()->removeObjectAnimated(n.get(), false);
    }
}

TEST_F(SwungWeaponsTest, NunchakuStrikesAboveThirtyMetresASecondAndBruisesByAFifth) {
    addDoll();
    for (float speed : {20.0f, 45.0f}) {
        SCOPED_TRACE(speed);
        auto n = made<HXNunchaki>("NunchakuDefinition", b2Vec2(5, 18));
        ASSERT_TRUE(n);
        // The second stick upright 2.5 m left of the trunk's centre, flying at it.
        shift(n.get(), trunk()->GetPosition() + b2Vec2(-2.5f, 0) - n->secondArm()->GetPosition());
        const float health = grumbo->health();
        n->secondArm()->SetLinearVelocity(b2Vec2(speed, 0));
        for (int i = 0; i < 4; ++i) frame({});
        // The nunchaku's own step runs once more after the contact frames and before its counters
        // are read.
        tick(1);
        if (speed < 30) {
            EXPECT_EQ(n->strikeCount(), 0u);
            EXPECT_FLOAT_EQ(grumbo->health(), health);
        } else {
            ASSERT_GE(n->strikeCount(), 1u);
            EXPECT_NEAR(grumbo->health(), health - n->strikeCount() * n->damage(), 1e-3f);
            // 45 m/s gives a bruise of 9; the margin of 0.5 allows for speed changed by gravity
            // and the chain before the contact.
            EXPECT_NEAR(n->lastStrikeBruise(), speed / 5, 0.5f);
        }
        registry()->removeObjectAnimated(n.get(), false);
        grumbo->resetPosition();
    }
    // The ground sound's volume by the approach speed.
    EXPECT_NEAR(HXNunchaki::groundSoundVolume(150), std::log(2.0f), 1e-5f);
    // Both values fit ln(1 + speed / 150) with a ceiling of 1. At 150 that is ln 2, about 0.69; it
    // reaches 1 at 150 (e - 1), about 257.7, and one unit beyond that the volume must still be
    // exactly 1.
    EXPECT_FLOAT_EQ(HXNunchaki::groundSoundVolume(150 * (std::exp(1.0f) - 1) + 1), 1);
}

// ---- the boomerang -------------------------------------------------------------------------

TEST_F(SwungWeaponsTest, BoomerangSpeedsUpAndSpinsUpWithinTheLibrarysLimitsPerStep) {
    // Growth is five times the speed plus 0.5 along the same direction: 2 becomes 10.5 and 4
    // becomes 20.5. Zero has no direction and stays zero. The last vector is shorter than Box2D's
    // epsilon, where Normalize returns 0 and leaves the vector alone, so the expected result is (5
    // × 0 + 0.5) × 1e-8.
    const struct {
        b2Vec2 v, grown;
    } cases[] = {{{2, 0}, {10.5f, 0}}, {{0, -4}, {0, -20.5f}}, {{0, 0}, {0, 0}}, {{1e-8f, 0}, {0.5e-8f, 0}}};
    for (const auto& c : cases) {
        const b2Vec2 g = HXBoomerang::grownVelocity(c.v);
        EXPECT_NEAR(g.x, c.grown.x, 1e-6f);
        EXPECT_NEAR(g.y, c.grown.y, 1e-6f);
    }
    auto b = make<HXBoomerang>();
    ASSERT_TRUE(b->initWithPosition(Point(240, 250)));
    registry()->addNewObject(b.get());
    EXPECT_EQ(HXBodyData(b->objBody())->kind, HXBoomerang::kKind);
    // A bullet gets continuous collision against moving bodies too, which matters at speeds that
    // cross several metres in a step.
    EXPECT_TRUE(b->objBody()->IsBullet());
    b->objBody()->SetLinearVelocity(b2Vec2(1, 0));
    b->objBody()->SetAngularVelocity(2);
    float fastest = 0, spin = 0;
    for (int i = 0; i < 30; ++i) {
        frame({});
        // The physics step bounds the speed first and the update grows it after, so the maxima
        // read below may exceed the library's limit by one growth, but never by growth upon
        // growth.
        b->update(kDt);
        fastest = std::max(fastest, b->objBody()->GetLinearVelocity().Length());
        spin = std::max(spin, std::fabs(b->objBody()->GetAngularVelocity()));
        // After each step the library has bounded what the update grew.
    }
    EXPECT_GT(fastest, 100.0f);
    EXPECT_NEAR(b->flyTime(), 0.5f, 1e-4f);
    // What the step leaves is within b2_maxTranslation and b2_maxRotation per step, grown once.
    EXPECT_LE(fastest, 5 * b2_maxTranslation * 60 + 0.5f + 1);
    // With Box2D's default of a quarter turn per step the bound is about 94 rad/s, and one growth
    // by 1.5 makes about 141.
    EXPECT_LE(spin, 1.5f * b2_maxRotation * 60 + 1);
}

TEST_F(SwungWeaponsTest, BoomerangPassesGroundHeadAndLimbsAndBouncesOffTheTrunk) {
    addDoll();
    // The doll settles before its parts are frozen, so the part centres read below stay valid for
    // all three cases.
    for (int i = 0; i < 30; ++i) frame({});
    for (int p = 0; p < 6; ++p) grumbo->getPartBodyForType(p)->SetType(b2_staticBody);  // a doll that stands still
    const struct {
        const char* what;
        int part;
        float angle;  // the arms point away from the other parts
        bool bounces;
        float dy;     // from the part's centre
    } cases[] = {{"trunk", 0, 0, true, 0}, {"head", 1, -b2_pi / 2, false, 0.5f}, {"leg", 4, b2_pi / 2, false, -0.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        b2Body* part = grumbo->getPartBodyForType(c.part);
        const b2Vec2 from = part->GetPosition() + b2Vec2(-5, c.dy);
        auto b = make<HXBoomerang>();
        // The part's place is in metres while initWithPosition takes points, hence the ratio.
        ASSERT_TRUE(b->initWithPosition(Point(from.x * HXPTMRatio, from.y * HXPTMRatio)));
        registry()->addNewObject(b.get());
        b->objBody()->SetTransform(b->objBody()->GetPosition(), c.angle);
        const float health = grumbo->health(), money = bucks();
        b->objBody()->SetLinearVelocity(b2Vec2(40, 0));
        bool reversed = false;
        for (int i = 0; i < 12 && !reversed; ++i) {
            frame({});
            b->update(kDt);
            // The update has just multiplied the speed, so it is set back to 40 m/s with its
            // direction kept. A frame then covers about 0.67 m, and 12 frames cover 8 m, enough to
            // pass a part 5 m away. A boomerang stopped dead counts as turned back.
            b->objBody()->SetLinearVelocity(b2Vec2(b->objBody()->GetLinearVelocity().x > 0 ? 40.0f : -40.0f, 0));
            // Without spin the boomerang keeps the table's angle, so its arms do not swing into
            // neighbouring parts.
            b->objBody()->SetAngularVelocity(0);
            reversed = b->objBody()->GetLinearVelocity().x < 0;
        }
        // Wounds count for every kind of part, whereas trunkHits, damage and pay belong to the
        // trunk alone.
        EXPECT_GT(b->wounds(), 0u) << "a wound at each touch";
        EXPECT_EQ(reversed, c.bounces);
        if (c.bounces) {
            ASSERT_GT(b->trunkHits(), 0u);
            // Several trunk contacts may begin before the loop sees the turn, so loss and pay are
            // checked per hit: two hits cost 2.2 health and pay 0.184.
            EXPECT_NEAR(health - grumbo->health(), 1.1f * b->trunkHits(), 1e-3f);
            EXPECT_NEAR(bucks() - money, 0.092f * b->trunkHits(), 1e-3f);
        } else {
            EXPECT_EQ(b->trunkHits(), 0u);
            EXPECT_FLOAT_EQ(bucks(), money) << "nothing paid";
        }
        registry()->removeObjectAnimated(b.get(), false);
    }
    // Straight down through the ground and the bottom edge.
    auto b = make<HXBoomerang>();
    ASSERT_TRUE(b->initWithPosition(Point(60, 60)));
    registry()->addNewObject(b.get());
    for (int i = 0; i < 20; ++i) {
        // The boomerang's update is not called here, so nothing grows its speed. The fall is
        // renewed each frame, and only a collision could keep it above the edge.
        b->objBody()->SetLinearVelocity(b2Vec2(0, -20));
        frame({});
    }
    EXPECT_LT(b->objBody()->GetPosition().y, 0) << "below the bottom edge";
}

TEST_F(SwungWeaponsTest, BoomerangOffScreenIsPulledBackHeardAndGoesOnlyAfterTenSeconds) {
    const struct {
        const char* what;
        Point at;
        float flown;
        bool pulled, heard, removed;
    } cases[] = {
        {"on screen, long flown", {240, 160}, 11, false, false, false},
        {"just off screen", {480 + 50, 160}, 2, true, false, false},
        {"far off screen", {480 + 200, 160}, 2, true, true, false},
        {"off screen after 10 s", {480 + 50, 160}, 9.99f, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto b = make<HXBoomerang>();
        ASSERT_TRUE(b->initWithPosition(c.at));
        registry()->addNewObject(b.get());
        // One long update stands in for the whole flight so far. The velocity it leaves is cleared
        // afterwards, so whatever motion shows later comes from the short update alone.
        b->update(c.flown);  // the flight so far
        b->objBody()->SetLinearVelocity(b2Vec2(0, 0));
        // This step carries 9.99 s over the limit to 10.01 s. The first row is already at 11 s and
        // stays, because time counts against it only off screen.
        b->update(0.02f);
        const bool inRegistry = !registry()->getObjectsKindOfClass("HXBoomerang").empty();
        EXPECT_EQ(!inRegistry, c.removed);
        if (inRegistry) {
            EXPECT_EQ(b->flySoundPlaying(), c.heard);
            // A pull applied as a force shows in the velocity only after a physics step. The body
            // was at rest and growth leaves zero at zero, so leftward speed means the pull.
            physics->step(kDt, 10, 3);
            const b2Vec2 v = b->objBody()->GetLinearVelocity();
            EXPECT_EQ(v.x < -1, c.pulled) << "toward the centre: " << v.x;
            registry()->removeObjectAnimated(b.get(), false);
        }
    }
}

TEST_F(SwungWeaponsTest, BoomerangControllerThrowsAlongTheSwipeOrAtTheTrunkAndKeepsThree) {
    // A swipe is normalised: (30, 40) has length 50 and gives (0.6, 0.8). An impulse whose x is
    // exactly zero, even (0, 50), counts as a tap and aims from the first point at the second,
    // here straight down. A tiny x that is not zero still counts as a swipe, and being too short
    // to normalise it comes back unchanged.
    const struct {
        b2Vec2 impulse;
        b2Vec2 dir;
    } cases[] = {{{30, 40}, {0.6f, 0.8f}}, {{0, 0}, {0, -1}}, {{0, 50}, {0, -1}}, {{-1e-9f, 0}, {-1e-9f, 0}}};
    for (const auto& c : cases) {
        const b2Vec2 d = HXBoomerangController::throwDirection(c.impulse, b2Vec2(100, 200), b2Vec2(100, 50));
        EXPECT_NEAR(d.x, c.dir.x, 1e-6f);
        EXPECT_NEAR(d.y, c.dir.y, 1e-6f);
    }
    addDoll();
    auto made = make<HXBoomerangController>();
    // The fixture's reference has the base type, so this pointer keeps access to the throw count,
    // while the fixture's reference lets TearDown deselect the controller.
    HXBoomerangController* c = made.get();
    controller = made;
    ASSERT_TRUE(c->initWithDictionary(nullptr));
    layer->setSelectedItemController(controller.get());
    // Weak references watch the boomerangs without keeping them alive, so the oldest one's removal
    // can be seen at the end.
    std::vector<WeakPtr<HXGameObject>> thrown;
    for (int i = 0; i < 4; ++i) {
        auto finger = touchAt(1 + i, Point(100, 250));
        layer->touchesBeganWithEvent({finger}, nullptr);
        if (i == 0) {
            // Touches carry UI coordinates, so the layer point is converted first. The move is
            // (30, 40) points, and its direction (0.6, 0.8) at speed 10 gives the (6, 8) checked
            // below.
            finger->moveTo(QKDirector::sharedDirector()->convertToUI(Point(130, 290)), 0.1);
            layer->touchesMovedWithEvent({finger}, nullptr);
        }
        layer->touchesEndedWithEvent({finger}, nullptr);
        auto flying = registry()->getObjectsKindOfClass("HXBoomerang");
        ASSERT_FALSE(flying.empty());
        // The newest boomerang is the last in the registry's list.
        thrown.emplace_back(flying.back());
        b2Body* body = flying.back()->objBody();
        if (i == 0) {
            EXPECT_NEAR(body->GetPosition().x * HXPTMRatio, 130, 1e-3f) << "from where the finger last was";
            EXPECT_NEAR(body->GetLinearVelocity().x, 6, 1e-4f);
            EXPECT_NEAR(body->GetLinearVelocity().y, 8, 1e-4f);
        } else {
            const b2Vec2 toTrunk = HXPTMRatio * trunk()->GetPosition() - b2Vec2(100, 250);
            const b2Vec2 v = body->GetLinearVelocity();
            // The cross product is near zero when the throw is parallel to the line to the trunk.
            // At speed 10 the tolerance, scaled by the distance, allows a sine of 0.001.
            EXPECT_NEAR(b2Cross(v, toTrunk), 0, 1e-2f * toTrunk.Length()) << "a tap throws at the trunk";
            EXPECT_NEAR(v.Length(), 10, 1e-4f);
        }
        EXPECT_FLOAT_EQ(body->GetAngularVelocity(), 2);
    }
    EXPECT_EQ(registry()->getObjectsKindOfClass("HXBoomerang").size(), 3u);
    EXPECT_FALSE(thrown[0].get()) << "the fourth removed the oldest at once";
    // The count covers all throws made, including the one whose boomerang has been removed.
    EXPECT_EQ(c->thrown(), 4u);
}
}  // namespace
