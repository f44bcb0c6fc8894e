// The statistics table, the achievement cards, the More page with its store and social
// addresses, the cross-promotion page of a one-category list and the cross-promotion
// banner.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/HXWorldGlobals.h"
#include "engine/QKDirector.h"
#include "engine/QKFileUtils.h"
#include "engine/QKLabelBMFont.h"
#include "engine/QKMenu.h"
#include "engine/QKSprite.h"
#include "engine/QKTexture2D.h"
#include "engine/QKMenuItemSprite.h"
#include "platform/Calendar.h"
#include "platform/Device.h"
#include "platform/GameService.h"
#include "platform/Links.h"
#include "platform/Log.h"
#include "platform/Reachability.h"
#include "platform/WebPage.h"
#include "tests/ui/PagesTestSupport.h"
#include "ui/HXAchievementDataSource.h"
#include "ui/HXAchievementLayer.h"
#include "ui/HXAlertView.h"
#include "ui/HXAppLinkButton.h"
#include "ui/HXMorePage.h"
#include "ui/HXNotepadSpinoffItemsDataSource.h"
#include "ui/HXSpinoffGetItButton.h"
#include "ui/HXSpinoffLastPageItemCell.h"
#include "ui/HXStatisticNode.h"
#include "ui/HXStatisticTableCell.h"
#include "ui/HXWebController.h"
#include "ui/NSURLLinks.h"

