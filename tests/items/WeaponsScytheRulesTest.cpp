// The scythe of the player's catalogue as the player meets it: its glow pulsing between 70 and
// 180 a second each way, the cut's sound held off for half a second, and a held blade passing
// fast through the doll shoving the part along its swing.
#include <gtest/gtest.h>

#include <algorithm>

#include "audio/HXAudioPlayer.h"
#include "items/weapons/HXScythe.h"
#include "tests/items/WeaponsRulesSupport.h"

namespace {

struct ScytheRulesTest : WeaponsRulesStageTest {
    ScytheRulesTest() : WeaponsRulesStageTest("PETovsel", "Blades") {}
    Ptr<HXScythe> scythe(b2Vec2 at) {
        Ptr<HXScythe> s = objectWith<HXScythe>(def("ScytheDefinition"), at);
        if (s) registry()->addNewObject(s.get());
        return s;
    }
};

}  // namespace

TEST_F(ScytheRulesTest, ItsGlowPulsesBetweenSeventyAndOneHundredEightyASecondEachWay) {
    Ptr<HXScythe> s = scythe(b2Vec2(15, 12));
    ASSERT_TRUE(s && s->sprite());
    QKSprite* glow = s->glow();
    ASSERT_TRUE(glow);
    EXPECT_EQ(glow->parent(), s->sprite());
    EXPECT_EQ(glow->zOrder(), 0);
    EXPECT_EQ(glow->blendType(), QKBlendAdditive);
    EXPECT_NEAR(glow->position().x, glow->contentSize().width / 2, 1e-3f) << "its corner on the scythe's";
    EXPECT_NEAR(glow->position().y, glow->contentSize().height / 2, 1e-3f);
    std::vector<int> opacity;  // after each frame
    for (int f = 0; f < 250; ++f) {
        QKScheduler::sharedScheduler()->tick(kDt);
        opacity.push_back(glow->opacity());
    }
    struct Turn {
        float at;  // seconds
        int opacity;
    };
    const Turn turns[] = {{1, 70}, {2, 180}, {3, 70}, {4, 180}};
    for (const Turn& t : turns) {
        SCOPED_TRACE(t.at);
        const size_t f = static_cast<size_t>(t.at * 60) - 1;
        EXPECT_NEAR(opacity[f], t.opacity, 4);
    }
    const auto [low, high] = std::minmax_element(opacity.begin() + 30, opacity.end());
    EXPECT_GE(*low, 68);
    EXPECT_LE(*high, 182);
}

TEST_F(ScytheRulesTest, AHeldFastBladeCutsWithItsSoundHeldOffForHalfASecond) {
    addDoll();
    HXWorld->SetGravity(b2Vec2(0, 0));
    Ptr<HXScythe> s = scythe(b2Vec2(8, 12));
    ASSERT_TRUE(s);
    b2Fixture* blade = nullptr;
    for (b2Fixture* f = s->objBody()->GetFixtureList(); f; f = f->GetNext())
        if (HXScythe::isBladeFixture(f)) blade = f;
    ASSERT_TRUE(blade);
    s->setDirectIsObjectTaken(true);
    b2Body* b = s->objBody();
    b->SetLinearVelocity(b2Vec2(0, 0));
    b->SetAngularVelocity(60 / (b->GetWorldPoint(b2Vec2(0, 10)) - b->GetWorldCenter()).Length());
    HXAudioPlayer::sharedPlayer()->update(10);  // nothing heard before
    s->hitGrumboWithFixture(grumbo->leftArm(), blade);
    ASSERT_EQ(s->cuts(), 1u);
    HXSoundObject* window = HXAudioPlayer::sharedPlayer()->windowForSound(HXScythe::kCutSound);
    ASSERT_TRUE(window) << "the cut is heard";
    EXPECT_NEAR(window->duration(), 0.5f, 1e-4f) << "and not again within half a second";
}

TEST_F(ScytheRulesTest, AHeldBladePassingFastThroughThePartShovesItAlongTheSwing) {
    HXWorld->SetGravity(b2Vec2(0, 0));
    // A loose part of the doll where the blade's point (local (0, 10) m) swings through.
    b2Body* part = block(kGameObjectDataTypeCharacterPart, b2Vec2(16, 10), 0.3f, b2_dynamicBody);
    const b2Vec2 at = part->GetPosition() - b2Vec2(9.5f, 0.8f);
    Ptr<HXScythe> s = scythe(at);
    ASSERT_TRUE(s);
    b2Body* b = s->objBody();
    b->SetTransform(at, -b2_pi / 2);
    s->setDirectIsObjectTaken(true);
    float shove = 0;  // the part's speed along the swing, at most
    for (int i = 0; i < 6; ++i) {
        b->SetLinearVelocity(b2Vec2(0, 0));
        b->SetAngularVelocity(45 / (b->GetWorldPoint(b2Vec2(0, 10)) - b->GetWorldCenter()).Length());
        const b2Vec2 swing = s->bladeVelocity();
        physics->step(kDt, 10, 3);
        s->update(kDt);
        b2Vec2 dir = swing;
        dir.Normalize();
        shove = std::max(shove, b2Dot(part->GetLinearVelocity(), dir));
    }
    EXPECT_GT(shove, 1.0f) << "the blade passes through it (no contact holds) and shoves it the way it swings";
    s->postSuicideNotification();
}
