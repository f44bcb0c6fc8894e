// The tyrannosaur's rules on the stage with the doll: the side it comes from and the way it faces
// and walks for either side of the doll, its eye's glances while it walks in, where its splutter
// sprays from, and the names its motions send it on by.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/HXWorldGlobals.h"
#include "items/creatures/HXTRex.h"
#include "tests/items/TRexTestSupport.h"

namespace {

struct TRexRulesTest : TRexStageTest {
    // The doll standing with his trunk at x (metres).
    void trexRulesPlaceDoll(float x) {
        grumbo->resetPositionAtPoint(b2Vec2(x, NewGrumbo::kStartY));
        for (int i = 0; i < 60; ++i) frame();
    }
    Ptr<HXTRex> trexRulesMake() {
        auto t = make<HXTRex>();
        if (!t->initWithDictionaryPosition(definition.get(), b2Vec2(0, 0))) return nullptr;
        registry()->addNewObjectWithLimit(t.get(), 1);
        return t;
    }
    void run(float seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds * 60)); ++i) frame();
    }
    bool trexRulesRunUntil(HXTRex* t, int state, float seconds) {
        for (int i = 0; i < seconds * 60 && t->curState() != state; ++i) frame();
        return t->curState() == state;
    }
    static float metres(float points) { return points / HXPTMRatio; }
};

// With the doll in the right half it comes from the left, mirrored, walking towards +x, and the
// doll goes 7 m from the right edge; in the left half the other way round.
TEST_F(TRexRulesTest, ItComesFromTheSideAwayFromTheDollFacingAndWalkingTowardsHim) {
    const float w = HXWorldSize.x;
    struct Side {
        float dollX;
        int direction;
        float spot;
    };
    for (const Side side : {Side{w / 2 + 4, 1, w - 7}, Side{w / 2 - 4, -1, 7}}) {
        SCOPED_TRACE(testing::Message() << "the doll at " << side.dollX << " m");
        trexRulesPlaceDoll(side.dollX);
        Ptr<HXTRex> t = trexRulesMake();
        ASSERT_TRUE(t);
        EXPECT_EQ(t->trexMovingDirection(), side.direction);
        EXPECT_EQ(t->trex()->flipRelativeX(), side.direction == 1);
        EXPECT_NEAR(t->grumboPosition(), side.spot, 0.5f);
        const float start = metres(t->trex()->position().x);
        if (side.direction == 1) {
            EXPECT_LE(start, -7.5f);
        } else {
            EXPECT_GE(start, w + 7.5f);
        }
        ASSERT_TRUE(trexRulesRunUntil(t.get(), 2, 5));
        const float from = metres(t->trex()->position().x);
        run(1.9f);
        EXPECT_NEAR((metres(t->trex()->position().x) - from) * side.direction, 7.5f, 0.1f) << "one step towards the doll";
        ASSERT_TRUE(trexRulesRunUntil(t.get(), 3, 15));
        EXPECT_NEAR((t->grumboPosition() - metres(t->trex()->position().x)) * side.direction, 27.5f, 0.1f)
            << "the first scream 27.5 m before the doll's spot";
        registry()->removeAllObjects();
        for (int i = 0; i < 60 * 8 && !HXTRex::liveTRexes().empty(); ++i) frame();
    }
}