namespace {

// ---- statistics ------------------------------------------------------------------

using Statistics = PagesTest;

// ageInDays() takes the first launch time and the present time in seconds and drops the unfinished
// day: 86399 seconds give 0, 86400 give 1, and 2 * 86400 + 5 give 2. A present time 50 seconds
// before the first launch, as after the clock is set back, must give 0 and not a negative age. Of
// the counts tried, 1 alone takes the singular, so 0 reads "0 days".
TEST(StatisticsAge, WholeDaysSinceTheFirstLaunchWithOneDayInTheSingular) {
    const struct {
        double elapsed;
        long days;
        const char* text;
    } cases[] = {{0, 0, "0 days"}, {86399, 0, "0 days"}, {86400, 1, "1 day"}, {2 * 86400 + 5, 2, "2 days"}, {-50, 0, "0 days"}};
    for (const auto& c : cases) {
        const long days = HXStatisticNode::ageInDays(1.7e9, 1.7e9 + c.elapsed);
        EXPECT_EQ(days, c.days) << c.elapsed;
        EXPECT_EQ(HXStatisticNode::ageText(days), c.text) << c.elapsed;
    }
}

// The counters, the launch time and the money are in place before the node is built, so the rows
// can be compared with known values.
TEST_F(Statistics, FiveFixedRowsThenOneForEachEntryAlternatingDarkAndLight) {
    UserDefaults* d = UserDefaults::standardUserDefaults();
    HXGlobalStatistic* state = HXGlobalStatistic::sharedStatistic();
    d->setIntegerForKey(7, "applicationLaunchesCount");
    d->setIntegerForKey(3, "knocksOutCount");
    d->setIntegerForKey(12, "explosionsCount");
    // The extra minute puts the launch 3 * 86400 + 60 seconds back, clear of the day boundary, so
    // the time the test itself takes cannot change the expected "3 days".
    d->setObjectForKey(Value(Calendar::now() - 3 * 86400 - 60), "firstLaunchTime");
    state->addForcedMoney(40);
    Ptr<HXStatisticNode> node = HXStatisticNode::node();
    Ptr<Array> entries = QKFileCache::sharedFileCache()->arrayWithFile("StatisticsCells.plist");
    ASSERT_TRUE(entries);
    const auto rows = node->rowTexts();
    // A wrong row count must end the test here, because the fixed rows 0 to 4 and the first entry
    // of the file, row 5, are read by index below.
    ASSERT_EQ(rows.size(), 5 + entries->count());
    EXPECT_EQ(rows[0], std::make_pair(std::string("Total Games Played"), std::string("7")));
    EXPECT_EQ(rows[1], std::make_pair(std::string("Grumbo's Age"), std::string("3 days")));
    EXPECT_EQ(rows[2].first, "Available Stuff");
    // The numbers on both sides of " of " are left open; the test fixes the form of the text and
    // not how many items there are.
    EXPECT_NE(rows[2].second.find(" of "), std::string::npos);
    EXPECT_EQ(rows[3].second, "3");
    // Earned money is the present balance plus what was spent, so buying something does not lower
    // this row. The expected text is computed from the state, which keeps the check independent of
    // the starting balance.
    EXPECT_EQ(rows[4], std::make_pair(std::string("Earned Bucks"), std::to_string(state->money() + state->spendMoney())));
    EXPECT_EQ(rows[5], std::make_pair(std::string("Explosions"), std::string("12")));
    const auto& cells = node->statisticCells();
    for (size_t i = 0; i < cells.size(); ++i) {
        // Row 0 has colour type 0, row 1 has 1 and row 2 has 0 again; the five fixed rows and the
        // rows from the file share one running index.
        EXPECT_EQ(cells[i]->colorType(), static_cast<int>(i % 2)) << i;
        // Rows stack down from the top of the view, each a strip of the repeated image: row i's
        // top edge is drawn i row heights below the view's top, its left edge on the view's.
        const Rect drawn = cells[i]->boundingBox();
        // With a row height h, row 0 has its top at 231, row 1 at 231 - h and row 2 at 231 - 2h.
        // Checking maxY() of the drawn box, not the position, keeps the test valid whatever the
        // cell's anchor point is.
        EXPECT_FLOAT_EQ(drawn.maxY(), 231 - static_cast<float>(i) * cells[0]->contentSize().height) << i;
        EXPECT_FLOAT_EQ(drawn.minX(), 0) << i;
        EXPECT_FLOAT_EQ(cells[i]->contentSize().width, 182);
    }
    ASSERT_TRUE(cells[0]->background() && cells[0]->background()->texture());
    // GL_REPEAT tiles the small image along the strip; with clamping, texture coordinates beyond 1
    // would smear the image's last column across the rest of the row.
    EXPECT_EQ(cells[0]->background()->texture()->texParams().wrapS, static_cast<GLenum>(GL_REPEAT));
}

// Guards the data file against the code: an entry whose "valueName" is misspelt finds no number in
// the defaults and is named in the failure message.
TEST_F(Statistics, EveryShippedValueNameIsACounterOfThePlayerState) {
    HXGlobalStatistic::sharedStatistic();  // registers the counters' defaults
    Ptr<Array> entries = QKFileCache::sharedFileCache()->arrayWithFile("StatisticsCells.plist");
    ASSERT_TRUE(entries);
    // An empty list would let the loop below pass without checking anything.
    ASSERT_GT(entries->count(), 0u);
    for (const Value& v : entries->items()) {
        Dictionary* entry = v.dictionary();
        ASSERT_TRUE(entry);
        const std::string name = entry->stringValueForKeyDefaultValue("valueName", "");
        EXPECT_FALSE(entry->stringValueForKeyDefaultValue("keyName", "").empty()) << name;
        EXPECT_TRUE(UserDefaults::standardUserDefaults()->objectForKey(name).isNumber()) << name << " is no counter";
    }
}

// withoutResource() swaps in a folder of links that lacks this one file and empties the file cache
// before and after, so the node must be built inside the callback to see the file missing. No
// first launch time is stored here, hence the age of 0.
TEST_F(Statistics, WithoutTheFileOrAFirstLaunchTimeTheTableHasFiveRowsAndAgeZero) {
    withoutResource("StatisticsCells.plist", [&](const std::filesystem::path&) {
        LogCapture log;
        Ptr<HXStatisticNode> node = HXStatisticNode::node();
        EXPECT_EQ(node->statisticCells().size(), 5u);
        EXPECT_EQ(node->rowTexts()[1].second, "0 days");
        // One log line for one missing file: the five fixed rows must not add complaints of their
        // own.
        EXPECT_EQ(lines(log.text()), 1u) << log.text();
        EXPECT_TRUE(log.contains("StatisticsCells.plist")) << log.text();
    });
}

// ---- achievements ----------------------------------------------------------------

struct Achievements : PagesTest {
    // The card list and the sign-in are shared by the whole process. They are cleared here so that
    // the next test builds its cards afresh and starts signed out; the base fixture is taken down
    // last.
    void TearDown() override {
        HXAchievementDataSource::purgeCards();
        GameService::shared().signOut();
        PagesTest::TearDown();
    }
};

// Builds one list entry. A null page leaves the "page" key out altogether, which the list must
// tell apart from page 0, a valid first place.
Ptr<Dictionary> entry(const std::string& id, const Value& page) {
    Ptr<Dictionary> d = Dictionary::create();
    d->setObjectForKey(id, "id");
    if (!page.isNull()) d->setObjectForKey(page, "page");
    return d;
}

// The page number, not the key or the order of insertion, decides a card's place: a, b and c with
// pages 0, 2 and 1 come out as a, c, b. D, E, F and G are the four faulty entries, and they
// account for the four log lines.
TEST_F(Achievements, CardsFollowTheirPageAndAMissingRepeatedOrOutOfPlacePageIsLeftOutWithOneLineEach) {
    Ptr<Dictionary> list = Dictionary::create();
    list->setObjectForKey(entry("a", Value(0)), "A");
    list->setObjectForKey(entry("b", Value(2)), "B");
    list->setObjectForKey(entry("c", Value(1)), "C");
    list->setObjectForKey(entry("d", Value()), "D");
    list->setObjectForKey(entry("e", Value(1)), "E");
    // Seven entries fill the places 0 to 6 at most.
    list->setObjectForKey(entry("f", Value(-1)), "F");
    list->setObjectForKey(entry("g", Value(7)), "G");
    LogCapture log;
    const auto cards = HXAchievementDataSource::cardsFromList(list.get());
    // The accepted pages are 0, 1 and 2. Places 3 to 6 stay unclaimed and leave no empty cards in
    // the result, so three cards remain of seven entries.
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_EQ(cards[0]->stringValueForKeyDefaultValue("id", ""), "a");
    EXPECT_EQ(cards[1]->stringValueForKeyDefaultValue("id", ""), "c");
    EXPECT_EQ(cards[2]->stringValueForKeyDefaultValue("id", ""), "b");
    EXPECT_EQ(lines(log.text()), 4u) << log.text();
    EXPECT_TRUE(log.contains("D has no \"page\"")) << log.text();
    // C and E both ask for page 1; C keeps the place and E is the one reported.
    EXPECT_TRUE(log.contains("E repeats page 1")) << log.text();
    EXPECT_TRUE(log.contains("F has page -1 outside 0..6")) << log.text();
    EXPECT_TRUE(log.contains("G has page 7 outside 0..6")) << log.text();
}

TEST_F(Achievements, EveryShippedAchievementHasACardWithItsFrames) {
    Ptr<Dictionary> list = QKFileCache::sharedFileCache()->dictionaryWithFile("AchievmentsList.plist");
    ASSERT_TRUE(list);
    LogCapture log;
    const auto& cards = HXAchievementDataSource::cardsInfo();
    // Equal counts mean that no shipped entry was dropped for its page number; if one was, the
    // captured log printed with the failure says which and why.
    EXPECT_EQ(cards.size(), list->count()) << log.text();
    QKSpriteFrameCache* frames = QKSpriteFrameCache::sharedSpriteFrameCache();
    for (const Ptr<Dictionary>& card : cards) {
        // These three keys hold sprite frame names: the picture shown once the achievement is
        // reached, the one shown while it is locked, and the title.
        for (const char* key : {"name", "unlockFrameName", "title"})
            EXPECT_TRUE(frames->spriteFrameByName(card->stringValueForKeyDefaultValue(key, "")))
                << card->stringValueForKeyDefaultValue("id", "") << " " << key;
    }
}

// The list of reached ids is consulted when a card is created, so the same index gives a locked
// card first and, after the id is stored, the picture. The test creates a second node for this and
// makes no claim about the first one changing.
TEST_F(Achievements, AReachedAchievementShowsItsPictureOnCardsMadeAfterwards) {
    Ptr<HXAchievementDataSource> source = HXAchievementDataSource::dataSource();
    // cardsInfo()[0] below needs at least one card.
    ASSERT_GT(source->numberOfPages(), 0);
    Dictionary* first = HXAchievementDataSource::cardsInfo()[0].get();
    QKSpriteFrameCache* frames = QKSpriteFrameCache::sharedSpriteFrameCache();
    Ptr<QKNode> card = source->createNodeByIndex(0);
    auto* locked = dynamic_cast<QKSprite*>(card.get());
    ASSERT_TRUE(locked);
    EXPECT_TRUE(locked->isFrameDisplayed(frames->spriteFrameByName(first->stringValueForKeyDefaultValue("unlockFrameName", ""))));
    ASSERT_FALSE(locked->children().empty()) << "the description is written on the locked card";
    auto* label = dynamic_cast<QKLabelBMFont*>(locked->children()[0].get());
    ASSERT_TRUE(label);
    // The searched text is two characters, a backslash and an n, as a property list writes a line
    // break. None may be left in the label, because descriptionText() turns the pair into a real
    // newline.
    EXPECT_EQ(label->string().find("\\n"), std::string::npos);

    // The stored value is an array of achievement ids, and putting the first card's id in it is
    // what marks that card as reached.
    UserDefaults::standardUserDefaults()->setObjectForKey(
        Array::create({Value(first->stringValueForKeyDefaultValue("id", ""))}), "reachedAchievements");
    Ptr<QKNode> reached = source->createNodeByIndex(0);
    auto* sprite = dynamic_cast<QKSprite*>(reached.get());
    ASSERT_TRUE(sprite);
    EXPECT_TRUE(sprite->isFrameDisplayed(frames->spriteFrameByName(first->stringValueForKeyDefaultValue("name", ""))));
    // The reached card carries no label child, whereas the locked one had its description as child
    // 0.
    EXPECT_TRUE(sprite->children().empty());
    EXPECT_EQ(HXAchievementDataSource::descriptionText("one\\ntwo"), "one\ntwo");
}

// Whether the service button exists is settled while the scene is built, so the test builds one
// scene signed out and another signed in. The close menu has its button even when signed out.
TEST_F(Achievements, TheServiceButtonShowsOnlyWhenSignedInAndDrawingRestoresTheFontFilters) {
    Ptr<QKScene> page = HXAchievementLayer::scene();
    auto* layer = dynamic_cast<HXAchievementLayer*>(page->children().at(0).get());
    ASSERT_TRUE(layer);
    EXPECT_TRUE(layer->serviceMenu()->children().empty());
    EXPECT_FALSE(layer->closeMenu()->children().empty());

    GameService::shared().signIn("tester");
    Ptr<QKScene> signedIn = HXAchievementLayer::scene();
    auto* withService = dynamic_cast<HXAchievementLayer*>(signedIn->children().at(0).get());
    ASSERT_TRUE(withService);
    EXPECT_EQ(withService->serviceMenu()->children().size(), 1u);

    QKTexture2D* font = HXAchievementDataSource::dataSource()->fontTexture();
    ASSERT_TRUE(font);
    // Both filters get a known value before the layer is drawn. visit() may change them while
    // drawing the cards, and a value left changed would show in the two checks after it.
    font->setTexFilter(GL_NEAREST, GL_NEAREST);
    withService->visit();
    EXPECT_EQ(font->texParams().minFilter, static_cast<GLenum>(GL_NEAREST));
    EXPECT_EQ(font->texParams().magFilter, static_cast<GLenum>(GL_NEAREST));
}

// ---- the More page and the addresses -------------------------------------------------

struct MorePage : PagesTest {
    Ptr<HXMorePage> page;
    // A failed ASSERT in the base SetUp() returns from that function alone, so the failure has to
    // be tested here before the stage is used. The list of opened addresses is shared between
    // tests and is emptied so that the counts below start at 0.
    void SetUp() override {
        PagesTest::SetUp();
        if (HasFatalFailure()) return;
        Links::resetOpenedURLs();
        page = HXMorePage::node();
        scene->addChild(page.get());
    }
    // The page may be null when SetUp() stopped early. It leaves the scene before the base fixture
    // goes down, and the network override is lifted so that a later test does not inherit "not
    // reachable".
    void TearDown() override {
        if (page) page->removeFromParentAndCleanup(true);
        page = nullptr;
        Reachability::setStatusOverride(std::nullopt);
        PagesTest::TearDown();
    }
    Point centre(HXMorePage::Button b) const {
        const Rect& r = page->buttonRect(b);
        return Point(r.midX(), r.midY());
    }
    // Returns the first alert among the page's direct children, or null. While one alert is
    // leaving and another has come this may be the older one, so a test that expects a second
    // alert has to look at the names of all the children.
    HXAlertView* alertOnPage() {
        for (const Ptr<QKNode>& child : page->children())
            if (auto* alert = dynamic_cast<HXAlertView*>(child.get())) return alert;
        return nullptr;
    }
};

// The probe points lie where rectangles of two rows overlap, so a hit test alone would not decide;
// the button that comes earlier in the order wins. Offsets are in world units and are multiplied
// by HXPTMRatio to get points, for instance (HXWorldCenter.x - 9.5) * P for the gift button.
TEST_F(MorePage, WhereTwoButtonsOverlapTheFirstInTheirOrderIsHighlighted) {
    const float P = HXPTMRatio;
    const float overlapY = 9.4f * P;  // inside both rows' rectangles on a phone
    const struct {
        float dx;
        HXMorePage::Button expected;
    } cases[] = {{9.5f, HXMorePage::kRateMe}, {-9.5f, HXMorePage::kGift}, {0, HXMorePage::kTwitter}};
    for (const auto& c : cases) {
        page->checkHighlightingForPos(Point((HXWorldCenter.x + c.dx) * P, overlapY));
        EXPECT_EQ(page->highlightedButton(), c.expected) << c.dx;
    }
    // The corner lies on no button, and the highlight must then fall back to -1 and not stay on
    // the last button found.
    page->checkHighlightingForPos(Point(0, 0));
    EXPECT_EQ(page->highlightedButton(), -1);
}

// The button under the finger when it lifts is the one that counts: the touch begins on the gift
// button, slides to the rating button, and the rating alert appears. Lifting also clears the
// highlight.
TEST_F(MorePage, SlidingMovesTheHighlightAndLiftingOverAButtonShowsItsAlert) {
    down(1, centre(HXMorePage::kGift));
    EXPECT_EQ(page->highlightedButton(), HXMorePage::kGift);
    move(1, centre(HXMorePage::kRateMe));
    EXPECT_EQ(page->highlightedButton(), HXMorePage::kRateMe);
    up(1, centre(HXMorePage::kRateMe));
    EXPECT_EQ(page->highlightedButton(), -1);
    HXAlertView* alert = alertOnPage();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->name(), "RateMe");
    // The address is opened by the alert's OK button and not by the touch itself, so exactly one
    // address is expected after this call.
    alert->dismissWithButtonIndex(HXAlertView::kOkButtonIndex);
    ASSERT_EQ(Links::openedURLs().size(), 1u);
    EXPECT_EQ(Links::openedURLs()[0], NSURL::reviewsLinkForAppleID(GameSettings::shared().appStoreID()));

