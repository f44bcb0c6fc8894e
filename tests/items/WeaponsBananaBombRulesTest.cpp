// The big banana bomb's cigar smoke as the player sees it: each puff leaves the cigar's tip below
// and left of the fruit, small, and over 4 s drifts 3 m to the left and up by at most a screen,
// fades out and grows to between half and one and a half times its size; then it is gone.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/QKFileUtils.h"
#include "engine/QKSpriteFrameCache.h"
#include "items/weapons/HXBananaBomb.h"
#include "tests/items/ExplosivesTestSupport.h"
#include "tests/support/ShowRecorder.h"

namespace {
using BananaBombRulesTest = RunningExplosivesTest;
}  // namespace

TEST_F(BananaBombRulesTest, EachPuffDriftsLeftAndUpFadesAndGrowsOverFourSecondsThenGoes) {
    // The puffs' own picture (a square of the brick's), so that they are told from the bomb.
    Ptr<QKSpriteFrame> brick = QKSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("TestBrick.png");
    ASSERT_TRUE(brick);
    QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFrameName(
        QKSpriteFrame::frameWithTextureRect(brick->texture(), Rect(0, 0, 20, 20)).get(), "TestPuff.png");
    Ptr<Dictionary> d = brickDefinition({{"BatchNodeFrameName", Value("TestBrick.png")},
                                         {"SmokeArray", Value(Array::create({Value("TestPuff.png")}))}},
                                        "BananaBomb");
    auto big = objectWith<HXBananaBomb>(d.get(), b2Vec2(14, 6));
    ASSERT_TRUE(big && big->cigara());
    registry()->addNewObject(big.get());
    big->objBody()->SetType(b2_staticBody);  // still and upright: nothing sets it off early
    big->objBody()->SetTransform(big->objBody()->GetPosition(), 0);
    const float P = HXPTMRatio;
    const Point body(14 * P, 6 * P);
    ShowRecorder rec(layer.get());
    rec.run([&] { frames(1); }, 330);  // the first cycle's puff and its whole life
    const ShowTrack* puff = rec.track("TestPuff.png");
    ASSERT_TRUE(puff && !puff->empty());
    const float born = puff->first().time;
    // From the cigar's tip: along the cigar, 30 degrees below the left.
    const Point start = puff->first().at;
    const float bearing = std::atan2(start.y - body.y, start.x - body.x) * 180 / b2_pi;
    EXPECT_NEAR(bearing, -150, 2) << "below and left of the fruit";
    EXPECT_NEAR(puff->first().scaleX, 0.1f, 0.02f) << "small at first";
    // Over 4 s it drifts, fades and grows; then it goes.
    const DrawnSample& last = puff->at(born + 3.98f);
    EXPECT_NEAR(last.at.x - start.x, -3 * P, 1.5f) << "3 m to the left";
    const float screenHeight = QKDevice::currentDevice() ? QKDevice::currentDevice()->screenSize().height : 640.0f;
    EXPECT_GE(last.at.y - start.y, -0.5f) << "up";
    EXPECT_LT(last.at.y - start.y, screenHeight);
    EXPECT_LE(last.opacity, 3) << "faded out";
    EXPECT_GT(puff->at(born + 2).opacity, 100) << "fading all the way";
    EXPECT_LT(puff->at(born + 2).opacity, 155);
    EXPECT_GE(last.scaleX, 0.5f - 0.02f);
    EXPECT_LT(last.scaleX, 1.5f);
    ASSERT_FALSE(puff->node.get() && puff->node.get()->parent()) << "gone after its 4 s";
    EXPECT_NEAR(puff->lastTime([](const DrawnSample&) { return true; }) - born, 4.0f, 3 * rec.frameTime());
}
