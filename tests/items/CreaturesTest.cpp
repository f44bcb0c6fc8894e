// The creatures that bite, sting and carry the doll: the jaws' rhythms, bite search, bite
// timer and explosion countdown; the false teeth's walk and bite; the wasp's states and the
// order of its handlers; the swarm's emission, break-away and rejoin; the hive's and the
// smoke monster's catch rules, flings, holds and idle loops.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "character/HXGrumboTouchHandler.h"
#include "core/HXPhysicsWorld.h"
#include "engine/QKActionManager.h"
#include "engine/QKDirector.h"
#include "items/creatures/HXBitingObject.h"
#include "items/creatures/HXFalseTeeth.h"
#include "items/creatures/HXHive.h"
#include "items/creatures/HXSpriteParticleSystem.h"
#include "items/creatures/HXWasp.h"
#include "items/creatures/HXWaspController.h"
#include "items/gadgets/HXSmokeMonster.h"
#include "items/gadgets/HXSmokeMonsterController.h"
#include "platform/Clock.h"
#include "tests/items/ItemsTestSupport.h"

namespace {
// Runs the creature items against a live doll and physics world in small fixed time steps, and
// checks the states, counters and joints they expose. Setup makes the doll and enters the layer;
// the helpers then build items from dictionaries. Jaws, wasps and swarms are mostly driven by
// calling their update directly, while hives and monsters need worldFrames, which moves the clock,
// the physics and the scheduler together. Fake character parts steer the bite searches, which meet
// the newest body first. A hive or monster that a test makes itself runs from the scheduler, so
// the test takes it off there before dropping it.
struct CreaturesTest : ItemsTest {
    // Wall time that stands still unless worldFrames advances it, so holds and pauses measured on
    // it last an exact number of frames. Tests that call update directly leave it at 100.
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(100);
    // Bodies made by fakePart. They belong to the fixture, since no game object stands behind them
    // to destroy them.
    std::vector<b2Body*> extra;
    // The part records behind those bodies, owned here through raw pointers and freed in TearDown
    // after the bodies that refer to them.
    std::vector<GrumboPartInfo*> infos;

    void SetUp() override {
        ItemsTest::SetUp();
        Clock::setShared(clock);
        QKSpriteFrameCache* frames = QKSpriteFrameCache::sharedSpriteFrameCache();
        // Registers the jaw and wasp picture names as aliases of the test brick's frame, so items
        // that look up these pictures by name find one without the real art being loaded.
        for (const char* name : {"Bite1.png", "Bite2.png", "Bite3.png", "Bite4.png", "FakeTeeth_bottom-jaw.png",
                                 "FakeTeeth_top-jaw.png", "Wasps1.png", "Wasps2.png", "Wasps3.png"})
            frames->addSpriteFrameName(frames->spriteFrameByName("TestBrick.png"), name);
        addDoll();
        layer->onEnter();
    }
    void TearDown() override {
        // The bodies must go while the world still exists, so this loop runs before the base
        // TearDown. The body's data is deleted first, because after DestroyBody the pointer to it
        // can no longer be read.
        for (b2Body* b : extra) {
            HXDeleteBodyData(b);
            HXWorld->DestroyBody(b);
        }
        for (GrumboPartInfo* i : infos) delete i;
        layer->onExit();
        ItemsTest::TearDown();
        // The shared clock is cleared last, so whatever the layer and the base class do while
        // closing still reads the manual clock.
        Clock::setShared(nullptr);
    }

    // A body that reads as a part of the character (no doll behind it), newest in the world.
    b2Body* fakePart(int index, b2Vec2 at) {
        b2BodyDef bd;
        bd.type = b2_dynamicBody;
        bd.position = at;
        // Without gravity the part stays where the test put it, even if the world is stepped.
        bd.gravityScale = 0;
        b2Body* b = HXWorld->CreateBody(&bd);
        b2CircleShape c;
        c.m_radius = 0.5f;
        // A sensor reports contacts but pushes nothing, so a part may lie right on top of the jaws
        // without shoving them away.
        b->CreateFixture(&c, 1)->SetSensor(true);
        auto* info = new GrumboPartInfo;
        info->partIndex = index;
        infos.push_back(info);
        auto* d = new GameObjectData(kGameObjectDataTypeCharacterPart);
        // The part index travels in userInfo; together with the character-part type it is what
        // makes a bare circle read as an arm, a leg or a torso.
        d->userInfo = info;
        HXSetBodyData(b, d);
        extra.push_back(b);
        return b;
    }

