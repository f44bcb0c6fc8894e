// The mini-games' framework, fish slapping and the fireworks game, driven as the player does:
// the game selected on the layer, its touches, its buttons' selectors and the frames of the
// scene. Values from the games' own rules: the buttons' captions, the menus' overshoot, the
// swing speed and its needle, the slap thresholds and pay, the landing rule, the fish's tails,
// the launch timers and their minima, the direction rule, the crosses, the volcano's decay
// and the game over's payout.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "character/HXGrumboFace.h"
#include "character/HXGrumboParticleEffect.h"
#include "core/HXGlobalStatistic.h"
#include "engine/QKDirector.h"
#include "engine/QKLabelAtlas.h"
#include "items/framework/HXItemTail.h"
#include "minigames/HXFireworkGameController.h"
#include "minigames/HXFireworkGameMenu.h"
#include "minigames/HXFireworkGameOverMenu.h"
#include "minigames/HXFireworkNew.h"
#include "minigames/HXFireworkVolcano.h"
#include "minigames/HXGameMenuButtonLeaderboard.h"
#include "minigames/HXGameMenuButtonPlay.h"
#include "minigames/HXGameMenuButtonQuit.h"
#include "minigames/HXGameMenuButtonRestart.h"
#include "minigames/HXSpankFish.h"
#include "minigames/HXSpankGameController.h"
#include "minigames/HXSpankMenu.h"
#include "minigames/HXVolcanoDelegate.h"
#include "platform/Clock.h"
#include "tests/items/MiniGameTestSupport.h"

namespace {

// Plays the mini-games on a staged layer through touches, selectors and hand-counted frames, then
// compares what they did with worked-out numbers. A test selects a game with select(), which puts
// its controller on the fixture's layer, and the fixture takes it off again at the end. Time
// stands still unless a test moves the clock or calls tick(), so timers and speeds come out exact.
// Static rules such as speeds, angles and waits are checked directly, without a running game.
// Money and statistics live in a shared object, so tests compare them before and after or set them
// first.
struct MiniGamesTest : MiniGameStageTest {
    void SetUp() override { setUpWithSheets({"AllGamesAtlas", "FishSlappingGame", "FireworkGame", "FinalGameScore"}); }
    // Hands back a plain pointer for calling the game's own methods; the fixture's `controller` is
    // what the teardown uses to take the game off the layer, so a test need not clean up after
    // itself.
    template <class C>
    C* select() {
        return putControllerOnLayer<C>(layer.get(), controller, nullptr);
    }
    // Places in the tests are written in metres, while node positions are in points; this is the
    // one step between them.
    static Point metres(float x, float y) { return Point(x * HXPTMRatio, y * HXPTMRatio); }
    static float money() { return static_cast<float>(HXGlobalStatistic::sharedStatistic()->money()); }
};

// ---- the framework ----------------------------------------------------------------------------------

TEST_F(MiniGamesTest, RoundButtonsCarryTheRingAtTheirMiddleAndTheirCaptionAboveTheTopEdge) {
    struct Case {
        Ptr<QKMenuItemSprite> item;
        const char* caption;
        // Metres from the item's top edge up to the caption's position, so it does not depend on
        // the size of the button's picture.
        float lift;
    };
    // Generic because each button class has its own static factory. Each call makes fresh sprites,
    // so no two items share a picture, and the null target and selector are enough since nothing
    // is pressed here.
    auto frames = [](auto factory) {
        return factory(QKSprite::spriteWithSpriteFrameName("Game_Over_Button_Play.png").get(),
                       QKSprite::spriteWithSpriteFrameName("Game_Over_Button_Play_Press.png").get(), nullptr, nullptr);
    };
    const Case cases[] = {
        {frames(HXGameMenuRoundButton::itemFromNormalSpriteSelectedSpriteTargetSelector), nullptr, 0},
        {frames(HXGameMenuButtonPlay::itemFromNormalSpriteSelectedSpriteTargetSelector), "Game_Over_TXT_Play.png", 1.15f},
        {frames(HXGameMenuButtonRestart::itemFromNormalSpriteSelectedSpriteTargetSelector), "Game_Over_TXT_Ret.png", 1.25f},
        {frames(HXGameMenuButtonQuit::itemFromNormalSpriteSelectedSpriteTargetSelector), "Game_Over_TXT_Quit.png", 1.2f},
        {frames(HXGameMenuButtonLeaderboard::itemFromNormalSpriteSelectedSpriteTargetSelector), "Game_Over_TXT_Leder.png", 0.4f},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.item);
        const Size size = c.item->contentSize();
        // With a width of zero the checks on the middle would hold for a child left at the origin.
        ASSERT_GT(size.width, 0);
        // The item is a plain menu item, not one of the button classes.
        EXPECT_EQ(dynamic_cast<HXGameMenuRoundButton*>(c.item.get()), nullptr);
        // What the factory added itself: the children left after the item's own state pictures are
        // set aside. They are then read by index, ring first and caption second, so the count has
        // to be asserted before.
        std::vector<QKNode*> added;
        for (const auto& child : c.item->children())
            if (child.get() != c.item->normalImage() && child.get() != c.item->selectedImage() &&
                child.get() != c.item->disabledImage())
                added.push_back(child.get());
        ASSERT_EQ(added.size(), c.caption ? 2u : 1u) << (c.caption ? c.caption : "ring");
        EXPECT_EQ(added[0]->zOrder(), 0);
        EXPECT_FLOAT_EQ(added[0]->position().x, size.width / 2);
        EXPECT_FLOAT_EQ(added[0]->position().y, size.height / 2);
        if (!c.caption) continue;
        EXPECT_EQ(added[1]->zOrder(), 1);
        EXPECT_FLOAT_EQ(added[1]->position().x, size.width / 2);
        EXPECT_NEAR(added[1]->position().y, size.height + c.lift * HXPTMRatio, 1e-3) << c.caption;
    }
}

