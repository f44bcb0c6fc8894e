// The queue of progress banners as the player state fills it: one banner at a time, held
// while inactive, an entry nobody shows leaves, and the banner's icon-and-title layout.
#include "StartTestSupport.h"
#include "economy/HXAchievementView.h"

namespace {
// Each test starts from the state StartFixture sets up and moves time on only through tick(), so
// the seconds below are sums of its arguments.
class ProgressQueue : public StartFixture {
protected:
    static HXAnimationManager* queue() { return HXAnimationManager::sharedManager(); }
    // Reaches two achievements of the fixture list (neither has an icon or a title frame).
    void reachTwo() {
        for (int i = 0; i < 100; ++i) state()->increaseStatisticsForKey("shotsCount");
        state()->addForcedMoney(1000001.0f);
        // A failed ASSERT here leaves only reachTwo(); the calling test runs on.
        ASSERT_EQ(queue()->queuedAchievements().size(), 2u);
    }
    static std::string headID() {
        // The entry being played stays at the front until its banner leaves, so the head's id
        // tells which banner is up. An empty queue gives "" and front() is not called on it.
        auto a = queue()->queuedAchievements();
        return a.empty() ? "" : a.front()->stringValueForKeyDefaultValue("id", "");
    }
};

TEST_F(ProgressQueue, BannersPlayOneAtATimeThreeSecondsEach) {
    reachTwo();
    const std::string first = headID();
    tick(0.1f);
    EXPECT_EQ(queue()->handedOutCount(), 1u);
    // 0.1 + 2.8 = 2.9 s, just short of the 3 s a banner lasts; the next tick brings the total to
    // 3.1 s.
    tick(2.8f);
    EXPECT_EQ(queue()->handedOutCount(), 1u) << "the second waits for the first to leave";
    EXPECT_EQ(headID(), first);
    tick(0.2f);
    EXPECT_EQ(queue()->handedOutCount(), 2u) << "3.0 s after the first began";
    EXPECT_NE(headID(), first);
    tick(3.1f);
    EXPECT_FALSE(queue()->animationIsRunning());
}

TEST_F(ProgressQueue, AnInactiveQueueHoldsItsEntriesInOrder) {
    queue()->setIsActive(false);
    reachTwo();
    const std::string first = headID();
    // Longer than one banner lasts, so a queue that ignored the flag would already have handed out
    // an entry.
    tick(5.0f);
    EXPECT_EQ(queue()->handedOutCount(), 0u);
    EXPECT_TRUE(queue()->animationIsRunning()) << "entries are waiting";
    queue()->setIsActive(true);
    tick(0.1f);
    EXPECT_EQ(queue()->handedOutCount(), 1u);
    EXPECT_EQ(headID(), first);
    tick(6.0f);
    EXPECT_EQ(queue()->handedOutCount(), 2u);
}

TEST_F(ProgressQueue, AnEntryNobodyShowsLeavesTheQueue) {
    reachTwo();
    // Changes the queued dictionary in place, so the head now has a type that no banner takes. The
    // queue is then this entry, the second achievement and the level entry.
    queue()->animationsHeap().front()->setObjectForKey(Value("HXFireworksAnimation"), HXAnimationManager::kTypeKey);
    queue()->addAnimationForNewLevelWithSkillPointsWithIncreasedExperience(2, 1, 40);  // no experience bar
    // Dropping the head and starting the entry behind it fit in one tick: a dropped entry uses up
    // no banner time and is not counted as handed out.
    tick(0.1f);
    EXPECT_EQ(queue()->droppedCount(), 1u);
    EXPECT_EQ(queue()->handedOutCount(), 1u) << "the achievement behind it plays";
    tick(3.2f);
    EXPECT_EQ(queue()->droppedCount(), 2u);
    EXPECT_FALSE(queue()->animationIsRunning());
}

TEST_F(ProgressQueue, TheIconAndTitleAreCentredAsOneGroup) {
    // The x values are centres. In the first case the icon, a gap of 12 and the title make 40 + 12
    // + 160 = 212, so the group starts at (300 - 212) / 2 = 44. The icon's centre is 44 + 20 = 64
    // and the title's is 44 + 52 + 80 = 176. The gap grows with the scale (24 in the second case),
    // and y is 0.56 of the banner's height.
    struct Case {
        Size banner;
        float icon, title, scale;
        float iconX, titleX, y;
    };
    const Case cases[] = {
        {Size(300, 60), 40, 160, 1, 64, 176, 33.6f},
        {Size(600, 120), 80, 320, 2, 128, 352, 67.2f},
    };
    for (const Case& c : cases) {
        const HXAchievementView::Layout l = HXAchievementView::layoutIconAndTitle(c.banner, c.icon, c.title, c.scale);
        EXPECT_FLOAT_EQ(l.icon.x, c.iconX);
        EXPECT_FLOAT_EQ(l.title.x, c.titleX);
        EXPECT_FLOAT_EQ(l.icon.y, c.y);
        EXPECT_FLOAT_EQ(l.title.y, c.y);
    }
}
}  // namespace

namespace {
TEST_F(ProgressQueue, AMissionBannerLetsTheNextEntryStartAtItsBurst) {
    const HXProgressionHooks& hooks = state()->progressionHooks();
    Ptr<Object> mission = make<Object>();
    // Queued before the achievements, so the mission is the head and three entries wait in all.
    queue()->addAnimationForCompletedMission(mission.get());
    reachTwo();
    tick(0.05f);
    EXPECT_EQ(queue()->handedOutCount(), 1u);
    // The banner asks the mission slot for the text and the award; both are empty here.
    EXPECT_EQ(hooks.countOf("userDescriptionForLabel:andWidth:"), 1u);
    EXPECT_EQ(hooks.countOf("experienceType"), 1u);
    const nlohmann::json banner = HXAchievementView::sharedView()->dumpJson();
    EXPECT_EQ(banner["missionBanners"], 1);
    EXPECT_EQ(banner["missionText"], "");
    EXPECT_EQ(banner["awardShown"], false);
    // 0.05 + 0.9 = 0.95 s, just before the burst at 1.0 s; the following 0.1 s passes it.
    tick(0.9f);
    EXPECT_EQ(queue()->handedOutCount(), 1u) << "down 0.5 s, then 0.5 s to the burst";
    tick(0.1f);
    EXPECT_EQ(queue()->handedOutCount(), 2u) << "the next entry starts while the mission banner leaves";
    // Long enough for both achievements, which still play one after the other at 3 s each.
    tick(6.2f);
    EXPECT_EQ(queue()->handedOutCount(), 3u);
    EXPECT_FALSE(queue()->animationIsRunning());
}
}  // namespace
