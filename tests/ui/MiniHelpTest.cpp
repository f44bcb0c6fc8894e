// The help bubble and its hints: the start-up queue from the stored counts, the sequence
// timer, one-off hints over runs, the currency hints, the placement, and bad "Messages.plist".
#include <gtest/gtest.h>

#include <algorithm>

#include "core/HXMenuNotifications.h"
#include "engine/QKLabelBMFont.h"
#include "engine/QKSprite.h"
#include "engine/QKSpriteFrameCache.h"
#include "platform/Log.h"
#include "platform/UserDefaults.h"
#include "items/weapons/HXTomahawkController.h"
#include "tests/ui/HelpTestSupport.h"
#include "ui/HXHelpMessage.h"
#include "ui/HXMiniHelp.h"
#include "wardrobe/HXFonLoader.h"

namespace {
// Drives the help bubble by writing show counts into the user defaults, asking for hints and
// stepping simulated time, then reads back the bubble, its queues and the stored counts. A
// sequence reads the counts when showMessage asks for it, so a test stores them first. Each call
// to the fixture's help() stands for a new run, while the defaults carry over from run to run
// within a test. What is visible depends on the time passed so far, so the steps of a test cannot
// be reordered or shortened on their own.
Ptr<Array> counts(std::initializer_list<int> c) {
    Ptr<Array> a = Array::create();
    for (int v : c) a->add(Value(v));
    return a;
}
// A missing key gives an empty vector, just as a stored empty array does, so a comparison with
// expected counts fails normally instead of reading through a null array.
std::vector<int> storedCounts(const char* key) {
    std::vector<int> out;
    if (Ptr<Array> a = UserDefaults::standardUserDefaults()->arrayForKey(key))
        for (const Value& v : *a) out.push_back(static_cast<int>(v.asInt()));
    return out;
}
// Counts line breaks, so the result equals the number of log messages only while each message ends
// in exactly one.
size_t lines(const std::string& text) { return static_cast<size_t>(std::count(text.begin(), text.end(), '\n')); }
}  // namespace

// A start-up hint is queued while its count is below 2, and the last index is skipped whatever it
// holds. In {1, 2, 0, 3, 2, 1, 2, 0} the indices 0, 2 and 5 have the counts 1, 0 and 1; index 7
// has 0 but is the last.
TEST_F(MiniHelpTest, StartUpQueueSkipsTheLastStoredCountAndHintsShownTwice) {
    struct Case {
        std::initializer_list<int> stored;
        std::vector<int> queued;
    } cases[] = {
        {{0, 0, 0, 0, 0, 0, 0, 0}, {0, 1, 2, 3, 4, 5, 6}},  // eight counts: indices 0 to 6
        {{2, 2, 2, 2, 2, 2, 2, 0}, {}},                     // each shown twice: nothing
        {{1, 2, 0, 3, 2, 1, 2, 0}, {0, 2, 5}},
        {{}, {}},                                           // an empty save queues nothing
    };
    for (const Case& c : cases) {
        UserDefaults::standardUserDefaults()->setObjectForKey(counts(c.stored), "gameRunHelp");
        HXMiniHelp* h = help();
        h->showMessage("GameStartHelp");
        EXPECT_EQ(h->startHelpMessageIndex(), c.queued);
        EXPECT_EQ(h->currentState(), HXMiniHelp::kStartUp);
        // The clock does not start at zero, which shortens the first wait: with 11.1 s between
        // hints, the first is due after 11.1 - 7 = 4.1 s.
        EXPECT_FLOAT_EQ(h->time(), 7.0f);
    }
}