TEST_F(MiniGamesTest, MenusDropInWithOvershootAndBounceAndMoveAwayPastTheirPlace) {
    const float m = HXPTMRatio;
    const Point interval(0, -0.5f * m);
    struct Case {
        bool show, floor;
        float start, target;
        // The list also fixes the number of turns: a show has three, the hop, the overshoot and
        // the bounce, and a hide only two, since it ends without a bounce.
        std::vector<float> turns;  // where the move turns (metres)
    };
    const Case cases[] = {
        {true, false, 30, 10, {30.5f, 9.5f, 10.3f}},   // from above: a hop, 0.5 m below its place, bounces 0.3 m above
        {true, true, -5, 10, {-5.5f, 10.5f, 9.7f}},    // from the floor: a dip, 0.5 m above, 0.3 m below
        {false, true, 10, -20, {10.5f, -20.5f}},       // to the floor: hops 0.5 m up, sinks 0.5 m below its place
        {false, false, 10, 40, {9.5f, 40.5f}},         // up and away: dips 0.5 m, flies 0.5 m past
    };
    for (const Case& c : cases) {
        Ptr<QKNode> node = QKNode::node();
        layer->addChild(node.get());
        node->setPosition(metres(0, c.start));
        int ended = 0;
        // Holds `ended` by reference, so the sequence must finish within this pass of the loop.
        // The 90 frames, 1.5 s, see it to its end, and the count of exactly one shows that it did.
        auto done = [&ended] { ++ended; };
        node->runAction((c.show ? HXMiniGameMenu::showSequence(node.get(), c.floor, metres(0, c.target), 0.3f, interval, 0.1f, done)
                                : HXMiniGameMenu::hideSequence(node.get(), c.floor, metres(0, c.target), 0.3f, interval, done))
                            .get());
        // The turning points: where the way down turns up or the way up turns down.
        std::vector<float> turns;
        // `way` keeps the last real direction, with 0 meaning no movement yet. For heights 30,
        // 30.2, 30.5, 30.1 the step changes from plus to minus at the last one, so the height
        // before it, 30.5, is noted as a turn.
        float last = c.start, way = 0;
        for (int i = 0; i < 90; ++i) {
            tick(kDt);
            const float y = node->position().y / m;
            const float d = y - last;
            // Frames in which the node stands still are passed over; otherwise rounding noise at
            // rest would count as turns.
            if (std::abs(d) > 1e-4f) {
                if (way != 0 && (d > 0) != (way > 0)) turns.push_back(last);
                way = d;
            }
            last = y;
        }
        ASSERT_EQ(turns.size(), c.turns.size()) << c.show << c.floor;
        // Wider than the tolerance for the resting place, because the height is read only once a
        // frame and a turn may fall between two frames.
        for (size_t i = 0; i < turns.size(); ++i) EXPECT_NEAR(turns[i], c.turns[i], 0.02f) << c.show << c.floor << i;
        EXPECT_NEAR(last, c.target, 1e-3f);
        EXPECT_EQ(ended, 1);
        node->removeFromParentWithCleanup();
    }
}