    // Lifting over empty space shows nothing; the close button is its menu's.
    run(1);
    // A touch that begins and ends off the buttons must leave no alert, which also needs the
    // dismissed one to be gone by now.
    down(1, Point(2, 2));
    up(1, Point(2, 2));
    EXPECT_EQ(alertOnPage(), nullptr);
    // The floor listens at the priority of the engine's menus and counts what reaches it. One
    // counted touch means that the page did not take it first; if the page came earlier, its close
    // button could be cut off from touches.
    Ptr<TouchFloor> floor = make<TouchFloor>(kQKMenuTouchPriority);
    scene->addChild(floor.get());
    down(2, Point(2, 2));
    EXPECT_EQ(floor->touches, 1) << "the engine's menus (the close button) are asked before the page";
}

// Two alerts follow one another: the button's own question, and after OK the "NoInternet" warning,
// since the override reports no connection. No address may have been opened on the way.
TEST_F(MorePage, WithoutNetworkTheSocialPageShowsNoInternetOnThePage) {
    Reachability::setStatusOverride(Reachability::Status::NotReachable);
    tap(centre(HXMorePage::kFacebook));
    HXAlertView* alert = alertOnPage();
    ASSERT_TRUE(alert);
    alert->dismissWithButtonIndex(HXAlertView::kOkButtonIndex);
    run(1);
    bool warning = false;
    // The loop goes through all children by name because the dismissed alert might still be among
    // them and would be found first.
    for (const Ptr<QKNode>& child : page->children())
        if (auto* a = dynamic_cast<HXAlertView*>(child.get())) warning = warning || a->name() == "NoInternet";
    EXPECT_TRUE(warning);
    EXPECT_TRUE(Links::openedURLs().empty());
}

