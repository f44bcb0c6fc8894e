// The slot machine's moving parts on a headless view: reels, motion blur, lever, board, lanes.
#include <cmath>

#include "engine/QKActionManager.h"
#include "engine/QKDirector.h"
#include "engine/QKScheduler.h"
#include "engine/QKSpriteFrameCache.h"
#include "engine/QKTextureCache.h"
#include "minigames/HXMotionBlurSprite.h"
#include "minigames/HXSlotsKnob.h"
#include "minigames/HXSlotsReel.h"
#include "minigames/HXSlotsTextBoard.h"
#include "minigames/HXSlotsTrianglesLane.h"
#include "minigames/HXSpinsDataSource.h"
#include "tests/minigames/SlotsTestSupport.h"
#include "tests/support/StageTestSupport.h"

namespace {
// The fixture ties a headless stage to the slot machine's stored state. GoogleTest calls TearDown
// even after a fatal failure in SetUp, so the scene handed to closeRunningScene may still be null
// there.
struct SlotsPartsTest : StageTest, SlotsState {
    Ptr<QKScene> scene;
    void SetUp() override {
        // The state is opened before the view and closed after the stage, so it outlives the nodes
        // that may use it.
        SlotsState::open();
        openView(GRUMBO_RESOURCES);
        if (HasFatalFailure()) return;
        loadSheets();
        scene = QKScene::node();
        // The scene is entered by hand, so nodes the tests add to it join a scene that is already
        // live.
        scene->onEnter();
    }
    void TearDown() override {
        closeRunningScene(scene);
        closeStage();
        SlotsState::close();
    }
    static void run(float seconds) {
        // Time moves in whole frames, so a duration is rounded up: 0.07 s takes five ticks, while
        // 1/60 s takes exactly one.
        for (float t = 0; t < seconds; t += 1.0f / 60) QKScheduler::sharedScheduler()->tick(1.0f / 60);
    }
};

// The reels use the shared slots manager: its catalogue set to a fixture of ten cards.
struct ReelTest : SlotsPartsTest {
    // The reel receives the data source and the listener as raw pointers, so the fixture keeps
    // both for the whole test.
    Ptr<HXSpinsDataSource> source;
    Ptr<HXSlotsReel> reel;
    struct Listener : HXSlotsReelAnimationProtocol {
        int willFinish = 0, finished = 0;
        std::string card = "unset";
        void animationWillFinishForReel(HXSlotsReel*) override { ++willFinish; }
        void animationFinishedForReelWinningCard(HXSlotsReel*, const std::string& c) override {
            ++finished;
            card = c;
        }
    } listener;
    // It may be called again within a test: the catalogue of the shared manager is replaced first,
    // then a new source and a new reel are built on it.
    void makeReel(const std::string& catalogue) {
        HXSlotsManager* slots = HXGlobalStatistic::sharedStatistic()->slotsManager();
        slots->loadCatalogue(catalogue);
        source = make<HXSpinsDataSource>();
        source->init();
        reel = HXSlotsReel::reelWithCGSize(Size(121, 170));
        reel->setSpinsDataSource(source.get());
        reel->setAnimationDelegate(&listener);
        // Cells are 85 points high and the window's middle is at 85. With the container at -42.5
        // the middle falls on 127.5, the centre of cell 1 (85 + 42.5).
        reel->setContainerPosition(Point(0, -42.5f));
        scene->addChild(reel.get());
    }
};
}  // namespace

TEST_F(ReelTest, TheNumberOfTurnsComesFromTheWholeSecondsOfTheRoll) {
    makeReel(GRUMBO_TEST_DATA "/thirty.plist");
    // The strip has three cells more than its 30 cards; the extra ones start with the repeat of
    // the first card.
    ASSERT_EQ(source->numberOfCellsInTableView(reel.get()), 33u);
    EXPECT_EQ(reel->currentCellIndex(), 1u) << "lowered by half a cell, cell 1 is in the middle";
    const struct {
        float seconds;
        // On this strip the turns are the whole seconds less one, but at least one: 3.3 s gives 3
        // - 1 = 2, while 0.5 s and 1.9 s both come out at 0 and are raised to 1.
        unsigned turns;
    } cases[] = {{3.3f, 2}, {4.2f, 3}, {5.1f, 4}, {0.5f, 1}, {1.9f, 1}};
    for (const auto& c : cases) EXPECT_EQ(reel->turnsForDuration(c.seconds), c.turns) << c.seconds;
}

