// The alien item with the game's own catalogue: the facehugger thrown by the controller, its
// legs, its cling conditions and death bursts; the controller's attack on its timetable and the
// walk away from the egg; the egg's throw, spin, base and timers; the drone's leap, landing,
// eating order, cage and the doll given back; the rig's poses, tail swings and limb correction.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "character/HXGrumboActionManager.h"
#include "character/HXGrumboActionMove.h"
#include "character/HXGrumboFace.h"
#include "core/HXGlobalStatistic.h"
#include "core/HXPhysicsWorld.h"
#include "items/creatures/HXAlien.h"
#include "items/creatures/HXAlienController.h"
#include "items/creatures/HXAlienEgg.h"
#include "items/creatures/HXFacehugger.h"
#include "platform/ClassRegistry.h"
#include "platform/PropertyList.h"
#include "tests/items/AlienTestSupport.h"
#include "tests/items/ItemsTestSupport.h"

namespace {

// Shared fixture: each test starts with the alien item selected and the doll at rest, so
// `controller` and `grumbo` are ready to use in the test body. Time moves only when a test calls
// `run`, which is what lets the checks sit just before and just after a deadline.
struct AlienTest : AlienStageTest {
    void SetUp() override {
        AlienStageTest::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so without this
        // check the item would be selected on a half-built stage.
        if (HasFatalFailure()) return;
        select(description.get());
        settle();
    }
    // Seconds of the game scene: the step, every object's update, the doll, both schedulers.
    void run(float seconds) { runScene(seconds); }
    // The doll standing still on the floor.
    void settle() {
        // The reset is followed by 1.5 s of scene time so that leftover motion dies out. Tests
        // read the head and trunk positions straight afterwards and aim throws or expected
        // distances by them.
        grumbo->resetPosition();
        run(1.5f);
    }
    // One thrown straight at the head from 2 m to its left.
    Ptr<HXFacehugger> throwAtHead() { return thrownHugger(grumbo->head()->GetPosition() + b2Vec2(-2.5f, 0.3f), b2Vec2(25, 0)); }
    // Asks the registry for the objects of a kind at this moment. The result is a snapshot, so
    // tests call it again after each run instead of keeping it.
    template <class T>
    std::vector<Ptr<T>> all() const { return registry()->getObjectsKindOf<T>(); }
    // True when no part has lost its joint. The count starts at 1 because part 0 is the trunk, the
    // part the head and limbs hang from.
    bool whole() const {
        for (int i = 1; i < kGrumboPartsCount; ++i)
            if (grumbo->isJointDestroyedForPart(grumbo->getPartBodyForType(i))) return false;
        return true;
    }
    int alienJointsOnDoll() const {
        int n = 0;
        // Box2D lists a joint with both bodies it connects. Requiring the doll's part to be body B
        // counts a joint once and matches the eat joints, whose body A is the ground.
        for (int i = 0; i < kGrumboPartsCount; ++i)
            for (b2JointEdge* e = grumbo->getPartBodyForType(i)->GetJointList(); e; e = e->next) {
                auto* label = reinterpret_cast<const HXJointLabelRecord*>(e->joint->GetUserData().pointer);
                // Joints without user data give a null label and are skipped. The name is turned
                // into a std::string so that the text is compared, not the pointer.
                if (label && std::string(label->name) == "AlienJoint" && e->joint->GetBodyB() == grumbo->getPartBodyForType(i)) ++n;
            }
        return n;
    }
};

// ---- the facehugger ---------------------------------------------------------------------------

TEST_F(AlienTest, AFacehuggerThrownAtTheHeadClingsThenFallsDeadAndIsRemoved) {
    Ptr<HXFacehugger> f = throwAtHead();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->delegate(), controller.get());
    // Single frames are stepped so the loop ends on the frame the state changes, and the times
    // below count from the start of the cling. At 25 m/s the 2.5 m to the head take about 0.1 s,
    // well inside the 40 frames.
    for (int i = 0; i < 40 && f->cState() == 0; ++i) run(kDt);
    ASSERT_EQ(f->cState(), HXFacehugger::kStateClinging);
    EXPECT_TRUE(f->isConnectedToGrumbo());
    EXPECT_FALSE(f->objBody()) << "its body goes while it clings";
    EXPECT_EQ(f->getItemID(), "FacehuggerAtached");
    EXPECT_TRUE(grumbo->isFlagRaised("DisableSpeech"));
    EXPECT_TRUE(grumbo->isFlagRaised("Idle"));
    // The runs add up to 0.3, 3.4 and 3.6 s on the head, which puts the 3.5 s release between the
    // last two checks.
    run(0.3f);
    EXPECT_FALSE(grumbo->isTakeable()) << "nobody drags the doll while it rides the head";
    run(3.1f);
    EXPECT_EQ(f->cState(), HXFacehugger::kStateClinging) << "3.4 s on the head";
    run(0.2f);
    ASSERT_EQ(f->cState(), HXFacehugger::kStateDead) << "it lets go after 3.5 s";
    // The body that was dropped on clinging exists again once the hugger lets go, so its throw-off
    // velocity can be read here.
    ASSERT_TRUE(f->objBody());
    EXPECT_GE(f->objBody()->GetLinearVelocity().y, 0) << "thrown off upward";
    EXPECT_NEAR(std::fabs(f->objBody()->GetAngularVelocity()), 4, 1e-3);
    EXPECT_TRUE(controller->isFacehuggerWasAttached());
    // Letting go came at 3.5 s and the clock stands at 3.6 s. This run ends about 2.6 s after the
    // release and the next about 3.3 s after it, on either side of the 3 s removal.
    run(2.5f);
    // The test's own pointer keeps the object alive after the registry drops it, so its address
    // can still be looked up and its state read.
    EXPECT_TRUE(registry()->isRegistered(f.get())) << "the dead one lies on the floor";
    EXPECT_EQ(f->cState(), HXFacehugger::kStateDead) << "the floor does not kill the dead one";
    run(0.7f);
    EXPECT_FALSE(registry()->isRegistered(f.get())) << "removed 3 s after letting go";
}

