// The disco ball's rules as the player meets them: the doll dances while a ball hangs and
// stops when it goes; the beams and the glow turn at their rates; each beam's far end swings
// in depth and its texture scrolls; only a hard knock of the doll against the ball hurts and
// pays; the ball's landing sounds by how hard it lands; the stars shine in the palette.

#include <gtest/gtest.h>

#include <cmath>

#include "audio/HXAudioPlayer.h"
#include "character/HXGrumboActionDance.h"
#include "character/HXGrumboActionManager.h"
#include "character/NewGrumbo.h"
#include "items/gadgets/HXDiscoBall.h"
#include "items/gadgets/HXDiscoBallController.h"
#include "items/gadgets/HXDiscoBeam.h"
#include "items/gadgets/HXDiscoSystem.h"
#include "tests/items/GadgetsRulesTestSupport.h"

namespace {

constexpr qkColor3B kDiscoRulesPalette[9] = {{70, 230, 255}, {255, 60, 35}, {145, 255, 0},  {255, 5, 245}, {95, 140, 255},
                                             {255, 220, 100}, {0, 255, 10}, {255, 70, 160}, {255, 245, 0}};

// The disco ball item on the stage with the doll standing on the floor.
struct GadgetsDiscoBallRulesTest : GadgetsStageRulesTest {
    HXDiscoBallController* discos = nullptr;

