// The werewolf item on the field: the show's timeline from a tap (moon, walk, howl, lift,
// the parts changing legs first, then arms and trunk, then the head), the arrival band,
// the held pose, the call-off for a knocked-out doll or a werewolf, and what another item
// leaves behind before and after the head changed.
#include <gtest/gtest.h>

#include "character/HXGrumboActionManager.h"
#include "character/HXGrumboSpriteReplacer.h"
#include "damage/HXMouseJointNode.h"
#include "engine/HXWorldGlobals.h"
#include "items/framework/HXFlareEffect.h"
#include "packs/halloween/HXWerwolfController.h"
#include "tests/items/ItemsTestSupport.h"

namespace {

// A test puts the doll in place with dollInTheMiddle(), creates the item with wolf() and starts
// the show with tap(). From then on runScene() is the clock and look() tells which parts have
// changed.
struct WerewolfTest : CatalogueDollTest {
    void SetUp() override {
        setUpWithSheet("Werewolf");
        // A fatal failure inside the helper returns only from the helper, so SetUp has to stop
        // here itself before it uses the layer.
        if (HasFatalFailure()) return;
        HXFlareEffect::setFlareParent(layer.get());
    }
    void TearDown() override {
        // The flash's callback and parent are static state, so they are cleared here to keep them
        // out of the next test.
        HXFlareEffect::cancelCallback();
        HXFlareEffect::setFlareParent(nullptr);
        CatalogueDollTest::TearDown();
    }
    // Gives nullptr when the description has no dictionary under this exact key, spelled without
    // the second e, so callers assert the result first.
    HXWerwolfController* wolf() {
        const Value all = plist::readFile(GRUMBO_RESOURCES "/ControllersDescription.plist");
        const Dictionary* d = all.dictionary() ? all.dictionary()->dictionaryForKey("Werwolf") : nullptr;
        if (!d) return nullptr;
        return putControllerOnLayer<HXWerwolfController>(layer, controller, Dictionary::create(d->map()).get());
    }
    // The doll standing still in the middle of the stage.
    void dollInTheMiddle() {
        // Idle behaviour could disturb the timed checks, so it is turned off first. Half the width
        // lies inside the arrival band of 0.45 to 0.55, which leaves no walk to wait for, and the
        // 1.5 s let the doll come to rest.
        if (HXGrumboActionManager* m = grumbo->actionManager()) m->setIsInactivityChainActive(false);
        grumbo->resetPositionAtPoint(b2Vec2(0.5f * HXWorldSize.x, NewGrumbo::kStartY));
        runScene(1.5f);
    }
    void tap() {
        auto t = down(9, b2Vec2(HXWorldCenter.x, 15));
        up(t);
    }
    std::string look(const char* part) { return grumbo->spriteReplacer()->getCurrentSpriteKeyForPart(grumbo->getPartForSymbolicName(part)); }
};

TEST_F(WerewolfTest, ADollBetweenFortyFiveAndFiftyFivePercentOfTheWidthHasArrived) {
    const float W = HXWorldSize.x;
    struct Case {
        float at;
        // The lower edge is pinned closely, 0.449 out and 0.45 in. The upper one has more room: a
        // limit anywhere from 0.55 to just under 0.56 passes.
        bool arrived;
    } cases[] = {{0.449f, false}, {0.45f, true}, {0.5f, true}, {0.55f, true}, {0.56f, false}, {0.2f, false}};
    for (const Case& c : cases) EXPECT_EQ(HXWerwolfController::isArrivedAt(c.at * W), c.arrived) << c.at;
}

// The runScene() steps add up from the first tap: 0.9 + 0.2 + 0.55 makes 1.65 s, and 0.45 more
// makes 2.1 s. Changing one step shifts every later check.
TEST_F(WerewolfTest, TheWholeShowFromATap) {
    dollInTheMiddle();
    const float standing = grumbo->body()->GetPosition().y;
    HXWerwolfController* c = wolf();
    ASSERT_TRUE(c);
    EXPECT_FALSE(grumbo->isTakeable()) << "no dragging while the item is chosen";
    tap();
    ASSERT_EQ(c->currentState(), HXWerwolfController::kRising);
    ASSERT_TRUE(c->moon());
    EXPECT_EQ(c->conversionSystems().size(), 6u);
    EXPECT_TRUE(grumbo->isFlagRaised("Idle"));
    runScene(0.9f);
    EXPECT_FALSE(c->isStartAnimationFinished());
    EXPECT_TRUE(c->isGrumboMovedToScrenCenter());
    EXPECT_NEAR(c->moon()->position().y, (HXWorldSize.y + 1) * HXPTMRatio, 20) << "the moon dips and settles";
    runScene(0.2f);
    EXPECT_TRUE(c->isStartAnimationFinished());
    EXPECT_EQ(c->howls(), 0u);
    runScene(0.55f);  // 1.65 s
    EXPECT_EQ(c->howls(), 1u) << "the first howl at 1.6 s";
    runScene(0.45f);
    EXPECT_EQ(c->howls(), 2u) << "the second 0.4 s later";
    tap();
    EXPECT_EQ(c->currentState(), HXWerwolfController::kRising) << "taps do nothing during the show";
    runScene(3.4f);  // 5.5 s: lifted from 5.4 s
    ASSERT_EQ(c->currentState(), HXWerwolfController::kLifting);
    EXPECT_EQ(c->liftJointsCount(), 6u);
    runScene(0.5f);
    // The index i picks both the body and its row in kPose, so the two must keep the same order of
    // parts.
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(grumbo->getPartBodyForType(i)->GetAngle(), HXWerwolfController::kPose[i].angle, 1e-4) << i;
    EXPECT_GT(grumbo->body()->GetPosition().y, standing + 1) << "lifted toward 11 m";
    runScene(0.7f);  // 6.7 s: the lift ended at 6.5 s
    ASSERT_EQ(c->currentState(), HXWerwolfController::kConverting);
    for (const char* p : {"GrumboRLeg", "GrumboLLeg", "GrumboBody", "GrumboHead"}) EXPECT_NE(look(p), "Werewolf") << p;
    runScene(1.6f);  // 8.3 s: legs at 8.15 s
    EXPECT_EQ(look("GrumboRLeg"), "Werewolf");
    EXPECT_EQ(look("GrumboLLeg"), "Werewolf");
    EXPECT_NE(look("GrumboRArm"), "Werewolf");
    runScene(1.65f);  // 9.95 s: arms and trunk at 9.8 s
    EXPECT_EQ(look("GrumboRArm"), "Werewolf");
    EXPECT_EQ(look("GrumboLArm"), "Werewolf");
    EXPECT_EQ(look("GrumboBody"), "Werewolf");
    EXPECT_NE(look("GrumboHead"), "Werewolf");
    // The statistic is shared and may already hold a count, so only the difference across the end
    // of the show is compared.
    const long before = HXGlobalStatistic::sharedStatistic()->getStatistcsForKey("werewolfCount");
    runScene(1.7f);  // 11.65 s: head and end at 11.5 s
    EXPECT_EQ(look("GrumboHead"), "Werewolf");
    EXPECT_EQ(c->currentState(), HXWerwolfController::kEnded);
    EXPECT_TRUE(c->isConversionCompleted());
    EXPECT_EQ(c->liftJointsCount(), 0u);
    EXPECT_TRUE(grumbo->isTakeable());
    EXPECT_FALSE(grumbo->isFlagRaised("Idle"));
    EXPECT_EQ(HXGlobalStatistic::sharedStatistic()->getStatistcsForKey("werewolfCount") - before, 1);
    runScene(2.0f);
    tap();
    EXPECT_EQ(c->currentState(), HXWerwolfController::kEnded) << "after the show taps do nothing";
    c->gameWillResetObjects();
    EXPECT_EQ(c->currentState(), HXWerwolfController::kReady);
    EXPECT_EQ(look("GrumboHead"), "Werewolf") << "a finished werewolf keeps its look";
    tap();
    runScene(1.2f);
    EXPECT_EQ(c->currentState(), HXWerwolfController::kReady) << "already a werewolf: called off";
    // The reset does not clear the count, which still holds the first show's two howls. A third
    // would not be due until 1.6 s, so it is the state above that proves the call-off.
    EXPECT_EQ(c->howls(), 2u);
}

TEST_F(WerewolfTest, AKnockedOutDollIsLeftAloneAndTheItemIsReadyAgain) {
    dollInTheMiddle();
    HXWerwolfController* c = wolf();
    ASSERT_TRUE(c);
    grumbo->knockOut(30);
    tap();
    runScene(1.1f);
    EXPECT_EQ(c->currentState(), HXWerwolfController::kReady);
    EXPECT_EQ(c->liftJointsCount(), 0u);
    for (const char* p : {"GrumboRLeg", "GrumboHead"}) EXPECT_EQ(look(p), "Defaults") << p;
    // Being in kReady is not enough for a tap to start the show: the moon of the called-off one
    // has to be gone too, which the 1.6 s below allow for.
    tap();
    EXPECT_EQ(c->currentState(), HXWerwolfController::kReady) << "the moon is still going away";
    runScene(1.6f);
    tap();
    EXPECT_EQ(c->currentState(), HXWerwolfController::kRising) << "and then it may start again";
}

TEST_F(WerewolfTest, AnotherItemBeforeTheHeadChangedPutsTheDollsLookBack) {
    // 3 s falls between the howls and the lift, 9 s between the legs at 8.15 s and the arms at 9.8
    // s, and 12 s after the end at 11.5 s. So in the second case legs that had already changed
    // must change back.
    struct Case {
        float at;  // seconds after the tap
        const char* head;
        const char* leg;
    } cases[] = {{3.0f, "Defaults", "Defaults"}, {9.0f, "Defaults", "Defaults"}, {12.0f, "Werewolf", "Werewolf"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.at);
        // A doll still in werewolf sprites would get the next show called off, so each round
        // starts from the default look.
        grumbo->spriteReplacer()->resetGrumboSpritesToDefaultsWithAnimation(false);
        dollInTheMiddle();
        HXWerwolfController* c = wolf();
        ASSERT_TRUE(c);
        tap();
        runScene(k.at);
        c->controllerWillChangedTo(nullptr);
        EXPECT_EQ(c->currentState(), HXWerwolfController::kEnded);
        EXPECT_EQ(look("GrumboHead"), std::string(k.head));
        EXPECT_EQ(look("GrumboRLeg"), std::string(k.leg));
        EXPECT_EQ(c->liftJointsCount(), 0u);
        EXPECT_TRUE(grumbo->isTakeable());
        EXPECT_FALSE(grumbo->isFlagRaised("Idle"));
        EXPECT_FALSE(grumbo->isFlagRaised("DisableInactivitySpeech"));
        takeControllerOffLayer(layer.get(), controller);
        runScene(2.0f);
    }
}

TEST_F(WerewolfTest, AFlashAlreadyRunningLeavesTheLegsEmittersOn) {
    dollInTheMiddle();
    HXWerwolfController* c = wolf();
    ASSERT_TRUE(c);
    tap();
    runScene(8.1f);  // the legs change at 8.15 s
    ASSERT_EQ(c->currentState(), HXWerwolfController::kConverting);
    // This flash starts 0.05 s before the legs are due and keeps the effect busy, so the
    // controller gets none of its own. The 0.2 s that follow reach 8.3 s, past the change.
    ASSERT_TRUE(HXFlareEffect::performWithCallback(QKDelayTime::actionWithDuration(0).get()));
    runScene(0.2f);
    EXPECT_EQ(look("GrumboRLeg"), "Werewolf") << "the legs change all the same";
    ASSERT_EQ(c->conversionSystems().size(), 6u);
    ASSERT_TRUE(c->conversionSystems()[4]);
    EXPECT_TRUE(c->conversionSystems()[4]->active()) << "no flash of its own: the emitters keep running";
}

}  // namespace