TEST_F(AlienTest, AShortFlickFliesOffAtARandomSpeed) {
    // A throw of (1, 1) is about 1.4 m/s, under the 5 m/s limit, so its velocity is replaced by a
    // random one within 10 m/s on each axis. No scene time passes before the reading, so gravity
    // has not altered it.
    Ptr<HXFacehugger> f = thrownHugger(b2Vec2(8, 15), b2Vec2(1, 1));
    ASSERT_TRUE(f && f->objBody());
    const b2Vec2 v = f->objBody()->GetLinearVelocity();
    EXPECT_LE(std::fabs(v.x), 10);
    EXPECT_LE(std::fabs(v.y), 10);
    EXPECT_FALSE(v.x == 1 && v.y == 1);
    Ptr<HXFacehugger> fast = thrownHugger(b2Vec2(8, 15), b2Vec2(6, 0));
    EXPECT_NEAR(fast->objBody()->GetLinearVelocity().x, 6, 1e-3) << "5 m/s and more keep their throw";
}

TEST_F(AlienTest, TheLegsReachOutSidewaysAsTheHeadNears) {
    const b2Vec2 head = grumbo->head()->GetPosition();
    // `d` is the distance to the head in metres and `k` the sideways stretch of the legs. The rows
    // fit a straight line from 0.7 at 7 m to 1.0 at 1.5 m, held constant outside that range: 4.25
    // m is halfway, which gives 0.85.
    const struct {
        float d, k;
    } cases[] = {{9, 0.7f}, {7, 0.7f}, {4.25f, 0.85f}, {1.5f, 1.0f}, {1.0f, 1.0f}};
    for (const auto& c : cases) {
        // Placed straight above the head, the hugger's distance is exactly `d`. The 8 m/s throw is
        // above the limit under which a random speed would be substituted.
        Ptr<HXFacehugger> f = thrownHugger(head + b2Vec2(0, c.d), b2Vec2(0, 8));
        ASSERT_TRUE(f);
        // Called directly with no scene step in between, so the hugger has not moved and the
        // stretch belongs to the distance in the table.
        f->setLegsLength();
        for (int i = 0; i < 6; ++i) {
            const auto& r = HXFacehugger::legRests()[i];
            // The stretch multiplies the x offset of a leg's rest place; the y offset below is
            // checked without it. Rest places are in metres, hence the conversion to points.
            EXPECT_NEAR(f->leg(i)->position().x, f->legRestCentre().x + c.k * r.x * HXPTMRatio, 1e-2) << c.d << " leg " << i;
            EXPECT_NEAR(f->leg(i)->position().y, f->legRestCentre().y + r.y * HXPTMRatio, 1e-2) << c.d << " leg " << i;
        }
        // Taken off the stage before the next distance is tried, so one hugger is present at a
        // time.
        registry()->removeObjectAnimated(f.get(), false);
    }
}

TEST_F(AlienTest, OnlyAnAllowedHeadLetsItCling) {
    // The first two cases leave the hugger alive, clinging or flying on. The other four are
    // refusals that must kill it.
    enum Case { kHead, kArm, kKnockedOut, kFrozenHead, kControllerGone, kSecondRider };
    for (Case c : {kHead, kArm, kKnockedOut, kFrozenHead, kControllerGone, kSecondRider}) {
        SCOPED_TRACE(c);
        // The cases share one stage, so the lines below undo what an earlier case did: its
        // huggers, the deselected item, the knock-out and the frozen head.
        registry()->removeAllObjects();
        // The controller-gone case deselects the item, and the second-rider case after it needs a
        // controller again.
        if (!controller) select(description.get());
        grumbo->wakeUp();
        settle();
        if (grumbo->existingFreezeEffect()) grumbo->existingFreezeEffect()->removeEffectWithDuration(-1);
        Ptr<HXFacehugger> rider;
        // The first hugger must already be clinging when the second is thrown, since the refusal
        // under test comes from the head being taken.
        if (c == kSecondRider) {
            rider = throwAtHead();
            for (int i = 0; i < 40 && rider->cState() == 0; ++i) run(kDt);
            ASSERT_EQ(rider->cState(), HXFacehugger::kStateClinging);
        }
        if (c == kKnockedOut) grumbo->knockOut(15);
        if (c == kFrozenHead) freezePart(grumbo->head(), 30);
        // The arm: one that starts on the left arm and flies off away from the doll.
        Ptr<HXFacehugger> f = c == kArm ? thrownHugger(grumbo->leftArm()->GetPosition(), b2Vec2(-6, -3)) : throwAtHead();
        ASSERT_TRUE(f);
        // Deselected after the throw, so the hugger is already in flight when its controller goes.
        if (c == kControllerGone) deselect();
        // Few frames are allowed on purpose: enough for the short flight to the head, while the
        // one leaving the arm is still in the air when its state is read.
        for (int i = 0; i < 12 && f->cState() == 0; ++i) run(kDt);
        switch (c) {
            case kHead: EXPECT_EQ(f->cState(), HXFacehugger::kStateClinging); break;
            case kArm: EXPECT_EQ(f->cState(), HXFacehugger::kStateFlying) << "an arm lets it fly on"; break;
            default:
                // A refused hugger may already have left the registry by the time the loop ends,
                // so either sign of its death is accepted. The check after the next 0.2 s then
                // requires that it is gone.
                EXPECT_TRUE(f->cState() == HXFacehugger::kStateDying || !registry()->isRegistered(f.get()))
                    << "refused: it dies at once";
        }
        if (c == kSecondRider) {
            // The refusal must not disturb the hugger that was there first.
            EXPECT_EQ(rider->cState(), HXFacehugger::kStateClinging);
        }
        run(0.2f);
        if (c != kHead && c != kArm) {
            EXPECT_FALSE(registry()->isRegistered(f.get()));
        }
    }
}

