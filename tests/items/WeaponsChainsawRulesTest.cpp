// The chainsaw as two fingers draw it: the bar and its caps between the fingers whichever way
// they point, following a finger and going when one lifts; the chain running round; the cut of
// the doll pass by pass (hurt, bucks, sparks, shattered ice) and the cut sound's start, stop and
// gap; the motor sound for the saw's whole life.
#include <gtest/gtest.h>

#include <cmath>

#include "audio/JQLoopedSoundsPlayerPad.h"
#include "core/HXGlobalStatistic.h"
#include "engine/QKTextureCache.h"
#include "damage/HXFreezeEffect.h"
#include "items/framework/HXStrokeNode.h"
#include "items/weapons/HXChainsaw.h"
#include "items/weapons/HXChainsawController.h"
#include "tests/items/ItemsTestSupport.h"

namespace {

struct ChainsawRulesTest : IdleDollTest {
    ChainsawRulesTest() : IdleDollTest("Blades") {}

    HXChainsawController* select() {
        return putControllerOnLayer<HXChainsawController>(layer.get(), controller, Dictionary::create({}).get());
    }
    HXChainsaw* saw() const { return static_cast<HXChainsawController*>(controller.get())->chainsaw(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) sceneFrame();
    }
    // Frames until the saw has made `n` more ray passes.
    void passes(unsigned n) {
        const unsigned until = saw()->passes() + n;
        for (int i = 0; i < 600 && saw()->passes() < until; ++i) sceneFrame();
    }
    bool sounding(const char* name) const { return saw()->loopedSoundsPad() && saw()->loopedSoundsPad()->isPlayingSound(name); }
    // The middle of a sprite as drawn (points).
    static Point chainsawMiddleOf(QKSprite* s) {
        const Rect r = drawnRect(s);
        return Point(r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2);
    }
};

}  // namespace

TEST_F(ChainsawRulesTest, TheBarAndItsCapsLieBetweenTheFingersWhicheverWayTheyPoint) {
    struct Case {
        const char* what;
        b2Vec2 a, b;  // the first and the second finger, metres
    };
    const Case cases[] = {
        {"to the right", {6, 4}, {12, 4}},
        {"to the left", {26, 5}, {19, 5}},
        {"upwards", {5, 3}, {5, 9}},
        {"down to the right", {20, 14}, {26, 9}},
    };
    const float P = HXPTMRatio;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        select();
        Ptr<QKTouch> one = down(1, k.a), two = down(2, k.b);
        ASSERT_TRUE(saw()) << "two fingers make a chainsaw";
        frames(2);
        const Point A(k.a.x * P, k.a.y * P), B(k.b.x * P, k.b.y * P);
        const float length = std::hypot(B.x - A.x, B.y - A.y);
        const float rotation = (std::atan2(B.y - A.y, B.x - A.x) + b2_pi) * -57.29578f;
        QKSprite* bar = saw()->middlePartSprite();
        QKSprite* first = saw()->firstPartSprite();
        QKSprite* second = saw()->secondPartSprite();
        ASSERT_TRUE(bar && first && second && saw()->chainLower());
        EXPECT_NEAR(saw()->bodyWidth(), length, 0.5f);
        EXPECT_NEAR(bar->textureRect().size.width, length, 0.5f) << "the bar is as long as the fingers are apart";
        EXPECT_NEAR(bar->textureRect().size.height, 128 * qkContentScaleFactor(), 0.5f);
        EXPECT_NEAR(chainsawMiddleOf(bar).x, (A.x + B.x) / 2, 1) << "and lies between them";
        EXPECT_NEAR(chainsawMiddleOf(bar).y, (A.y + B.y) / 2, 1);
        EXPECT_NEAR(bar->rotation(), rotation, 0.01f);
        EXPECT_NEAR(second->rotation(), rotation, 0.01f);
        EXPECT_NEAR(first->rotation(), rotation + 180, 0.01f);
        EXPECT_NEAR(first->position().x, A.x, 1);
        EXPECT_NEAR(first->position().y, A.y, 1);
        EXPECT_NEAR(second->position().x, B.x, 1);
        EXPECT_NEAR(second->position().y, B.y, 1);
        // Each cap rounds off its own end: it lies beyond that end, away from the other.
        const Point ab = B - A;
        EXPECT_LT((chainsawMiddleOf(first) - A).dot(ab), 0) << "the first cap beyond the first finger";
        EXPECT_GT((chainsawMiddleOf(second) - B).dot(ab), 0) << "the second cap beyond the second finger";
        EXPECT_EQ(bar->zOrder(), 1050);
        EXPECT_EQ(saw()->chainLower()->zOrder(), 1050);
        EXPECT_EQ(first->zOrder(), 1040);
        EXPECT_EQ(second->zOrder(), 1040);
        EXPECT_EQ(bar->parent(), layer.get());

        // The second finger moves: the bar follows within a frame.
        const b2Vec2 moved = k.b + b2Vec2(1, 2);
        move(two, moved);
        frames(1);
        EXPECT_NEAR(saw()->secondPartSprite()->position().x, moved.x * P, 1);
        EXPECT_NEAR(saw()->secondPartSprite()->position().y, moved.y * P, 1);
        EXPECT_NEAR(saw()->bodyWidth(), (moved - k.a).Length() * P, 1);

        Ptr<HXChainsaw> held = saw();
        up(two);
        EXPECT_FALSE(saw()) << "a lifted finger takes the saw away";
        EXPECT_FALSE(registry()->isRegistered(held.get()));
        up(one);
        frames(2);
        held = nullptr;
        takeControllerOffLayer(layer.get(), controller);
    }
}