// While it walks in its eye glances from one place to the other every 0.5 to 1.5 s.
TEST_F(TRexRulesTest, WhileItWalksInItsEyeGlancesEveryHalfToOneAndAHalfSeconds) {
    const Point up(4.25f * HXPTMRatio, 4.55f * HXPTMRatio), down(4.3f * HXPTMRatio, 4.4f * HXPTMRatio);
    auto near = [](Point a, Point b) { return std::fabs(a.x - b.x) < 1e-3f && std::fabs(a.y - b.y) < 1e-3f; };
    std::vector<float> gaps;
    // Its walk in is a step or two: a few walks in give a few glances.
    for (int walk = 0; walk < 5; ++walk) {
        SCOPED_TRACE(testing::Message() << "walk " << walk);
        Ptr<HXTRex> t = trexRulesMake();
        ASSERT_TRUE(t);
        ASSERT_TRUE(trexRulesRunUntil(t.get(), 2, 5));
        QKSprite* pupil = t->part("Pupil");
        ASSERT_TRUE(pupil);
        Point last = pupil->position();
        bool wasUp = near(last, up);
        ASSERT_TRUE(wasUp || near(last, down)) << "the first glance comes as it starts walking";
        int since = 0;
        for (int i = 0; i < 60 * 20 && t->curState() == 2; ++i) {
            frame();
            ++since;
            const Point p = pupil->position();
            if (p == last) continue;
            const bool isUp = near(p, up);
            EXPECT_TRUE(isUp || near(p, down)) << "at " << p.x << ", " << p.y;
            EXPECT_NE(isUp, wasUp) << "it glances back and forth";
            gaps.push_back(since / 60.0f);
            since = 0;
            wasUp = isUp;
            last = p;
        }
        registry()->removeAllObjects();
        for (int i = 0; i < 60 * 8 && !HXTRex::liveTRexes().empty(); ++i) frame();
    }
    ASSERT_GE(gaps.size(), 3u);
    float shortest = 2;
    for (float gap : gaps) {
        EXPECT_GE(gap, 0.5f - 1.5f / 60);
        EXPECT_LE(gap, 1.5f + 1.5f / 60);
        shortest = std::min(shortest, gap);
    }
    // A walk in is too short to see the longest gaps to their end; the short ones show the range's start.
    EXPECT_LT(shortest, 0.8f) << "glances come as little as half a second apart";
}

// The splutter of a scream sprays from the mouth, 4.7 m along the head and 0.7 m up, on either
// side, and stops with the scream.
TEST_F(TRexRulesTest, TheScreamsSplutterSpraysFromTheMouthOnEitherSide) {
    const float w = HXWorldSize.x;
    for (float dollX : {w / 2 + 4, w / 2 - 4}) {
        SCOPED_TRACE(testing::Message() << "the doll at " << dollX << " m");
        trexRulesPlaceDoll(dollX);
        Ptr<HXTRex> t = trexRulesMake();
        ASSERT_TRUE(t);
        ASSERT_TRUE(trexRulesRunUntil(t.get(), 3, 20));
        QKParticleSystem* splutter = t->splutterSystem();
        ASSERT_TRUE(splutter);
        bool sprayed = false;
        for (int i = 0; i < 60 * 3 && t->curState() == 3; ++i) {
            frame();
            if (!splutter->active()) continue;
            sprayed = true;
            QKSprite* head = t->part("Head");
            const Point mouth = head->convertToWorldSpace(Point(4.7f * HXPTMRatio, 0.7f * HXPTMRatio));
            const Point at = splutter->parent()->convertToWorldSpace(splutter->position());
            EXPECT_NEAR(at.x, mouth.x, 2);
            EXPECT_NEAR(at.y, mouth.y, 2);
        }
        EXPECT_TRUE(sprayed);
        EXPECT_FALSE(splutter->active()) << "the first scream's splutter has stopped";
        registry()->removeAllObjects();
        for (int i = 0; i < 60 * 8 && !HXTRex::liveTRexes().empty(); ++i) frame();
    }
}

// The names its motions send: each to its state; any other name changes nothing.
TEST_F(TRexRulesTest, TheMotionsNamesSendItToTheirStatesAndAnyOtherNameIsIgnored) {
    Ptr<HXTRex> t = trexRulesMake();
    ASSERT_TRUE(t);
    ASSERT_TRUE(trexRulesRunUntil(t.get(), 2, 5));
    const std::pair<const char*, int> names[] = {{"Walk", 2}, {"SecondScream", 4}, {"StartAttack", 6}, {"Attack", 7},
                                                 {"ScreamAfterAttack", 8}, {"WalkAway", 5}};
    for (const auto& [name, state] : names) {
        t->setStateWithString(name);
        EXPECT_EQ(t->curState(), state) << name;
        for (const char* other : {"", "walk", "Scream", "Bite"}) {
            t->setStateWithString(other);
            EXPECT_EQ(t->curState(), state) << "\"" << other << "\" after " << name;
        }
    }
}

}  // namespace