TEST_F(AlienTest, TheDeathBurstFacesAwayFromTheEdgeItHit) {
    // The doll stays in the middle, out of the way.
    const struct {
        // Start point, velocity, expected burst angle and whether a blood pool is wanted. The
        // angles run clockwise from straight up: the floor gives 360, a burst upward, and the left
        // edge gives 90, a burst to the right. The floor row alone asks for a pool.
        b2Vec2 at, v;
        float rotation;
        bool pool;
    } cases[] = {{{6, 3.5f}, {0, -20}, 360, true},
                 {{6, HXWorldSize.y - 1.5f}, {0, 20}, 180, false},
                 {{HXWorldSize.x - 1.5f, 15}, {20, 0}, 270, false},
                 {{1.5f, 15}, {-20, 0}, 90, false}};
    for (const auto& c : cases) {
        Ptr<HXFacehugger> f = thrownHugger(c.at, c.v);
        ASSERT_TRUE(f);
        // -1 stands for "not seen dying". The angle is stored on the first dying frame and kept,
        // so a hugger that vanished without dying would fail the comparison below.
        float seen = -1;
        for (int i = 0; i < 40 && registry()->isRegistered(f.get()); ++i) {
            run(kDt);
            if (f->cState() == HXFacehugger::kStateDying && seen < 0) seen = f->emisionRotation();
        }
        EXPECT_FALSE(registry()->isRegistered(f.get())) << c.rotation;
        EXPECT_EQ(seen, c.rotation);
        EXPECT_EQ(f->needBloodPool(), c.pool) << c.rotation;
    }
}

// ---- the controller --------------------------------------------------------------------------

TEST_F(AlienTest, TheAttackLiftsBurstsLeavesAnEggAndRestoresOnItsTimetable) {
    // The statistic is a shared object that may already hold money, so the test compares against
    // an amount read beforehand rather than an absolute sum.
    HXGlobalStatistic* statistic = HXGlobalStatistic::sharedStatistic();
    // Taken before the attack, so the restored doll can be compared with how it was drawn while
    // standing whole.
    const DollLook standing = DollLook::of(grumbo.get());
    Ptr<HXFacehugger> f = throwAtHead();
    for (int i = 0; i < 40 && f->cState() != HXFacehugger::kStateClinging; ++i) run(kDt);
    // The cling lasts 3.5 s, so this stops about 0.05 s after the release. The later checks fall
    // at about 1.0, 1.1, 2.05, 4.95 and 5.15 s after it, around the lift at 1 s, the burst at 2 s
    // and the restore at 5 s.
    run(3.55f);
    ASSERT_EQ(f->cState(), HXFacehugger::kStateDead);
    ASSERT_EQ(controller->stateName(), "released");
    EXPECT_FALSE(controller->grumboReadyForAttachFacehugger());
    EXPECT_EQ(grumbo->face()->currentMood(), HXGrumboFace::kMoodVerySad);
    EXPECT_TRUE(grumbo->isFlagRaised("Idle"));
    const long money = statistic->money();
    run(0.95f);
    // The upward speed is read just before the lift and compared 0.1 s later, so the check
    // measures the kick itself and not motion the doll already had.
    const float before = grumbo->body()->GetLinearVelocity().y;
    run(0.1f);
    EXPECT_GT(grumbo->body()->GetLinearVelocity().y - before, 5) << "flung up 1 s after letting go";
    EXPECT_FALSE(controller->isGrumboExploded());
    run(0.95f);
    ASSERT_TRUE(controller->isGrumboExploded()) << "burst 2 s after letting go";
    EXPECT_EQ(controller->stateName(), "burst");
    EXPECT_TRUE(grumbo->isKnockedOut());
    EXPECT_TRUE(grumbo->isAllGrumboJointsDestroyed());
    EXPECT_EQ(statistic->money(), money + 100) << "paid before the knock-out";
    // The trunk's main sprite is hidden while the doll is burst and must be fully opaque again
    // after the restore.
    EXPECT_EQ(grumbo->getMainSpriteForPart(grumbo->body())->opacity(), 0);
    for (b2Body* leg : {grumbo->leftLeg(), grumbo->rightLeg()})
        EXPECT_FLOAT_EQ(leg->GetFixtureList()->GetFriction(), 0.99f);
    ASSERT_EQ(all<HXAlienEgg>().size(), 1u);
    // The egg carries the item name of the controller that made it.
    EXPECT_EQ(all<HXAlienEgg>()[0]->objectDefinitionName(), controller->itemName());
    run(2.9f);
    EXPECT_TRUE(controller->isGrumboExploded());
    run(0.2f);
    EXPECT_FALSE(controller->isGrumboExploded()) << "whole again 3 s after the burst";
    EXPECT_TRUE(whole());
    EXPECT_FALSE(grumbo->isKnockedOut());
    EXPECT_EQ(grumbo->getMainSpriteForPart(grumbo->body())->opacity(), 255);
    expectDrawnAs(grumbo.get(), standing);
    EXPECT_EQ(grumbo->face()->currentMood(), HXGrumboFace::kMoodNeutral);
    // Mending the doll does not free the item. The state stays locked as long as the egg is on the
    // stage, so the touch below must start no throw preview and the attack count must stay at one.
    EXPECT_EQ(controller->stateName(), "eggOrDrone") << "the egg still locks the item";
    EXPECT_FALSE(controller->grumboReadyForAttachFacehugger());
    controller->touchesBegin({touchAt(1, Point(100, 100))});
    EXPECT_EQ(controller->previewsCount(), 0u) << "no throw while the egg lies";
    EXPECT_EQ(controller->attacks(), 1u);
}

TEST_F(AlienTest, TheDollWalksToTheSideTheEggRolledAwayFrom) {
    const float w = HXWorldSize.x;
    // An egg from the left half rolls right, so the doll goes to x = 5; one from the middle or the
    // right half rolls left, so it goes to 5 m from the right end. In the last two rows the doll
    // stands 4.5 m from the left end or 8.5 m from the right one and stays put.
    const struct {
        float eggX, dollX;
        bool walks;
        float target;
    } cases[] = {{10, 16, true, 5}, {w / 2, 16, true, w - 5}, {24, 14, true, w - 5}, {10, 4.5f, false, 0}, {10, w - 8.5f, false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.eggX);
        registry()->removeAllObjects();
        // The item is selected afresh for each row so that `walks()` tells of this row alone;
        // otherwise the rows that expect no walk would see the earlier ones counted.
        deselect();
        select(description.get());
        grumbo->resetPositionAtPoint(b2Vec2(c.dollX, NewGrumbo::kStartY));
        run(1.5f);
        Ptr<HXAlienEgg> egg = thrownEgg(b2Vec2(c.eggX, 12));
        ASSERT_TRUE(egg);
        // The exact middle belongs to the right half: the comparison is strict, so an egg at w / 2
        // gets +1.
        EXPECT_EQ(egg->rotationMultiplier(), c.eggX < HXWorldCenter.x ? -1 : 1);
        run(0.5f);
        EXPECT_EQ(controller->walks() > 0, c.walks);
        if (c.walks) {
            EXPECT_EQ(controller->lastWalkTarget(), c.target);
            EXPECT_TRUE(grumbo->actionManager()->isCurrentAction<HXGrumboActionMove>());
        }
    }
}

