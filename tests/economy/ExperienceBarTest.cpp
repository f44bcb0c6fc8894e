// The experience bar and the level screen on a stage of content scale 1: the fill's two
// sprites, the timed fill of a queued increase and its hold, the refund's count-up, the
// skip prices, and an entry for a mission the level screen does not list.
#include <algorithm>

#include "EconomyTestSupport.h"
#include "economy/HXAnimationManager.h"
#include "economy/progression/HXExperienceBar.h"
#include "economy/progression/HXExperienceBarEffect.h"
#include "economy/progression/HXExperienceMenu.h"
#include "economy/progression/HXMission.h"
#include "engine/QKLabelAtlas.h"
#include "engine/QKParticleSystem.h"
#include "items/framework/HXMaskedSprite.h"
#include "ui/HXAlertSkipMission.h"

namespace {
// Each test gets a bar and a level screen built around that same bar, both children of the scene.
// The animation queue is switched off, so a test adds an entry, takes it from the back of the heap
// and passes it to the bar or the screen itself. Whether an animation has ended is then read from
// the heap: an entry that is done is gone from it.
struct ExperienceBar : EconomyTest {
    Ptr<HXExperienceBar> bar;
    Ptr<HXExperienceMenu> screen;
    HXAnimationManager* queue = nullptr;
    void SetUp() override {
        EconomyTest::SetUp();
        // A fatal assertion returns only from the function it stands in, so a failed base SetUp
        // would carry on here with a scene that may not exist.
        if (HasFatalFailure()) return;
        QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName("Experience.plist", "Experience.png");
        HXGlobalStatistic::sharedStatistic()->fillProgressionSlots();
        queue = HXAnimationManager::sharedManager();
        queue->setIsActive(false);  // entries are handed out by hand here
        bar = HXExperienceBar::node();
        ASSERT_TRUE(bar);
        scene->addChild(bar.get());
        screen = HXExperienceMenu::menuWithExperienceBar(bar.get());
        ASSERT_TRUE(screen);
        scene->addChild(screen.get());
    }
    void TearDown() override {
        // The nodes and the queue go before the base takes the stage down. queue is a plain
        // pointer that is not cleared, so nothing may use it after the purge.
        bar = nullptr;
        screen = nullptr;
        HXAnimationManager::purgeSharedManager();
        EconomyTest::TearDown();
    }
    float firstWidth() const { return bar->firstFill()->textureRect().size.width; }
    // A hidden sprite is reported as -1, which no real width can be, so hidden and shown with zero
    // width stay apart.
    float maskedWidth() const { return bar->maskedFill()->visible() ? bar->maskedFill()->textureRect().size.width : -1; }
    // An entry of the queue, made by the queue's own operation, and handed back.
    Dictionary* queued() const { return queue->animationsHeap().back().get(); }
};

TEST_F(ExperienceBar, TheFillIsTheTrackThenTheRoundedEnd) {
    ASSERT_EQ(qkContentScaleFactor(), 1);
    EXPECT_FLOAT_EQ(HXExperienceBar::fullLength(), 180);
    bar->setFill(0.5f);
    EXPECT_FLOAT_EQ(firstWidth(), 90);
    EXPECT_EQ(maskedWidth(), -1) << "the rounded end is hidden";
    // 0.99 of 180 points is 178.2. The first sprite stops at 169 and the masked sprite shows the
    // remaining 9.2.
    bar->setFill(0.99f);
    EXPECT_FLOAT_EQ(firstWidth(), 169);
    EXPECT_NEAR(maskedWidth(), 9.2f, 1e-3);
    EXPECT_NEAR(bar->experienceBarPercent(), 0.99f, 1e-5);
    // The glow sits on the end, pulled back by up to 1.875 points and half as tall at a full bar.
    bar->setFill(0.9f);
    // No frame runs between setting the fill and reading the glow, so the glow is brought up to
    // date by hand.
    bar->updateExperienceBarSystem();
    const float at90 = bar->effect()->position().x;
    EXPECT_FLOAT_EQ(bar->effect()->scaleY(), 1);
    bar->setFill(1);
    bar->updateExperienceBarSystem();
    // Going from 0.9 to 1 moves the end by 0.1 × 180 = 18 points, and the pull-back takes 1.875
    // off that. Taking the difference of two positions cancels whatever offset the glow has in
    // both.
    EXPECT_NEAR(bar->effect()->position().x - at90, 18 - 1.875f, 1e-3);
    EXPECT_FLOAT_EQ(bar->effect()->scaleY(), 0.5f);
    // A fresh store (level 0, nothing needed) shows a full bar.
    bar->update(0);
    EXPECT_FLOAT_EQ(bar->experienceBarPercent(), 1);
}

// The clock adds up over this test: the half-way check comes at about 1.2 s, the full bar at about
// 2.45 s of a 2.4 s fill, and the empty queue at about 3.45 s, just past the fill and its one
// second of hold.
TEST_F(ExperienceBar, ATimedFillMovesInExperienceAndHoldsTheQueueASecondMore) {
    queue->addAnimationForIncreasedExperienceWithBarAnimationDurationWithDelay(300, 2.4f, true);
    Dictionary* e = queued();
    // Level 3 runs from 550 to 900 in total experience. The bar therefore spans 350, and a start
    // at 600 is 50 into it.
    e->setObjectForKey(Value(3ull), "Level");
    e->setObjectForKey(Value(600.0f), "Experience");
    e->setObjectForKey(Value(900.0f), "ExperienceForNextLevel");
    bar->startIncreaseExperienceAnimationWithDictionaryWithAutoRemove(e, true);
    frames(1);
    EXPECT_NEAR(bar->experienceBarPercent(), 50.0f / 350, 0.01f) << "from (600 - 550) / 350";
    // Half of the 2.4 s brings half of the 300, so the bar stands at (600 + 150 - 550) / 350.
    seconds(1.2f);
    EXPECT_NEAR(bar->experienceBarPercent(), 200.0f / 350, 0.01f) << "half the experience, half the time";
    seconds(1.25f);
    EXPECT_FLOAT_EQ(bar->experienceBarPercent(), 1);
    EXPECT_EQ(queue->animationsHeap().size(), 1u) << "held a second after the fill";
    seconds(1.0f);
    EXPECT_TRUE(queue->animationsHeap().empty());
}

// The start at 550 is the very bottom of level 3, so the bar needs 350 to be full while 700 is on
// its way.
TEST_F(ExperienceBar, AnIncreasePastTheRequirementStopsAtAFullBar) {
    queue->addAnimationForIncreasedExperienceWithBarAnimationDurationWithDelay(700, 1.2f, false);
    Dictionary* e = queued();
    e->setObjectForKey(Value(3ull), "Level");
    e->setObjectForKey(Value(550.0f), "Experience");
    e->setObjectForKey(Value(900.0f), "ExperienceForNextLevel");
    bar->startIncreaseExperienceAnimationWithDictionaryWithAutoRemove(e, true);
    // 0.65 s of 1.2 s brings about 379 of the 700. That is more than the 350 the level takes, and
    // the bar stays at 1 instead of showing 379 / 350.
    seconds(0.65f);
    EXPECT_FLOAT_EQ(bar->experienceBarPercent(), 1) << "full once half of the 700 has arrived";
    // 1.25 s in total is just past the fill time. The flag passed as false is what lets the entry
    // go without the extra second.
    seconds(0.6f);
    EXPECT_TRUE(queue->animationsHeap().empty()) << "no hold without the flag";
}

TEST_F(ExperienceBar, AnIncreaseWithoutItsNumbersFillsNothingAndStillLeavesTheQueue) {
    // Without its four numbers: level 0 of nothing needed, shown full, over the default 1.2 s.
    queue->addAnimationForIncreasedExperienceWithBarAnimationDurationWithDelay(5, 1.2f, false);
    // The entry is made complete by the queue and then stripped, so it is a true member of the
    // heap and its removal can be observed.
    Dictionary* e = queued();
    for (const char* key : {"Level", "Experience", "ExperienceForNextLevel", "IncreasedExperience", "BarAnimationDuration"})
        e->removeObjectForKey(key);
    bar->startIncreaseExperienceAnimationWithDictionaryWithAutoRemove(e, true);
    // At 1.1 s the entry must still be there, which shows that a missing duration falls back to a
    // real fill time and not to zero. At 1.3 s it must be gone.
    seconds(1.1f);
    EXPECT_EQ(queue->animationsHeap().size(), 1u);
    EXPECT_FLOAT_EQ(bar->experienceBarPercent(), 1);
    seconds(0.2f);
    EXPECT_TRUE(queue->animationsHeap().empty());
    // An award class outside the table has no bar time: the level screen's XP text lets it go.
    queue->addAnimationForIncreasedExperienceWithBarAnimationDurationWithDelay(
        40, HXExperienceBar::getIncreaseAnimationDurationForExperienceType("500"), false);
    screen->starExperienceLabelAnimationWithDictionaryWithAutoRemove(queued(), true);
    seconds(1.25f);
    EXPECT_TRUE(queue->animationsHeap().empty());
}

// The stored points already hold the final total when the refund starts, and the animation changes
// only what the label shows. The label begins at 16 - 14 = 2 and climbs back to 16.
TEST_F(ExperienceBar, TheRefundFliesTenStarsAndCountsUpEveryOne) {
    HXExperienceManager* m = HXGlobalStatistic::sharedStatistic()->experienceManager().manager();
    ASSERT_TRUE(m->changeSkillPointsCount(16));  // two kept, fourteen handed back
    bar->startAnimationResetStars(14);
    EXPECT_EQ(bar->starLabel()->string(), "2") << "the count before the refund";
    EXPECT_EQ(bar->starsToAdd(), 14u);
    std::vector<std::string> shown;
    // The label is sampled after every single frame and kept when it differs from the last sample.
    // A jump of two within one frame would leave the list short.
    for (int i = 0; i < 60 * 3; ++i) {
        frames(1);
        if (shown.empty() || shown.back() != bar->starLabel()->string()) shown.push_back(bar->starLabel()->string());
    }
    EXPECT_EQ(bar->refundStarsLaunched(), 10u) << "at most ten stars fly";
    // The values 2 to 16 make fifteen entries: the starting count and fourteen steps, although no
    // more than ten sprites fly.
    EXPECT_EQ(shown.size(), 15u) << "the counter steps once for every star handed back";
    EXPECT_EQ(bar->starsToAdd(), 0u);
    EXPECT_EQ(bar->starLabel()->string(), "16");
    EXPECT_EQ(bar->currentAnimationStarsCount(), 0u) << "all landed";
    // Closing the level screen ends a refund at once on the stored total.
    bar->startAnimationResetStars(3);
    frames(5);
    // Stopping has to clear both the stars still to be counted and those in the air. The 3 was
    // never added to the store, so the label ends on 16 and not on 19.
    bar->stopResetAnimation();
    EXPECT_EQ(bar->starsToAdd(), 0u);
    EXPECT_EQ(bar->currentAnimationStarsCount(), 0u);
    EXPECT_EQ(bar->starLabel()->string(), "16");
}

// The bursts are children of the bar, told from its other children by their type and by z order 6.
TEST_F(ExperienceBar, ASkillPointBurstsTwiceAboveTheMiddleAndOnceAtIt) {
    openWorld();  // the game layer, whose cache makes the particle systems
    if (HasFatalFailure()) return;
    const Size w = QKDirector::sharedDirector()->winSize();
    bar->startSkillPointExplodeAnimation();
    std::vector<Point> bursts;
    for (const auto& child : bar->children())
        if (dynamic_cast<QKParticleSystem*>(child.get()) && child->zOrder() == 6) bursts.push_back(child->position());
    ASSERT_EQ(bursts.size(), 3u);
    // Sorting by height makes the check independent of the order in which the bursts were added.
    std::sort(bursts.begin(), bursts.end(), [](Point a, Point b) { return a.y < b.y; });
    const float heights[] = {0.5f, 0.53f, 0.53f};  // of the window: its centre, then the star's
    for (size_t i = 0; i < bursts.size(); ++i) {
        EXPECT_FLOAT_EQ(bursts[i].x, w.width / 2) << i;
        EXPECT_FLOAT_EQ(bursts[i].y, heights[i] * w.height) << i;
    }
    // The world opened for this test is taken down here, before TearDown drops the bar and the
    // queue.
    layer->cleanup();
    layer = nullptr;
}

TEST_F(ExperienceBar, TheXPTextDropsTheRequirementOnceTheLastLevelIsComplete) {
    // The fraction is cut off and not rounded: 725.6 reads as 725.
    screen->setExperienceLabelValueWithNextLevelExperience(725.6f, 900);
    EXPECT_EQ(screen->experienceText(), "XP: 725/900");
    // 304750 is the total that level 50 asks for. Both values must be in the store before the
    // slots are filled again, since a manager reads them when it is made.
    defaults()->setFloatForKey(50, HXExperienceManager::kLevelKey);
    defaults()->setFloatForKey(304750, HXExperienceManager::kXPKey);
    HXGlobalStatistic::sharedStatistic()->fillProgressionSlots();  // a manager that reads them
    // The text is chosen by this state, so without it the next check would exercise the form with
    // the requirement.
    ASSERT_TRUE(HXGlobalStatistic::sharedStatistic()->experienceManager().isMaximumLevel());
    screen->setExperienceLabelValueWithNextLevelExperience(304750, 304750);
    EXPECT_EQ(screen->experienceText(), "XP: 304750");
}

// The price is 1000 plus 500 for each earlier skip, counted up to twelve: 11 skips give 1000 +
// 5500 = 6500, 12 give 7000, and 40 still give 7000.
TEST_F(ExperienceBar, ASkipCostsMoreWithEverySkipUpToTwelve) {
    const std::pair<unsigned, long> prices[] = {{0, 1000}, {1, 1500}, {11, 6500}, {12, 7000}, {40, 7000}};
    for (auto [skips, price] : prices) EXPECT_EQ(HXAlertSkipMission::priceForSkipsCount(skips), price) << skips;
    // Types outside the three known ones, the empty text among them, give a time of 0, meaning no
    // timed fill.
    for (auto [type, time] : {std::pair{"100", 1.2f}, {"200", 1.8f}, {"300", 2.4f}, {"400", 0.0f}, {"", 0.0f}})
        EXPECT_FLOAT_EQ(HXExperienceBar::getIncreaseAnimationDurationForExperienceType(type), time) << type;
}

// An entry that nobody finishes would block those behind it, so the screen has to give up the
// entry even though it has no slot to animate.
TEST_F(ExperienceBar, AnEntryForAMissionTheLevelScreenDoesNotListLeavesTheQueueAtOnce) {
    screen->show();
    seconds(0.5f);
    ASSERT_TRUE(screen->isActive());
    Ptr<Dictionary> made = Dictionary::create();
    made->setObjectForKey(Value("Stranger"), "MissionKey");
    made->setObjectForKey(Value("Nothing"), "MessageName");
    made->setObjectForKey(Value("300"), "ExperienceType");
    Ptr<HXMission> stranger = HXMission::missionWithDictionary(made.get());
    ASSERT_TRUE(stranger);
    // A negative slot means that the mission is not listed. This is the precondition of the whole
    // test.
    ASSERT_LT(screen->slotOfMission(stranger.get()), 0);
    for (bool completed : {true, false}) {
        if (completed) queue->addAnimationForCompletedMission(stranger.get());
        else queue->addAnimationForNewMisison(stranger.get());
        // A counted reference keeps the entry alive after the queue lets go of it, so its address
        // can still be compared below.
        Ptr<Dictionary> entry = queued();
        // A second entry waits behind the first. It shows that exactly the handled entry was taken
        // out and that the heap was not simply emptied.
        queue->addAnimationForIncreasedExperienceWithBarAnimationDurationWithDelay(10, 1.2f, false);
        if (completed) screen->startMissionCompletedAnimationWithDictionary(entry.get());
        else screen->startNewMisisonAnimationWithDictionary(entry.get());
        ASSERT_EQ(queue->animationsHeap().size(), 1u) << (completed ? "completed" : "new") << ": the entry is gone";
        EXPECT_NE(queue->animationsHeap().front().get(), entry.get());
        EXPECT_FALSE(queue->animationIsRunning() && queue->animationsHeap().empty());
        // The heap must be empty again before the second pass, which counts one remaining entry as
        // well.
        queue->removeAnimation(queue->animationsHeap().front().get());
    }
}
}  // namespace
