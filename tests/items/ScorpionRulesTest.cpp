// The giant scorpion picked from the menu with the doll on the stage.
#include <gtest/gtest.h>

#include "character/HXGrumboFace.h"
#include "core/HXGlobalStatistic.h"
#include "damage/HXPoisonEffect.h"
#include "engine/QKDirector.h"
#include "items/creatures/HXScorpions.h"
#include "items/creatures/HXScorpionsController.h"
#include "platform/PropertyList.h"
#include "platform/StateDump.h"
#include "tests/items/ItemsTestSupport.h"

namespace {

struct ScorpionRulesTest : CatalogueDollTest {
    HXScorpionsController* pad = nullptr;
    void SetUp() override {
        CatalogueItemsTest::SetUp();
        if (HasFatalFailure()) return;
        enterWithDoll();
        if (HasFatalFailure()) return;
        loadCatalogue("PEBrelta2", "Scorpion");
        if (HasFatalFailure()) return;
        NewGrumbo::setTesterHoldsFlag("Idle", true);
        for (int i = 0; i < 30; ++i) bodyWalkFrame();
    }
    void TearDown() override {
        NewGrumbo::setTesterHoldsFlag("Idle", false);
        CatalogueDollTest::TearDown();
    }
    HXScorpions* pick() {
        const Value all = plist::readFile(GRUMBO_RESOURCES "/ControllersDescription.plist");
        EXPECT_TRUE(all.dictionary() && all.dictionary()->dictionaryForKey("Scorpion"));
        if (!all.dictionary()) return nullptr;
        pad = putControllerOnLayer<HXScorpionsController>(
            layer.get(), controller, Dictionary::create(all.dictionary()->dictionaryForKey("Scorpion")->map()).get());
        return HXScorpions::liveScorpion();
    }
    void run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) bodyWalkFrame();
    }
    // The doll standing with his trunk at x (metres).
    void scorpionRulesPlaceDoll(float x) {
        grumbo->resetPositionAtPoint(b2Vec2(x, NewGrumbo::kStartY));
        run(0.5f);
    }
    // A finger put down at a point of the stage (points); the controller sees it as the layer passes it on.
    Ptr<QKTouch> scorpionRulesTouch(long id, Point at) {
        Ptr<QKTouch> t = touchAt(id, at);
        pad->touchesBegin({t});
        return t;
    }
    void up(const Ptr<QKTouch>& t) { pad->touchesEnded({t}); }
    void scorpionRulesTap(long id, Point at) { up(scorpionRulesTouch(id, at)); }
    // A point on the scorpion's body: above its centre, halfway up.
    static Point scorpionRulesBodyPoint(HXScorpions* s) {
        const Point p(s->scorpionCenterPositionX(), s->figure()->position().y);
        EXPECT_TRUE(s->isScorpionContainWorldPoint(p));
        return p;
    }
    // A finger beside it held until its claws reach the doll (the doll stands in the middle).
    bool scorpionRulesWalkToReach(HXScorpions* s) {
        Ptr<QKTouch> finger = scorpionRulesTouch(99, Point(200, 250));
        for (int i = 0; i < 60 * 4 && !s->isClawCanCaptureGrumbo(); ++i) bodyWalkFrame();
        up(finger);
        run(0.3f);
        return s->isClawCanCaptureGrumbo();
    }
    // After its entrance, led to the doll and tapped: the claws hold him and the tail has stung.
    bool scorpionRulesHoldingTheStungDoll(HXScorpions* s) {
        run(3);
        if (!scorpionRulesWalkToReach(s)) return false;
        scorpionRulesTap(1, scorpionRulesBodyPoint(s));
        for (int i = 0; i < 90 && !s->isGrumboBitten(); ++i) bodyWalkFrame();
        return s->isGrumboBitten() && s->isGrumboInClaws();
    }
};

