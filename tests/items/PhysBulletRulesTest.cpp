// The paintball gun's balls at the doll: each of the four colours blots the part it hits in its
// own colour and splashes in the matching colour of the gun's record.
#include <gtest/gtest.h>

#include <cmath>

#include "damage/HXBruise.h"
#include "engine/QKParticleSystem.h"
#include "items/weapons/HXBulletController.h"
#include "items/weapons/HXPhysBullet.h"
#include "tests/items/GunsDollTestSupport.h"

namespace {

struct PhysBulletRulesTest : GunsDollTest {
    void SetUp() override {
        GunsDollTest::SetUp();
        // A failed ASSERT in the base SetUp only leaves that function, so without this check the
        // next call would work on a doll that may not have been made.
        if (HasFatalFailure()) return;
        holdDollStill();
    }
};

}  // namespace

// Colours 0 to 3: red, yellow, cyan, lime blots; the splash takes the record's entry of the
// ball's colour, start and end.
TEST_F(PhysBulletRulesTest, APaintballBlotsThePartInItsColourAndSplashesInItsRecordsColour) {
    const Dictionary* gun = def("PaintballGunDefinition");
    ASSERT_TRUE(gun && gun->dictionaryForKey("bulletData"));
    const Dictionary* data = gun->dictionaryForKey("bulletData");
    Array* entries = data->arrayForKey("destroySystemColors");
    ASSERT_TRUE(entries && entries->count() == 4);
    struct Case {
        int colour;
        qkColor3B blot;
    } cases[] = {{0, {255, 0, 0}}, {1, {255, 255, 0}}, {2, {0, 255, 255}}, {3, {127, 255, 0}}};
    b2Body* trunk = grumbo->body();
    const GameObjectData* record = HXBodyData(trunk);
    ASSERT_TRUE(record && record->sprite);
    // The gun's place is five metres left of the trunk's centre and the ball flies along +x, so
    // the side facing the gun is the one with the smaller x.
    const b2Vec2 from = trunk->GetWorldCenter() + b2Vec2(-5, 0);
    // A fixed seed makes the colour draws below the same on every run.
    Random::seed(5);
    for (const Case& c : cases) {
        SCOPED_TRACE("colour " + std::to_string(c.colour));
        // A ball of this colour: the colour is drawn as the ball is made.
        Ptr<HXPhysBullet> ball;
        // The colour cannot be asked for, so balls are made until one has drawn it. If 100 draws
        // all miss, the assertion after the loop stops the test.
        for (int i = 0; i < 100 && !ball; ++i) {
            auto b = make<HXPhysBullet>();
            ASSERT_TRUE(b->initPatronAtPositionWithDirectionGunData(from, b2Vec2(1, 0), PistolPhysBulletData(data, "PaintballGun")));
            if (b->colorType() == c.colour) ball = b;
        }
        ASSERT_TRUE(ball);
        // The test holds the splash itself, because its colours and position are read after the
        // ball has gone.
        Ptr<QKParticleSystem> splash(ball->destroySystem());
        ASSERT_TRUE(splash);
        HXBulletController::sharedController()->addNewBullet(ball.get());
        // Once the test's own pointer is cleared, only the weak one is left here, so it turns null
        // when the game lets go of the broken ball.
        const WeakPtr<HXPhysBullet> flying(ball);
        ball = nullptr;
        // The ball can go during the physics step, so the pointer is checked again before its
        // update as well as in the loop's condition.
        for (int i = 0; i < 60 && flying; ++i) {
            physics->step(kDt, 10, 3);
            if (flying) flying->update(kDt);
            QKScheduler::sharedScheduler()->tick(kDt);
            scheduler->tick(kDt);
        }
        EXPECT_FALSE(flying) << "the ball broke on him";
        // All four balls hit the same trunk, so from the second case on the blot found under this
        // tag has to show the newest colour, not that of an earlier ball.
        auto* blot = dynamic_cast<QKSprite*>(record->sprite->getChildByTag(HXBruise::kBlotTag));
        ASSERT_TRUE(blot) << "the trunk is blotted";
        EXPECT_EQ(blot->color().r, c.blot.r);
        EXPECT_EQ(blot->color().g, c.blot.g);
        EXPECT_EQ(blot->color().b, c.blot.b);
        const Dictionary* entry = entries->at(static_cast<size_t>(c.colour)).dictionary();
        ASSERT_TRUE(entry);
        const qkColor4F start = splash->startColor(), end = splash->endColor();
        const Dictionary* s = entry->dictionaryForKey("StartColor");
        const Dictionary* e = entry->dictionaryForKey("EndColor");
        ASSERT_TRUE(s && e);
        // The default of -1 makes a key missing from the record fail the comparison instead of
        // passing as a colour part of 0.
        EXPECT_NEAR(start.r, s->floatValueForKeyDefaultValue("r", -1), 1e-3f);
        EXPECT_NEAR(start.g, s->floatValueForKeyDefaultValue("g", -1), 1e-3f);
        EXPECT_NEAR(start.b, s->floatValueForKeyDefaultValue("b", -1), 1e-3f);
        EXPECT_NEAR(end.g, e->floatValueForKeyDefaultValue("g", -1), 1e-3f);
        EXPECT_NEAR(end.a, e->floatValueForKeyDefaultValue("a", -1), 1e-3f);
        EXPECT_TRUE(splash->active()) << "it splashes where the ball broke";
        const Point at = splash->position();
        // The splash's position is in points and the body's in metres, hence the division. The two
        // bounds put it between 2.5 m left of the trunk's centre and the centre itself, in the
        // nearer half of the 5 m between gun and trunk.
        EXPECT_LT(at.x / HXPTMRatio, trunk->GetWorldCenter().x) << "on his side facing the gun";
        EXPECT_GT(at.x / HXPTMRatio, trunk->GetWorldCenter().x - 2.5f) << "on him";
    }
}