TEST_F(MiniGamesTest, AStartReadiesTheDollAndHidesItsEffectsUntilTheGameGoes) {
    // Set to something other than the expected 3, so that the mood found afterwards can only come
    // from the start of the game.
    grumbo->face()->setMood(0);
    auto* game = select<HXSpankGameController>();
    ASSERT_TRUE(game);
    EXPECT_EQ(grumbo->face()->mood(), 3);
    EXPECT_TRUE(grumbo->isFlagRaised("Idle"));
    EXPECT_TRUE(grumbo->isFlagRaised("HideGrumbo"));
    EXPECT_TRUE(grumbo->particleEffect()->effectsDisabled());
    EXPECT_EQ(HXMiniGameController::runningGame(), game);
    // The teardown makes the same call again, so the helper has to cope with a controller that is
    // already off the layer.
    takeControllerOffLayer(layer.get(), controller);
    EXPECT_FALSE(grumbo->particleEffect()->effectsDisabled());
    EXPECT_FALSE(grumbo->isFlagRaised("HideGrumbo"));
    EXPECT_EQ(HXMiniGameController::runningGame(), nullptr);
}

// ---- fish slapping ------------------------------------------------------------------------------

TEST_F(MiniGamesTest, TheFishPauseMenuRisesThenPausesAndPlayResumesAtOnce) {
    auto* game = select<HXSpankGameController>();
    ASSERT_TRUE(game && game->spankMenu());
    QKMenu* row = game->spankMenu()->menu();
    EXPECT_FALSE(game->isMenuActive());
    EXPECT_FLOAT_EQ(row->position().y, HXSpankMenu::hiddenPosition().y);
    game->pause(nullptr);
    EXPECT_TRUE(game->isMenuActive());
    EXPECT_FALSE(game->pauseMenu()->visible());
    EXPECT_FALSE(QKDirector::sharedDirector()->isPaused()) << "the engine pauses only when the menu is up";
    game->spankMenu()->resume(nullptr);  // ignored while the row moves
    EXPECT_TRUE(game->isMenuActive());
    // 42 frames, enough for the row to arrive. The pause hangs on that arrival: were the engine
    // paused at the press, as the check above rules out, the row could be stopped on its way.
    tick(0.7f);
    EXPECT_TRUE(QKDirector::sharedDirector()->isPaused());
    EXPECT_FLOAT_EQ(row->position().y, HXSpankMenu::shownPosition().y);
    game->pauseInstant(nullptr);  // the menu is up already: nothing
    game->spankMenu()->resume(nullptr);
    // Both flags drop in the same call, before the row has gone down; only the pause button waits
    // for the row, which is why it is checked after another 0.7 s.
    EXPECT_FALSE(game->isMenuActive());
    EXPECT_FALSE(QKDirector::sharedDirector()->isPaused());
    tick(0.7f);
    EXPECT_TRUE(game->pauseMenu()->visible());
    // Going inactive puts the menu up at once with the engine paused.
    game->pauseInstant(nullptr);
    EXPECT_TRUE(game->isMenuActive());
    // The test ends with the engine paused on purpose; the fixture's teardown resumes the
    // director, so the next test does not start frozen.
    EXPECT_TRUE(QKDirector::sharedDirector()->isPaused());
    EXPECT_FLOAT_EQ(row->position().y, HXSpankMenu::shownPosition().y);
    EXPECT_FALSE(game->isGameOver());
}