// Which side it comes from, which way it faces and where it stops follow the doll's half of the
// stage; it obeys a finger only once it stands, its body following the figure all the way.
TEST_F(ScorpionRulesTest, ItEntersFromTheSideAwayFromTheDollFacingHimAndStopsNinetyPointsInside) {
    const float w = QKDirector::sharedDirector()->winSize().width;
    struct Side {
        float dollX;  // metres
        bool facesLeft;
        float start, stop;
        int walkingLegs;
    };
    for (const Side side : {Side{HXWorldCenter.x - 3, true, w + 150, w - 90, 1}, Side{HXWorldCenter.x + 4, false, -150, 90, 2}}) {
        SCOPED_TRACE(testing::Message() << "the doll at " << side.dollX << " m");
        scorpionRulesPlaceDoll(side.dollX);
        HXScorpions* s = pick();
        ASSERT_TRUE(s);
        EXPECT_EQ(s->shouldMoveToLeft(), side.facesLeft);
        EXPECT_EQ(s->figure()->flipRelativeX(), !side.facesLeft) << "mirrored when it faces right";
        EXPECT_NEAR(s->scorpionCenterPositionX(), side.start, 1);
        ASSERT_TRUE(s->scorpionBody());
        EXPECT_EQ(s->scorpionBody()->GetType(), b2_kinematicBody);
        // Twelve steps of 20 points, 0.225 s each: 2.7 s of walking.
        run(0.3f);
        EXPECT_EQ(s->curLegState(), side.walkingLegs);
        EXPECT_FALSE(s->control());
        run(2.2f);
        EXPECT_NE(s->curLegState(), 0) << "still walking at 2.5 s";
        EXPECT_NEAR(s->scorpionBody()->GetPosition().x * HXPTMRatio, s->scorpionCenterPositionX(), 1) << "the body goes with the figure";
        run(0.5f);
        EXPECT_EQ(s->curLegState(), 0);
        EXPECT_TRUE(s->control());
        EXPECT_NEAR(s->scorpionCenterPositionX(), side.stop, 1);
        EXPECT_NEAR(s->scorpionBody()->GetPosition().x * HXPTMRatio, side.stop, 1);
        takeControllerOffLayer(layer.get(), controller);
        registry()->removeAllObjects();
        run(0.2f);
    }
}

TEST_F(ScorpionRulesTest, AFingerBesideItLeadsItUntilItsCentrePassesTheFingerOrTheFingerLifts) {
    HXScorpions* s = pick();
    ASSERT_TRUE(s);
    // A finger during the entrance is not followed, then or later.
    Ptr<QKTouch> early = scorpionRulesTouch(1, Point(100, 200));
    run(0.3f);
    up(early);
    run(3);
    EXPECT_NEAR(s->scorpionCenterPositionX(), 390, 1) << "a finger put down during the entrance is not followed";
    EXPECT_EQ(s->curLegState(), 0);
    // Left of it and left of the middle: it walks left until its centre is past the finger.
    Ptr<QKTouch> finger = scorpionRulesTouch(2, Point(200, 200));
    float was = s->scorpionCenterPositionX();
    for (int i = 0; i < 60 * 4 && (i < 20 || s->curLegState() != 0); ++i) {
        bodyWalkFrame();
        if (i == 18) {
            EXPECT_EQ(s->curLegState(), 1);
        }
        EXPECT_LE(s->scorpionCenterPositionX(), was + 1e-3f) << "walking left only";
        was = s->scorpionCenterPositionX();
    }
    EXPECT_EQ(s->curLegState(), 0);
    EXPECT_LE(s->scorpionCenterPositionX(), 200);
    EXPECT_GE(s->scorpionCenterPositionX(), 170) << "it stops where it passes the finger";
    up(finger);
    // Right of the middle: it walks right, and stops when the finger lifts.
    const float from = s->scorpionCenterPositionX();
    finger = scorpionRulesTouch(3, Point(460, 200));
    was = from;
    for (int i = 0; i < 30; ++i) {
        bodyWalkFrame();
        EXPECT_GE(s->scorpionCenterPositionX(), was - 1e-3f) << "walking right only";
        was = s->scorpionCenterPositionX();
    }
    EXPECT_EQ(s->curLegState(), 2);
    EXPECT_GT(s->scorpionCenterPositionX(), from + 20);
    up(finger);
    run(0.4f);
    EXPECT_EQ(s->curLegState(), 0) << "the lifted finger stops it";
    const float stopped = s->scorpionCenterPositionX();
    EXPECT_LT(stopped, 400);
    run(1);
    EXPECT_FLOAT_EQ(s->scorpionCenterPositionX(), stopped);
}