    // Arguments run bottom low, bottom high, top low, top high, in degrees, then one duration
    // shared by both jaws, so the two swings start and end together.
    static Ptr<Dictionary> rhythm(float bl, float bh, float tl, float th, float d) {
        return definition({{"BottomJawLowAngle", Value(bl)}, {"BottomJawHighAngle", Value(bh)},
                           {"TopJawLowAngle", Value(tl)}, {"TopJawHighAngle", Value(th)},
                           {"BottomAnimationDuration", Value(d)}, {"TopAnimationDuration", Value(d)}});
    }
    // Defaults for a pair of jaws. The head and limb cling offsets differ on purpose, so a test
    // can tell from the joint's anchor which of them was used.
    Ptr<Dictionary> jawsDefinition(Dictionary::Map more = {}) {
        Dictionary::Map keys{{"itemID", Value("TestJaws")},
                             {"SpriteFrameName", Value("TestBrick.png")},
                             {"BottomJawSprite", Value("TestBrick.png")},
                             {"TopJawSprite", Value("TestBrick.png")},
                             {"Money", Value(2.0)},
                             {"Damage", Value(10.0)},
                             {"ClingOffsetForHead", Value(point(3, 0.5f))},
                             {"ClingOffsetForParts", Value(point(2, 0.25f))},
                             {"PhysicalBody", Value(definition({{"Density", Value(1.0)}}))}};
        // Assignment, not insert: a key given by the test replaces the default of the same name,
        // and a new key is added.
        for (auto& [k, v] : more) keys[k] = v;
        return definition(std::move(keys));
    }
    Ptr<HXBitingObject> jawsAt(b2Vec2 at, Dictionary::Map more = {}) {
        return objectWith<HXBitingObject>(jawsDefinition(std::move(more)).get(), at);
    }
    b2Vec2 trunk() const { return grumbo->body()->GetPosition(); }
    void actionsFor(float seconds) {
        // The half added before the cast rounds to the nearest frame instead of cutting off. For
        // 0.1 s the sum is 6.5, which gives 6 updates; without it a float product just under 6
        // would give 5.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) QKActionManager::sharedManager()->update(kDt);
    }
    // One world frame of a hive or monster: the wall clock, the step, the scheduler.
    void worldFrames(int n) {
        for (int i = 0; i < n; ++i) {
            // The clock moves first, so the physics step and the scheduled updates of this frame
            // both see the new time.
            clock->advance(kDt);
            physics->step(kDt, 10, 3);
            tick(1);
        }
    }
    // Counts the joints of the whole world, the doll's own among them. Tests therefore take the
    // count before a catch and compare against it, never against zero.
    unsigned joints() const {
        unsigned n = 0;
        for (const b2Joint* j = HXWorld->GetJointList(); j; j = j->GetNext()) ++n;
        return n;
    }
};
}  // namespace

// ---- biting jaws ---------------------------------------------------------------------------

TEST_F(CreaturesTest, JawRhythmsSwingAsDefinedAndAJawWithoutRhythmsRestsAtZero) {
    // Only the bottom low angle (12) and the top high angle (-20) differ from zero, so after one
    // duration the readings show which end each jaw swings to first.
    Ptr<HXBitingObject> jaws = jawsAt(trunk() - b2Vec2(10, 0), {{"BitingAnimationIdle", Value(rhythm(12, 0, 0, -20, 0.1f))}});
    ASSERT_TRUE(jaws);
    actionsFor(0.1f + kDt);  // the first step starts the swings
    EXPECT_NEAR(jaws->bottomJawSprite()->rotation(), 12, 0.5f) << "the bottom jaw goes to its low angle first";
    EXPECT_NEAR(jaws->topJawSprite()->rotation(), -20, 0.5f) << "the top jaw to its high angle";
    actionsFor(0.1f);
    EXPECT_NEAR(jaws->bottomJawSprite()->rotation(), 0, 0.5f);
    EXPECT_NEAR(jaws->topJawSprite()->rotation(), 0, 0.5f);

    // No rhythm key at all: the jaws must cope with the missing dictionary and stay at rest.
    Ptr<HXBitingObject> plain = jawsAt(trunk() - b2Vec2(12, 0));
    ASSERT_TRUE(plain);
    actionsFor(0.5f);
    EXPECT_EQ(plain->bottomJawSprite()->rotation(), 0);
    EXPECT_EQ(plain->topJawSprite()->rotation(), 0);
}

TEST_F(CreaturesTest, TheBiteSearchTakesTheNewestFreeLimbOrHeadAndNeverTheTorso) {
    Ptr<HXBitingObject> jaws = jawsAt(trunk() - b2Vec2(8, 4));
    ASSERT_TRUE(jaws);
    // The doll makes its trunk, arms and legs, then its head: the head is the newest part.
    jaws->checkDistanceToGrumboAndBite();
    // Box2D puts a new body at the front of the world's list, so a walk from the front meets the
    // head before the legs, the arms and the trunk.
    EXPECT_EQ(jaws->lastLeapTarget(), grumbo->head());
    EXPECT_EQ(jaws->checkBiteTime(), 0);

    // A head that another pair already bites is skipped: the left leg is next.
    Ptr<HXBitingObject> other = jawsAt(trunk() - b2Vec2(12, 4));
    other->clingTo(grumbo->head());
    ASSERT_TRUE(other->isClung());
    jaws->checkDistanceToGrumboAndBite();
    EXPECT_EQ(jaws->lastLeapTarget(), grumbo->leftLeg());
    EXPECT_FALSE(jaws->shouldClingTo(grumbo->head())) << "nor clung to";
    EXPECT_FALSE(jaws->shouldClingTo(grumbo->body())) << "the torso never";

    // Far from the doll only a torso is in reach: no leap.
    Ptr<HXBitingObject> far = jawsAt(trunk() + b2Vec2(60, 0));
    // A torso only 2 m away, with the real doll about 60 m off. Zero leaps then shows that the
    // torso was refused, not merely that nothing was near.
    fakePart(kGrumboPartBody, trunk() + b2Vec2(62, 0));
    far->checkDistanceToGrumboAndBite();
    EXPECT_EQ(far->leaps(), 0u);
}