// The four ids differ, so an address built from the wrong setting shows up at once. "%@" in a
// pattern is replaced by the id, so "app/id%@/" with 200 gives "app/id200/".
TEST_F(MorePage, TheAddressesComeFromTheSettingsAndTheSiblingIdFollowsTheDevice) {
    Ptr<Dictionary> settings = Dictionary::create();
    settings->setObjectForKey("100", "AppStoreID");
    settings->setObjectForKey("200", "FullVersionAppStoreID");
    settings->setObjectForKey("300", "OtherEditionPhoneAppStoreID");
    settings->setObjectForKey("400", "OtherEditionTabletAppStoreID");
    settings->setObjectForKey("https://store.example/app/id%@/", "StoreAppURL");
    settings->setObjectForKey("https://store.example/reviews?id=%@", "StoreReviewURL");
    settings->setObjectForKey("https://store.example/gift?salableAdamId=%@", "StoreGiftURL");
    settings->setObjectForKey("https://store.example/%@/", "StoreDeveloperURL");
    GameSettings::shared().loadDictionary(settings.get());
    EXPECT_EQ(NSURL::fullVersionLink(), "https://store.example/app/id200/");
    EXPECT_EQ(NSURL::reviewsLinkForAppleID("100"), "https://store.example/reviews?id=100");
    EXPECT_EQ(NSURL::giftLinkForAppleID("100"), "https://store.example/gift?salableAdamId=100");
    // The name goes into an address, so its space must be written as %20.
    EXPECT_EQ(NSURL::appStoreDeveloperLinkWithID("Orvetti Games"), "https://store.example/Orvetti%20Games/");
    const DeviceProfile saved = DeviceProfile::current();
    const std::pair<const char*, const char*> devices[] = {{"phone", "300"}, {"phone-4inch", "300"}, {"tablet", "400"}};
    // The phone profiles share id 300 and the tablet takes 400. The cached current device is reset
    // after each profile change, as the id would otherwise still follow the device seen before.
    for (auto [device, id] : devices) {
        DeviceProfile::setCurrent(*DeviceProfile::named(device));
        QKDevice::resetCurrentDevice();
        EXPECT_EQ(bloodVersionAppleID(), id) << device;
        EXPECT_EQ(NSURL::bloodLink(), std::string("https://store.example/app/id") + id + "/") << device;
    }
    // Profile, cached device and settings are global to the process, so they are put back for the
    // tests that follow.
    DeviceProfile::setCurrent(saved);
    QKDevice::resetCurrentDevice();
    GameSettings::shared().loadFile(menuResourceFolder() + "/GameSettings.plist");
}