// The speed is a sum of two parts: 100 for each radian per second of turning, and the path of the
// samples divided by the age of the oldest one.
TEST_F(MiniGamesTest, TheSwingSpeedAddsTheTurnRateToThePathOverTheOldestSamplesAge) {
    std::array<FishTimepoint, 5> samples{};
    for (FishTimepoint& s : samples) s = {Point(), 0, 10.0};
    EXPECT_EQ(HXSpankGameController::swingSpeed(samples, 3, 10.0), 0) << "no time, no speed";
    samples[3].pathLength = -20.7f;  // whole points only, either way
    samples[4].pathLength = 30.2f;
    // The turn gives 2.345 * 100 = 234.5, cut to 234. The paths give 20 + 30 = 50 points over
    // 10.25 - 10.0 = 0.25 s, that is 200, so the whole is 434. Signs are dropped before adding, so
    // a swing back and forth does not cancel out.
    EXPECT_FLOAT_EQ(HXSpankGameController::swingSpeed(samples, -2.345f, 10.25), 234 + 50 / 0.25f);
    struct Case { float speed, from, angle, time; };
    // The needle stands at speed / 50 degrees and stops at 120, so 6000 and 9000 share an angle.
    // It turns 80 degrees a second, counted in whole degrees: from 50.5 to 30 is 20.5, taken as
    // 20, and 20 / 80 = 0.25 s.
    const Case needle[] = {{0, 0, 0, 0}, {3000, 0, 60, 0.75f}, {6000, 30, 120, 1.125f},
                           {9000, 40, 120, 1.0f}, {1500, 50.5f, 30, 0.25f}};
    for (const Case& c : needle) {
        EXPECT_FLOAT_EQ(HXSpankGameController::needleAngleFor(c.speed), c.angle) << c.speed;
        EXPECT_FLOAT_EQ(HXSpankGameController::needleTurnTime(c.speed, c.from), c.time) << c.speed;
    }
}

TEST_F(MiniGamesTest, SlapsKnockTheDollAwayAbove1000AndPayFrom3000EachContactAtTheSwingsSpeed) {
    auto* game = select<HXSpankGameController>();
    ASSERT_TRUE(game);
    const Point grip(20 * HXPTMRatio, 12 * HXPTMRatio);
    // One whole swing: touch, drag sideways, 0.05 s on the clock, measure, let go. The clock is
    // moved without frames, so the world does not step and the path is exactly the one asked for.
    // An ASSERT in here leaves only the lambda, not the test.
    auto swingAt = [&](float pointsPerSample) {
        Ptr<QKTouch> t = down(1, b2Vec2(grip.x / HXPTMRatio, grip.y / HXPTMRatio));
        ASSERT_TRUE(game->spankFish());
        // Turning adds to the speed: as little as 0.2 rad/s would add 20 and lift the 50-point
        // swing from 1000 over the knock-away bound.
        game->spankFish()->objBody()->SetAngularVelocity(0);
        Point to(grip.x + pointsPerSample, grip.y);
        move(t, b2Vec2(to.x / HXPTMRatio, to.y / HXPTMRatio));
        clock->advance(0.05);
        game->updateSpeed();
        up(t);
    };
    struct Case { float path; bool knocked; float pay; };
    // The two bounds differ at the edge: exactly 1000 does not knock the doll away, while exactly
    // 3000 already pays.
    const Case cases[] = {{50, false, 0}, {51, true, 0}, {149, true, 0}, {150, true, 7}};  // 1000, 1020, 2980, 3000
    float best = 0;
    for (const Case& c : cases) {
        const float before = money();
        const long count = HXGlobalStatistic::sharedStatistic()->getStatistcsForKey("fishSlapsCount");
        swingAt(c.path);
        const float speed = c.path / 0.05f;
        EXPECT_NEAR(game->currentSpeed(), speed, 1) << c.path;
        // The argument is 0, yet the pay and the best follow the swing, so the speed measured by
        // updateSpeed() is what counts. It must therefore have run before the contact.
        game->grumboSlapedWithSpeed(0);
        game->grumboSlapedWithSpeed(0);  // a second part in the same swing
        // Each contact pays in full: at 3000 two parts touching in one swing bring 2 * 7 = 14 and
        // add two slaps to the statistic.
        EXPECT_NEAR(money() - before, 2 * c.pay, 0.01f) << speed;
        EXPECT_EQ(HXGlobalStatistic::sharedStatistic()->getStatistcsForKey("fishSlapsCount") - count, c.pay > 0 ? 2 : 0);
        if (c.knocked) best = std::max(best, speed);
        EXPECT_NEAR(game->bestSpeed(), static_cast<int>(best), 1) << speed;
        // Lets the game act on the contacts just reported before the knock-aways are read. Their
        // count is compared with the best so far, because it carries over from earlier swings.
        game->update(kDt);
        EXPECT_EQ(game->knockAways() > 0, best > 0);
    }
    EXPECT_FALSE(game->isWelded());
    EXPECT_EQ(game->speedLabel()->string(), std::to_string(static_cast<int>(3000)));
    // A weaker knock-away does not lower the best.
    swingAt(60);
    // 60 points in 0.05 s make 1200, which is over the knock-away bound but under the best of
    // 3000.
    game->grumboSlapedWithSpeed(0);
    EXPECT_EQ(game->bestSpeed(), 3000);
}