TEST_F(CreaturesTest, JawsRightOfTheTorsoFaceLeftAndWeldWithTheOffsetMirrored) {
    // Same distance on both sides of the trunk, so the only thing that differs is the side, which
    // decides the flip when the jaws are made.
    Ptr<HXBitingObject> left = jawsAt(trunk() - b2Vec2(10, 0));
    Ptr<HXBitingObject> right = jawsAt(trunk() + b2Vec2(10, 0));
    ASSERT_TRUE(left && right);
    EXPECT_FALSE(left->flipped());
    EXPECT_TRUE(right->flipped());
    left->clingTo(grumbo->rightArm());
    right->clingTo(grumbo->head());
    ASSERT_TRUE(left->clingJoint() && right->clingJoint());
    // Anchor B lies in the jaws' own frame. The unflipped pair keeps the defined x of 2; the
    // flipped pair below turns the head offset's 3 into -3, while y is not mirrored for the limb
    // checked here.
    EXPECT_FLOAT_EQ(left->clingJoint()->GetLocalAnchorB().x, 2) << "a limb takes the parts' offset";
    EXPECT_FLOAT_EQ(left->clingJoint()->GetLocalAnchorB().y, 0.25f);
    EXPECT_FLOAT_EQ(right->clingJoint()->GetLocalAnchorB().x, -3) << "the head's offset, mirrored";
    EXPECT_FLOAT_EQ(right->clingJoint()->GetReferenceAngle(), right->normalAngle()) << "no half turn when flipped";
    EXPECT_NEAR(left->clingJoint()->GetReferenceAngle(), left->normalAngle() + b2_pi, 1e-5f);
    EXPECT_EQ(left->currentRhythm(), "BitingAnimationParts");
    EXPECT_EQ(right->currentRhythm(), "BitingAnimationHead");
}

TEST_F(CreaturesTest, ALeapAtATargetOnTheJawsOwnPositionGivesNoTurn) {
    Ptr<HXBitingObject> jaws = jawsAt(trunk() + b2Vec2(0, 30));
    ASSERT_TRUE(jaws);
    // The part sits exactly on the jaws, so the vector to the target has no length and no
    // direction. Dividing by that length would give a velocity that is not a number; the leap must
    // still count, but without a turn.
    fakePart(kGrumboPartRightArm, jaws->objBody()->GetPosition());
    jaws->checkDistanceToGrumboAndBite();
    EXPECT_EQ(jaws->leaps(), 1u);
    EXPECT_TRUE(std::isfinite(jaws->objBody()->GetAngularVelocity()));
    EXPECT_EQ(jaws->objBody()->GetAngularVelocity(), 0);

    // A target away from the mouth turns the jaws towards it.
    Ptr<HXBitingObject> aimed = jawsAt(trunk() + b2Vec2(-20, 30));
    // This part is made last, so the search meets it before the doll and the earlier fake part. It
    // lies 5 m straight above jaws that face right, hence the quarter turn.
    fakePart(kGrumboPartLeftArm, aimed->objBody()->GetPosition() + b2Vec2(0, 5));
    aimed->checkDistanceToGrumboAndBite();
    EXPECT_GT(aimed->lastLeapAngularImpulse(), 0) << "a quarter turn to the left, anticlockwise";
}

TEST_F(CreaturesTest, JawsBiteRightAfterTheWeldThenOnceASecondAndNotWhileHeld) {
    Ptr<HXBitingObject> jaws = jawsAt(trunk() - b2Vec2(6, 0));
    ASSERT_TRUE(jaws);
    jaws->clingTo(grumbo->leftArm());
    const float health = grumbo->health();
    jaws->update(kDt);
    EXPECT_EQ(jaws->bites(), 1u) << "the first bite comes in the frame after the weld";
    EXPECT_LT(grumbo->health(), health);
    // With the update above this makes 60 frames, just short of the next bite. The two further
    // updates below leave room for rounding in the summed frame times.
    for (int i = 0; i < 59; ++i) jaws->update(kDt);
    EXPECT_EQ(jaws->bites(), 1u);
    for (int i = 0; i < 2; ++i) jaws->update(kDt);
    EXPECT_EQ(jaws->bites(), 2u) << "then one a second";
    jaws->setIsObjectTaken(true);
    // Three seconds, long enough for three more bites if the hold did not stop them. The same
    // frames show that checkBiteTime is counted separately from the bite timer.
    for (int i = 0; i < 180; ++i) jaws->update(kDt);
    EXPECT_EQ(jaws->bites(), 2u) << "a finger holding them stops the biting";
    EXPECT_GT(jaws->checkBiteTime(), 2.9f) << "but the leap wait runs on";
}

TEST_F(CreaturesTest, EachWeldRestartsTheExplosionCountdownOfAnExplodingPair) {
    Ptr<HXBitingObject> bomb = jawsAt(trunk() - b2Vec2(6, 0), {{"ExplodeAfterBiteDelay", Value(3.0)}});
    Ptr<HXBitingObject> plain = jawsAt(trunk() - b2Vec2(9, 0));
    ASSERT_TRUE(bomb && plain);
    bomb->clingTo(grumbo->leftArm());
    plain->clingTo(grumbo->rightArm());
    // 170 frames are about 2.83 s, short of the 3 s delay; the 20 that follow bring it to about
    // 3.17 s. The margins on both sides keep the test from depending on the exact frame of the
    // explosion.
    tick(170);
    EXPECT_FALSE(bomb->isExploded());
    tick(20);
    EXPECT_TRUE(bomb->isExploded()) << "3 s after the weld";
    tick(600);
    EXPECT_FALSE(plain->isExploded()) << "without the key a bite starts no countdown";
}

