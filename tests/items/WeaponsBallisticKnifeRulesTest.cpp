// The ballistic knife of the player's catalogue: its second blade on the handle, the quiver of
// that blade when the knife sticks in the ground (five swings in 0.18 s, then it goes and the
// knife shows), the knife stuck in the doll showing at once, and no hit sounds while it is stuck.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "audio/HXAudioPlayer.h"
#include "audio/JQSource.h"
#include "items/weapons/HXBallisticKnife.h"
#include "tests/items/WeaponsRulesSupport.h"

namespace {

struct BallisticKnifeRulesTest : WeaponsRulesStageTest {
    BallisticKnifeRulesTest() : WeaponsRulesStageTest("PEJastro", "ColdWeapons") {}
    Ptr<HXBallisticKnife> knife() { return made<HXBallisticKnife>("BallisticKnifeDefinition", b2Vec2(10, 10)); }
    // Flies the knife blade first (+x) into the body from 3.5 m to its left until it sticks.
    void throwInto(HXBallisticKnife* k, b2Body* target, float speed) {
        k->objBody()->SetTransform(target->GetPosition() - b2Vec2(3.5f, 0), 0);
        k->objBody()->SetLinearVelocity(b2Vec2(speed, 0));
        k->objBody()->SetAngularVelocity(0);
        for (int i = 0; i < 40 && !k->clingJoint(); ++i) frame({k});
    }
    // Whether the sound started since the last look (each look forgets it).
    static bool knifeRulesHeard(const char* name) {
        HXAudioPlayer* player = HXAudioPlayer::sharedPlayer();
        const bool heard = player->singleSoundRecord(name) || player->windowForSound(name);
        player->update(10);  // what was heard is over
        return heard;
    }
};

}  // namespace

TEST_F(BallisticKnifeRulesTest, ItsSecondBladeSitsOnTheHandleReachingForward) {
    Ptr<HXBallisticKnife> k = knife();
    ASSERT_TRUE(k && k->sprite());
    QKSprite* blade = k->knifeSprite();
    ASSERT_TRUE(blade);
    EXPECT_EQ(blade->parent(), k->sprite());
    EXPECT_TRUE(showsFrame(blade, "BallisticKnife.png"));
    EXPECT_FLOAT_EQ(blade->anchorPoint().x, 1);
    EXPECT_FLOAT_EQ(blade->anchorPoint().y, 0.5f);
    const Point anchor = k->sprite()->anchorPointInPixels();
    EXPECT_NEAR(blade->position().x, blade->contentSize().width / 2 + anchor.x, 1e-3f);
    EXPECT_NEAR(blade->position().y, anchor.y, 1e-3f);
    EXPECT_TRUE(shows(blade));
}

TEST_F(BallisticKnifeRulesTest, StuckInTheGroundItsBladeQuiversFiveTimesInAFifthOfASecondThenTheKnifeShows) {
    Ptr<HXBallisticKnife> k = knife();
    ASSERT_TRUE(k);
    throwInto(k.get(), block(kGameObjectDataTypeGround, b2Vec2(16, 10)), 70);
    ASSERT_TRUE(k->clingJoint()) << "a fast knife sticks";
    Ptr<QKSprite> blade = k->knifeSprite();
    ASSERT_TRUE(blade);
    EXPECT_EQ(k->sprite()->opacity(), 0) << "the quivering blade stands for the knife";
    // Fine steps of the shown time (the first starts the quiver): the blade's turn where each swing ends.
    constexpr float step = 0.005f;
    std::vector<float> turn;
    int removedAt = -1, shownAt = -1;
    for (int i = 1; i <= 60; ++i) {
        QKScheduler::sharedScheduler()->tick(step);
        turn.push_back(blade->rotation());
        if (removedAt < 0 && !blade->parent()) removedAt = i;
        if (shownAt < 0 && k->sprite()->opacity() == 255) shownAt = i;
    }
    struct Swing {
        float at;     // seconds after it stuck
        float angle;  // degrees from where it started
    };
    const Swing swings[] = {{0.03f, 8}, {0.08f, -6}, {0.12f, 4}, {0.16f, -3}, {0.18f, 0}};
    for (const Swing& s : swings) {
        SCOPED_TRACE(s.at);
        const int i = static_cast<int>(std::lround(s.at / step));
        EXPECT_NEAR(turn[static_cast<size_t>(i)], s.angle, 0.5f);
    }
    ASSERT_GT(removedAt, 0) << "the blade goes";
    EXPECT_NEAR((removedAt - 1) * step, 0.18f, 2 * step);
    ASSERT_GT(shownAt, 0) << "and the knife shows again";
    EXPECT_NEAR((shownAt - 1) * step, 0.18f, 2 * step);
    EXPECT_EQ(k->sprite()->opacity(), 255);
}

TEST_F(BallisticKnifeRulesTest, StuckInTheDollItsBladeGoesAndTheKnifeShowsAtOnce) {
    addDoll();
    ASSERT_TRUE(grumbo);
    HXWorld->SetGravity(b2Vec2(0, 0));
    Ptr<HXBallisticKnife> k = knife();
    ASSERT_TRUE(k);
    const Ptr<QKSprite> blade(k->knifeSprite());  // held: the knife lets go of it
    ASSERT_TRUE(blade);
    throwInto(k.get(), grumbo->body(), 70);
    ASSERT_TRUE(k->clingJoint()) << "a knife at 70 m/s sticks in the trunk";
    EXPECT_FALSE(k->knifeSprite());
    EXPECT_FALSE(blade->parent());
    EXPECT_EQ(k->sprite()->opacity(), 255);
}

TEST_F(BallisticKnifeRulesTest, AStuckKnifeMakesNoHitSoundsAndAFreeOneDoes) {
    Ptr<HXBallisticKnife> k = knife();
    ASSERT_TRUE(k);
    knifeRulesHeard("Dart_ground.wav");
    k->groundWasHit();
    EXPECT_TRUE(knifeRulesHeard("Dart_ground.wav")) << "a flying knife thuds on the ground";
    k->grumboWasHit();
    EXPECT_TRUE(knifeRulesHeard("Dart_hit.wav"));
    throwInto(k.get(), block(kGameObjectDataTypeGround, b2Vec2(16, 10)), 70);
    ASSERT_TRUE(k->clingJoint());
    knifeRulesHeard("Dart_ground.wav");
    knifeRulesHeard("Dart_hit.wav");
    k->groundWasHit();
    k->grumboWasHit();
    EXPECT_FALSE(knifeRulesHeard("Dart_ground.wav")) << "stuck, it is silent";
    EXPECT_FALSE(knifeRulesHeard("Dart_hit.wav"));
}