TEST_F(AlienTest, WithoutAnEggDefinitionTheBurstLeavesNoEggAndTheDollComesBack) {
    deselect();
    // The item is selected again with a dictionary that lacks the "Egg" entry. The old selection
    // has to end first, as the controller takes its egg definition from the description it is
    // selected with.
    auto d = Dictionary::create(description->map());
    d->removeObjectForKey("Egg");
    select(d.get());
    EXPECT_FALSE(controller->eggDictionary());
    const DollLook standing = DollLook::of(grumbo.get());
    Ptr<HXFacehugger> f = throwAtHead();
    for (int i = 0; i < 40 && f->cState() != HXFacehugger::kStateClinging; ++i) run(kDt);
    // 3.5 s of clinging and 2.1 s more bring the scene just past the burst. The 3.0 s below end
    // about 5.1 s after the release, just past the restore.
    run(5.6f);
    EXPECT_TRUE(controller->isGrumboExploded());
    EXPECT_TRUE(all<HXAlienEgg>().empty());
    run(3.0f);
    EXPECT_TRUE(whole());
    expectDrawnAs(grumbo.get(), standing);
    // With no egg or drone to wait for, the item goes back to ready as soon as the doll is whole,
    // instead of staying in the locked state.
    EXPECT_EQ(controller->stateName(), "ready");
}

TEST_F(AlienTest, ResettingTheStageCancelsTheAttackAndMendsTheDoll) {
    const DollLook standing = DollLook::of(grumbo.get());
    Ptr<HXFacehugger> f = throwAtHead();
    for (int i = 0; i < 40 && f->cState() != HXFacehugger::kStateClinging; ++i) run(kDt);
    run(3.5f + 2.1f);
    ASSERT_TRUE(controller->isGrumboExploded());
    // The controller is told of the reset while the stage objects still exist, and it must mend
    // the doll itself rather than wait for its timer.
    controller->gameWillResetObjects();
    registry()->removeAllObjects();
    EXPECT_FALSE(controller->isGrumboExploded());
    EXPECT_FALSE(grumbo->isKnockedOut());
    EXPECT_TRUE(whole()) << "joints rebuilt by waking up";
    expectDrawnAs(grumbo.get(), standing);
    EXPECT_EQ(grumbo->face()->currentMood(), HXGrumboFace::kMoodNeutral);
    // The restore was due 5 s after the release and about 2.1 s have gone by, so it would fire in
    // about 2.9 s. Running 3.5 s with an unchanged count shows that it no longer fires.
    const unsigned restores = controller->restores();
    run(3.5f);
    EXPECT_EQ(controller->restores(), restores) << "the pending restore was cancelled";
    EXPECT_EQ(controller->stateName(), "ready");
}

// ---- the egg ------------------------------------------------------------------------------------

TEST_F(AlienTest, TheEggIsThrownAwayFromItsHalfAndSpunTowardsItsLine) {
    // Keeps the doll at x = 3, clear of the three throwing places.
    grumbo->resetPositionAtPoint(b2Vec2(3, 12));
    const float w = HXWorldSize.x;
    // `m` is the rotation multiplier and `vx` the sideways speed. The two have opposite signs: a
    // left-half egg flies right with -1, while one from the middle or right half flies left with
    // +1.
    const struct {
        float x, m, vx;
    } throws[] = {{10, -1, 5}, {w / 2, 1, -5}, {24, 1, -5}};
    for (const auto& t : throws) {
        Ptr<HXAlienEgg> egg = thrownEgg(b2Vec2(t.x, 12));
        ASSERT_TRUE(egg);
        EXPECT_EQ(egg->rotationMultiplier(), t.m) << t.x;
        EXPECT_NEAR(egg->objBody()->GetLinearVelocity().x, t.vx, 1e-4);
        EXPECT_NEAR(egg->objBody()->GetLinearVelocity().y, 5, 1e-4);
        // Only the egg's own update runs, not the physics step, so the egg is still at `t.x` when
        // its spin is worked out.
        egg->update(kDt);
        // The spin is 0.2 rad/s for each metre left to the egg's line, which is x = 6 when rolling
        // left and 6 m from the right end when rolling right. From x = 24 that is 18 m and 3.6
        // rad/s; a positive spin is counter-clockwise and so rolls left.
        const float e = t.m > 0 ? t.x - 6 : w - 6 - t.x;
        EXPECT_NEAR(egg->objBody()->GetAngularVelocity(), t.m * e * 0.2f, 1e-3) << t.x;
        registry()->removeObjectAnimated(egg.get(), false);
    }
}

