// The carnivorous plant's rules as the player meets them with its item chosen: the first touch
// grows it and the doll walks off to the left corner; the head turns its jaws toward the doll
// only while he is below-left of it; a finger takes the head only on the head and not while it
// grows, lets it go near the foot of the stage and sends it home, except during a seizure.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/HXWorldGlobals.h"
#include "engine/QKScheduler.h"
#include "items/traps/HXPlantusPredatus.h"
#include "items/traps/HXPlantusPredatusController.h"
#include "tests/items/TrapsShowsTestSupport.h"

namespace {

struct PlantRulesTest : TrapsStageTest {
    Ptr<HXGameItemController> controller;
    HXPlantusPredatusController* plantItem = nullptr;

    void SetUp() override {
        TrapsStageTest::SetUp();
        if (HasFatalFailure()) return;
        openStage("Plantus");
        if (HasFatalFailure()) return;
        // The jaws' and the foot's shapes.
        const Value shapes = plist::readFile(GRUMBO_RESOURCES "/PEGarvu.plist");
        ASSERT_TRUE(shapes.dictionary());
        ASSERT_TRUE(TzoShapeCache::sharedShapeCache()->addShapesWithDictionary(shapes.dictionary(), "PEGarvu"));
        plantItem = putControllerOnLayer<HXPlantusPredatusController>(
            layer.get(), controller, Dictionary::create({{"InfoDictionary", Value("PlantusPredatus")}}).get());
    }
    void TearDown() override {
        takeControllerOffLayer(layer.get(), controller);
        TrapsStageTest::TearDown();
    }
    HXPlantusPredatus* plant() { return plantItem ? plantItem->plantusPredatus() : nullptr; }
    void plantFrame(bool dollMoves = false) {
        physics->step(kDt, 10, 3);
        if (HXPlantusPredatus* p = plant()) p->update(kDt);
        if (dollMoves) grumbo->updateGrumbo(kDt);
        QKScheduler::sharedScheduler()->tick(kDt);
        tick(1);
    }
    void plantFrames(int n, bool dollMoves = false) {
        for (int i = 0; i < n; ++i) plantFrame(dollMoves);
    }
    // A touch on the stage grows the plant; the frames until it has grown and gone home.
    void growPlant() {
        up(down(1, b2Vec2(5, 10)));
        ASSERT_TRUE(plant());
        for (int i = 0; i < 60 * 10 && plant()->cState() == 1; ++i) plantFrame();
        ASSERT_EQ(plant()->cState(), 0);
        for (int i = 0; i < 60 * 3 && plant()->isReverse(); ++i) plantFrame();
        ASSERT_FALSE(plant()->isReverse()) << "home";
    }
    // The doll held still with his trunk at a point.
    void holdDollAt(b2Vec2 at) {
        grumbo->resetPositionAtPoint(at);
        grumbo->enumerateGrumboPartsUsingBlock([](b2Body* p) {
            p->SetLinearVelocity(b2Vec2(0, 0));
            p->SetAngularVelocity(0);
        });
    }
};

TEST_F(PlantRulesTest, TheFirstTouchGrowsThePlantAndTheDollWalksOffToTheLeftCorner) {
    holdDollAt(b2Vec2(15, 4));
    ASSERT_FALSE(plant());
    up(down(1, b2Vec2(5, 10)));
    ASSERT_TRUE(plant());
    EXPECT_EQ(plant()->cState(), 1) << "growing";
    const float x0 = grumbo->body()->GetPosition().x;
    plantFrames(60 * 3, true);
    EXPECT_LT(grumbo->body()->GetPosition().x, x0 - 2) << "walking left";
    // A second touch makes no second plant.
    HXPlantusPredatus* first = plant();
    up(down(2, b2Vec2(6, 10)));
    EXPECT_EQ(plant(), first);
    EXPECT_EQ(registry()->getObjectsMemberOfClass("HXPlantusPredatus").size(), 1u);
}

TEST_F(PlantRulesTest, TheJawsTurnTowardTheDollOnlyWhileHeIsBelowLeftOfTheHead) {
    growPlant();
    if (HasFatalFailure()) return;
    HXPlantusPredatus* p = plant();
    b2Body* head = p->headBody();
    struct Case {
        const char* what;
        b2Vec2 fromHead;  // where the doll is held, from the head (out of reach of its jaws)
        bool aims;
    };
    const Case cases[] = {{"below-left", b2Vec2(-15, -12), true}, {"below-right", b2Vec2(6, -12), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const b2Vec2 at = head->GetPosition() + c.fromHead;
        const float before = p->jaws()->rotation();
        holdDollAt(at);
        plantFrame();
        if (c.aims) {
            // The first frame eases a tenth of the way toward him, and a hundredth of his angle
            // past -50 degrees back.
            const b2Vec2 d = head->GetPosition() - grumbo->body()->GetPosition();
            const float a1 = static_cast<float>(-std::atan2(d.y, d.x) * 180 / b2_pi);
            EXPECT_NEAR(p->jaws()->rotation(), before + 0.1f * (a1 - before) + 0.01f * (-50 - a1), 0.05f);
        }
        for (int i = 0; i < 90; ++i) {
            holdDollAt(at);
            plantFrame();
        }
        ASSERT_FALSE(p->isStartEating());
        const b2Vec2 ref = head->GetPosition() - grumbo->body()->GetPosition();
        const float a = static_cast<float>(-std::atan2(ref.y, ref.x) * 180 / b2_pi);
        const float r = p->jaws()->rotation();
        if (c.aims) {
            // Eased toward the doll, held a little lower: r settles where 0.1 (a - r) = 0.01 (50 + a).
            EXPECT_NEAR(r, 0.9f * a - 5, 1.5f) << "the doll at " << a << " degrees";
            EXPECT_LT(r, -20) << "tipped down toward him";
        } else {
            EXPECT_NEAR(r, before, 1e-3f) << "the doll at " << a << " degrees";
        }
        // The head's body turns with its picture, the other way round (the screen's degrees).
        EXPECT_NEAR(head->GetAngle(), -r * b2_pi / 180, 1e-3f);
    }
}

TEST_F(PlantRulesTest, AFingerTakesTheHeadOnlyOnItAndLetsGoNearTheFootOfTheStage) {
    holdDollAt(b2Vec2(3, 4));
    up(down(1, b2Vec2(5, 10)));
    ASSERT_TRUE(plant());
    HXPlantusPredatus* p = plant();
    b2Body* head = p->headBody();
    // Growing, the head cannot be taken.
    Ptr<QKTouch> early = down(2, head->GetPosition());
    EXPECT_EQ(plantItem->heldTouches(), 0u) << "growing";
    up(early);
    for (int i = 0; i < 60 * 10 && p->cState() == 1; ++i) plantFrame();
    for (int i = 0; i < 60 * 3 && p->isReverse(); ++i) plantFrame();
    ASSERT_EQ(p->cState(), 0);
    // Beside the head: nothing; on it: taken, and a second finger is not.
    Ptr<QKTouch> beside = down(3, head->GetPosition() + b2Vec2(0, 6));
    EXPECT_EQ(plantItem->heldTouches(), 0u) << "off the head";
    up(beside);
    Ptr<QKTouch> f = down(4, head->GetPosition());
    EXPECT_EQ(plantItem->heldTouches(), 1u);
    Ptr<QKTouch> second = down(5, head->GetPosition());
    EXPECT_EQ(plantItem->heldTouches(), 1u) << "one finger holds it";
    up(second);
    EXPECT_EQ(plantItem->heldTouches(), 1u);
    // Dragged along, it follows the finger.
    const b2Vec2 to = head->GetPosition() + b2Vec2(-4, -3);
    move(f, to);
    plantFrames(30);
    EXPECT_LT((head->GetPosition() - to).Length(), 1) << "at the finger";
    EXPECT_FALSE(p->isReverse());
    // Within 5 m of (25, 3) it slips from the finger and heads home; further moves do nothing.
    move(f, b2Vec2(25 + 4.5f, 3));
    EXPECT_EQ(plantItem->heldTouches(), 0u);
    EXPECT_TRUE(p->isReverse());
    const b2Vec2 slipped = head->GetPosition();
    move(f, slipped + b2Vec2(-6, 0));
    plantFrames(10);
    b2Vec2 home(HXWorldSize.x - 8, 16);
    EXPECT_LT((head->GetPosition() - home).Length(), (slipped - home).Length()) << "going home, not after the finger";
    up(f);
}

TEST_F(PlantRulesTest, LettingGoDuringASeizureDoesNotSendTheHeadHome) {
    holdDollAt(b2Vec2(3, 4));
    growPlant();
    if (HasFatalFailure()) return;
    HXPlantusPredatus* p = plant();
    b2Body* head = p->headBody();
    Ptr<QKTouch> f = down(1, head->GetPosition());
    ASSERT_EQ(plantItem->heldTouches(), 1u);
    // The head dragged onto the doll seizes him.
    const b2Vec2 doll = grumbo->body()->GetPosition();
    move(f, doll + b2Vec2(3, 3));
    for (int i = 0; i < 120 && !p->isStartEating(); ++i) plantFrame();
    ASSERT_TRUE(p->isStartEating());
    up(f);
    EXPECT_FALSE(p->isReverse()) << "the seizure goes on";
    plantFrame();
    EXPECT_TRUE(p->isStartEating());
    EXPECT_FALSE(p->isReverse());
}

}  // namespace