// ---- false teeth ---------------------------------------------------------------------------

TEST_F(CreaturesTest, TheTeethLeapAtEveryFreePartTheyMeetBeforeTheTorso) {
    // Only an id and a picture. The teeth must supply their jaw places, rhythms and bite values
    // themselves.
    Ptr<Dictionary> def = definition({{"itemID", Value("TestTeeth")}, {"SpriteFrameName", Value("TestBrick.png")}});
    Ptr<HXFalseTeeth> teeth = objectWith<HXFalseTeeth>(def.get(), trunk() - b2Vec2(8, 0));
    ASSERT_TRUE(teeth);
    EXPECT_FALSE(teeth->flipped());
    EXPECT_FLOAT_EQ(teeth->bottomJawSprite()->position().x, 0.2f * HXPTMRatio);
    // Unlike the jaws, which leap once per search at the first fitting part, the teeth go on
    // through the list and leap at each free part until a torso ends the walk: one head, two legs
    // and two arms make five.
    teeth->checkDistanceToGrumboAndBite();
    EXPECT_EQ(teeth->leaps(), 5u) << "head, legs and arms: the walk stops at the trunk";

    Ptr<HXFalseTeeth> right = objectWith<HXFalseTeeth>(def.get(), trunk() + b2Vec2(8, 0));
    EXPECT_TRUE(right->flipped());
    EXPECT_FLOAT_EQ(right->bottomJawSprite()->position().x, 3.4f * HXPTMRatio);
    EXPECT_EQ(right->topJawSprite()->anchorPoint(), Point(1, 0));
    fakePart(kGrumboPartBody, trunk() + b2Vec2(8, 2));  // now the newest body
    right->checkDistanceToGrumboAndBite();
    EXPECT_EQ(right->leaps(), 0u) << "a torso first in the walk stops it at once";
    // Calls the weld directly, without the search, to show that clingTo itself refuses the torso
    // and does not rely on the walk having stopped there.
    right->clingTo(grumbo->body());
    EXPECT_FALSE(right->clingJoint()) << "never welded to the torso";

    teeth->clingTo(grumbo->rightLeg());
    ASSERT_TRUE(teeth->clung());
    EXPECT_EQ(teeth->rhythm(), 1);
    const float health = grumbo->health();
    // The first update bites, and the second bite falls due about 60 frames later; 62 updates
    // reach it with a little room and stay far from a third.
    for (int i = 0; i < 62; ++i) teeth->update(kDt);
    EXPECT_EQ(teeth->bites(), 2u) << "one right after the weld, one a second later";
    EXPECT_LT(grumbo->health(), health);
}

// ---- the wasp ------------------------------------------------------------------------------

TEST_F(CreaturesTest, AWaspHoldsTwoSecondsThenWandersInTheSameFrame) {
    Ptr<HXWasp> wasp = make<HXWasp>();
    ASSERT_TRUE(wasp->initWithBathNodePosition(nullptr, Point(100, 100)));
    EXPECT_EQ(wasp->currentState(), HXWasp::kStateInSwarm);
    EXPECT_LT(wasp->timeToSting(), 15);
    // The sting time is random below 15 s and could run out during the 2 s hold. Setting it to 100
    // keeps a sting from changing the state in the middle of the test.
    wasp->setTimeToSting(100);
    wasp->setCurrentState(HXWasp::kStateHold);
    // 119 frames are about 1.98 s, so the hold must still stand. The next update is a millisecond
    // longer, which carries the sum past 2 s whatever the float rounding did.
    for (int i = 0; i < 119; ++i) wasp->update(kDt);
    EXPECT_EQ(wasp->currentState(), HXWasp::kStateHold);
    wasp->update(kDt + 0.001f);
    EXPECT_EQ(wasp->currentState(), HXWasp::kStateWander);
    EXPECT_EQ(wasp->lastHandlers(), (std::vector<int>{4, 2})) << "the hold ends and the wander starts at once";

    // Setting the state it has changes nothing: the wander target stays.
    const Point target = wasp->waspTarget();
    wasp->setCurrentState(HXWasp::kStateWander);
    EXPECT_EQ(wasp->waspTarget(), target);

    // Back to the swarm: a wasp at its place waits out its delay.
    wasp->setCurrentState(HXWasp::kStateToHive);
    EXPECT_LE(wasp->hiveDelay(), 0.2f);
    // With the hive moved onto the wasp there is no way left to fly, so only the delay remains. It
    // is at most 0.2 s, or 12 frames, and the loop below allows 13.
    wasp->setHivePosition(wasp->waspNode()->position());
    for (int i = 0; i < 13 && wasp->currentState() == HXWasp::kStateToHive; ++i) wasp->update(kDt);
    EXPECT_EQ(wasp->currentState(), HXWasp::kStateInSwarm);
}