// On this test's clock hint 0 comes at 4.1 s and goes at 14.1 s, and hint 1 comes at 15.2 s. The
// checks fall at 3.8, 4.4, 14.0, 14.8, 15.1 and 15.6 s, on both sides of each limit. The queue
// starts as 0, 1, 3, 4, 6.
TEST_F(MiniHelpTest, SequenceHintsFollowTheTimerAndCountInTheDefaults) {
    // The knocked-out doll's hint (5) was shown twice: it would wait while the doll is awake.
    UserDefaults::standardUserDefaults()->setObjectForKey(counts({0, 1, 2, 0, 0, 2, 0, 0}), "gameRunHelp");
    HXMiniHelp* h = help();
    h->showMessage("GameStartHelp");
    seconds(3.8f);
    EXPECT_FALSE(shown()) << "the first hint waits 4.1 s";
    seconds(0.6f);
    ASSERT_TRUE(shown());
    EXPECT_EQ(text(), "Pull the notepad down\nto pick something for Grumbo!") << "line breaks replaced";
    // The count rises when a hint appears, not when it closes: the bubble is still up here.
    EXPECT_EQ(storedCounts("gameRunHelp"), (std::vector<int>{1, 1, 2, 0, 0, 2, 0, 0}));
    seconds(9.6f);
    EXPECT_TRUE(shown()) << "a hint stays up 10 s";
    seconds(0.8f);
    EXPECT_FALSE(shown());
    seconds(0.3f);
    EXPECT_FALSE(shown()) << "the next one follows 11.1 s after the last began";
    seconds(0.5f);
    ASSERT_TRUE(shown());
    EXPECT_EQ(storedCounts("gameRunHelp"), (std::vector<int>{1, 2, 2, 0, 0, 2, 0, 0})) << "hint 2 was shown twice";
    // A hint leaves the queue once shown, so 0 and 1 are gone; 2 and 5 had reached their limit
    // before the start, and 7 is the last index.
    EXPECT_EQ(h->startHelpMessageIndex(), (std::vector<int>{3, 4, 6}));
    // A one-off hint replaces the visible one at once; the timer keeps its turn.
    EXPECT_TRUE(h->showMessage("FlameHelp"));
    EXPECT_EQ(text(), "Hold your finger on the screen\nto keep the fire going.");
    // The spanking game takes over: its own queue, four shows each.
    UserDefaults::standardUserDefaults()->setObjectForKey(counts({3, 4, 0, 0}), "GrumboSpankHelp");
    h->showMessage("GrumboSpankHelp");
    EXPECT_FALSE(shown()) << "a state change closes the bubble";
    EXPECT_EQ(h->grumboSpankMessageIndex(), (std::vector<int>{0, 2}));
    // The state change starts the wait over. On the old clock the next hint would come 11.1 s
    // after hint 1, well beyond these 4.4 s.
    seconds(4.4f);
    ASSERT_TRUE(shown());
    EXPECT_EQ(text(), "Spank Grumbo as fast as you can!");
    // Both queues drained: the timer stops itself.
    h->changeStateTo(HXMiniHelp::kStartUp);
    // Each turn is just over the 11.1 s interval, and six of them leave room for more than the
    // three start-up hints queued at the last check.
    for (int i = 0; i < 6; ++i) seconds(11.2f);
    EXPECT_TRUE(h->startHelpMessageIndex().empty());
    EXPECT_FALSE(h->isStepScheduled());
}

// Two limits work together: a mark that lasts one run, and a count in the "objectHelp" dictionary
// that outlives it. The first and third calls of help() use up the two shows, the second only
// looks at the fresh state, and the fourth meets the stored limit.
TEST_F(MiniHelpTest, AOneOffHintShowsOnceARunAndTwiceInAll) {
    UserDefaults::standardUserDefaults()->setObjectForKey(Dictionary::create(), "objectHelp");
    EXPECT_TRUE(help()->showMessage("FlameHelp"));
    EXPECT_EQ(help()->currentState(), HXMiniHelp::kNoSequence) << "a new run starts without a sequence";
    HXMiniHelp* h = help();
    EXPECT_TRUE(h->showMessage("FlameHelp"));
    // Closing first shows that the refusal below comes from the once-a-run rule and not from a
    // bubble that is still up.
    h->message()->closeMessage();
    EXPECT_FALSE(h->showMessage("FlameHelp")) << "once a run";
    EXPECT_FALSE(shown());
    EXPECT_EQ(h->currentState(), HXMiniHelp::kStartUp);
    EXPECT_FALSE(help()->showMessage("FlameHelp")) << "twice in all";
    // Still 2 after two refusals: only a hint that was really shown is counted.
    EXPECT_EQ(UserDefaults::standardUserDefaults()->dictionaryForKey("objectHelp")->intValueForKeyDefaultValue(
                  "FlameHelp", 0),
              2);
    // The awake-doll hint is shown every time it is asked for.
    EXPECT_TRUE(help()->showMessage("AwakeGrumboHelp"));
    // Goes through sharedHelp() and not help(), so this second request falls in the same run as
    // the first.
    EXPECT_TRUE(HXMiniHelp::sharedHelp()->showMessage("AwakeGrumboHelp"));
}

// The items ask for their hints by notification: the cruise missile's controller, when
// selected, puts its hint into the bubble; a purged bubble hears no more.
TEST_F(MiniHelpTest, AnItemAsksForItsHintByNotification) {
    UserDefaults::standardUserDefaults()->setObjectForKey(Dictionary::create(), "objectHelp");
    // The bubble has to exist before the controller does, because a notification reaches only
    // those already listening when it is posted.
    HXMiniHelp* h = help();
    Ptr<HXTomahawkController> controller = make<HXTomahawkController>();
    ASSERT_TRUE(controller->init());
    EXPECT_TRUE(shown());
    EXPECT_EQ(h->currentKey(), HXTomahawkController::kHelpKey);
    EXPECT_EQ(UserDefaults::standardUserDefaults()->dictionaryForKey("objectHelp")->intValueForKeyDefaultValue(
                  HXTomahawkController::kHelpKey, 0),
              1);
    controller = nullptr;
    HXMiniHelp::purgeSharedHelp();
    // Nothing is asserted after this call: the test passes if posting with the bubble purged
    // simply returns.
    HXShowHelpMessage("FlameHelp");
}