TEST_F(MiniGamesTest, TheLandingCheckWeldsADollStandingUprightOrUpsideDown) {
    struct Case { float angle; bool landed; };
    // The tolerance lies between 0.049 and 0.06 radians, about three degrees, and holds to either
    // side of 0 and of half a turn in both directions. Lying on the side, at b2_pi / 2, is no
    // landing.
    const Case cases[] = {{0, true},     {0.049f, true},          {-0.049f, true},        {0.06f, false},
                          {1.2f, false}, {b2_pi + 0.04f, true}, {-b2_pi - 0.04f, true}, {b2_pi / 2, false}};
    for (const Case& c : cases) EXPECT_EQ(HXSpankGameController::isLandedAngle(c.angle), c.landed) << c.angle;
    auto* game = select<HXSpankGameController>();
    ASSERT_TRUE(game);
    EXPECT_TRUE(game->isGrumboFlyingToFloor());
    // Turned upright where it stands, so the angle is within the landing tolerance when
    // grumboLanded() looks at it. A tilted doll would leave the weld to chance.
    grumbo->body()->SetTransform(grumbo->body()->GetPosition(), 0);
    game->grumboLanded();
    EXPECT_TRUE(game->isWelded());
    EXPECT_TRUE(game->isCollisionWithGrumboEnabled());
    EXPECT_FALSE(game->isGrumboFlyingToFloor());
}

TEST_F(MiniGamesTest, TheFishHasItsThreeTailsBehindTheGripAndPassesThroughUnmarkedBodies) {
    Ptr<HXSpankFish> fish = make<HXSpankFish>();
    ASSERT_TRUE(fish->initWithPosition(metres(10, 10)));
    // The body's centre lies 1.9 m to the right of the point given, 10 + 1.9, so the grip is at
    // the given point and not at the middle of the fish.
    EXPECT_FLOAT_EQ(fish->objBody()->GetPosition().x, 11.9f);
    EXPECT_FLOAT_EQ(fish->objBody()->GetAngle(), b2_pi);
    EXPECT_FLOAT_EQ(fish->objBody()->GetGravityScale(), 0.1f);
    ASSERT_EQ(fish->tails().size(), 3u);
    struct Tail { float dx, halfHeight, alpha; };
    const Tail expected[] = {{-6.6f, 0.2f, 1}, {-7.4f, 0.433333f, 1}, {-8.6f, 0.4666667f, 0.85f}};
    for (size_t i = 0; i < 3; ++i) {
        auto* tail = dynamic_cast<HXItemTail*>(fish->tails()[i].get());
        ASSERT_TRUE(tail);
        EXPECT_NEAR(tail->bodyOffset().x, expected[i].dx, 1e-5);
        // The table gives metres and the tail keeps points, hence the factor; the body offsets are
        // in metres on both sides.
        EXPECT_NEAR(tail->tailHalfHeight(), expected[i].halfHeight * HXPTMRatio, 1e-3);
        EXPECT_FLOAT_EQ(tail->startAlpha(), expected[i].alpha);
    }
    EXPECT_FLOAT_EQ(HXSpankFish::tailStart(true), -6.0f);
    EXPECT_FALSE(HXSpankFish::swishFor(15).sounds);
    const HXSpankFish::Swish loud = HXSpankFish::swishFor(-40);
    EXPECT_TRUE(loud.sounds);
    EXPECT_FLOAT_EQ(loud.volume, 1);
    // The window is the time of one full turn at that rate: 2 * pi / 40, about 0.157 s. The rate
    // is negative here, so only its size matters, for the sound and for the window.
    EXPECT_NEAR(loud.window, 2 * b2_pi / 40, 1e-6);
    // This fish was made by the test and not by a game, so the test also has to remove its body
    // from the world.
    fish->destroyObjBody();
}