// Out of reach of the doll a tap on its body thrusts the tail for 0.7 s; a tap beside it is
// no attack, and a tap while the tail is busy is ignored.
TEST_F(ScorpionRulesTest, OutOfReachATapOnItsBodyOnlyThrustsTheTail) {
    HXScorpions* s = pick();
    ASSERT_TRUE(s);
    run(3);
    ASSERT_FALSE(s->isClawCanCaptureGrumbo());
    const Point body = scorpionRulesBodyPoint(s);
    scorpionRulesTap(1, body);
    EXPECT_EQ(s->thrusts(), 1u);
    EXPECT_EQ(s->curLegState(), 0) << "a tap on the body does not steer";
    run(0.05f);
    EXPECT_EQ(s->curTailState(), 2);
    scorpionRulesTap(2, body);
    EXPECT_EQ(s->thrusts(), 1u) << "the busy tail takes no second tap";
    run(0.55f);
    EXPECT_EQ(s->curTailState(), 2);
    run(0.2f);
    EXPECT_EQ(s->curTailState(), 0);
    EXPECT_EQ(s->stings(), 0u);
    EXPECT_EQ(s->catches(), 0u);
    EXPECT_EQ(s->curClawsState(), 0);
    scorpionRulesTap(3, body);
    EXPECT_EQ(s->thrusts(), 2u) << "the tail free again";
}