TEST_F(CreaturesTest, ASwarmEmitsFromItsSecondFrameBreaksAwayOnAFastDragAndTakesWanderersBack) {
    Ptr<HXSpriteParticleSystem> swarm = make<HXSpriteParticleSystem>();
    ASSERT_TRUE(swarm->initWithTotalParticles(10));
    layer->addChildZ(swarm.get(), 750);
    swarm->setLife(2.6f);
    swarm->setEmissionRate(1 / 0.26f);  // one every 0.26 s
    swarm->setDuration(-1);
    // The first wasps grow older than the 2.6 s life set above during the long run that follows.
    // Without endless life some would be gone when the count of ten is checked.
    swarm->setInfinityLife(true);
    swarm->setCenterOfGravity(Point(200, 200));
    // 16 frames are about 0.267 s, already more than the 0.26 s interval, yet nothing comes out:
    // the first frame is not counted, which leaves 0.25 s. The 17th frame brings the counted time
    // to 0.267 s.
    for (int i = 0; i < 16; ++i) swarm->update(kDt);
    EXPECT_EQ(swarm->particleCount(), 0);
    swarm->update(kDt);
    EXPECT_EQ(swarm->particleCount(), 1) << "the first 0.26 s after the first frame";
    // About 3.3 s more would be enough for twelve wasps at this rate, so it is the capacity of 10
    // that stops the count and not a lack of time.
    for (int i = 0; i < 200; ++i) swarm->update(kDt);
    EXPECT_EQ(swarm->particleCount(), 10) << "and no more than its capacity";

    // Moving the centre moves every particle with it.
    const Point before = swarm->particle(3).pos;
    swarm->setCenterOfGravity(Point(230, 190));
    EXPECT_EQ(swarm->particle(3).pos, before + Point(30, -10));

    swarm->setHiveSpeed(Point(400, 0));
    swarm->update(kDt);
    EXPECT_EQ(swarm->waspsPerState()[HXWasp::kStateToHive], 0) << "400 points/s is not a fast drag";
    swarm->waspAt(0)->setCurrentState(HXWasp::kStateWander);
    // Placed about 130 points from the centre at (230, 190). Left near it, the wanderer would
    // rejoin the swarm in the next update and could no longer show that break-away passes it over.
    swarm->waspAt(0)->setNewPos(Point(300, 300));
    swarm->setHiveSpeed(Point(401, 0));
    swarm->update(kDt);
    EXPECT_EQ(swarm->waspsPerState()[HXWasp::kStateToHive], 3) << "30 % of ten break away";
    EXPECT_EQ(swarm->waspAt(0)->currentState(), HXWasp::kStateWander) << "never a wanderer";

    swarm->waspAt(0)->setNewPos(swarm->centerOfGravity() + Point(39, 0));
    swarm->update(kDt);
    EXPECT_EQ(swarm->waspAt(0)->currentState(), HXWasp::kStateInSwarm) << "a wanderer near the centre rejoins";
    swarm->removeFromParentWithCleanup();
}

TEST_F(CreaturesTest, ASwarmWithoutWaspsNeverEmits) {
    Ptr<HXSpriteParticleSystem> none = make<HXSpriteParticleSystem>();
    Ptr<Dictionary> empty = definition({{"maxParticles", Value(0)}, {"particleLifespan", Value(1.0)}});
    ASSERT_TRUE(none->initWithDictionary(empty.get()));
    Ptr<HXSpriteParticleSystem> missing = make<HXSpriteParticleSystem>();
    // A missing file still initialises successfully and gives an empty swarm, so a caller can't
    // learn of the missing file from the return value.
    ASSERT_TRUE(missing->initWithFile("NoSuchSwarm.plist"));
    for (int i = 0; i < 120; ++i) {
        none->update(kDt);
        missing->update(kDt);
    }
    EXPECT_EQ(none->particleCount(), 0);
    EXPECT_EQ(missing->particleCount(), 0);
}

// ---- the hive and the smoke monster --------------------------------------------------------

TEST_F(CreaturesTest, TheHiveCatchesOnceWhenItSettlesFlingsTheDollAndLetsGoAfterFourSeconds) {
    Ptr<HXHive> hive = make<HXHive>();
    ASSERT_TRUE(hive->init());
    const Point over(trunk().x * HXPTMRatio, trunk().y * HXPTMRatio);
    // The catch is tried at the swarm's centre, in points, so the trunk's position in metres is
    // scaled by HXPTMRatio first.
    hive->wasps()->setCenterOfGravity(over);
    const float health = grumbo->health();
    worldFrames(1);
    ASSERT_EQ(hive->currentState(), HXHive::kStateHolding) << "the first idle frame tries a catch";
    EXPECT_EQ(hive->catcher().flings(), 1u) << "flung at once";
    EXPECT_FLOAT_EQ(grumbo->health(), health) << "with no damage at the catch";
    // The catch fling comes in the first frame. A pause of more than 0.4 s takes 25 frames, and
    // 238 frames hold nine of those (225), which makes ten flings. Nine of them hurt, hence the
    // loss of at least 9 * 50.
    worldFrames(238);
    EXPECT_EQ(hive->currentState(), HXHive::kStateHolding);
    EXPECT_EQ(hive->catcher().flings(), 10u) << "again each time more than 0.4 s have passed";
    EXPECT_LE(grumbo->health(), health - 9 * 50) << "50 a fling";
    // 243 frames after the catch are about 4.05 s, just past the end of the hold; at 238 frames,
    // about 3.97 s, it still stood.
    worldFrames(5);
    EXPECT_EQ(hive->currentState(), HXHive::kStateIdle) << "let go 4 s after the catch";
    EXPECT_FALSE(hive->catcher().holding());

    // Just after a release the idle cycle does not try again over the doll.
    hive->wasps()->setCenterOfGravity(Point(grumbo->body()->GetPosition().x * HXPTMRatio,
                                            grumbo->body()->GetPosition().y * HXPTMRatio));
    worldFrames(60);
    EXPECT_EQ(hive->currentState(), HXHive::kStateIdle);
    NSObjectScheduling::unscheduleAllSelectors(hive.get());
}