// ---- fireworks ----------------------------------------------------------------------------------

TEST_F(MiniGamesTest, LaunchersWaitLessAsTheScoreRisesDownToTheirMinimaAndRocketsTurnInwards) {
    for (int k = 0; k < 10; ++k) {
        EXPECT_FLOAT_EQ(HXFireworkGameController::launchWait(165, k, 0.8f), 0.8f);
        EXPECT_FLOAT_EQ(HXFireworkGameController::launchWait(165, k, 1.1f), 1.1f);
        // At score 0 the wait runs from 2.1 s for k = 0 to 3.0 s for k = 9. By 165 even the
        // longest has shrunk to the minimum given as the last argument, and it goes no lower.
        EXPECT_NEAR(HXFireworkGameController::launchWait(0, k, 0.8f), 2.1f + 0.1f * k, 1e-5);
    }
    const float m = HXPTMRatio, c = HXWorldCenter.x;
    struct Case { float x, vx, expected; };
    // At 24.1 m and 8 m both speeds point to the middle. One metre from the middle the speed
    // decides: 1.5 still heads inwards, but 0.9 heads outwards, so at c + 1 it stays 0.9 and at c
    // - 1 it becomes -0.9.
    const Case cases[] = {{24.1f, 0.6f, -0.6f}, {24.1f, 2.4f, -2.4f}, {8, 0.6f, 0.6f},        {8, 2.4f, 2.4f},
                          {c + 1, 1.5f, -1.5f}, {c + 1, 0.9f, 0.9f},  {c - 1, 0.9f, -0.9f}, {c - 1, 1.5f, 1.5f}};
    for (const Case& k : cases)
        EXPECT_FLOAT_EQ(HXFireworkGameController::directedSpeed(k.x * m, k.vx), k.expected) << k.x << " " << k.vx;
    struct Turn { Point v; float degrees; };
    const Turn turns[] = {{Point(0, 5), 0}, {Point(0, 0), 180}, {Point(0, -1), 360}, {Point(2, 0), 90},
                          {Point(-2, 0), 270}, {Point(1, 1), 45}, {Point(1, -1), 135}};
    for (const Turn& t : turns) EXPECT_NEAR(HXFireworkNew::rotationFor(t.v), t.degrees, 1e-4);
}