TEST_F(AlienTest, TheEggSettlesOnceInItsZoneThenHatchesADroneAndGoes) {
    grumbo->resetPositionAtPoint(b2Vec2(6, 12));
    run(1.0f);
    const float w = HXWorldSize.x;
    Ptr<HXAlienEgg> egg = thrownEgg(b2Vec2(w - 9, 5));  // right half: it rolls left, into nothing
    ASSERT_TRUE(egg);
    // The multiplier and the velocity are both turned to the right. The egg starts 1 m short of
    // the zone that begins 8 m from the right end, so it soon rolls into it.
    egg->setRotationMultiplier(-1);                 // ... made to roll right into its zone
    egg->objBody()->SetLinearVelocity(b2Vec2(5, 5));
    EXPECT_TRUE(grumbo->isFlagRaised("DisableAccelerometr"));
    // Waits for the base frame by frame, for at most 420 frames, since the rolling time is not
    // fixed.
    for (int i = 0; i < 60 * 7 && !egg->base(); ++i) run(kDt);
    ASSERT_TRUE(egg->base()) << "in its zone on the floor it grows a base";
    EXPECT_GT(egg->objBody()->GetPosition().x, w - 8 - 0.5f);
    // The base appears first and the body turns static shortly afterwards, so a little time has to
    // pass before the type is read.
    run(0.15f);
    EXPECT_EQ(egg->objBody()->GetType(), b2_staticBody);
    EXPECT_TRUE(egg->isSettled());
    run(1.0f);
    // The egg remains in its zone during the extra second, so this shows that settling is not
    // repeated on each update.
    EXPECT_EQ(egg->basesShown(), 1u) << "one base only";
    EXPECT_EQ(egg->phaseName(), "settled");
    EXPECT_TRUE(all<HXAlien>().empty());
    for (int i = 0; i < 60 * 10 && !egg->hasHatched(); ++i) run(kDt);
    EXPECT_TRUE(egg->meltEgg());
    EXPECT_EQ(all<HXAlien>().size(), 1u);
    // Hatching comes 8.3 s after the egg was made, so this run reaches about 10.1 s, just past the
    // removal at 10 s.
    run(1.8f);
    EXPECT_FALSE(registry()->isRegistered(egg.get())) << "removed 10 s after it was made";
    // The flag may stay raised while a drone is about, but not once there is none: the check fails
    // only if both hold together.
    EXPECT_FALSE(grumbo->isFlagRaised("DisableAccelerometr") && all<HXAlien>().empty());
}

TEST_F(AlienTest, AnEggThatNeverSettlesStillHatchesOnTime) {
    grumbo->resetPositionAtPoint(b2Vec2(3, 12));
    Ptr<HXAlienEgg> egg = thrownEgg(b2Vec2(16, 12));
    ASSERT_TRUE(egg);
    // A static body neither falls nor rolls, so the egg cannot reach its zone and the hatching has
    // to come from the timer alone.
    egg->objBody()->SetType(b2_staticBody);  // stuck in the air
    // 8.25 s is just short of the hatching at 8.3 s, and the 0.1 s below goes just past it. The
    // egg is already melting by then, but no drone is out yet.
    run(8.25f);
    EXPECT_TRUE(egg->isMelting());
    EXPECT_TRUE(all<HXAlien>().empty());
    run(0.1f);
    EXPECT_EQ(all<HXAlien>().size(), 1u) << "the drone comes out 8.3 s after the egg was made";
    EXPECT_FALSE(egg->base());
}

// ---- the drone -----------------------------------------------------------------------------------

TEST_F(AlienTest, TheDroneLeapsBesideTheDollCagesItAndEatsItInOrder) {
    HXGlobalStatistic* statistic = HXGlobalStatistic::sharedStatistic();
    const b2Vec2 torso = grumbo->body()->GetPosition();
    Ptr<HXAlien> a = hatchedAt(b2Vec2(torso.x + 12, 3));
    ASSERT_TRUE(a);
    EXPECT_FALSE(a->isAlienFlipped()) << "born right of the doll it faces left";
    // The landing place is 4.5 m to the side of the trunk the drone was born on. It is kept in
    // points, so both sides are divided by the points-per-metre ratio to compare metres.
    EXPECT_NEAR(a->targetJumpPosition().x / HXPTMRatio, grumbo->getSpriteForPart(grumbo->body())->position().x / HXPTMRatio + 4.5f, 1e-3);
    EXPECT_NEAR(a->alienNode()->position().y, 2 * HXPTMRatio, 1e-3);
    const long money = statistic->money();
    run(1.95f);
    EXPECT_FALSE(a->isJumping());
    run(0.1f);
    ASSERT_TRUE(a->isJumping()) << "leaps 2 s after coming out";
    const Point v = a->jumpVelocity();
    // The sideways speed is the one that covers the whole distance to the target in 0.35 s.
    EXPECT_NEAR(v.x, (a->targetJumpPosition().x - a->startJumpPosition().x) / 0.35f, 1e-2);
    // The rise speed for a pull of 650 m/s² that brings the drone back to its starting height
    // after 0.35 s: 650 * 0.35 / 2 = 113.75 m/s.
    EXPECT_NEAR(v.y, 650 * HXPTMRatio * 0.35f * 0.5f, 1e-2);
    // 0.175 s is half the leap and so its highest point: 113.75 * 0.175 - 650 * 0.175² / 2 is
    // about 9.95 m.
    const Point top = HXAlien::leapPositionAt(a->startJumpPosition(), v, 0.175f);
    EXPECT_NEAR((top.y - a->startJumpPosition().y) / HXPTMRatio, 9.95f, 0.01f) << "about 10 m up";
    run(0.5f);
    ASSERT_FALSE(a->isJumping()) << "the flight lasts 0.5 s";
    EXPECT_NEAR(a->alienNode()->position().x, a->startJumpPosition().x + v.x * a->jumpTime(), 1e-2);
    EXPECT_NEAR(a->alienNode()->position().y, a->startJumpPosition().y, 1e-3);
    EXPECT_TRUE(a->headSnatched());
    EXPECT_FALSE(a->grumboHeadJoint()) << "the head joint goes on landing";
    run(0.2f);
    ASSERT_TRUE(a->bodyBounds());
    EXPECT_EQ(a->eatenCount(), 1);
    EXPECT_TRUE(grumbo->isKnockedOut());
    EXPECT_EQ(statistic->money(), money + 100) << "paid before the head knocks the doll out";
    // The cage: kind 119, three boxes, dropped to just above the bottom.
    b2Body* cage = a->bodyBounds();
    EXPECT_EQ(cage->GetType(), b2_staticBody);
    EXPECT_EQ(HXBodyData(cage)->kind, 119);
    int boxes = 0;
    for (b2Fixture* fx = cage->GetFixtureList(); fx; fx = fx->GetNext()) {
        ++boxes;
        EXPECT_FLOAT_EQ(fx->GetFriction(), 0.2f);
        EXPECT_FALSE(fx->IsSensor());
        const b2AABB box = fx->GetAABB(0);
        const b2Vec2 half = 0.5f * (box.upperBound - box.lowerBound);
        // Each box must be either an upright of half size 0.2 by 7 or a crosspiece of 4 by 0.2.
        // The extra 0.01 is the skin Box2D adds around a polygon in its bounding box.
        EXPECT_TRUE((std::fabs(half.x - 0.21f) < 0.02f && std::fabs(half.y - 7.01f) < 0.02f) ||
                    (std::fabs(half.x - 4.01f) < 0.02f && std::fabs(half.y - 0.21f) < 0.02f));
    }
    EXPECT_EQ(boxes, 3);
    EXPECT_LT(cage->GetPosition().y, 1);
    EXPECT_NEAR(cage->GetPosition().x, torso.x, 1.5f);
    // The eat joints: mouse joints on the ground labelled "AlienJoint".
    b2MouseJoint* head = a->eatJoints()[kGrumboPartHead];
    ASSERT_TRUE(head);
    EXPECT_EQ(head->GetBodyA(), HXGroundBody);
    // The force limit grows with the mass of the part, here 3000000 for each kilogram of the head.
    EXPECT_NEAR(head->GetMaxForce(), grumbo->head()->GetMass() * 3000000, 1);
    EXPECT_TRUE(grumbo->head()->IsFixedRotation());
    // Five more parts follow the head at 0.9 s each, 4.5 s in all. 0.2 s of that have already run,
    // and 0.15 s are added for the frames lost to rounding.
    run(0.9f * 5 - 0.2f + 0.15f);  // a delay ends on the frame after it
    EXPECT_EQ((std::array<int, 6>{1, 3, 2, 5, 4, 0}), a->eatenOrderSoFar()) << "head, arms, legs, trunk, 0.9 s apart";
    EXPECT_TRUE(a->isGrumboEaten());
    // Parts eaten earlier are still held, so with the meal finished each of the six has its joint.
    EXPECT_EQ(alienJointsOnDoll(), 6);
    EXPECT_EQ(statistic->money(), money + 100) << "paid once";
    run(0.5f);
    EXPECT_FALSE(a->bodyBounds()) << "the cage goes with the eaten animation";
    run(3.0f);
    ASSERT_TRUE(a->leaving());
    EXPECT_NEAR(a->targetJumpPosition().x / HXPTMRatio, -25, 1e-3) << "off stage to the left";
    for (int i = 0; i < 60 * 5 && registry()->isRegistered(a.get()); ++i) run(kDt);
    EXPECT_FALSE(registry()->isRegistered(a.get())) << "gone 3 s after landing off stage";
    a = nullptr;  // its going gives the doll back
    EXPECT_EQ(alienJointsOnDoll(), 0);
    EXPECT_TRUE(whole());
    EXPECT_FALSE(grumbo->isKnockedOut());
    // Besides the joints, the drone changes the head's rotation lock and sprite scale while
    // eating, and both must be put back.
    EXPECT_FALSE(grumbo->head()->IsFixedRotation());
    EXPECT_EQ(grumbo->getSpriteForPart(grumbo->head())->scale(), 1);
}