TEST_F(CreaturesTest, TheHiveLeavesAPartlyFrozenOrKnockedOutDoll) {
    Ptr<HXHive> hive = make<HXHive>();
    ASSERT_TRUE(hive->init());
    const Point over(trunk().x * HXPTMRatio, trunk().y * HXPTMRatio);
    // A single frozen arm is enough to refuse the whole doll. The effect is removed before the
    // next check, so that the knock-out alone has to cause the second refusal.
    freezePart(grumbo->leftArm(), 10);
    EXPECT_FALSE(hive->checkForBodyToCatch(over));
    grumbo->freezeEffect()->removeEffectWithDuration(0);
    grumbo->setIsKnockedOut(true);
    EXPECT_FALSE(hive->checkForBodyToCatch(over));
    grumbo->setIsKnockedOut(false);
    const unsigned own = joints();
    EXPECT_TRUE(hive->checkForBodyToCatch(over));
    EXPECT_EQ(joints(), own + 1);
    NSObjectScheduling::unscheduleAllSelectors(hive.get());
    // Drops the test's pointer after the scheduler has let go of the hive. Its end must also
    // destroy the joint, or the doll would stay tied to a body nobody moves.
    hive = nullptr;
    EXPECT_EQ(joints(), own) << "the hive's joint goes with it";
}

TEST_F(CreaturesTest, FlingsGoHighFromLowAndLowFromHighAcrossTheField) {
    // The goal's x is drawn at random, so 40 draws are checked against the set of allowed places
    // instead of one value.
    for (int i = 0; i < 40; ++i) {
        const b2Vec2 low = HXCharacterCatcher::flingGoal(b2Vec2(5, 4));
        EXPECT_FLOAT_EQ(low.y, 18);
        EXPECT_TRUE(low.x == 30 || (low.x >= 0 && low.x <= 27 && std::fmod(low.x, 3) == 0)) << low.x;
        const b2Vec2 high = HXCharacterCatcher::flingGoal(b2Vec2(HXWorldCenter.x + 1, 12));
        EXPECT_NEAR(high.y, 2.0f / 3, 1e-5f);
        EXPECT_TRUE(high.x == -3 || (high.x >= 0 && high.x <= 27)) << high.x;
    }
}

TEST_F(CreaturesTest, IdleLoopsPassTheirStartOrCircleBelowIt) {
    const Point s(200, 100);
    struct Case {
        int style;
        float t;
        Point want;
    } cases[] = {{0, 0, s}, {0, 0.5f, Point(100, 100)}, {0, 1, s}, {0, 1.5f, Point(300, 100)},
                 {1, 0, s}, {1, 0.5f, Point(200, 0)},   {1, 1, s}, {1, 1.5f, Point(200, 200)},
                 {2, 0, Point(200, 75)}, {2, 0.5f, Point(200, 225)}};
    for (const Case& c : cases) {
        const Point p = HXCharacterCatcher::idleLoopPoint(c.style, c.t, s);
        EXPECT_NEAR(p.x, c.want.x, 1e-3f) << c.style << " at " << c.t;
        EXPECT_NEAR(p.y, c.want.y, 1e-3f) << c.style << " at " << c.t;
    }
}

TEST_F(CreaturesTest, TheMonsterHitsTenTimesAtMostNeverBruisingTheLeftLegAndHoversBeforeItLoops) {
    Ptr<HXSmokeMonster> monster = make<HXSmokeMonster>();
    ASSERT_TRUE(monster->init());
    // Following a finger across the doll, it never catches; let go over it, it does at once.
    const Point over(trunk().x * HXPTMRatio, trunk().y * HXPTMRatio);
    // The target lies 200 points beyond the doll, so the monster crosses him on its way. With the
    // target on the doll it would arrive and go idle, and the test could no longer show that
    // following doesn't catch.
    monster->setMonsterTarget(over - Point(0, 200));
    for (int i = 0; i < 600 && std::hypot(monster->position().x - over.x, monster->position().y - over.y) > 4; ++i)
        worldFrames(1);
    ASSERT_EQ(monster->currentState(), HXSmokeMonster::kStateFollowing);
    EXPECT_FALSE(monster->catcher().holding());
    monster->setCurrentState(HXSmokeMonster::kStateGoing);
    worldFrames(1);
    ASSERT_EQ(monster->currentState(), HXSmokeMonster::kStateHolding) << "let go over the doll, it catches at once";
    // 250 frames are about 4.17 s, enough for the hold to end and the monster to fall back to
    // idle.
    worldFrames(250);
    EXPECT_EQ(monster->currentState(), HXSmokeMonster::kStateIdle);
    EXPECT_LE(monster->hits(), 10u);
    EXPECT_GE(monster->hits(), 9u);
    EXPECT_EQ(monster->hitsPerPart()[kGrumboPartLeftLeg], 0u);

    // Idle: it stays for 2 s, then draws its loop.
    monster->setMonsterTarget(Point(100, 500));
    monster->setCurrentState(HXSmokeMonster::kStateIdle);
    const Point start = monster->position();
    // 119 frames stay just inside the 2 s hover, so the position must be exactly unchanged; 30
    // more reach about 2.5 s, well into the loop.
    worldFrames(119);
    EXPECT_EQ(monster->position(), start);
    worldFrames(30);
    EXPECT_NE(monster->position(), start);
    NSObjectScheduling::unscheduleAllSelectors(monster.get());
}

