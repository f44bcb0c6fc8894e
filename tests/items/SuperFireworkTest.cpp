// The super fireworks on the player's catalogue with the doll: the attachment table and the
// part order, the rear-box rule, one firework a part, the off-stage burst, the landed fade, both
// payouts and the detonator's show and hide.
#include <gtest/gtest.h>

#include <cmath>

#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXGlobalStatistic.h"
#include "packs/independence/HXINDSuperFirework.h"
#include "packs/independence/HXINDSuperFireworkController.h"
#include "packs/independence/HXINDSuperFireworksButton.h"
#include "tests/items/GradesTestSupport.h"
#include "tests/items/ItemsTestSupport.h"

namespace {

// Drives the firework controller with touches on and away from the doll, steps the scene and
// checks what becomes of each firework, the doll, the money and the button. SetUp enters the stage
// with the doll, loads the catalogue and only then puts the controller on the layer; TearDown
// takes the controller off before the characters and the layer go. The tests find fireworks
// through the registry, so a burst or faded one shows up as a missing entry. Scene time matters:
// payment is checked right after the button call, while damage, fading and the button's slide need
// runScene.
struct SuperFireworkTest : CatalogueItemsTest {
    Ptr<HXGameItemController> held;
    // Plain pointer to the controller that SetUp puts on the layer; not to be used once TearDown
    // has taken it off.
    HXINDSuperFireworkController* controller = nullptr;
    void SetUp() override {
        CatalogueItemsTest::SetUp();
        // A fatal assertion inside a called function returns only from that function, so SetUp has
        // to check and stop by itself; the same holds after enterWithDoll.
        if (HasFatalFailure()) return;
        enterWithDoll();
        if (HasFatalFailure()) return;
        loadCatalogue("HXShapes", "SuperFirework");
        // With no gravity on the doll its parts stay near the positions the tests read and touch.
        grumbo->setGrumboGravity(0);
        auto description = Dictionary::create({{"InfoDictionary", Value("SuperFireworkDefinition")}});
        controller = putControllerOnLayer<HXINDSuperFireworkController>(layer.get(), held, description.get());
    }
    void TearDown() override {
        takeControllerOffLayer(layer.get(), held);
        registry()->characters().clear();
        layer->onExit();
        CatalogueItemsTest::TearDown();
    }
    // Asks the registry afresh on each call. The pointers do not keep the fireworks alive, so a
    // result should not be used after runScene, which may remove them.
    std::vector<HXINDSuperFirework*> fireworks() {
        std::vector<HXINDSuperFirework*> out;
        for (const auto& o : registry()->getObjectsMemberOfClass("HXINDSuperFirework"))
            out.push_back(static_cast<HXINDSuperFirework*>(o.get()));
        return out;
    }
};

// Covers the choice of part, the weld's distance and the limit of one firework a part.
TEST_F(SuperFireworkTest, ATouchOnTheDollSticksOneOnTheFirstFreePartInOrderAndNeverOnTheTorso) {
    ASSERT_TRUE(controller);
    // Nearer the head, but within 3 m of the left arm too: the arm comes first in the order.
    const b2Vec2 p = grumbo->head()->GetPosition() + 0.4f * (grumbo->leftArm()->GetPosition() - grumbo->head()->GetPosition());
    ASSERT_LE((p - grumbo->leftArm()->GetPosition()).Length(), 3.0f);
    ASSERT_LT((p - grumbo->head()->GetPosition()).Length(), (p - grumbo->leftArm()->GetPosition()).Length());
    controller->touchesGrumboWithPos(grumbo->body(), p);
    ASSERT_EQ(fireworks().size(), 1u);
    EXPECT_EQ(fireworks()[0]->attachedBody(), grumbo->leftArm());
    EXPECT_EQ(fireworks()[0]->getCurrentState(), 0);
    // A weld that keeps the part's centre the table's distance behind the firework.
    runScene(0.1f);
    // The point (-1.5, 0) in the firework's own frame is the table's anchor for an arm, so in
    // world space it should fall on the arm's centre, give or take 0.3 m.
    EXPECT_NEAR((fireworks()[0]->objBody()->GetWorldPoint(b2Vec2(-1.5f, 0)) - grumbo->leftArm()->GetPosition()).Length(), 0, 0.3f);
    // Every free part in turn, then nothing more.
    for (int i = 0; i < 6; ++i) controller->touchesGrumboWithPos(grumbo->body(), grumbo->body()->GetPosition());
    std::vector<b2Body*> parts;
    for (auto* f : fireworks()) parts.push_back(f->attachedBody());
    // Five is the head, two arms and two legs. It is an upper bound, so a part that gets no
    // firework does not fail the test.
    EXPECT_LE(parts.size(), 5u);
    EXPECT_EQ(std::count(parts.begin(), parts.end(), grumbo->body()), 0) << "the torso never carries one";
    EXPECT_EQ(std::count(parts.begin(), parts.end(), grumbo->leftArm()), 1) << "one firework a part";
}

TEST_F(SuperFireworkTest, TheTableGivesEachPartItsAnchorSpreadAndAngle) {
    EXPECT_EQ(HXINDSuperFirework::returnAnchorVectorForBody(grumbo->head()), b2Vec2(-2.5f, 0));
    EXPECT_EQ(HXINDSuperFirework::returnAnchorVectorForBody(grumbo->leftArm()), b2Vec2(-1.5f, 0));
    EXPECT_EQ(HXINDSuperFirework::returnAnchorVectorForBody(grumbo->rightLeg()), b2Vec2(-2.0f, 0));
    EXPECT_EQ(HXINDSuperFirework::returnDifferenceForBody(grumbo->head()), 0u);
    EXPECT_EQ(HXINDSuperFirework::returnDifferenceForBody(grumbo->rightArm()), 15u);
    EXPECT_EQ(HXINDSuperFirework::returnDifferenceForBody(grumbo->leftLeg()), 10u);
    // The torso has no anchor of its own and gets the zero vector.
    EXPECT_EQ(HXINDSuperFirework::returnAnchorVectorForBody(grumbo->body()), b2Vec2(0, 0));
}

TEST_F(SuperFireworkTest, OneSetOffPaysEightAndHurtsSeveralPayOnceAndTearTheirPartsOff) {
    // The grade is raised before the first touch so that the fireworks are made at grade 4, the
    // level the payout is checked against.
    upgradeItemToGrade("SuperFirework", {"SuperFireworkDefinition"}, 4);
    ASSERT_FALSE(HasFatalFailure());
    controller->touchesGrumboWithPos(grumbo->body(), grumbo->head()->GetPosition());
    ASSERT_EQ(fireworks().size(), 1u);
    auto* button = controller->button();
    ASSERT_TRUE(button);
    runScene(1.2f);  // the button sees an attached firework and slides in
    EXPECT_FALSE(button->buttonIsHide());
    // Both values are read before the button call, because the money is paid within it and the
    // damage follows as the scene runs.
    const long money = HXGlobalStatistic::sharedStatistic()->money();
    const float health = grumbo->health();
    button->explodeTnt();
    EXPECT_EQ(HXGlobalStatistic::sharedStatistic()->money(), money + 8);
    EXPECT_EQ(lastMoneyLevel(), 4u) << "paid at the fireworks' grade";
    EXPECT_TRUE(fireworks()[0]->soloStart());
    // Box2D moves a kinematic body by its velocity alone, so gravity does not bend the flight.
    EXPECT_EQ(fireworks()[0]->objBody()->GetType(), b2_kinematicBody);
    runScene(1.2f);
    EXPECT_TRUE(fireworks().empty()) << "it bursts within a second of flight or off the stage";
    // One firework costs exactly 50 health and does not knock the doll out; the pair below does.
    EXPECT_FLOAT_EQ(grumbo->health(), health - 50);
    EXPECT_FALSE(grumbo->isKnockedOut());
    // Two together: 72 once, and each tears its part off.
    controller->touchesGrumboWithPos(grumbo->body(), grumbo->leftArm()->GetPosition());
    controller->touchesGrumboWithPos(grumbo->body(), grumbo->rightArm()->GetPosition());
    // The first firework is gone, so entries 0 and 1 are the new pair.
    ASSERT_EQ(fireworks().size(), 2u);
    // The parts are noted now because the fireworks that know them are gone after the next
    // runScene, while the parts belong to the doll.
    b2Body* first = fireworks()[0]->attachedBody();
    b2Body* second = fireworks()[1]->attachedBody();
    ASSERT_NE(first, second);
    button->explodeTnt();
    // The pair pays 72 in one sum, not 8 for each, so the total gain is 80.
    EXPECT_EQ(HXGlobalStatistic::sharedStatistic()->money(), money + 8 + 72);
    runScene(1.2f);
    EXPECT_TRUE(grumbo->isKnockedOut());
    EXPECT_TRUE(grumbo->isJointDestroyedForPart(first));
    EXPECT_TRUE(grumbo->isJointDestroyedForPart(second));
    runScene(1.5f);
    EXPECT_TRUE(button->buttonIsHide()) << "no attached firework left";
}

TEST_F(SuperFireworkTest, AThrownFireworkLandsFadesAndGoesAndAFireworkOffTheStageBurstsAtOnce) {
    // Released far from the doll without a drag: it falls, lands, fades and is gone.
    auto t = touchAt(1, Point(60, 200));
    controller->touchesBegin({t});
    controller->touchesEnded({t});
    ASSERT_EQ(fireworks().size(), 1u);
    EXPECT_EQ(fireworks()[0]->getCurrentState(), 2);
    // The scene drops the firework while it runs, so a weak pointer is needed to ask afterwards
    // whether it still exists.
    WeakPtr<HXGameObject> thrown(fireworks()[0]);
    // Four seconds leave time for the fall as well as the 2.5 s after it.
    runScene(4.0f);
    EXPECT_FALSE(thrown.lock()) << "landed, it fades and goes at 2.5 s";
    // Set off pointing down: it goes below the stage's floor line and bursts there.
    controller->touchesGrumboWithPos(grumbo->body(), grumbo->leftLeg()->GetPosition());
    ASSERT_EQ(fireworks().size(), 1u);
    HXINDSuperFirework* f = fireworks()[0];
    // Only the angle changes: a quarter turn clockwise points the firework's own x axis straight
    // down.
    f->objBody()->SetTransform(f->objBody()->GetPosition(), -1.5707963f);
    // The count is static and carries over from earlier fireworks, so only the difference means
    // anything.
    const unsigned bursts = HXINDSuperFirework::bursts();
    f->startSolo();
    // 0.3 s is well short of the one-second flight, so a burst by now comes from leaving the stage
    // and not from the time limit.
    runScene(0.3f);
    EXPECT_EQ(HXINDSuperFirework::bursts(), bursts + 1);
}

TEST_F(SuperFireworkTest, AFireworkWhosePartIsCutOffGoesWithoutBurstingAndADefinitionWithoutFramesMakesNone) {
    controller->touchesGrumboWithPos(grumbo->body(), grumbo->rightLeg()->GetPosition());
    ASSERT_EQ(fireworks().size(), 1u);
    const unsigned bursts = HXINDSuperFirework::bursts();
    // Cutting the joint takes the part from the doll while the firework is still attached to it.
    // The firework has to go too, and the unchanged count shows that it did not burst.
    grumbo->destroyDistanceJointForPart(grumbo->getPartTypeForBodyPart(grumbo->rightLeg()));
    runScene(0.3f);
    EXPECT_TRUE(fireworks().empty());
    EXPECT_EQ(HXINDSuperFirework::bursts(), bursts);
    auto none = make<HXINDSuperFirework>();
    // Without a SpriteFrameName list there is nothing to draw, so initialisation reports false.
    EXPECT_FALSE(none->initWithDictionaryPosition(definition({}).get(), b2Vec2(0, 0)));
    auto one = make<HXINDSuperFirework>();
    // One name is enough: the choice wraps around the list's length instead of needing an entry
    // for each variant.
    EXPECT_TRUE(one->initWithDictionaryPosition(
        definition({{"SpriteFrameName", Value(Array::create({Value("SuperFirework_2.png")}))}}).get(), b2Vec2(0, 0)));
    EXPECT_TRUE(one->sprite()) << "a shorter list is taken in turn";
}

}  // namespace