TEST_F(MiniGamesTest, TapsBurstTheEarliestRocketInReachAndTheThirdMissEndsTheGameOnceWithThePayout) {
    // Has to come before the game is selected, since the controller already reports this best
    // right after its start.
    HXGlobalStatistic::sharedStatistic()->setStatisticsIntegerValueForKey(3, HXFireworkGameController::kBestKey);
    auto* game = select<HXFireworkGameController>();
    ASSERT_TRUE(game);
    EXPECT_EQ(game->bestResult(), 3);
    // 126 frames, by which time the pool is made. No launcher has fired yet, or the count of three
    // after the launches by hand would not hold.
    tick(2.1f);
    ASSERT_TRUE(game->isPoolMade());
    EXPECT_EQ(game->fireworksPool().size(), 20u);
    for (int i = 0; i < 3; ++i) game->addFirework();
    ASSERT_EQ(game->fireworks().size(), 3u);
    // Moves a rocket to a known place. The speed and position set here are taken over by one
    // update of the rocket alone, so the game's own timers stay where they are.
    auto place = [&](size_t i, Point p) {
        game->fireworks()[i]->setCurrentSpeed(Point(0, 0.2f));  // hangs where it is put
        game->fireworks()[i]->setCurrentPosition(p);
        game->fireworks()[i]->update(kDt);
    };
    place(0, metres(10, 10));
    place(1, metres(11, 10));
    place(2, metres(20, 10));
    // The tap lies 0.5 m from both the rocket at 10 and the one at 11. Only one bursts, and the
    // later tap at 11 finds the other still flying, so the earlier launched one went first.
    Ptr<QKTouch> t = down(1, b2Vec2(10.5f, 10));
    up(t);
    ASSERT_EQ(game->fireworks().size(), 2u);
    EXPECT_EQ(game->fireworkWaitingArray().size(), 1u);
    EXPECT_EQ(game->score(), 1);
    EXPECT_EQ(HXGlobalStatistic::sharedStatistic()->getStatistcsForKey("fireworksExploded"), 1);
    up(down(2, b2Vec2(15, 10)));  // out of reach of both
    EXPECT_EQ(game->score(), 1);
    // During an eruption a burst counts two; after 5 s the burst rocket goes back to the pool.
    game->showVolcanos();
    EXPECT_EQ(game->scoreMultiplier(), 2);
    // The burst adds 2 to the 1 scored before, which gives the 3 checked next. The rocket at 20 m
    // is the only one left flying.
    up(down(3, b2Vec2(11, 10)));
    EXPECT_EQ(game->score(), 3);
    // Three misses: the crosses marked, the game over once, the payout, the best beaten only now.
    const float before = money();
    while (game->fireworks().size() < 4) game->addFirework();
    // A copy with its own references: the rockets stay alive and keep their index whatever
    // fireworkMissed() does to the game's list.
    std::vector<Ptr<HXFireworkNew>> flying(game->fireworks().begin(), game->fireworks().end());
    game->fireworkMissed(flying[0].get());
    game->fireworkMissed(flying[1].get());
    EXPECT_FALSE(game->isGameOver());
    EXPECT_EQ(game->bestResult(), 3);
    game->fireworkMissed(flying[2].get());
    EXPECT_TRUE(game->isGameOver());
    EXPECT_TRUE(game->isMenuActive());
    EXPECT_EQ(game->missedFireworksCount(), 3);
    // A fourth miss after the end changes nothing. The money is compared only after it, so a
    // second payout would show up there.
    game->fireworkMissed(flying[3].get());
    EXPECT_EQ(game->missedFireworksCount(), 3);
    EXPECT_NEAR(money() - before, game->score(), 0.01f);
    EXPECT_EQ(game->bestResult(), game->score());
    EXPECT_EQ(HXGlobalStatistic::sharedStatistic()->getStatistcsForKey(HXFireworkGameController::kBestKey), game->score());
    EXPECT_EQ(game->gameOverMenu()->scoreLabel()->string(), std::to_string(game->score()));
    // The burst rockets go back to the pool 5 s after their burst.
    EXPECT_EQ(game->fireworkWaitingArray().size(), 2u);
    // No frame has run since the first burst, so both burst rockets are still waiting at this
    // point; 306 frames then carry them past their 5 s.
    tick(5.1f);
    EXPECT_TRUE(game->fireworkWaitingArray().empty());
    // A tap while the game-over menu is up bursts nothing; a restart clears the flying rockets and the crosses.
    const int score = game->score();
    game->addFirework();
    up(down(4, b2Vec2(10, 10)));
    EXPECT_EQ(game->score(), score);
    game->restartGame();
    EXPECT_FALSE(game->isGameOver());
    EXPECT_EQ(game->score(), 0);
    EXPECT_EQ(game->missedFireworksCount(), 0);
    EXPECT_TRUE(game->fireworks().empty());
    // The two launchers start 0.3 s apart, so the first rockets after a restart do not go up
    // together.
    EXPECT_FLOAT_EQ(game->launchTimer(0), 3.0f);
    EXPECT_FLOAT_EQ(game->launchTimer(1), 3.3f);
}

TEST_F(MiniGamesTest, CrossesHangAtTheirPlacesAndTheGameOverMenuHasTheLeaderboardOnlyWhenSignedIn) {
    const float w = HXWorldSize.x, h = HXWorldSize.y, m = HXPTMRatio;
    // The crosses run from right to left, each 0.4 m higher than the one before. Both lists are in
    // metres, and the height is cut to whole points.
    const float xs[] = {w - 2.625f, w - 4.76875f, w - 6.6f};
    const float ys[] = {h - 1.333f, h - 0.933f, h - 0.533f};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(HXFireworkGameController::crossPlace(i).x, xs[i] * m, 1e-3);
        EXPECT_FLOAT_EQ(HXFireworkGameController::crossPlace(i).y, std::trunc(ys[i] * m));
    }
    Ptr<HXFireworkGameOverMenu> menu = HXFireworkGameOverMenu::menuWithScore(0);
    ASSERT_TRUE(menu);
    EXPECT_FALSE(menu->hasLeaderboardButton()) << "signed out: quit and restart only";
    EXPECT_EQ(menu->menu()->children().size(), 2u);
    EXPECT_EQ(menu->leaderbordID(), "QLMWXFireworks");
}