TEST_F(CreaturesTest, TheMonsterFlingsTheDollToTheSidesOfTheFieldNotThroughThem) {
    // Caught again and again, the doll is flung across the field and against its sides: his
    // trunk stays on the screen, where the player sees him, however hard he is thrown.
    Ptr<HXSmokeMonster> monster = make<HXSmokeMonster>();
    ASSERT_TRUE(monster->init());
    // Both extremes start at the opposite side, so the first trunk positions sampled replace them.
    float left = HXWorldSize.x, right = 0;
    for (int catches = 0; catches < 4; ++catches) {
        worldFrames(120);  // let go, he lands
        if (grumbo->isKnockedOut()) grumbo->wakeUp();  // a knocked-out doll is not caught
        const Point over(trunk().x * HXPTMRatio, trunk().y * HXPTMRatio);
        monster->setMonsterTarget(over);
        for (int i = 0; i < 600 && monster->currentState() == HXSmokeMonster::kStateFollowing; ++i) {
            // The doll may still be rolling or getting up, so the target is set to his trunk again
            // in each frame. The loop ends when the monster arrives and leaves the following
            // state, or after 600 frames.
            monster->setMonsterTarget(Point(trunk().x * HXPTMRatio, trunk().y * HXPTMRatio));
            worldFrames(1);
        }
        monster->setMonsterTarget(Point(trunk().x * HXPTMRatio, trunk().y * HXPTMRatio));
        monster->setCurrentState(HXSmokeMonster::kStateGoing);
        worldFrames(1);
        ASSERT_EQ(monster->currentState(), HXSmokeMonster::kStateHolding) << "catch " << catches;
        for (int frame = 0; frame < 250; ++frame) {
            worldFrames(1);
            left = std::min(left, trunk().x);
            right = std::max(right, trunk().x);
        }
    }
    // The four limits work in pairs: the first two prove that the doll really reached both sides,
    // without which the last two, that he stayed inside them, would pass for a doll that was
    // hardly thrown.
    EXPECT_LT(left, 3.0f) << "flung against the left side";
    EXPECT_GT(right, HXWorldSize.x - 6) << "flung to the right";
    EXPECT_GT(left, 1.0f) << "his trunk went through the left side, off the screen";
    EXPECT_LT(right, HXWorldSize.x - 1.0f) << "his trunk went through the right side, off the screen";
    NSObjectScheduling::unscheduleAllSelectors(monster.get());
}

TEST_F(CreaturesTest, AFingerPutOnTheDollCallsTheMonsterOverHimInsteadOfDraggingHim) {
    Ptr<HXGameItemController> held;
    auto* item = putControllerOnLayer<HXSmokeMonsterController>(layer.get(), held, Dictionary::create({}).get());
    ASSERT_TRUE(item && item->smokeMonster());
    const Point over(trunk().x * HXPTMRatio, trunk().y * HXPTMRatio);
    auto finger = touchAt(1, over);
    layer->touchesBeganWithEvent({finger}, nullptr);
    // The item must claim the touch before the doll does. If both took it, the finger would drag
    // him while the monster flew to the same place.
    EXPECT_EQ(grumbo->touchHandler()->getTouchedParts(), 0u) << "the doll is not taken by the finger";
    EXPECT_EQ(layer->dragCount(), 0u);
    EXPECT_EQ(item->smokeMonster()->currentState(), HXSmokeMonster::kStateFollowing);
    EXPECT_NEAR(item->smokeMonster()->monsterTarget().x, over.x, 1) << "the finger is its target";
    EXPECT_NEAR(item->smokeMonster()->monsterTarget().y, over.y, 1);
    layer->touchesEndedWithEvent({finger}, nullptr);
    EXPECT_EQ(item->smokeMonster()->currentState(), HXSmokeMonster::kStateGoing);
    takeControllerOffLayer(layer.get(), held);
}