TEST_F(AlienTest, ADroneBornLeftFacesRightAndLandsLeftOfTheTrunk) {
    const float trunk = grumbo->getSpriteForPart(grumbo->body())->position().x / HXPTMRatio;
    // The mirror image of the test above: born 10 m left of the trunk, it lands 4.5 m to its left.
    Ptr<HXAlien> a = hatchedAt(b2Vec2(trunk - 10, 3));
    ASSERT_TRUE(a);
    EXPECT_TRUE(a->isAlienFlipped());
    EXPECT_NEAR(a->targetJumpPosition().x / HXPTMRatio, trunk - 4.5f, 1e-3);
    // At 2.6 s the leap is over and the target has been replaced by the way out, so the same
    // accessor now gives x = 55. The drone that faces left gets -25 instead.
    run(2.6f);
    EXPECT_NEAR(a->targetJumpPosition().x / HXPTMRatio, 55, 1e-3) << "its exit lies off stage to the right";
}

TEST_F(AlienTest, ADroneRemovedMidMealLetsGoOfTheDoll) {
    Ptr<HXAlien> a = hatchedAt(b2Vec2(grumbo->body()->GetPosition().x + 12, 3));
    // The head is eaten on landing and the next part 0.9 s later, so 0.95 s after this point in
    // the meal two parts are eaten and the third, at 1.8 s, is not.
    run(2.6f + 0.95f);
    ASSERT_EQ(a->eatenCount(), 2);
    ASSERT_EQ(alienJointsOnDoll(), 2);
    registry()->removeObjectAnimated(a.get(), false);
    // Both the registry's hold and this pointer must go before the checks, because the doll is
    // given back when the drone itself goes.
    a = nullptr;
    EXPECT_EQ(alienJointsOnDoll(), 0);
    EXPECT_TRUE(whole());
    EXPECT_FALSE(grumbo->isKnockedOut());
    // Goes through eaten and uneaten parts alike, since an interrupted meal must leave no rotation
    // lock or shrunken sprite on either.
    for (int i = 0; i < kGrumboPartsCount; ++i) {
        b2Body* p = grumbo->getPartBodyForType(i);
        EXPECT_FALSE(p->IsFixedRotation()) << i;
        EXPECT_EQ(grumbo->getSpriteForPart(p)->scale(), 1) << i;
    }
    run(1.0f);  // nothing left behind acts on the doll
    EXPECT_TRUE(whole());
}

TEST_F(AlienTest, SelectingAnotherItemTakesTheDronesAway) {
    Ptr<HXAlien> a = hatchedAt(b2Vec2(grumbo->body()->GetPosition().x + 12, 3));
    run(3.0f);
    ASSERT_GT(a->eatenCount(), 0);
    // Called directly on the controller, with no new item to follow. The drone must be taken off
    // at once, since no scene time passes before the registry is asked.
    controller->controllerWillChangedTo(nullptr);
    EXPECT_FALSE(registry()->isRegistered(a.get()));
    a = nullptr;
    EXPECT_EQ(alienJointsOnDoll(), 0);
    EXPECT_TRUE(grumbo->isTakeable());
}