// Counts instead of setting a flag, so a finish reported twice for one eruption would be noticed.
struct VolcanoWatch : Object, HXVolcanoDelegate {
    int finished = 0;
    void volcanoDidFinished(HXFireworkVolcano*) override { ++finished; }
};

TEST_F(MiniGamesTest, AVolcanoErruptsUntilItsRateDecaysToTheBoundAndALowFileEndsAtOnce) {
    auto watch = make<VolcanoWatch>();
    Ptr<HXFireworkVolcano> volcano = HXFireworkVolcano::volcanoWithDelegate(watch.get());
    ASSERT_TRUE(volcano && volcano->emitter());
    layer->addChild(volcano.get());
    const float scale = qkContentScaleFactor();
    // Read before the eruption, because the decay lowers this very value; it also serves to check
    // that the next activation restores it.
    const float start = volcano->emitter()->emissionRate();
    ASSERT_GT(start, HXFireworkVolcano::stopRateFor(scale)) << "the shipped file starts above the bound";
    // The number of frames until start * decay^n reaches the bound. With a start of 100, a bound
    // of 50 and a decay of 0.9 it would be log(0.5) / log(0.9) = 6.6, so 7 frames. The start must
    // lie above the bound, or the count would not be positive.
    const int frames = static_cast<int>(std::ceil(std::log(HXFireworkVolcano::stopRateFor(scale) / start) /
                                                  std::log(HXFireworkVolcano::decayFor(scale))));
    volcano->activateVolcano();
    // Stops two frames short of the reckoned end, and the next tick goes two frames past it, so
    // rounding in the repeated multiplication cannot upset the result.
    tick((frames - 2) / 60.0f);
    EXPECT_TRUE(volcano->isActive());
    EXPECT_EQ(watch->finished, 0);
    tick(4 / 60.0f);
    EXPECT_FALSE(volcano->isActive());
    EXPECT_EQ(watch->finished, 1);
    EXPECT_NEAR(static_cast<int>(volcano->eruptionFrames()), frames, 1);
    volcano->activateVolcano();  // the rate comes back for the next eruption
    EXPECT_FLOAT_EQ(volcano->emitter()->emissionRate(), start);
    volcano->removeFromParentWithCleanup();

    Ptr<HXFireworkVolcano> low = HXFireworkVolcano::volcanoWithDelegate(watch.get(), "volcanoEmitterLow.plist");
    ASSERT_TRUE(low);
    layer->addChild(low.get());
    low->activateVolcano();
    // A single frame: the bound is tested after the first step, so a rate that is too low still
    // counts one frame of eruption.
    tick(kDt);
    EXPECT_FALSE(low->isActive());
    EXPECT_EQ(low->eruptionFrames(), 1u);
    low->removeFromParentWithCleanup();
}

TEST_F(MiniGamesTest, ARocketWithABrokenBurstFileStillFliesAndBursts) {
    Ptr<HXFireworkNew> rocket = HXFireworkNew::fireworkWithPositionWithSpeedAndExplosionNumber(Point(-100, -100), Point(), 9);
    ASSERT_TRUE(rocket);
    layer->addChild(rocket.get());
    rocket->setCurrentSpeed(Point(1, 8));
    // Ten points below zero, so a height above zero after the 12 frames shows that the rocket
    // really climbed.
    rocket->setCurrentPosition(Point(100, -10));
    rocket->fire();
    tick(0.2f);
    EXPECT_GT(rocket->fireworkSprite()->position().y, 0);
    rocket->explodeFirework();
    EXPECT_TRUE(rocket->isExploded());
    EXPECT_TRUE(rocket->isDestroyed());
    rocket->removeFromParentWithCleanup();
}

}  // namespace
