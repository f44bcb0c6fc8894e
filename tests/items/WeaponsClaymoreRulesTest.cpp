// The claymore of the player's catalogue on each of the stage's four edges: standing on its legs
// there it digs in, turned away from that edge, into the 0.8 m margin, with its click, and no
// finger can take it afterwards.
#include <gtest/gtest.h>

#include <cmath>

#include "audio/HXAudioPlayer.h"
#include "items/weapons/HXClaymoreM18.h"
#include "tests/items/WeaponsRulesSupport.h"

namespace {

struct ClaymoreRulesTest : WeaponsRulesStageTest {
    ClaymoreRulesTest() : WeaponsRulesStageTest("HXShapes", "Explosives") {}
};

}  // namespace

TEST_F(ClaymoreRulesTest, OnItsLegsAtAnyEdgeItDigsInTurnedAwayFromItToTheMargin) {
    const float W = HXWorldSize.x, H = HXWorldSize.y, margin = 0.8f;
    struct Case {
        const char* edge;
        b2Vec2 at;        // where it comes from, legs first
        float angle;      // its turn, legs towards the edge
        b2Vec2 towards;   // the way to the edge
        b2Vec2 dugIn;     // where it rests: x or y at the margin (the other kept, < 0)
    };
    const Case cases[] = {
        {"the floor", {16, 2.5f}, 0, {0, -1}, {-1, margin}},
        {"the ceiling", {16, H - 2.5f}, -b2_pi, {0, 1}, {-1, H - margin}},
        {"the left wall", {2.5f, 10}, -b2_pi / 2, {-1, 0}, {margin, -1}},
        {"the right wall", {W - 2.5f, 10}, b2_pi / 2, {1, 0}, {W - margin, -1}},
    };
    HXWorld->SetGravity(b2Vec2(0, 0));
    for (const Case& k : cases) {
        SCOPED_TRACE(k.edge);
        Ptr<HXClaymoreM18> mine = made<HXClaymoreM18>("ClaymoreDefinition", k.at);
        ASSERT_TRUE(mine && mine->objBody());
        ASSERT_TRUE(mine->leftLegFixture() && mine->rightLegFixture());
        b2Body* b = mine->objBody();
        b->SetTransform(k.at, k.angle);
        b->SetLinearVelocity(4 * k.towards);
        b->SetAngularVelocity(0);
        HXAudioPlayer::sharedPlayer()->update(10);  // nothing heard yet
        for (int i = 0; i < 240 && b->GetType() != b2_staticBody; ++i) frame({mine.get()});
        EXPECT_TRUE(mine->minePositionChecked()) << "both legs on the edge";
        EXPECT_EQ(b->GetType(), b2_staticBody) << "dug in";
        EXPECT_FALSE(mine->isObjectTakeable()) << "no finger takes it now";
        EXPECT_NEAR(b->GetAngle(), k.angle, 1e-3f) << "turned away from the edge";
        if (k.dugIn.x >= 0) {
            EXPECT_NEAR(b->GetPosition().x, k.dugIn.x, 1e-3f);
            EXPECT_NEAR(b->GetPosition().y, k.at.y, 0.1f);
        } else {
            EXPECT_NEAR(b->GetPosition().y, k.dugIn.y, 1e-3f);
            EXPECT_NEAR(b->GetPosition().x, k.at.x, 0.1f);
        }
        EXPECT_TRUE(HXAudioPlayer::sharedPlayer()->singleSoundRecord("button_mine.wav")) << "with its click";
        EXPECT_FALSE(mine->isExploded());
        registry()->removeObjectAnimated(mine.get(), false);
        mine = nullptr;
    }
}