    void SetUp() override {
        CatalogueItemsTest::SetUp();
        if (HasFatalFailure()) return;
        openStage("DiscoBallGadget");
        if (HasFatalFailure()) return;
        HXAudioPlayer::sharedPlayer()->setSoundIsPlayng(true);
        discos = putControllerOnLayer<HXDiscoBallController>(layer.get(), controller, nullptr);
    }
    // A ball hung by a touch high over the column x (metres).
    HXDiscoBall* hang(float x) {
        if (!discos) return nullptr;
        up(down(1, b2Vec2(x, 15)));
        return discos->ball();
    }
    // The ball's top grabbed and let go at once: the chain falls and the ball drops to the floor.
    void drop(HXDiscoBall* ball) {
        up(down(2, ball->firstCircle()->GetPosition()));
        runScene(2.5f);
    }
    bool dancing() const { return grumbo->actionManager()->isCurrentAction<HXGrumboActionDance>(); }
};

TEST_F(GadgetsDiscoBallRulesTest, TheDollDancesWhileABallHangsAndStopsWhenItIsTakenAway) {
    EXPECT_FALSE(dancing());
    ASSERT_TRUE(hang(6));
    runScene(0.5f);
    EXPECT_TRUE(dancing());
    discos->removeDiscoBall();
    EXPECT_FALSE(discos->ball());
    runScene(0.2f);
    EXPECT_FALSE(dancing()) << "the dance ends with the ball";
}

TEST_F(GadgetsDiscoBallRulesTest, TheBeamsTurnTwentyToAHundredDegreesASecondAndTheGlowTenToForty) {
    HXDiscoBall* ball = hang(6);
    ASSERT_TRUE(ball);
    ASSERT_EQ(ball->beams().size(), 18u);
    // The glow: the one sprite on the plain node at z 760 over the ball.
    QKSprite* glow = nullptr;
    for (const Ptr<QKNode>& n : layer->children())
        if (n->zOrder() == 760 && !n->children().empty()) glow = dynamic_cast<QKSprite*>(n->children().front().get());
    ASSERT_TRUE(glow);
    const float glowFrom = glow->rotation();
    runScene(2.0f);
    for (size_t i = 0; i < ball->beams().size(); ++i) {
        SCOPED_TRACE(i);
        const float turned = ball->beams()[i]->rotation() - 20.0f * i;
        EXPECT_GE(turned, 2 * 20 - 1);
        EXPECT_LE(turned, 2 * 100 + 1);
    }
    const float glowTurned = glow->rotation() - glowFrom;
    EXPECT_GE(glowTurned, 2 * 10 - 1);
    EXPECT_LE(glowTurned, 2 * 40 + 1);
}

TEST_F(GadgetsDiscoBallRulesTest, EachBeamsFarEndSwingsFiveADrawWithinSixtyMetresAndItsTextureScrollsAndWraps) {
    HXDiscoBall* ball = hang(6);
    ASSERT_TRUE(ball);
    const float deepest = 60 * HXPTMRatio;
    for (const Ptr<HXDiscoBeam>& beam : {ball->beams().front(), ball->beams().back()}) {
        EXPECT_GE(beam->startZ(), 0);
        EXPECT_LE(beam->startZ(), deepest);
        EXPECT_EQ(std::fabs(beam->dir()), 1);
        EXPECT_FLOAT_EQ(beam->dx(), 0);
        int turns = 0, wraps = 0;
        const int draws = static_cast<int>(2.5f * deepest / 5);
        for (int i = 0; i < draws; ++i) {
            const float z = beam->startZ(), dir = beam->dir(), dx = beam->dx();
            beam->advance();
            EXPECT_FLOAT_EQ(beam->startZ(), z + 5 * dir);
            if (beam->dir() != dir) {
                ++turns;
                EXPECT_TRUE(beam->startZ() < 0 || beam->startZ() > deepest) << "it turns only past an end";
            } else {
                EXPECT_GE(beam->startZ(), -5);
                EXPECT_LE(beam->startZ(), deepest + 5);
            }
            if (beam->dx() < dx) {
                ++wraps;
                EXPECT_FLOAT_EQ(beam->dx(), 0);
                EXPECT_GT(dx, 0.95f);
            } else {
                EXPECT_NEAR(beam->dx(), dx + 0.05f, 1e-5f);
            }
            if (HasFailure()) return;
        }
        EXPECT_GE(turns, 2);
        EXPECT_NEAR(wraps, draws / 21, 1);
    }
}

TEST_F(GadgetsDiscoBallRulesTest, OnlyAKnockHarderThanFiftyFiveMetresASecondHurtsAndPays) {
    HXDiscoBall* ball = hang(grumbo->body()->GetPosition().x > 16 ? 6 : 26);
    ASSERT_TRUE(ball);
    drop(ball);
    ASSERT_LT(ball->objBody()->GetPosition().y, 5) << "the ball is down on the floor";
    struct Case {
        float speed;
        bool hurts;
    } cases[] = {{40, false}, {75, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        // The doll flung sideways at the ball, his trunk level with its top.
        // The ball held still where it rolled to.
        ball->objBody()->SetLinearVelocity(b2Vec2(0, 0));
        ball->objBody()->SetAngularVelocity(0);
        const b2Vec2 at = ball->objBody()->GetPosition();
        grumbo->setNewPosition(b2Vec2(at.x - 5, at.y + 2.5f));
        for (int i = 0; i < kGrumboPartsCount; ++i)
            if (b2Body* b = grumbo->getPartBodyForType(i)) {
                b->SetLinearVelocity(b2Vec2(c.speed, 0));
                b->SetAngularVelocity(0);
            }
        const float health = grumbo->health(), paid = gadgetsRulesEarnings();
        const unsigned hits = ball->hits();
        runScene(10 * kDt);
        const unsigned knocks = ball->hits() - hits;
        EXPECT_EQ(knocks > 0, c.hurts);
        EXPECT_NEAR(health - grumbo->health(), 3.75f * knocks, 1e-3f);
        EXPECT_NEAR(gadgetsRulesEarnings() - paid, 0.6f * knocks, 1e-3f);
        runScene(1.0f);
    }
}

TEST_F(GadgetsDiscoBallRulesTest, TheBallsLandingSoundsByHowHardItComesDown) {
    HXDiscoBall* ball = hang(grumbo->body()->GetPosition().x > 16 ? 6 : 26);
    ASSERT_TRUE(ball);
    HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer();
    audio->update(1);  // any earlier landing's window gone
    ASSERT_FALSE(audio->windowForSound(HXDiscoBall::kDropSound));
    // Let go, and watch its fall frame by frame to the first landing.
    up(down(2, ball->firstCircle()->GetPosition()));
    float fall = 0;
    HXSoundObject* landed = nullptr;
    for (int i = 0; i < 180 && !landed; ++i) {
        fall = -ball->objBody()->GetLinearVelocity().y;
        runScene(kDt);
        if (HXSoundObject* window = audio->windowForSound(HXDiscoBall::kDropSound); window && window->source()) landed = window;
    }
    ASSERT_TRUE(landed);
    ASSERT_GT(fall, 5);
    EXPECT_NEAR(landed->source()->gain(), std::log(1 + fall / 150), 0.25f * std::log(1 + fall / 150));
    EXPECT_NEAR(landed->duration(), 0.15f, 0.02f) << "heard at most once in 0.15 s";
}

TEST_F(GadgetsDiscoBallRulesTest, EveryStarShinesInAColourOfThePalette) {
    HXDiscoBall* ball = hang(6);
    ASSERT_TRUE(ball && ball->discoStar());
    runScene(1.0f);
    HXDiscoSystem* stars = ball->discoStar();
    ASSERT_GT(stars->particleCount(), 3u);
    bool twoColours = false;
    qkColor4F first{};
    for (unsigned i = 0; i < stars->particleCount(); ++i) {
        const qkColor4F c = stars->particles()[i].color;
        // Drawn premultiplied and fading: a star's colour is its palette colour times a factor.
        bool inPalette = false;
        for (const qkColor3B& p : kDiscoRulesPalette) {
            const float pr = p.r / 255.0f, pg = p.g / 255.0f, pb = p.b / 255.0f;
            const float k = (c.r * pr + c.g * pg + c.b * pb) / (pr * pr + pg * pg + pb * pb);
            if (k > 0 && std::fabs(c.r - k * pr) < 2e-3f && std::fabs(c.g - k * pg) < 2e-3f && std::fabs(c.b - k * pb) < 2e-3f)
                inPalette = true;
        }
        EXPECT_TRUE(inPalette) << "star " << i << " (" << c.r << ", " << c.g << ", " << c.b << ")";
        if (i == 0) first = c;
        else if (std::fabs(c.r * first.g - c.g * first.r) > 1e-3f || std::fabs(c.b * first.g - c.g * first.b) > 1e-3f)
            twoColours = true;
    }
    EXPECT_TRUE(twoColours) << "the stars are drawn at random from the palette";
}

}  // namespace
