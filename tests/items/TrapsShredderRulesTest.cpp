// The paper shredder's rules as the player meets them: a row of four strips every 0.6 s once the
// doll is caught, a strip hidden once it swings out past 3.8 m and shown again within 3.6 m,
// a crack that lets every strip fall free and shown, a crack after the fourth row keeping the
// doll knocked out and away for ten seconds, and the immortality wake bringing him back at once.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/QKScheduler.h"
#include "items/traps/HXShreder.h"
#include "tests/items/TrapsShowsTestSupport.h"
#include "tests/items/TrapsTestSupport.h"

namespace {

struct ShredderRulesTest : ShredderFieldTest<TrapsStageTest> {
    void SetUp() override {
        TrapsStageTest::SetUp();
        if (HasFatalFailure()) return;
        openStage("Shreder");
        if (HasFatalFailure()) return;
        addShredder();
    }
    // The frame: the step, the machine and each strip (their bodies name them), the schedulers.
    void shredderFrame() {
        physics->step(kDt, 10, 3);
        shredder->update(kDt);
        std::vector<Ptr<HXShrederPaperSnip>> strips = shredder->snipsArray();
        for (auto& s : strips) s->update(kDt);
        QKScheduler::sharedScheduler()->tick(kDt);
        tick(1);
    }
    void shredderFrames(int n) {
        for (int i = 0; i < n; ++i) shredderFrame();
    }
    // The doll dropped onto the top until both feet stand on it and it swallows him.
    void feedDoll() {
        shredderFrames(30);
        const b2Vec2 top = shredder->objBody()->GetWorldPoint(b2Vec2(0, 2.6f));
        grumbo->resetPositionAtPoint(top + b2Vec2(0, 4));
        for (int i = 0; i < 60 * 3 && !shredder->shrederStartWorking(); ++i) shredderFrame();
        ASSERT_TRUE(shredder->shrederStartWorking());
    }
};

TEST_F(ShredderRulesTest, ARowOfFourStripsComesOutEverySixTenthsOfASecond) {
    feedDoll();
    if (HasFatalFailure()) return;
    // Frame by frame, when each row came out (seconds from the catch).
    std::vector<float> rows;
    size_t strips = shredder->snips();
    ASSERT_EQ(strips, 0u);
    for (int i = 1; i <= 60 * 5; ++i) {
        shredderFrame();
        if (shredder->snips() != strips) {
            EXPECT_EQ(shredder->snips() - strips, 4u) << "a row at frame " << i;
            strips = shredder->snips();
            rows.push_back(i / 60.0f);
        }
    }
    ASSERT_EQ(rows.size(), 6u);
    for (size_t k = 1; k < rows.size(); ++k) EXPECT_NEAR(rows[k] - rows[k - 1], 0.6f, 2.0f / 60) << k;
    EXPECT_NEAR(rows[0], 0.6f + 0.1f, 3.0f / 60) << "loaded a tenth of a second after the catch";
}

TEST_F(ShredderRulesTest, AStripSwungFarOutIsHiddenAndShownAgainOnlyOnceBackWithinThreeSixTenths) {
    feedDoll();
    if (HasFatalFailure()) return;
    for (int i = 0; i < 60 && shredder->snips() == 0; ++i) shredderFrame();
    ASSERT_GT(shredder->snips(), 0u);
    HXShrederPaperSnip* strip = shredder->snipsArray().front().get();
    ASSERT_TRUE(strip->sprite());
    b2Body* body = strip->objBody();
    const b2Vec2 machine = shredder->objBody()->GetPosition();
    struct Step {
        float away;  // the strip's distance from the machine's origin
        bool shown;
    };
    // Out past 3.8 m it goes; between 3.6 and 3.8 m it stays as it was; within 3.6 m it shows.
    const Step steps[] = {{3.0f, true}, {3.7f, true}, {3.9f, false}, {3.7f, false}, {3.5f, true}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.away);
        body->SetTransform(machine + b2Vec2(0, -s.away), 0);
        strip->update(kDt);
        EXPECT_EQ(strip->sprite()->visible(), s.shown);
    }
}