TEST_F(ChainsawRulesTest, TheChainRunsRoundTheBarThreeMetresOfPictureAPass) {
    select();
    Ptr<QKTouch> one = down(1, b2Vec2(6, 4)), two = down(2, b2Vec2(12, 4));
    ASSERT_TRUE(saw() && saw()->chainLower());
    HXStrokeNode* chain = saw()->chainLower();
    QKTexture2D* picture = QKTextureCache::sharedTextureCache()->addImage("ChainSeg.png");
    ASSERT_TRUE(picture);
    const float width = picture->contentSize().width;
    ASSERT_GT(width, 0);
    for (int pass = 0; pass < 5; ++pass) {
        const float before = chain->offset();
        passes(1);
        const float step = std::fmod(chain->offset() - before + 2 * width, width);
        EXPECT_NEAR(step, std::fmod(3 * HXPTMRatio, width), 0.01f) << "pass " << pass;
    }
    up(one);
    up(two);
}

TEST_F(ChainsawRulesTest, EachPassHurtsAndPaysForEveryPartItCrossesAndTheCutSoundKeepsItsGap) {
    select();
    grumbo->body()->SetType(b2_staticBody);  // held still: a dynamic part is thrown off the bar
    const b2Vec2 trunk = grumbo->body()->GetPosition();
    // A bar across the trunk from the left: only the trunk meets it.
    Ptr<QKTouch> one = down(1, trunk + b2Vec2(-5, 0)), two = down(2, trunk + b2Vec2(-2.5f, 0));
    ASSERT_TRUE(saw());
    EXPECT_TRUE(sounding(HXChainsaw::kRunSound)) << "the motor runs from the start";
    passes(2);
    EXPECT_FALSE(saw()->isContactWithGrumbo());
    EXPECT_FALSE(sounding(HXChainsaw::kCutSound));

    HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic();
    const float health = grumbo->health();
    const long bucks = stats->money();
    const unsigned sparks = saw()->sparksStarted();
    move(two, trunk + b2Vec2(0.3f, 0));
    passes(1);
    ASSERT_TRUE(saw()->isContactWithGrumbo());
    const unsigned parts = saw()->lastPassHits();
    ASSERT_GE(parts, 1u);
    EXPECT_NEAR(health - grumbo->health(), 20.0f * static_cast<float>(parts), 0.01f) << "20 a part a pass";
    EXPECT_EQ(saw()->sparksStarted(), sparks + 1) << "sparks once a pass";
    EXPECT_FALSE(sounding(HXChainsaw::kCutSound)) << "the cut sound waits 0.1 s";
    passes(9);
    EXPECT_TRUE(sounding(HXChainsaw::kCutSound)) << "and then cuts in";
    EXPECT_GE(saw()->passes(), 10u);
    // Ten passes of 0.8 bucks for each part it crosses.
    const unsigned total = 10 * parts;
    EXPECT_NEAR(static_cast<float>(stats->money() - bucks), 0.8f * static_cast<float>(total), 1.0f);
    EXPECT_NEAR(health - grumbo->health(), 20.0f * static_cast<float>(total), 20.0f * static_cast<float>(parts) + 0.01f);

    // Off the doll the cut stops at the next pass; back on at once, it waits its gap again.
    move(two, trunk + b2Vec2(-3, 0));
    passes(1);
    EXPECT_FALSE(sounding(HXChainsaw::kCutSound));
    move(two, trunk + b2Vec2(0.3f, 0));
    passes(3);
    EXPECT_FALSE(sounding(HXChainsaw::kCutSound)) << "not within 0.1 s of stopping";
    passes(10);
    EXPECT_TRUE(sounding(HXChainsaw::kCutSound));

    Ptr<HXChainsaw> held = saw();
    up(one);
    up(two);
    frames(2);
    const unsigned passesWhenGone = held->passes();
    frames(10);
    EXPECT_EQ(held->passes(), passesWhenGone) << "a removed saw cuts no more";
    grumbo->body()->SetType(b2_dynamicBody);
}

TEST_F(ChainsawRulesTest, TheBarShattersAFrozenPartItCrosses) {
    select();
    QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName("Freezer.plist", "Freezer.png");
    b2Body* trunk = grumbo->body();
    HXFreezeEffect* ice = freezePart(trunk, 10);
    ASSERT_TRUE(ice->isPartFrozen(grumbo->getPartTypeForBodyPart(trunk)));
    const int frozen = ice->frozenParts();
    const b2Vec2 at = trunk->GetPosition();
    Ptr<QKTouch> one = down(1, at + b2Vec2(-5, 0)), two = down(2, at + b2Vec2(-2.5f, 0));
    ASSERT_TRUE(saw());
    move(two, at + b2Vec2(0.3f, 0));
    passes(1);
    ASSERT_GE(saw()->lastPassHits(), 1u);
    frames(2);  // the ice breaks in the freeze's own update
    EXPECT_LT(ice->frozenParts(), frozen) << "the cut trunk's ice breaks";
    EXPECT_FALSE(ice->isPartFrozen(grumbo->getPartTypeForBodyPart(trunk)));
    up(one);
    up(two);
}