// An empty dictionary leaves no address patterns, so both ways of opening a page, the web
// controller and Links, must give up quietly with one log line.
TEST_F(MorePage, AnEmptyAddressSettingOpensNothingAndLogsOneLine) {
    Ptr<Dictionary> settings = Dictionary::create();
    GameSettings::shared().loadDictionary(settings.get());
    {
        LogCapture log;
        // The director is paused beforehand so that the check after loadRequest() proves
        // something: with no page to show there is nobody to close it, and the game would stay
        // frozen unless the controller resumes it.
        QKDirector::sharedDirector()->pause();
        Ptr<HXWebController> web = HXWebController::controller();
        web->setTitleString("Like Us!");
        web->loadRequest(NSURL::faceBookURL());
        EXPECT_FALSE(QKDirector::sharedDirector()->isPaused()) << "the game goes on";
        EXPECT_EQ(lines(log.text()), 1u) << log.text();
    }
    {
        // A fresh capture in its own block starts the line count at 0 again, apart from the web
        // controller's line.
        LogCapture log;
        EXPECT_FALSE(Links::openURL(NSURL::fullVersionLink()));
        EXPECT_EQ(lines(log.text()), 1u) << log.text();
    }
    GameSettings::shared().loadFile(menuResourceFolder() + "/GameSettings.plist");
}