// In reach: the claws rise, catch and hold the doll, the tail stings; the claws let go after the
// last sting, and from that moment: vomiting at 2.5 s, the fart's flight at 9.5 s, the burst
// at 10 s (150 bucks, the doll knocked out and his trunk off the stage) and 5 s later the doll
// back whole, 5 m from the edge away from the scorpion.
TEST_F(ScorpionRulesTest, InReachItCatchesStingsLetsGoAndTheDollBurstsTenSecondsLaterAndComesBack) {
    HXScorpions* s = pick();
    ASSERT_TRUE(s);
    run(3);
    ASSERT_TRUE(scorpionRulesWalkToReach(s));
    const Point body = scorpionRulesBodyPoint(s);
    scorpionRulesTap(1, body);
    EXPECT_EQ(s->curClawsState(), 1);
    EXPECT_EQ(s->curTailState(), 1);
    EXPECT_EQ(s->stings(), 1u);
    EXPECT_EQ(s->thrusts(), 0u);
    bool held = false, stung = false;
    for (int i = 0; i < 60 && !(held && stung); ++i) {
        bodyWalkFrame();
        held = held || s->isGrumboInClaws();
        stung = stung || s->isGrumboBitten();
    }
    ASSERT_TRUE(held);
    ASSERT_TRUE(stung);
    ASSERT_TRUE(s->mouseJoint());
    EXPECT_EQ(grumbo->face()->mood(), 0);
    // The sting's poison comes 10 on each of the two updates of a frame; the doll drains 10 a frame.
    const int poison = grumbo->poisonEffect()->poisonAmount();
    bodyWalkFrame();
    if (poison < HXPoisonEffect::kMaxAmount - 20) {
        EXPECT_EQ(grumbo->poisonEffect()->poisonAmount() - poison, 20 - 10);
    }
    // The claws hold on through the last sting, then let go.
    int frames = 0;
    while (s->isGrumboInClaws() && frames < 60 * 5) {
        bodyWalkFrame();
        ++frames;
    }
    ASSERT_FALSE(s->isGrumboInClaws());
    EXPECT_GT(frames, 60) << "the claws hold for the sting and the last one";
    EXPECT_FALSE(s->mouseJoint());
    EXPECT_TRUE(s->isGrumboBitten());
    // From the release on.
    run(2.4f);
    EXPECT_FALSE(grumbo->poisonEffect()->needVomit());
    run(0.2f);
    EXPECT_TRUE(grumbo->poisonEffect()->needVomit()) << "vomiting 2.5 s after the release";
    QKSprite* trunk = grumbo->getMainSpriteForPart(grumbo->body());
    EXPECT_NEAR(trunk->scale(), 1 + 0.1f * 2.6f / 3, 0.005f) << "swelling to 1.1 over 3 s";
    run(6.8f);  // 9.4 s
    EXPECT_NEAR(trunk->scale(), 1.1f, 1e-3f);
    const float vy = grumbo->body()->GetLinearVelocity().y;
    run(0.2f);  // 9.6 s
    EXPECT_GT(grumbo->body()->GetLinearVelocity().y, vy + 5) << "the fart shoots him up at 9.5 s";
    run(0.3f);  // 9.9 s
    EXPECT_EQ(s->bursts(), 0u);
    EXPECT_FALSE(grumbo->isKnockedOut());
    const long money = HXGlobalStatistic::sharedStatistic()->money();
    run(0.2f);  // 10.1 s
    EXPECT_EQ(s->bursts(), 1u);
    EXPECT_FALSE(s->isGrumboBitten());
    EXPECT_TRUE(grumbo->isKnockedOut());
    EXPECT_NEAR(HXGlobalStatistic::sharedStatistic()->money() - money, 150, 1) << "with a little of the poison's own pay";
    EXPECT_LT(grumbo->body()->GetPosition().y, -50) << "the trunk is off the stage";
    EXPECT_TRUE(grumbo->isFlagRaised("DisableGroundCollisionReaction"));
    run(4.8f);
    EXPECT_EQ(s->resets(), 0u);
    run(0.3f);
    EXPECT_EQ(s->resets(), 1u);
    EXPECT_FALSE(grumbo->isKnockedOut());
    EXPECT_NEAR(grumbo->body()->GetPosition().x, 5, 1.5f) << "the scorpion stands right of the middle";
    EXPECT_FALSE(grumbo->isFlagRaised("DisableGroundCollisionReaction"));
    EXPECT_NEAR(grumbo->getMainSpriteForPart(grumbo->body())->scale(), 1, 1e-3f);
    EXPECT_EQ(s->catches(), 1u);
}

// Taps on the body while the claws hold the stung doll repeat the sting; the taps of one
// 0.4 s window shorten it (four or more: 0.55 s), and after the last sting it is 1.15 s again.
TEST_F(ScorpionRulesTest, TapsWhileItHoldsRepeatTheStingShorterTheFasterTheyCome) {
    HXScorpions* s = pick();
    ASSERT_TRUE(s);
    ASSERT_TRUE(scorpionRulesHoldingTheStungDoll(s));
    const Point body = scorpionRulesBodyPoint(s);
    for (int i = 0; i < 90 && s->curTailState() != 0; ++i) bodyWalkFrame();
    ASSERT_EQ(s->curTailState(), 0);
    ASSERT_EQ(s->curClawsState(), 1);
    // Four taps in a tenth of a second: the first repeats the sting at once, the others find the tail busy.
    for (int k = 0; k < 4; ++k) {
        scorpionRulesTap(10 + k, body);
        bodyWalkFrame();
    }
    EXPECT_EQ(s->stings(), 2u);
    run(0.5f);
    EXPECT_NEAR(s->attackDuration(), 0.55f, 1e-4f);
    for (int i = 0; i < 120 && s->curTailState() != 0; ++i) bodyWalkFrame();
    scorpionRulesTap(20, body);
    EXPECT_EQ(s->stings(), 3u);
    EXPECT_NEAR(s->lastStingDuration(), 0.55f, 1e-4f);
    EXPECT_TRUE(s->isGrumboInClaws());
    // Left alone, the last sting comes and the claws let go; the sting is 1.15 s again.
    for (int i = 0; i < 60 * 5 && s->isGrumboInClaws(); ++i) bodyWalkFrame();
    EXPECT_FALSE(s->isGrumboInClaws());
    EXPECT_NEAR(s->lastStingDuration(), 1.15f, 1e-4f);
    EXPECT_NEAR(s->attackDuration(), 1.15f, 1e-4f);
}