TEST_F(ShredderRulesTest, CrackedItLetsEveryStripFallFreeAndShown) {
    feedDoll();
    if (HasFatalFailure()) return;
    shredderFrames(60 * 2);
    ASSERT_GE(shredder->snips(), 8u);
    HXShrederPaperSnip* far = shredder->snipsArray().back().get();
    far->objBody()->SetTransform(shredder->objBody()->GetPosition() + b2Vec2(0, -5), 0);
    far->update(kDt);
    ASSERT_FALSE(far->sprite()->visible());
    shredder->setNeedToBrokeShreder(true);
    shredder->update(kDt);
    ASSERT_TRUE(shredder->shredderWasBroked());
    for (const auto& s : shredder->snipsArray()) {
        s->update(kDt);
        EXPECT_EQ(s->snipJoint(), nullptr) << "its rope is gone";
        EXPECT_FLOAT_EQ(s->objBody()->GetLinearDamping(), 0);
        const b2Filter f = s->objBody()->GetFixtureList()->GetFilterData();
        EXPECT_EQ(f.categoryBits, 1);
        EXPECT_EQ(f.maskBits, 0xFFFF);
        EXPECT_TRUE(s->sprite()->visible());
    }
    // Fallen free, a strip far from the machine stays in sight.
    HXShrederPaperSnip* near = shredder->snipsArray().front().get();
    ASSERT_NE(near, far);
    near->objBody()->SetTransform(shredder->objBody()->GetPosition() + b2Vec2(6, 0), 0);
    near->update(kDt);
    EXPECT_TRUE(near->sprite()->visible()) << "no longer hidden by its distance";
}

TEST_F(ShredderRulesTest, ACrackAfterTheFourthRowKeepsTheDollOutForTenSecondsAndTheWakeBringsHimBack) {
    feedDoll();
    if (HasFatalFailure()) return;
    for (int i = 0; i < 60 * 4 && shredder->currentCutPhase() < 4; ++i) shredderFrame();
    ASSERT_EQ(shredder->currentCutPhase(), 4u);
    shredder->setNeedToBrokeShreder(true);
    shredderFrames(40);  // the next cut finds it cracked
    EXPECT_FALSE(shredder->shrederStartWorking());
    EXPECT_TRUE(grumbo->isKnockedOut());
    EXPECT_TRUE(shredder->grumboWasCatched()) << "still inside";
    shredderFrames(60 * 9);
    EXPECT_TRUE(shredder->grumboWasCatched()) << "nine seconds on: still inside";
    EXPECT_GT(grumbo->body()->GetPosition().y, 40);
    // The immortality wake: back within half a second.
    shredder->forceGrumboWakeUp();
    shredderFrames(31);
    EXPECT_FALSE(shredder->grumboWasCatched());
    EXPECT_LT(grumbo->body()->GetPosition().y, HXWorldSize.y + 10) << "dropped back from above";
}

TEST_F(ShredderRulesTest, TheWakeBringsTheCutDollBackAtOnceInsteadOfTenSecondsLater) {
    feedDoll();
    if (HasFatalFailure()) return;
    for (int i = 0; i < 60 * 5 && shredder->currentCutPhase() < 6; ++i) shredderFrame();
    ASSERT_EQ(shredder->currentCutPhase(), 6u);
    shredderFrames(60);
    EXPECT_TRUE(shredder->grumboWasCatched()) << "a second after the last row he is still away";
    shredder->forceGrumboWakeUp();
    shredderFrames(29);
    EXPECT_TRUE(shredder->grumboWasCatched()) << "not before half a second";
    shredderFrames(2);
    EXPECT_FALSE(shredder->grumboWasCatched());
    EXPECT_EQ(shredder->snips(), 0u);
}

}  // namespace