// The two colours differ in each channel, so one channel is enough to tell them apart: blue 30
// means the main colour, red 200 the no-money colour.
TEST_F(MiniHelpTest, TheCurrencyHintInterruptsInTheNoMoneyColourUncounted) {
    HXMiniHelp* h = help();
    h->setMainColor(qkColor3B{10, 20, 30});
    h->setNoMoneyColor(qkColor3B{200, 0, 0});
    ASSERT_TRUE(h->showMessage("AwakeGrumboHelp"));
    EXPECT_EQ(h->message()->color().b, 30);
    // Gives the first bubble time to fade in; otherwise an opacity of 0 after the next hint would
    // not prove that the fade began again.
    seconds(1);
    ASSERT_TRUE(h->showMessage("NoBaks"));
    EXPECT_EQ(text(), "Not enough bucks!\nGet more here.");
    EXPECT_EQ(h->message()->color().r, 200);
    EXPECT_EQ(h->message()->opacity(), 0) << "shown anew from the start of its fade";
    EXPECT_TRUE(h->message()->isArrow());
    EXPECT_TRUE(h->message()->arrow()->flipX());
    EXPECT_EQ(h->currentState(), HXMiniHelp::kNoSequence);
    EXPECT_TRUE(h->showMessage("NoBaks")) << "never counted";
    const Size c = h->message()->getContentSize();
    // The position is the bubble's centre, so half its width puts the right edge exactly on the
    // window's edge at 480. In height its top lies 3.7 m, or 55.5 points at 15 points a metre,
    // below 320.
    EXPECT_FLOAT_EQ(h->message()->position().x, 480 - c.width / 2) << "no menu layer: no counter width";
    EXPECT_FLOAT_EQ(h->message()->position().y, 320 - c.height / 2 - 3.7f * 15);
}

TEST_F(MiniHelpTest, EachBackgroundShowsTheHintsAndTheCurrencyHintInItsOwnColours) {
    struct Row {
        const char* background;
        qkColor3B hint, noMoney;
    };
    const qkColor3B black{0, 0, 0}, white{255, 255, 255};
    const Row rows[] = {{"HXFonWallpaper", white, white},    {"HXFonBox", black, white},
                        {"HXFonShabbyBox", black, white},    {"HXFonSweetSpotBox", black, white},
                        {"HXFonIndDay2", white, white},      {"HXFonOffice", white, white},
                        {"HXFonIndDay", black, white},       {"HXFonHalloween", white, white},
                        {"HXFonXmas", white, white}};
    // The sheets are loaded before the loop so that the frames are already in the cache when a row
    // sets its background.
    for (const char* sheet : {"FonBox", "FonWallpaper", "FonOffice", "FonShabbyBox", "FonSweetSpot", "FonIndDay2", "FonIndDay",
                              "FonHalloween", "FonXmas"})
        QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName(std::string(sheet) + ".plist",
                                                                                       std::string(sheet) + ".png");
    for (const Row& r : rows) {
        SCOPED_TRACE(r.background);
        // The help is made before the background is set, so the colours must reach a help that
        // already exists.
        HXMiniHelp* h = help();
        HXFonLoader::sharedFonLoader()->setNewFonWithName(r.background);
        ASSERT_TRUE(h->showMessage("AwakeGrumboHelp"));
        EXPECT_EQ(h->message()->color(), r.hint);
        seconds(1);
        ASSERT_TRUE(h->showMessage("NoBaks"));
        EXPECT_EQ(h->message()->color(), r.noMoney);
    }
    // The loader is shared, so without this the last row's background would still be set for the
    // tests that follow.
    HXFonLoader::purgeLoader();
}