// The dump tells a tester the scorpion as it holds the stung doll.
TEST_F(ScorpionRulesTest, TheDumpTellsTheScorpionAsItHoldsTheDoll) {
    HXScorpions* s = pick();
    ASSERT_TRUE(s);
    ASSERT_TRUE(scorpionRulesHoldingTheStungDoll(s));
    const nlohmann::json j = StateDump::collect()["scorpion"];
    ASSERT_TRUE(j.is_object());
    EXPECT_EQ(j["facesLeft"], true);
    EXPECT_EQ(j["control"], true);
    EXPECT_EQ(j["clawsState"], 1);
    EXPECT_EQ(j["clawsReachDoll"], s->isClawCanCaptureGrumbo());
    EXPECT_EQ(j["holding"], true);
    EXPECT_EQ(j["holdJoint"], true);
    EXPECT_EQ(j["stung"], true);
    EXPECT_EQ(j["bodyKinematic"], true);
    EXPECT_EQ(j["bodyFixtures"], true);
    EXPECT_NEAR(j["centerX"].get<float>(), s->scorpionCenterPositionX(), 1e-3f);
}

// A knocked-out doll in reach is not caught; a tap gives the tail's thrust.
TEST_F(ScorpionRulesTest, AKnockedOutDollInReachIsNotCaught) {
    HXScorpions* s = pick();
    ASSERT_TRUE(s);
    run(3);
    ASSERT_TRUE(scorpionRulesWalkToReach(s));
    grumbo->knockOut(20);
    scorpionRulesTap(1, scorpionRulesBodyPoint(s));
    run(1);
    EXPECT_EQ(s->thrusts(), 1u);
    EXPECT_EQ(s->stings(), 0u);
    EXPECT_EQ(s->curClawsState(), 0);
    EXPECT_FALSE(s->isGrumboInClaws());
}

// Another item while the claws hold the stung doll: he is let go and put back in the middle,
// calm, and never bursts.
TEST_F(ScorpionRulesTest, AnotherItemMidStingGivesTheDollBackAndCancelsTheBurst) {
    HXScorpions* s = pick();
    ASSERT_TRUE(s);
    ASSERT_TRUE(scorpionRulesHoldingTheStungDoll(s));
    WeakPtr<HXScorpions> weak(s);
    const long money = HXGlobalStatistic::sharedStatistic()->money();
    takeControllerOffLayer(layer.get(), controller);
    registry()->itemControllerDidSwitch();
    run(0.3f);
    EXPECT_FALSE(weak.get()) << "the scorpion goes";
    EXPECT_EQ(grumbo->face()->mood(), 2);
    EXPECT_FALSE(grumbo->poisonEffect()->needVomit());
    EXPECT_NEAR(grumbo->body()->GetPosition().x, HXWorldCenter.x, 1.5f);
    run(12);
    EXPECT_FALSE(grumbo->isKnockedOut());
    EXPECT_EQ(HXGlobalStatistic::sharedStatistic()->money(), money) << "no burst";
}

}  // namespace