// ---- the rig ---------------------------------------------------------------------------------------

TEST_F(AlienTest, TheRigTakesItsPosesAndSwingsItsTail) {
    Ptr<HXAlien> a = hatchedAt(b2Vec2(grumbo->body()->GetPosition().x + 12, 3));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->alienPelvis->parent(), a->alienNode());
    EXPECT_EQ(a->alienPupil->parent(), a->alienHead.get());
    // The back limbs are drawn behind the body and the front ones before it; the back shoulder is
    // also slightly smaller.
    EXPECT_EQ(a->backThigh->zOrder(), -5);
    EXPECT_EQ(a->frontShoulder->zOrder(), 5);
    EXPECT_FLOAT_EQ(a->backShoulder->scale(), 0.95f);
    // Gives the drone time to reach its first pose. The angles listed below are those of the
    // individual nodes, each relative to its parent.
    run(0.2f);
    const std::pair<QKNode*, float> initial[] = {{a->frontThigh.get(), 0},   {a->backThigh.get(), 90},  {a->frontShank.get(), -100},
                                                 {a->backShank.get(), -90},  {a->frontFoot.get(), 60},  {a->backFoot.get(), -10},
                                                 {a->alienBody.get(), 40},   {a->alienNeck.get(), -30}, {a->alienHead.get(), -47},
                                                 {a->tail0.get(), -50},      {a->tail1.get(), -30}};
    for (const auto& [n, r] : initial) EXPECT_NEAR(n->rotation(), r, 1e-3);
    EXPECT_NEAR(a->alienPelvis->position().y, 3.5f * HXPTMRatio, 1e-3);
    // The swing angles: at least 20 and 15 degrees, a zero counting as positive.
    const struct {
        // `r` is a draw from 0 to 1, `d` the tail swing and `e` the tip swing. The rows fit 40 -
        // 80r and 35 - 60r with the smallest sizes applied: 0.6 gives -8 and -1, widened to -20
        // and -15, while 0.5 gives 0 and 5, widened to 20 and 15.
        float r, d, e;
    } swings[] = {{0, 40, 35}, {0.5f, 20, 15}, {0.6f, -20, -15}, {1, -40, -25}, {0.25f, 20, 20}};
    for (const auto& s : swings) {
        EXPECT_FLOAT_EQ(HXAlien::tailSwingFor(s.r), s.d) << s.r;
        EXPECT_FLOAT_EQ(HXAlien::tipSwingFor(s.r), s.e) << s.r;
    }
    // Whole turns are added or taken off until the angle lies from 0 to 360, with both ends left
    // as they are: -30 becomes 330 and 725 - 720 becomes 5.
    for (auto [in, out] : {std::pair{0.0f, 0.0f}, {360.0f, 360.0f}, {-30.0f, 330.0f}, {725.0f, 5.0f}})
        EXPECT_FLOAT_EQ(HXAlien::normalizedRotation(in), out) << in;
    // After the idle loops stop the tail still swings on its own chain.
    run(1.5f);
    a->stopIdleAnimation();
    // Read after the idle loops were stopped, so any change by the next check comes from the
    // tail's own swinging.
    const float t0 = a->tail0->rotation();
    run(0.5f);
    EXPECT_NE(a->tail0->rotation(), t0);
}

TEST_F(AlienTest, TheDronesPartsAreDrawnJoinedInEveryPose) {
    Ptr<HXAlien> a = hatchedAt(b2Vec2(grumbo->body()->GetPosition().x + 12, 3));
    ASSERT_TRUE(a);
    const std::map<QKNode*, std::string> names{
        {a->alienPelvis.get(), "pelvis"},         {a->alienBody.get(), "body"},           {a->tail0.get(), "tail"},
        {a->tail1.get(), "tail tip"},             {a->frontThigh.get(), "front thigh"},   {a->frontShank.get(), "front shank"},
        {a->frontFoot.get(), "front foot"},       {a->backThigh.get(), "back thigh"},     {a->backShank.get(), "back shank"},
        {a->backFoot.get(), "back foot"},         {a->frontShoulder.get(), "front shoulder"}, {a->frontForearm.get(), "front forearm"},
        {a->frontHand.get(), "front hand"},       {a->backShoulder.get(), "back shoulder"}, {a->backForearm.get(), "back forearm"},
        {a->backHand.get(), "back hand"},         {a->alienNeck.get(), "neck"},           {a->alienHead.get(), "head"},
        {a->alienPupil.get(), "pupil"},           {a->alienJaw.get(), "jaw"}};
    TexturePixels pixels;
    // The poses are taken one after another by the same drone, so each starts from where the last
    // one ended. The first entry does nothing and checks the pose it comes out with.
    const std::pair<const char*, std::function<void()>> poses[] = {
        {"coming out", [] {}},
        {"roaring", [&] { a->goHauntPoseDefault(); }},
        {"crouching", [&] { a->goPreJumpAnimationForTime(0.5f); }},
        {"flying", [&] { a->goFlyPoseForTime(0.5f); }},
        {"eating", [&] { a->goEatPoseForTime(0.5f); }},
        {"turning away", [&] { a->goAwayPoseForTime(0.5f); }}};
    for (const auto& [pose, take] : poses) {
        SCOPED_TRACE(pose);
        take();
        // Longer than the 0.5 s the timed poses are given, so the joints are checked after the
        // movement has had time to finish.
        run(0.7f);
        expectJointed(pixels, a->alienNode(), names);
    }
    // The back limbs are the front ones' pictures drawn behind: each hangs by the same point of
    // its picture from the same point of the picture above it.
    const std::pair<QKSprite*, QKSprite*> pairs[] = {{a->frontThigh.get(), a->backThigh.get()},
                                                     {a->frontShank.get(), a->backShank.get()},
                                                     {a->frontFoot.get(), a->backFoot.get()},
                                                     {a->frontForearm.get(), a->backForearm.get()},
                                                     {a->frontHand.get(), a->backHand.get()}};
    for (const auto& [front, back] : pairs) {
        // A node's position is where it hangs, in its parent's space. Taken to the world and then
        // into the node's own space, it becomes a point on the picture, in which the limb's
        // current place and rotation cancel out.
        const Point frontPivot = front->parent()->convertToWorldSpace(front->position());
        const Point backPivot = back->parent()->convertToWorldSpace(back->position());
        const Point onFront = front->convertToNodeSpace(frontPivot), onBack = back->convertToNodeSpace(backPivot);
        EXPECT_NEAR(onBack.x, onFront.x, 0.5f) << names.at(back) << " hangs by another point than " << names.at(front);
        EXPECT_NEAR(onBack.y, onFront.y, 0.5f) << names.at(back) << " hangs by another point than " << names.at(front);
        // The same pivots seen from the pictures above them, which shows where on the upper part
        // the lower one is attached.
        const Point fromFront = front->parent()->convertToNodeSpace(frontPivot), fromBack = back->parent()->convertToNodeSpace(backPivot);
        EXPECT_NEAR(fromBack.x, fromFront.x, 0.5f) << names.at(back) << " hangs from another point than " << names.at(front);
        EXPECT_NEAR(fromBack.y, fromFront.y, 0.5f) << names.at(back) << " hangs from another point than " << names.at(front);
    }
}

