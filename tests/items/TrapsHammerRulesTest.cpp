// The hammer's strike as the player sees it: the hammer blinks five times over 0.7 s and the
// blink goes; a white flash bursts on the doll's trunk, swelling to 25 times in 0.03 s and
// gone by 0.06 s; and the face that hits the doll bounces (restitution 1) until the contact
// ends, when it is back to 0.1.
#include <gtest/gtest.h>

#include "core/HXObjectFactory.h"
#include "engine/HXWorldGlobals.h"
#include "items/traps/HXTorsHammer.h"
#include "tests/items/ItemsTestSupport.h"

namespace {

struct HammerRulesTest : QuietCatalogueItemsTest {
    Ptr<HXTorsHammer> hammer;
    void SetUp() override {
        QuietCatalogueItemsTest::SetUp();
        if (HasFatalFailure()) return;
        openQuietStage("HXShapes", "ElectricTraps");
        addDoll();
        hammer = ptr_cast<HXTorsHammer>(
            HXObjectFactory::sharedFactory()->createNewObjectInPosition("TorsHammerDefinition", b2Vec2(6, 14)));
        ASSERT_TRUE(hammer);
        hammer->objBody()->SetGravityScale(0);
    }
    void TearDown() override {
        hammer = nullptr;
        QuietCatalogueItemsTest::TearDown();
    }
    void hammerFrame() {
        physics->step(kDt, 10, 3);
        hammer->update(kDt);
        QKScheduler::sharedScheduler()->tick(kDt);
        scheduler->tick(kDt);
        clock->advance(kDt);
    }
    // The charged hammer thrown hard, up to the frame of its strike.
    void strike() {
        for (int i = 0; i < 100; ++i) hammerFrame();  // charged
        b2Body* trunk = grumbo->body();
        hammer->objBody()->SetTransform(trunk->GetPosition() - b2Vec2(4.5f, 0), 0);
        hammer->objBody()->SetLinearVelocity(b2Vec2(110, 0));
        for (int i = 0; i < 20 && hammer->strikes() == 0; ++i) hammerFrame();
        ASSERT_EQ(hammer->strikes(), 1u);
    }
    // The blink on the hammer's picture, if it is there.
    QKNode* hammerBlink() const {
        for (QKNode* child : hammer->sprite()->children())
            if (auto* s = dynamic_cast<QKSprite*>(child); s && s != hammer->sprite()) return s;
        return nullptr;
    }
    // The flash on the game layer, if it is there.
    QKSprite* hammerFlash() const {
        for (QKNode* child : layer->children())
            if (auto* s = dynamic_cast<QKSprite*>(child); s && s->zOrder() == 900) return s;
        return nullptr;
    }
};

TEST_F(HammerRulesTest, TheStrikeBlinksTheHammerFiveTimesInSevenTenthsOfASecond) {
    ASSERT_TRUE(hammer->sprite());
    ASSERT_EQ(hammerBlink(), nullptr);
    ASSERT_NO_FATAL_FAILURE(strike());
    const Ptr<QKNode> blink(hammerBlink());
    ASSERT_TRUE(blink) << "the blink on the hammer";
    auto* shown = dynamic_cast<QKSprite*>(blink.get());
    ASSERT_TRUE(shown);
    int blinks = 0, frames = 0;
    bool lit = false;
    for (; frames < 60 && blink->parent(); ++frames) {
        if (!lit && shown->opacity() > 200) ++blinks;
        if (shown->opacity() > 200) lit = true;
        if (shown->opacity() < 50) lit = false;
        hammerFrame();
    }
    EXPECT_EQ(blinks, 5);
    EXPECT_FALSE(blink->parent()) << "the blink goes at the end";
    EXPECT_NEAR(frames * kDt, 0.7f, 2 * kDt) << "five blinks of 0.14 s";
}

TEST_F(HammerRulesTest, TheStrikesFlashSwellsOnTheTrunkAndIsGoneInSixHundredthsOfASecond) {
    ASSERT_EQ(hammerFlash(), nullptr);
    ASSERT_NO_FATAL_FAILURE(strike());
    b2Body* trunk = grumbo->body();
    const Ptr<QKSprite> flash(hammerFlash());
    ASSERT_TRUE(flash) << "a flash on the game layer";
    EXPECT_NEAR(flash->position().x, trunk->GetPosition().x * HXPTMRatio, 2 * HXPTMRatio) << "on the trunk";
    EXPECT_NEAR(flash->position().y, trunk->GetPosition().y * HXPTMRatio, 2 * HXPTMRatio);
    float peak = flash->scale();
    for (int i = 0; i < 2; ++i) {
        hammerFrame();
        peak = std::max(peak, flash->scale());
    }
    EXPECT_GT(peak, 20) << "it swells toward 25 times its size";
    EXPECT_LE(peak, 25.01f);
    for (int i = 0; i < 3; ++i) hammerFrame();
    EXPECT_FALSE(flash->parent()) << "gone after 0.06 s";
}

// A soft hit or a hard one: the face that meets the doll bounces while the contact lasts, and is
// back to 0.1 once it has left him.
TEST_F(HammerRulesTest, TheFaceThatHitsBouncesWhileItTouchesTheDollAndIsBackToATenthAfter) {
    for (float speed : {40.0f, 110.0f}) {
        SCOPED_TRACE(speed);
        b2Body* trunk = grumbo->body();
        hammer->objBody()->SetTransform(trunk->GetPosition() - b2Vec2(4.5f, 0), 0);
        hammer->objBody()->SetLinearVelocity(b2Vec2(speed, 0));
        hammer->objBody()->SetAngularVelocity(0);
        b2Fixture* face = nullptr;
        for (int i = 0; i < 20 && !face; ++i) {
            hammerFrame();
            for (b2Fixture* f = hammer->objBody()->GetFixtureList(); f; f = f->GetNext())
                if (f->GetRestitution() == 1.0f) face = f;
        }
        ASSERT_TRUE(face) << "the face that hit has restitution 1";
        hammer->objBody()->SetTransform(b2Vec2(6, 14), 0);  // out of the way
        hammer->objBody()->SetLinearVelocity(b2Vec2(0, 0));
        for (int i = 0; i < 5; ++i) hammerFrame();
        EXPECT_FLOAT_EQ(face->GetRestitution(), 0.1f) << "the contact over";
        grumbo->resetPosition();
        for (int i = 0; i < 200; ++i) hammerFrame();  // charged again
    }
}

}  // namespace
