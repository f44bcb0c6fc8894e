// The black widow's rules once it is on the doll or in the air: where it sits on each part and
// which way it faces; on the head it goes into the mouth after a second and pays, on any other
// part it stays and bites once a second; a knocked-out doll is neither bitten nor entered while
// the time runs on; a shaken doll throws it off; the face calms only when the last one lets go;
// the kill flings the trunk sideways; in flight it turns its head along its way; the dump tells
// each spider's state and the kill.
#include <gtest/gtest.h>

#include <cmath>

#include "character/HXGrumboFace.h"
#include "core/HXGlobalStatistic.h"
#include "core/HXMenuNotifications.h"
#include "platform/StateDump.h"
#include "platform/NotificationCenter.h"
#include "items/creatures/HXBlackWidow.h"
#include "items/creatures/HXBlackWidowIteractionController.h"
#include "tests/items/ItemsTestSupport.h"

namespace {

// The spiders share one static controller, which is purged before the doll is added and again
// after the base tear-down, so that no damage, shaking or kill carries over between tests. The
// layer is entered only once the doll is on it and left before the base takes things down.
struct WidowRulesTest : CatalogueItemsTest {
    void SetUp() override {
        CatalogueItemsTest::SetUp();
        HXBlackWidowIteractionController::purgeSharedController();
        loadCatalogue("HXShapes", "BlackWidow");
        addDoll();
        layer->onEnter();
    }
    void TearDown() override {
        layer->onExit();
        CatalogueItemsTest::TearDown();
        HXBlackWidowIteractionController::purgeSharedController();
    }
    // The widow is not added to the registry, so a test moves it on by calling update() itself and
    // owns it through the returned Ptr. A failed init gives nullptr, which callers should assert
    // against.
    Ptr<HXBlackWidow> thrownAt(b2Vec2 at, b2Vec2 v = b2Vec2(0, 0)) {
        auto w = make<HXBlackWidow>();
        if (!w->initWithDictionaryPositionVelocityAngleAngularVelocity(def("BlackWidow"), at, v, 0, 0)) return nullptr;
        return w;
    }
    long bucks() const { return HXGlobalStatistic::sharedStatistic()->money(); }
};

TEST_F(WidowRulesTest, EachPartSeatsTheWidowAtItsOwnDistanceFacingOutwards) {
    struct Case {
        int part;
        const char* name;
        float nearest, farthest;  // metres from the part's centre
    };
    // Equal bounds, as for the trunk, mean one fixed distance. A nearest of 0 marks a limb and
    // gives it the extra 0.2 m allowed past the centre in the check below.
    const Case cases[] = {{kGrumboPartBody, "trunk", 1.2f, 1.2f},       {kGrumboPartHead, "head", 0.7f, 1.7f},
                          {kGrumboPartRightArm, "right arm", 0, 0.8f}, {kGrumboPartLeftArm, "left arm", 0, 0.8f},
                          {kGrumboPartRightLeg, "right leg", 0, 0.8f}, {kGrumboPartLeftLeg, "left leg", 0, 0.8f}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        b2Body* part = grumbo->getPartBodyForType(k.part);
        // The widow comes once from the right and once from the left, so a seat that ignored the
        // side of approach would show up.
        for (b2Vec2 from : {b2Vec2(3, 0.5f), b2Vec2(-3, 1)}) {
            Ptr<HXBlackWidow> w = thrownAt(part->GetWorldCenter() + from);
            ASSERT_TRUE(w);
            w->clingTo(part);
            ASSERT_TRUE(w->clingJoint());
            const b2Vec2 off = w->objBody()->GetPosition() - part->GetWorldCenter();
            // A limb's seat lies from 0.2 m inside its centre to 0.8 m out, on the side it came from.
            const float along = off.x * from.x + off.y * from.y > 0 ? off.Length() : -off.Length();
            // For a limb the lower limit works out as 0 - 0.2 - 0.001 = -0.201, so a seat 0.15 m
            // beyond the centre, counted as -0.15, still passes. For the trunk it is 1.2 - 0.001 =
            // 1.199.
            EXPECT_GE(along, k.nearest - (k.nearest == 0 ? 0.2f : 0) - 1e-3f);
            EXPECT_LE(along, k.farthest + 1e-3f);
            // Very near the centre the offset has no meaningful direction, and dividing by its
            // length could mean dividing by zero.
            if (off.Length() > 0.05f) {
                // Facing out: its up is the direction away from the part.
                const float a = w->objBody()->GetAngle() - b2_pi / 2;
                const b2Vec2 out = (1 / off.Length()) * off;
                // This is the dot product of two unit vectors: 1 when they point the same way, -1
                // when they are opposed. With the body at 90 degrees, a is 0 and the tested axis
                // is (1, 0). For a seat past the centre the offset flips while the facing does
                // not, hence the -1.
                EXPECT_NEAR(std::cos(a) * out.x + std::sin(a) * out.y, along > 0 ? 1 : -1, 1e-3f);
            }
            // The joint is released before the next widow is thrown, so each seat is measured with
            // one spider on the doll.
            w->decling();
        }
    }
}

TEST_F(WidowRulesTest, OnlyOnTheHeadDoesItGoIntoTheMouthAfterASecondAndPayFive) {
    struct Case {
        int part;
        const char* name;
        bool mouth;
    };
    const Case cases[] = {{kGrumboPartHead, "head", true}, {kGrumboPartBody, "trunk", false}, {kGrumboPartLeftLeg, "left leg", false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        HXBlackWidowIteractionController::purgeSharedController();
        // Ample health keeps the bites from bringing the doll near death, where the shaking would
        // throw the widow off.
        grumbo->setHealth(2000);
        b2Body* part = grumbo->getPartBodyForType(k.part);
        Ptr<HXBlackWidow> w = thrownAt(part->GetWorldCenter() + b2Vec2(2, 0));
        ASSERT_TRUE(w);
        w->clingTo(part);
        ASSERT_TRUE(w->clingJoint());
        const long before = bucks();
        const long eaten = HXGlobalStatistic::sharedStatistic()->getStatistcsForKey("spiderEaten");
        int enteredAt = -1;
        // At 60 frames a second, 150 updates cover 2.5 s: room for bites at 0, 1 and 2 s but not
        // for a fourth at 3 s. The loop ends as soon as the widow is in the mouth, so it gets no
        // further update.
        for (int f = 0; f < 150 && !w->wentIntoMouth(); ++f) {
            w->update(kDt);
            if (w->wentIntoMouth()) enteredAt = f;
        }
        EXPECT_EQ(w->wentIntoMouth(), k.mouth);
        if (k.mouth) {
            EXPECT_NEAR(enteredAt, 60, 2) << "after a second on the head";
            EXPECT_EQ(HXGlobalStatistic::sharedStatistic()->getStatistcsForKey("spiderEaten"), eaten + 1);
            EXPECT_EQ(w->bites(), 1u) << "the bite at once, then the mouth";
        } else {
            EXPECT_EQ(w->bites(), 3u) << "at once, after 1 s and after 2 s";
            EXPECT_EQ(w->cState(), HXBlackWidow::kClinging);
        }
        if (k.mouth) {
            // A lower bound only, because the bite's own pay is included in the difference.
            EXPECT_GE(bucks() - before, 5) << "the mouth pays 5 besides the bite";
        }
        w->decling();
    }
}

TEST_F(WidowRulesTest, AKnockedOutDollIsNeitherBittenNorEnteredAndTheTimeRunsOn) {
    for (bool head : {false, true}) {
        SCOPED_TRACE(head ? "on the head" : "on an arm");
        HXBlackWidowIteractionController::purgeSharedController();
        grumbo->setHealth(2000);
        b2Body* part = head ? grumbo->head() : grumbo->rightArm();
        Ptr<HXBlackWidow> w = thrownAt(part->GetWorldCenter() + b2Vec2(2, 0));
        ASSERT_TRUE(w);
        // The knock-out has to come before the widow clings, or the bite it gives at once would
        // already have landed.
        grumbo->knockOut(3);
        w->clingTo(part);
        ASSERT_TRUE(w->clingJoint());
        const float health = grumbo->health();
        // 90 updates are 1.5 s, past the one second needed on the head. That is why a single
        // update after wakeUp() is enough for either outcome; a clock that stopped during the
        // knock-out would need another second.
        for (int f = 0; f < 90; ++f) w->update(kDt);
        EXPECT_EQ(w->bites(), 0u) << "no bite while knocked out";
        EXPECT_FALSE(w->wentIntoMouth());
        EXPECT_FLOAT_EQ(grumbo->health(), health);
        grumbo->wakeUp();
        w->update(kDt);
        if (head) EXPECT_TRUE(w->wentIntoMouth()) << "past its second on the head, in it goes at once";
        else EXPECT_EQ(w->bites(), 1u) << "the bite comes at once on waking";
        w->decling();
    }
}

TEST_F(WidowRulesTest, AShakenDollThrowsItOffWithinHalfASecondAndAStillOneKeepsIt) {
    for (bool shaken : {false, true}) {
        SCOPED_TRACE(shaken ? "shaken" : "still");
        HXBlackWidowIteractionController::purgeSharedController();
        // At 50 health the damage of 10 below is enough to start the shaking, while 2000 leaves
        // the still doll far from it.
        grumbo->setHealth(shaken ? 50 : 2000);
        Ptr<HXBlackWidow> w = thrownAt(grumbo->leftLeg()->GetWorldCenter() + b2Vec2(2, 0));
        ASSERT_TRUE(w);
        w->clingTo(grumbo->leftLeg());
        ASSERT_TRUE(w->clingJoint());
        if (shaken) {
            HXBlackWidowIteractionController::sharedController()->applyDamage(10);  // near death: the shaking starts
            tick(1);
            ASSERT_TRUE(HXBlackWidowIteractionController::sharedController()->isShake());
        }
        int offAt = -1;
        // offAt stays -1 if the widow never lets go. The still doll therefore has to keep it for
        // all 60 updates, twice the half second allowed to the shaken one.
        for (int f = 0; f < 60 && offAt < 0; ++f) {
            w->update(kDt);
            if (!w->clingJoint()) offAt = f;
        }
        if (shaken) {
            EXPECT_GE(offAt, 0) << "thrown off";
            EXPECT_LE(offAt, 31) << "within half a second";
            EXPECT_EQ(w->cState(), HXBlackWidow::kFallen);
            EXPECT_FALSE(w->shouldClingTo(grumbo->head())) << "a fallen widow clings no more";
        } else {
            EXPECT_LT(offAt, 0);
            EXPECT_EQ(w->cState(), HXBlackWidow::kClinging);
            // Only the still doll's widow needs releasing; the shaken one has already lost its
            // joint.
            w->decling();
        }
    }
}

TEST_F(WidowRulesTest, TheFaceCalmsOnlyWhenTheLastClingingWidowLetsGo) {
    grumbo->setHealth(2000);
    Ptr<HXBlackWidow> one = thrownAt(grumbo->leftLeg()->GetWorldCenter() + b2Vec2(2, 0));
    Ptr<HXBlackWidow> two = thrownAt(grumbo->rightLeg()->GetWorldCenter() + b2Vec2(2, 0));
    ASSERT_TRUE(one && two);
    one->clingTo(grumbo->leftLeg());
    two->clingTo(grumbo->rightLeg());
    ASSERT_TRUE(one->clingJoint() && two->clingJoint());
    // One update each is enough for the first bite, and it is the bite that sets the sad mood
    // checked next.
    one->update(kDt);
    two->update(kDt);
    EXPECT_EQ(grumbo->face()->currentMood(), HXGrumboFace::kMoodVerySad) << "bitten";
    one->decling();
    EXPECT_EQ(grumbo->face()->currentMood(), HXGrumboFace::kMoodVerySad) << "one still clings";
    two->decling();
    EXPECT_EQ(grumbo->face()->currentMood(), HXGrumboFace::kMoodNeutral) << "the last let go";
    // Letting go of the last widow is also the moment when a doomed doll is killed, and the kill
    // knocks it out. With 2000 health only the face may change.
    EXPECT_FALSE(grumbo->isKnockedOut()) << "no kill for a doll that was not doomed";
}

TEST_F(WidowRulesTest, TheKillFlingsTheTrunkSidewaysAtTenMetresASecond) {
    // The side is drawn at random, so several seeds are tried and the check takes the absolute
    // value of the speed.
    for (uint64_t seed : {1u, 2u, 5u}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        Random::seed(seed);
        HXBlackWidowIteractionController::purgeSharedController();
        // The kill of the round before left the doll knocked out and flung, so it is woken and put
        // back first.
        grumbo->wakeUp();
        grumbo->resetPosition();
        {
            Ptr<HXBlackWidow> w = thrownAt(b2Vec2(5, 15));
            grumbo->setHealth(50);
            HXBlackWidowIteractionController::sharedController()->applyDamage(10);
        }  // the last spider of a doomed doll goes
        ASSERT_TRUE(grumbo->isKnockedOut());
        // The speed is read with no tick in between, so gravity has not yet changed the vertical
        // part and it can be compared with 0.
        const b2Vec2 v = grumbo->body()->GetLinearVelocity();
        EXPECT_FLOAT_EQ(std::fabs(v.x), 10) << "flung to one side";
        EXPECT_FLOAT_EQ(v.y, 0);
        NotificationCenter::defaultCenter().postNotificationName(kControllerWillChangeNotification);
    }
}

TEST_F(WidowRulesTest, InFlightItTurnsItsHeadAlongItsWay) {
    struct Case {
        b2Vec2 v;
        const char* way;
    };
    const Case cases[] = {{b2Vec2(10, 0), "right"}, {b2Vec2(-10, 0), "left"}, {b2Vec2(0, 10), "up"}, {b2Vec2(3, -8), "down and right"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.way);
        Ptr<HXBlackWidow> w = thrownAt(b2Vec2(6, 14), k.v);
        ASSERT_TRUE(w);
        w->update(kDt);
        // Read again after the update rather than taken from the case, so the heading is compared
        // with the speed the body has now.
        const b2Vec2 v = w->objBody()->GetLinearVelocity();
        // Its up (the head) points along the velocity.
        const float a = w->objBody()->GetAngle() + b2_pi / 2;
        // The projection of the velocity on the head's direction equals its full length only when
        // the two line up. For (10, 0) that needs a = 0, a body angle of -90 degrees; a head
        // turned a quarter off would give 0. The tolerance grows with the speed.
        EXPECT_NEAR(std::cos(a) * v.x + std::sin(a) * v.y, v.Length(), 1e-3f * v.Length());
    }
}

TEST_F(WidowRulesTest, TheDumpTellsEachSpiderAndTheKillAsTheyStand) {
    grumbo->setHealth(2000);
    Ptr<HXBlackWidow> flying = thrownAt(b2Vec2(6, 14), b2Vec2(8, 4));
    Ptr<HXBlackWidow> biting = thrownAt(grumbo->leftLeg()->GetWorldCenter() + b2Vec2(2, 0));
    Ptr<HXBlackWidow> hanging = thrownAt(b2Vec2(8, HXWorldSize.y - 3));
    ASSERT_TRUE(flying && biting && hanging);
    // Registration lets tick() and the dump reach the widows, and its order gives the indexes used
    // below: 0 flying, 1 biting, 2 hanging.
    for (auto* w : {flying.get(), biting.get(), hanging.get()}) registry()->addNewObject(w);
    biting->clingTo(grumbo->leftLeg());
    biting->update(kDt);
    EdgeFixtureData top;
    top.side = kEdgeSideTop;
    hanging->hitGround(&top);
    tick(2);  // the strand is spun in the next frame
    // Indexing a const json past its end is undefined, so the size of the list is asserted before
    // this is first called.
    auto spiderOf = [](const nlohmann::json& j, size_t i) { return j["spiders"][i]; };
    nlohmann::json j = StateDump::collect()["blackWidows"];
    EXPECT_EQ(j["count"], 3);
    EXPECT_EQ(j["onGrumbo"], 1);
    EXPECT_EQ(j["shaking"], false);
    EXPECT_EQ(j["doomed"], false);
    EXPECT_EQ(j["kills"], 0);
    EXPECT_EQ(j["meltingParts"], 0);
    ASSERT_EQ(j["spiders"].size(), 3u);
    EXPECT_EQ(spiderOf(j, 0)["state"], "flying");
    EXPECT_EQ(spiderOf(j, 1)["state"], "clinging");
    EXPECT_EQ(spiderOf(j, 1)["part"], grumbo->getSymbolicNameForPart(grumbo->leftLeg()));
    EXPECT_EQ(spiderOf(j, 1)["bites"], 1);
    EXPECT_EQ(spiderOf(j, 2)["state"], "unrolling") << "the strand still runs out";
    EXPECT_EQ(spiderOf(j, 2)["web"], true);
    // Only the physics and the hanging widow move on here, for at most 240 steps or 4 s, so the
    // biting one gets no further update while the strand runs out.
    for (int i = 0; i < 240 && !hanging->webDistanceJoint(); ++i) {
        physics->step(kDt, 10, 3);
        hanging->update(kDt);
    }
    j = StateDump::collect()["blackWidows"];
    EXPECT_EQ(spiderOf(j, 2)["state"], "hanging") << "the strand at its length";
    // The doll doomed and the spiders gone: the kill, then the melt 2 s later.
    biting->decling();
    // The biting widow has let go while the doll was still healthy, so that caused no kill. Now
    // the doll is doomed first and the spiders go afterwards.
    grumbo->setHealth(50);
    HXBlackWidowIteractionController::sharedController()->applyDamage(10);
    registry()->removeAllObjects();
    // The registry and these three pointers both hold the widows, so they are destroyed, and the
    // kill comes, only once both have let go.
    flying = biting = hanging = nullptr;
    j = StateDump::collect()["blackWidows"];
    EXPECT_EQ(j["count"], 0);
    EXPECT_EQ(j["kills"], 1);
    EXPECT_EQ(j["killPending"], true);
    // 130 frames are about 2.17 s, just past the 2 s the melt waits after the kill.
    for (int i = 0; i < 130; ++i) tick(1);
    j = StateDump::collect()["blackWidows"];
    EXPECT_EQ(j["meltingParts"], 6);
    EXPECT_EQ(j["hidden"], true) << "the doll is out of sight while it melts";
    NotificationCenter::defaultCenter().postNotificationName(kControllerWillChangeNotification);
}

}  // namespace