// The machine's three reels stop left to right, the first after two turns and each next one a
// turn later, also on the shipped strip, which holds more than 30 cards and turns slower.
TEST_F(ReelTest, EachReelOfTheMachineTurnsOnceMoreThanTheOneBeforeWhateverTheStrip) {
    for (const char* catalogue : {GRUMBO_TEST_DATA "/thirty.plist", "grandPrix.plist", GRUMBO_TEST_DATA "/ten.plist"}) {
        SCOPED_TRACE(catalogue);
        makeReel(catalogue);
        const unsigned cells = source->numberOfCellsInTableView(reel.get());
        // Starting from 1 makes even the first reel turn at least twice, on a short strip too.
        unsigned before = 1;
        for (unsigned turns : {2u, 3u, 4u}) {
            const unsigned made = reel->turnsForDuration(reel->rollDurationForTurns(turns));
            // The round trip from turns to seconds and back must be exact only on long strips; on
            // the ten-card one the count need only grow from reel to reel.
            if (cells >= 30) {
                EXPECT_EQ(made, turns);
            }
            EXPECT_GT(made, before) << turns;
            before = made;
        }
    }
    // The loop ended on the ten-card strip, so the 30-card one is loaded again before its time is
    // checked.
    makeReel(GRUMBO_TEST_DATA "/thirty.plist");
    EXPECT_FLOAT_EQ(reel->rollDurationForTurns(2), 3.3f) << "the first reel rolls 3.3 s on 30 cards";
}

// Whatever the catalogue's size, a roll onto the strip's first card lands on its repeat past
// the last card, which shows the same card.
TEST_F(ReelTest, ARollOntoTheFirstCardLandsOnItsRepeatAndBouncesHalfACellFurther) {
    makeReel(GRUMBO_TEST_DATA "/ten.plist");
    ASSERT_EQ(source->cellsCount(), 10u);
    const std::string first = source->cardAtIndex(0);
    // Ten cards fill cells 0 to 9, so cell 10 is the first one past the end.
    EXPECT_EQ(reel->landingIndexForKey(first), 10u);
    reel->rollDownWithDurationResultKeyWinningCard(3.3f, first, first);
    EXPECT_TRUE(reel->animationIsRunning());
    run(6);
    EXPECT_FALSE(reel->animationIsRunning());
    EXPECT_EQ(listener.willFinish, 1);
    EXPECT_EQ(listener.finished, 1);
    EXPECT_EQ(listener.card, first);
    EXPECT_EQ(reel->currentCellIndex(), 10u);
    EXPECT_EQ(reel->middleCard(), first);
    // The card stands centred: the middle of the window half a cell above the cell's lower border.
    EXPECT_NEAR(85 - reel->container()->position().y, 10 * 85 + 42.5f, 0.5f);

    // A second roll onto another card starts from there.
    const std::string other = source->cardAtIndex(6);
    // The card to land on and the winning card are separate arguments: the first decides what
    // stands in the middle, the second is what the listener is given.
    reel->rollDownWithDurationResultKeyWinningCard(4.2f, other, "");
    run(6);
    EXPECT_EQ(reel->middleCard(), other);
    EXPECT_EQ(listener.card, "");
}

TEST_F(SlotsPartsTest, ReelCopiesTrailTheMotionOnlyWhenItIsFast) {
    Ptr<HXMotionBlurSprite> card = HXMotionBlurSprite::spriteWithSpriteFrameName("GrandPrix_Mace_1_Card.png");
    ASSERT_TRUE(card);
    EXPECT_EQ(card->motionSprites()[1]->opacity(), 127);
    // Half a point a frame is within the still part of 0.6, so the copies stay under the card.
    card->placeCopiesForDelta(Point(0, 0.5f));
    for (const auto& s : card->motionSprites()) EXPECT_EQ(s->position(), Point(0, 0));
    // 20 points down a frame: 19.4 after the still part, bounded to 5 a copy.
    card->placeCopiesForDelta(Point(0, 20));
    // The bound applies to the step between copies, not to the whole trail: the four stand at 5,
    // 10, 15 and 20.
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(card->motionSprites()[static_cast<size_t>(k)]->position().y, 5.0f * (k + 1), 1e-4);
    card->placeCopiesForDelta(Point(3, 0));
    // Here the step is 3 - 0.6 = 2.4, under the bound, so the fourth copy is 9.6 points away.
    EXPECT_NEAR(card->motionSprites()[3]->position().x, 4 * 2.4f, 1e-4);
    EXPECT_FLOAT_EQ(card->motionSprites()[3]->position().y, 0);
    // Driven by the node's own motion.
    scene->addChild(card.get());
    // A few frames at rest come first, so that the jump below is measured from a settled position.
    run(0.05f);
    card->setPosition(Point(0, -30));
    run(1.0f / 60);
    // The card jumped 30 points down in one frame, so the copies trail above it, with the step cut
    // to 5.
    EXPECT_NEAR(card->motionSprites()[0]->position().y, 5, 1e-3);
    run(2.0f / 60);
    EXPECT_EQ(card->motionSprites()[0]->position(), Point(0, 0));
}