// ---- cross-promotion page and banner ----------------------------------------------------

struct CrossPromotion : PagesTest {
    Ptr<HXNotepadSpinoffItemsDataSource> list;
    // The list is pushed before the notepad opens, so the notepad comes up showing this category.
    void SetUp() override {
        PagesTest::SetUp();
        if (HasFatalFailure()) return;
        Links::resetOpenedURLs();
        list = HXNotepadSpinoffItemsDataSource::dataSourceWithCategory("TestTools");
        notepad->pushDataSource(list.get());
        openNotepad();
    }
    // Finds the big cell among the cells now on the notepad; null means that the page shown is not
    // the extra one.
    HXSpinoffLastPageItemCell* lastCell() {
        for (const Ptr<QKNode>& c : notepad->currentCells())
            if (auto* last = dynamic_cast<HXSpinoffLastPageItemCell*>(c.get())) return last;
        return nullptr;
    }
    // Presses "next" until the last index is reached: with 3 pages, once on page 0 and once on
    // page 1. No time passes between presses, so this relies on currentPage() advancing at the
    // press itself. The run afterwards lets the page change and the pictures' growth finish.
    void toLastPage() {
        while (notepad->currentPage() + 1 < list->pagesNumberForNotepad(notepad))
            notepad->pageButtonPressed(notepad->nextPageButton());
        run(1.5f);
    }
};

