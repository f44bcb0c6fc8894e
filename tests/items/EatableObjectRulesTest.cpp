// The thrown food's rules as the player meets them: which doll and which part of it swallows a
// piece, and how the piece slides into the mouth, shrinks and goes while the mouth stays open.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "character/HXGrumboFace.h"
#include "items/gadgets/HXEatableObject.h"
#include "items/gadgets/HXEatableObjectController.h"
#include "tests/items/ItemsTestSupport.h"

namespace {

struct EatableObjectRulesTest : ItemsTest {
    Ptr<HXGameItemController> controller;
    HXEatableObjectController* feeder = nullptr;

    void SetUp() override {
        ItemsTest::SetUp();
        if (HasFatalFailure()) return;
        enterWithDoll();
        if (HasFatalFailure()) return;
        feeder = putControllerOnLayer<HXEatableObjectController>(
            layer.get(), controller,
            Dictionary::create({{"ObjectsCountToExplode", Value(10)}, {"ExplodeMoney", Value(15.0)}}).get());
        ASSERT_TRUE(feeder);
    }
    void TearDown() override {
        takeControllerOffLayer(layer.get(), controller);
        registry()->characters().clear();
        layer->onExit();
        ItemsTest::TearDown();
    }
    // A piece of food thrown from `from` (metres from the part's centre) at `speed` m/s towards
    // the part, floating, registered with the feeder as its delegate as the controller throws it.
    Ptr<HXEatableObject> throwAt(b2Body* part, b2Vec2 from, float speed, Dictionary::Map extra = {}) {
        Dictionary::Map keys{{"itemID", Value("Candy")}, {"SpriteFrameName", Value("TestBrick.png")}};
        for (auto& [k, v] : extra) keys[k] = v;
        auto def = definition(std::move(keys));
        Ptr<HXEatableObject> food = objectWith<HXEatableObject>(def.get(), part->GetWorldCenter() + from);
        if (!food) return nullptr;
        b2Vec2 towards = -from;
        towards.Normalize();
        food->objBody()->SetGravityScale(0);
        food->objBody()->SetLinearVelocity(speed * towards);
        food->setDelegate(feeder);
        registry()->addNewObject(food.get());
        return food;
    }
    // The doll held where it stands, so that a piece meets the part it is thrown at.
    void stillDoll() {
        grumbo->resetPosition();
        grumbo->enumerateGrumboPartsUsingBlock([](b2Body* b) {
            b->SetLinearVelocity(b2Vec2(0, 0));
            b->SetAngularVelocity(0);
        });
    }
};

// Only the head of an awake doll whose head is not frozen swallows a piece; the trunk, a
// knocked-out doll and a frozen head leave it uneaten.
TEST_F(EatableObjectRulesTest, OnlyTheUnfrozenHeadOfAnAwakeDollSwallowsAPiece) {
    struct Row {
        const char* name;
        std::function<void()> before;
        bool atHead;
        bool eaten;
    };
    const Row rows[] = {
        {"the head of an awake doll", [] {}, true, true},
        {"the trunk", [] {}, false, false},
        {"a frozen head", [this] { freezePart(grumbo->head(), 5); }, true, false},
        {"a knocked-out doll's head", [this] { grumbo->knockOut(5); }, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        stillDoll();
        ASSERT_FALSE(grumbo->isKnockedOut());
        row.before();
        const int before = feeder->eatedObjectsCount();
        b2Body* part = row.atHead ? grumbo->head() : grumbo->body();
        Ptr<HXEatableObject> food = throwAt(part, row.atHead ? b2Vec2(0, 2.4f) : b2Vec2(2.4f, 0), 6);
        ASSERT_TRUE(food);
        for (int f = 0; f < 45 && !food->swallowed(); ++f) runScene(kDt);
        EXPECT_EQ(food->swallowed(), row.eaten);
        EXPECT_EQ(feeder->eatedObjectsCount(), before + (row.eaten ? 1 : 0));
        if (!row.eaten) {
            EXPECT_TRUE(registry()->isRegistered(food.get())) << "an uneaten piece stays a while";
        }
        registry()->removeAllObjects();
        runScene(0.1f);
        grumbo->knockOut(0);
        if (HXFreezeEffect* freeze = grumbo->existingFreezeEffect()) freeze->setFreezeTime(0);
        runScene(0.5f);
    }
}

// Swallowed, the piece slides into the moving mouth 0.6 m below the head's centre over its
// eating time, shrinking to a tenth, and is gone at its end; the mouth stays open 0.2 s longer.
TEST_F(EatableObjectRulesTest, ASwallowedPieceSlidesIntoTheMouthShrinksAndGoesOverItsEatingTime) {
    constexpr float T = 0.5f;  // the definition's eating time
    stillDoll();
    Ptr<HXEatableObject> food = throwAt(grumbo->head(), b2Vec2(0, 2.4f), 6, {{"EatingAnimationTime", Value(T)}});
    ASSERT_TRUE(food && food->sprite());
    Ptr<QKSprite> piece = food->sprite();
    const float startScale = piece->scaleX();
    for (int f = 0; f < 45 && !food->swallowed(); ++f) runScene(kDt);
    ASSERT_TRUE(food->swallowed());
    QKSprite* head = grumbo->getSpriteForPart(grumbo->head());
    ASSERT_TRUE(head);
    const auto mouth = [&] {
        const float a = head->rotation() / kAngleRadToDeg;
        return Point(head->position().x, head->position().y - 0.6f * HXPTMRatio * std::cos(a));
    };
    const auto offMouth = [&] {
        const Point m = mouth();
        return std::hypot(piece->position().x - m.x, piece->position().y - m.y);
    };
    runScene(kDt);
    const float early = offMouth();
    // Nine tenths of the way: a tenth of the way left to the mouth, most of the shrink done.
    for (int f = 1; f < static_cast<int>(std::lround(0.9f * T * 60)); ++f) runScene(kDt);
    ASSERT_TRUE(piece->parent()) << "still on its way";
    EXPECT_LE(offMouth(), 0.2f * early + 2) << "from " << early << " points off the mouth";
    const float t = 0.9f;
    EXPECT_NEAR(piece->scaleX(), startScale + (0.1f - startScale) * t, 0.05f);
    EXPECT_TRUE(grumbo->face()->isGrumboTalking());
    runScene(0.1f + 2 * kDt);
    EXPECT_FALSE(piece->parent()) << "gone at the end of the eating time";
    EXPECT_TRUE(grumbo->face()->isGrumboTalking()) << "the mouth stays open 0.2 s longer";
    runScene(0.2f);
    EXPECT_FALSE(grumbo->face()->isGrumboTalking());
}

}  // namespace