TEST_F(AlienTest, TheLimbCorrectionKeepsHandsAndFeetWhereTheyWere) {
    Ptr<HXAlien> a = hatchedAt(b2Vec2(grumbo->body()->GetPosition().x + 12, 3));
    run(0.3f);
    // Idle loops, scheduled actions and the nodes' own actions are all stopped, so that nothing
    // but the test and the correction turns a limb from here on.
    a->stopIdleAnimation();
    NSObjectScheduling::stopAllActions(a.get());
    for (QKNode* n : {a->alienBody.get(), a->alienPelvis.get(), a->frontShoulder.get(), a->backShoulder.get(), a->frontHand.get(),
                      a->backHand.get(), a->frontForearm.get(), a->backForearm.get()})
        n->stopAllActions();
    // Must come before the body is turned: it records where the hands are and their world angles,
    // and the correction later steers back to these.
    a->calculateEatInitialAnglesAndPositions();
    const Point hand = a->limbInfo(1).handInitialPosition;
    const float handAngle = a->limbInfo(1).initialHandWorldRotation;
    a->alienBody->setRotation(a->alienBody->rotation() - 8);  // the body sways
    const float moved = (a->backHand->convertToWorldSpaceAR(Point(0, 0)) - hand).length();
    // The front arm's target far out of reach: that limb is left as it is.
    a->limbInfo(0).handInitialPosition = Point(-5000, -5000);
    // The front arm's angles are noted so that a target it cannot reach can be shown to leave both
    // joints untouched.
    const float frontShoulder = a->frontShoulder->rotation(), frontForearm = a->frontForearm->rotation();
    a->correctArmsAnimation();
    EXPECT_EQ(a->frontShoulder->rotation(), frontShoulder);
    EXPECT_EQ(a->frontForearm->rotation(), frontForearm);
    const float left = (a->backHand->convertToWorldSpaceAR(Point(0, 0)) - hand).length();
    EXPECT_LT(left, moved) << "the back hand was drawn back towards where it was";
    EXPECT_NEAR(a->getGlobalRotationForNode(a->backHand.get()), handAngle, 0.2f) << "and keeps its world angle";

    // A nearer target bends the knee one way and the elbow the other.
    auto bendFor = [&](QKNode* top, QKNode* middle, QKNode* bottom) {
        kAlienArmInfo info;
        const Point t = top->convertToWorldSpaceAR(Point(0, 0));
        // The target lies on the line from the top joint to the bottom one at 80% of the distance,
        // so the limb has to fold to meet it.
        info.handInitialPosition = t + (bottom->convertToWorldSpaceAR(Point(0, 0)) - t) * 0.8f;
        const float before = middle->rotation();
        a->correctAnimationForTopPartMiddlePartBottomPartAndInfo(top, middle, bottom, info);
        // Returns how far the middle joint turned. The limb is left in its corrected pose, so
        // later measurements start from there.
        return middle->rotation() - before;
    };
    const float knee = bendFor(a->frontThigh.get(), a->frontShank.get(), a->frontFoot.get());
    const float elbow = bendFor(a->backShoulder.get(), a->backForearm.get(), a->backHand.get());
    EXPECT_LT(knee, 0);
    EXPECT_GT(elbow, 0);
    // The sweep: the shoulder ends within 4 degrees of where it was, or at 0 with nothing within 100 points.
    const float r0 = a->backShoulder->rotation();
    // The hand's present place is used as its target, so the sweep has no need to go far. The
    // lowest angle tried is one step of 0.25 above 4 degrees under the start, which gives the
    // lower bound below.
    kAlienArmInfo near;
    near.handInitialPosition = a->backHand->convertToWorldSpaceAR(Point(0, 0));
    a->correctAnimationForTopPartMiddlePartBottomPartAndInfo(a->backShoulder.get(), a->backForearm.get(), a->backHand.get(), near);
    EXPECT_GE(a->backShoulder->rotation(), r0 - 4 + 0.25f - 1e-3);
    EXPECT_LE(a->backShoulder->rotation(), r0 + 4 + 1e-3);
    // A hand wanted where the shoulder turned 6 degrees further would put it: the sweep's 32
    // steps of 0.25 from 4 below reach 4 above, the nearest it can come.
    const float r1 = a->backShoulder->rotation();
    // The shoulder is turned just long enough to read where the hand would be, then put back, so
    // the correction starts from `r1` and must stop 2 degrees short of the wanted angle.
    a->backShoulder->setRotation(r1 + 6);
    kAlienArmInfo beyond;
    beyond.handInitialPosition = a->backHand->convertToWorldSpaceAR(Point(0, 0));
    a->backShoulder->setRotation(r1);
    a->correctAnimationForTopPartMiddlePartBottomPartAndInfo(a->backShoulder.get(), a->backForearm.get(), a->backHand.get(), beyond);
    EXPECT_NEAR(a->backShoulder->rotation(), r1 + 4, 1e-3);
}

}  // namespace