TEST_F(CrossPromotion, TheListEndsWithOnePageOfTheBigCellAndTheBannerHidesWhileItLives) {
    const unsigned items = list->cellsNumberForNotepad(notepad);
    // Four items fit on a page and the division rounds up: 4 items need (4 + 3) / 4 = 1 page and 5
    // items need 2. The big cell's page comes on top of that.
    const unsigned itemPages = (items + 3) / 4;
    EXPECT_EQ(list->pagesNumberForNotepad(notepad), itemPages + 1);
    EXPECT_EQ(list->headerLabelForNotepad(notepad), "Stuff");
    EXPECT_TRUE(menu->appLinkButton()->isShown());
    toLastPage();
    HXSpinoffLastPageItemCell* cell = lastCell();
    ASSERT_TRUE(cell);
    EXPECT_EQ(notepad->currentCells().size(), 1u) << "the first slot of the extra page stays empty";
    EXPECT_EQ(cell->keyText(), "FullVersion");
    EXPECT_EQ(cell->animatedSprites().size(), 4u) << "three pictures and the button";
    EXPECT_FALSE(menu->appLinkButton()->isShown());

    notepad->pageButtonPressed(notepad->prevPageButton());
    run(0.25f);
    EXPECT_EQ(lastCell(), nullptr);
    // The animated pictures are looked for among the menu's children, so removing the cell does
    // not by itself remove them. The banner shares z-order 105 and is left out of the count; each
    // match adds 1.
    int pictures = 0;
    for (const Ptr<QKNode>& child : menu->children())
        pictures += dynamic_cast<HXSpinoffGetItButton*>(child.get()) != nullptr ||
                    (child->zOrder() == 105 && !dynamic_cast<HXAppLinkButton*>(child.get()));
    EXPECT_EQ(pictures, 0) << "the pictures shrink away";
    EXPECT_TRUE(menu->appLinkButton()->isShown());
}