// A hint's x and y are metres at 15 points each. Its height counts only below half the window, 160
// of 320 points: y = 11 gives 165 and the standard place, y = 4 gives 60 and is used. For x the
// distance runs from the side the arrow names to the bubble's nearer edge.
TEST_F(MiniHelpTest, AnArrowHintMovesTheBubbleOnlyBelowHalfTheWindow) {
    HXMiniHelp* h = help();
    auto hint = [](const char* arrow, float x, float y) {
        return Dictionary::create({{"text", Value("Look here")}, {"arrow", Value(arrow)}, {"x", Value(x)},
                                   {"y", Value(y)}});
    };
    ASSERT_TRUE(h->setMessage(hint("leftup", 2, 11).get()));  // 11 m = 165 points: above half of 320
    Size c = h->message()->getContentSize();
    EXPECT_FLOAT_EQ(h->message()->position().y, 320 - c.height / 2 - 4 * 15) << "standard top place";
    EXPECT_FLOAT_EQ(h->message()->position().x, 30 + c.width / 2);
    EXPECT_LT(h->message()->arrow()->position().x, -c.width / 2) << "left of the text";
    // Both hints have the same text, so the size measured for the first one still holds here.
    ASSERT_TRUE(h->setMessage(hint("rightdown", 3, 4).get()));
    EXPECT_FLOAT_EQ(h->message()->position().y, 60);
    EXPECT_FLOAT_EQ(h->message()->position().x, 480 - c.width / 2 - 45);
    EXPECT_FLOAT_EQ(h->message()->arrow()->rotation(), 180);
    // The arrow node stays in the bubble between hints, so a plain hint has to hide the one left
    // by the hint before.
    ASSERT_TRUE(h->setMessage(Dictionary::create({{"text", Value("Plain")}}).get()));
    EXPECT_FALSE(h->message()->isArrow());
    EXPECT_FALSE(h->message()->arrow()->visible());
}

TEST_F(MiniHelpTest, BadMessagesShowNothingWithOneLogLineEach) {
    const std::string bad = builtResourcesWithCatalogue("help-bad", GRUMBO_TEST_DATA "/help-bad");
    QKBundle::setResourceDirectory(bad);
    // Without emptying the cache, a "Messages.plist" read earlier could be used instead of the bad
    // one. The help reads the file when it is made, which is why the normal folder can return
    // right after that.
    QKFileCache::sharedFileCache()->removeAllObjects();
    HXMiniHelp* h = help();
    QKBundle::setResourceDirectory(menuResourceFolder());
    struct Case {
        const char* key;
        const char* logged;
    } cases[] = {
        {"FlameHelp", "no text for \"FlameHelp\""},   // a number, not a text
        {"NoBaks", "no text for \"NoBaks\""},         // an empty text
        {"NoGold", "no text for \"NoGold\""},         // missing
        {"GrumboSpankHelp", "is no array of hints"},  // mistyped
    };
    for (const Case& c : cases) {
        // A new capture for each key keeps the count of log lines from adding up over the cases.
        LogCapture log;
        EXPECT_FALSE(h->showMessage(c.key)) << c.key;
        EXPECT_FALSE(shown()) << c.key;
        EXPECT_TRUE(log.contains(c.logged)) << log.text();
        EXPECT_EQ(lines(log.text()), 1u) << log.text();
    }
    // A save with more counts than hints: the extra ones are left out with one line.
    UserDefaults::standardUserDefaults()->setObjectForKey(counts({0, 0, 0, 0, 0, 0}), "gameRunHelp");
    {
        LogCapture log;
        h->showMessage("GameStartHelp");
        // Six counts make the indices 0 to 4 candidates, since the last is skipped. The file has
        // three hints, so 3 and 4 are dropped.
        EXPECT_EQ(h->startHelpMessageIndex(), (std::vector<int>{0, 1, 2}));
        EXPECT_TRUE(log.contains("left out")) << log.text();
        EXPECT_EQ(lines(log.text()), 1u) << log.text();
    }
    seconds(4.4f);
    EXPECT_EQ(text(), "The only good start-up hint");
    // Hints 1 and 2 are broken in different ways, and their turns come in this order. A turn with
    // a broken hint still passes, so the next one is reached 11.1 s later.
    for (const char* logged : {"has no \"text\"", "is no dictionary"}) {
        LogCapture log;
        seconds(11.2f);
        EXPECT_FALSE(shown()) << logged;
        EXPECT_TRUE(log.contains(logged)) << log.text();
        EXPECT_EQ(lines(log.text()), 1u) << log.text();
    }
    {
        // No file at all: no hints, one line at creation.
        std::filesystem::remove(bad + "/Messages.plist");
        QKBundle::setResourceDirectory(bad);
        QKFileCache::sharedFileCache()->removeAllObjects();
        // Starts before help(), because the line about the absent file is written while the help
        // is being made.
        LogCapture log;
        HXMiniHelp* none = help();
        QKBundle::setResourceDirectory(menuResourceFolder());
        EXPECT_FALSE(none->showMessage("AwakeGrumboHelp"));
        EXPECT_TRUE(log.contains("no \"Messages.plist\"")) << log.text();
    }
}
