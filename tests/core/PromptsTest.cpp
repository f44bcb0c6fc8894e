// The answers to the player prompts.
#include "tests/core/StartTestSupport.h"
#include "ui/HXAlertView.h"

using Prompts = StartFixture;

// Having rated once does not hold the prompt back: the second run gets an alert again, and its OK
// is counted and opens the page again.
TEST_F(Prompts, RatingOpensTheReviewPageAndCountsEachTime) {
    for (int i = 0; i < 2; ++i) {
        Ptr<HXAlertView> rate = state()->rateMeAlert();
        ASSERT_TRUE(rate);
        EXPECT_TRUE(rate->dismissWithButtonIndex(HXAlertView::kOkButtonIndex));
        // The stored count and the list of opened links both outlast the new run, so both reach 2
        // below.
        nextRun();
    }
    EXPECT_EQ(defaults()->integerForKey("GameRatedCount"), 2);
    ASSERT_EQ(Links::openedURLs().size(), 2u);
    EXPECT_EQ(Links::openedURLs()[0], "https://store.test/app/id123/reviews");
}

TEST_F(Prompts, LikingWithoutNetworkOnlyWarns) {
    Reachability::setStatusOverride(Reachability::Status::NotReachable);
    Ptr<HXAlertView> like = state()->facebookAlert();
    ASSERT_TRUE(like);
    // Even OK leaves the visited flag unset and opens no link while the network is unreachable.
    like->dismissWithButtonIndex(HXAlertView::kOkButtonIndex);
    EXPECT_FALSE(defaults()->boolForKey("isFacebookVisited"));
    EXPECT_TRUE(Links::openedURLs().empty());
}

TEST_F(Prompts, CancelOnALowResolutionDeviceStopsSavingThePlayTime) {
    Ptr<HXAlertView> gift = state()->giftAppAlert();
    ASSERT_TRUE(gift);
    gift->dismissWithButtonIndex(HXAlertView::kCancelButtonIndex);
    // Cancel does not mark the game as gifted, but it does switch off the saving of defaults.
    EXPECT_FALSE(defaults()->boolForKey("isGameGifted"));
    EXPECT_FALSE(state()->isDefaultsSynchronizationOn()) << "no director: content scale 1";
}

// An unknown name gives a null pointer, so callers have to test the result.
TEST_F(Prompts, AnUnknownPopUpIsNoPopUp) { EXPECT_FALSE(HXAlertView::alertWithName("NoSuchPopUp")); }