// Closing keeps the cell but empties its list of sprites, and reopening must create all four
// again. The run after that gives them time to reach full size before the button is tapped.
TEST_F(CrossPromotion, ClosingHidesThePicturesReopeningBringsThemBackAndTheButtonTakesTouchesFirst) {
    toLastPage();
    ASSERT_TRUE(lastCell());
    menu->hideMenuWithSound(false);
    run(0.6f);
    ASSERT_TRUE(lastCell());
    EXPECT_TRUE(lastCell()->animatedSprites().empty());
    openNotepad();
    ASSERT_EQ(lastCell()->animatedSprites().size(), 4u);
    run(1.5f);
    // The button is the last of the four sprites, after the three pictures.
    auto* button = dynamic_cast<HXSpinoffGetItButton*>(lastCell()->animatedSprites().back().get());
    ASSERT_TRUE(button);
    // Lower priority numbers are asked first, so this floor stands directly behind the button. Its
    // count of 0 shows that the button swallowed the tap.
    Ptr<TouchFloor> floor = make<TouchFloor>(HXAppLinkButton::kTouchPriority + 1);
    scene->addChild(floor.get());
    // The centre is computed in the content node's own space and then converted, so its position
    // and scale under its parents are taken into account.
    const Point at = button->contentNode()->convertToWorldSpace(
        Point(button->contentNode()->contentSize().width / 2, button->contentNode()->contentSize().height / 2));
    tap(at);
    EXPECT_EQ(floor->touches, 0);
    ASSERT_EQ(Links::openedURLs().size(), 1u);
    // The button leads to the sibling edition while the cell around it leads to the full version,
    // so the two must not be confused.
    EXPECT_EQ(Links::openedURLs()[0], NSURL::bloodLink());

    // The big cell opens the full edition's page.
    list->notepadCellWasSelected(notepad, lastCell());
    ASSERT_EQ(Links::openedURLs().size(), 2u);
    EXPECT_EQ(Links::openedURLs()[1], NSURL::fullVersionLink());
}

struct Banner : PagesTest {
    Ptr<HXAppLinkButton> banner;
    void SetUp() override {
        PagesTest::SetUp();
        if (HasFatalFailure()) return;
        Links::resetOpenedURLs();
        banner = HXAppLinkButton::node();
        banner->setPosition(Point(100, 100));
        scene->addChild(banner.get());
    }
    // Takes the banner off the stage before the base fixture goes down; it is null if SetUp()
    // stopped early.
    void TearDown() override {
        if (banner) banner->removeFromParentAndCleanup(true);
        banner = nullptr;
        PagesTest::TearDown();
    }
};

// Follows the banner through growing, being touched and shrinking. Touches count once the show
// duration has passed, and then not in the lowest 40 points.
TEST_F(Banner, OnlyTheBannerAboveItsLowestFortyPointsOpensTheSiblingPageOnceItHasGrown) {
    EXPECT_FALSE(banner->bloodAppButton()->visible());
    banner->showWithDuration(0.5f);
    run(0.1f);
    const Rect full(banner->bloodAppButton()->convertToWorldSpace(Point(0, 0)), banner->bloodAppButton()->contentSize());
    banner->showWithDuration(0.5f);  // a second show changes nothing
    run(0.2f);
    // About 0.3 of the 0.5 seconds have passed, so a touch near the top edge is still refused; the
    // next run brings the total to 0.9.
    EXPECT_FALSE(banner->touchBeganAtPoint(Point(full.midX(), full.maxY() - 5))) << "not before the duration";
    run(0.6f);
    EXPECT_FLOAT_EQ(banner->bloodAppButton()->scale(), 1);
    const Rect active = banner->activeRect();
    // activeRect() is 40 points lower in height than the picture. A touch 5 points under its lower
    // edge is refused, and one 5 points above it opens the address.
    EXPECT_FLOAT_EQ(active.size.height, banner->bloodAppButton()->contentSize().height - 40);
    EXPECT_FALSE(banner->touchBeganAtPoint(Point(active.midX(), active.minY() - 5)));
    EXPECT_TRUE(Links::openedURLs().empty());
    EXPECT_TRUE(banner->touchBeganAtPoint(Point(active.midX(), active.minY() + 5)));
    ASSERT_EQ(Links::openedURLs().size(), 1u);
    EXPECT_EQ(Links::openedURLs()[0], NSURL::bloodLink());

    banner->hideWithDuration(0.5f);
    // Touches are switched off at once when hiding starts, while the picture becomes invisible at
    // the end of the shrinking, so a banner on its way out cannot be pressed.
    EXPECT_FALSE(banner->isTouchEnabled());
    run(0.6f);
    EXPECT_FALSE(banner->bloodAppButton()->visible());
    EXPECT_FLOAT_EQ(banner->bloodAppButton()->scale(), 0);
}

}  // namespace