TEST_F(CreaturesTest, TheMonsterLoopsItsFiguresOnTheScreenFromItsStartHighUp) {
    // Made where it starts, high up, it hovers and draws every style whole without its cloud
    // leaving the window; and from low down its figures rise above the start as drawn.
    grumbo->knockOut(100);  // nothing to catch on the way
    const float H = QKDirector::sharedDirector()->winSize().height;
    // Indexed by movement style, so the order must match the style numbers used by idleLoopPoint.
    const float height[3] = {100, 200, 150};  // the figures' heights: two 50s, two 50s on end, a 75 circle
    for (float startY : {18 * HXPTMRatio, H - 30, 0.4f * H}) {
        std::set<int> styles;
        // The style is drawn when a monster is made, so seeds are tried until all three have
        // turned up. The limit of 40 ends the search if one never does, and the size check after
        // the loop then fails.
        for (uint64_t seed = 1; styles.size() < 3 && seed < 40; ++seed) {
            Random::seed(seed);
            Ptr<HXSmokeMonster> monster = make<HXSmokeMonster>();
            ASSERT_TRUE(monster->init());
            monster->setMonsterTarget(Point(200, startY));
            for (int i = 0; i < 300 && monster->currentState() != HXSmokeMonster::kStateIdle; ++i) worldFrames(1);
            ASSERT_EQ(monster->currentState(), HXSmokeMonster::kStateIdle);
            const int style = monster->defaultMovementStyle();
            if (!styles.insert(style).second) {
                NSObjectScheduling::unscheduleAllSelectors(monster.get());
                continue;
            }
            SCOPED_TRACE(testing::Message() << "style " << style << " from " << startY);
            float low = 1e9f, high = -1e9f;
            for (int i = 0; i < 7 * 60; ++i) {  // 2 s of hover where it was left, then the loops until 7 s
                worldFrames(1);
                ASSERT_EQ(monster->currentState(), HXSmokeMonster::kStateIdle) << "nothing to catch up there";
                // The hover and the first frame after it are left out, because the resting place
                // need not lie on the figure and would distort its measured height.
                if (i <= 2 * 60) continue;
                low = std::min(low, monster->position().y);
                high = std::max(high, monster->position().y);
            }
            EXPECT_NEAR(high - low, height[style], 1) << "the whole figure is drawn";
            EXPECT_LE(high + HXSmokeMonster::kCloudReach, H + 1e-3f) << "the cloud stays below the window's top";
            EXPECT_GE(low, 0);
            // Only the lowest start has room for the figure as drawn. From the two high starts it
            // has to be drawn lower to keep the cloud in the window, so its top can't be compared
            // with the start point there.
            if (startY < 0.5f * H) {
                EXPECT_NEAR(high, monster->startPointDefaultMovement().y + HXCharacterCatcher::idleLoopRise(style), 1)
                    << "as drawn";
            }
            NSObjectScheduling::unscheduleAllSelectors(monster.get());
        }
        EXPECT_EQ(styles.size(), 3u);
    }
}

TEST_F(CreaturesTest, ReleasingTheMonsterWhileHoldingDestroysTheJointFirst) {
    const unsigned own = joints();
    Ptr<HXSmokeMonster> monster = make<HXSmokeMonster>();
    ASSERT_TRUE(monster->init());
    // Catches through a direct call, without flying there or running a frame, so the joint count
    // goes up by exactly the monster's one.
    ASSERT_TRUE(monster->checkForBodyToCatch(Point(trunk().x * HXPTMRatio, trunk().y * HXPTMRatio)));
    EXPECT_EQ(joints(), own + 1);
    NSObjectScheduling::unscheduleAllSelectors(monster.get());
    monster = nullptr;
    EXPECT_EQ(joints(), own);
    worldFrames(2);  // and the world steps on
}

TEST_F(CreaturesTest, AResetOrAnotherItemWhileTheSwarmHoldsLetsGoOfTheDollFirst) {
    const unsigned own = joints();
    const Point over(trunk().x * HXPTMRatio, trunk().y * HXPTMRatio);
    Ptr<HXWaspController> wasps = make<HXWaspController>();
    ASSERT_TRUE(wasps->init());
    ASSERT_TRUE(wasps->hive()->checkForBodyToCatch(over));
    EXPECT_EQ(joints(), own + 1);
    // The reset drops the whole hive and not just its hold, so code that keeps the controller must
    // expect hive() to be null until the next touch makes a new one.
    wasps->gameWillResetObjects();
    EXPECT_EQ(joints(), own) << "the reset lets go";
    EXPECT_FALSE(wasps->hive()) << "and the next touch makes a fresh swarm";
    Ptr<QKTouch> finger = touchAt(1, Point(100, 100));  // held by the view while it is down
    wasps->touchesBegin({finger});
    ASSERT_TRUE(wasps->hive());
    EXPECT_EQ(wasps->hive()->currentState(), HXHive::kStateFlying);
    wasps->touchesEnded({finger});
    EXPECT_EQ(wasps->hive()->currentState(), HXHive::kStateCatching);
    ASSERT_TRUE(wasps->hive()->checkForBodyToCatch(over));
    // Here the controller goes while its hive still holds the doll, with no reset in between; the
    // joint must be released on this path too.
    wasps = nullptr;  // another item is chosen
    EXPECT_EQ(joints(), own);
}

TEST_F(CreaturesTest, AMonsterWhoseStepIsLongerThanTheWayLeftArrivesInsteadOfSwingingPast) {
    Ptr<HXSmokeMonster> monster = make<HXSmokeMonster>();
    ASSERT_TRUE(monster->init());
    // Off the scheduler, the monster moves only through the moveToTarget calls below, with the
    // long frame time they pass.
    NSObjectScheduling::unscheduleAllSelectors(monster.get());
    const Point start = monster->position();
    // Six points are just outside the arrival range of 5. A full step of 17.5 would land 11.5 past
    // the target and the next one 6 short again, so without stopping at the target the monster
    // would swing around it for good.
    monster->setMonsterTarget(start + Point(6, 0));
    // Frames of 0.05 s: 17.5 points a step, past the 5 points of arrival on either side.
    for (int i = 0; i < 4 && monster->currentState() == HXSmokeMonster::kStateFollowing; ++i) monster->moveToTarget(0.05f);
    EXPECT_EQ(monster->currentState(), HXSmokeMonster::kStateIdle);
    EXPECT_NEAR(monster->position().x, start.x + 6, 1e-3f);
}