TEST_F(SlotsPartsTest, TheKnobSwellsPastTheHousingAndItsStarStaysOnItsCircle) {
    Ptr<HXSlotsKnob> knob =
        HXSlotsKnob::knobWithGripSpriteNameBgrSpriteNameGripOffset("GrumboSlots_BAR-handle_1.png", "GrumboSlots_BAR-base.png", Point(0, 5.6f));
    ASSERT_TRUE(knob);
    const float P = HXPTMRatio;
    EXPECT_NEAR(knob->stick()->position().y, 2.03f * P, 1e-3);
    // Scales and the stick follow the grip's position only when update runs, so each move below is
    // followed by one; a zero time step is enough.
    knob->update(0);
    EXPECT_FLOAT_EQ(knob->gripSprite()->scaleX(), 1);
    knob->gripSprite()->setPosition(Point(0, 0));
    knob->update(0);
    EXPECT_FLOAT_EQ(knob->gripSprite()->scaleX(), 1.15f);
    EXPECT_FLOAT_EQ(knob->gripShadow()->scaleX(), 1.3f);
    knob->gripSprite()->setPosition(Point(0, -0.5f * 5.6f * P));
    knob->update(0);
    EXPECT_TRUE(knob->stick()->position().y < 0);
    // The swelling fades with the distance from the middle: halfway down, half of the 0.15 is
    // left, giving 1.075.
    EXPECT_NEAR(knob->gripSprite()->scaleX(), 1.075f, 1e-4);
    // The highlight on the base shifts against the stick, by 0.7 of its height.
    EXPECT_NEAR(knob->baseSpecular()->position().y, -0.7f * knob->stick()->position().y, 1e-4);
    const float a = std::floor(qkContentScaleFactor());
    const Point c = knob->centerPositionFlashingStar();
    for (float r : {0.0f, 0.25f, 0.5f, 0.99f}) {
        // The point c is the lowest point of the star's circle, not its centre: the centre lies 7a
        // above it and the radius is 7a too. The star keeps to the right half.
        const Point p = knob->flashingStarPositionForRandom(r);
        EXPECT_NEAR(std::hypot(p.x - c.x, p.y - (c.y + 7 * a)), 7 * a, 1e-3) << r;
        EXPECT_GE(p.x, c.x);
    }
}

TEST_F(SlotsPartsTest, TheBoardNeverShowsTheSameWelcomeTextTwiceInARow) {
    Ptr<HXSlotsTextBoard> board = HXSlotsTextBoard::node();
    ASSERT_TRUE(board);
    EXPECT_EQ(board->bulbs().size(), 60u);
    ASSERT_EQ(HXSlotsTextBoard::bulbPositions().size(), 60u);
    // The choice is random, so one draw would prove little: with four texts drawn freely, 40 draws
    // without a repeat would happen about once in 100,000 runs.
    for (int i = 0; i < 40; ++i) {
        const unsigned before = board->curWelcomeTextNumber();
        board->setRandomWelcomeText();
        EXPECT_NE(board->curWelcomeTextNumber(), before);
        EXPECT_LT(board->curWelcomeTextNumber(), 4u);
    }
    scene->addChild(board.get());
    board->setRandomWinText();
    EXPECT_NE(board->textFrameName().find("TXT_Win_"), std::string::npos);
    // The extra tenth of a second carries the clock past the 3 s for which the win text stands.
    run(3.1f);
    EXPECT_EQ(board->textFrameName().find("TXT_Win_"), std::string::npos) << "a welcome text 3 s after the win";
}

TEST_F(SlotsPartsTest, AStoppedLaneGoesDarkAndStaysDark) {
    Ptr<HXSlotsTrianglesLane> lane = HXSlotsTrianglesLane::node();
    ASSERT_TRUE(lane);
    scene->addChild(lane.get());
    // Nothing here starts the chase: the lane runs by itself once it is in the scene.
    run(0.15f);
    bool lit = false;
    for (const auto& l : lane->trianglesLights()) lit = lit || l->opacity() > 0;
    EXPECT_TRUE(lit) << "the chase is under way";
    lane->stopAnimation();
    // The lights get five frames to go out after the stop.
    run(0.07f);
    for (const auto& l : lane->trianglesLights()) EXPECT_EQ(l->opacity(), 0);
    // Four more seconds would bring out a flash that was already due when the lane was stopped.
    run(4);
    for (const auto& l : lane->trianglesLights()) EXPECT_EQ(l->opacity(), 0) << "no late flash";
}

