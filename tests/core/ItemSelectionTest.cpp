// Choosing items from the catalogue: installing the controller its description names,
// the notifications, a controller that takes its time to leave, unknown classes, links,
// and what the controller base reads from the description.
#include <gtest/gtest.h>

#include "core/HXGameItemController.h"
#include "engine/QKDirector.h"
#include "platform/Links.h"
#include "platform/Log.h"
#include "tests/core/FieldTestSupport.h"
#include "tests/core/fixture/HXTestBall.h"

namespace {
// Leaves only when told to.
class SlowLeaver : public HXGameItemController {
public:
    // Counts the request without passing it to the base, so the controller stays selected until
    // leaveNow() makes the base call.
    void removeRequested() override { ++asked; }
    void leaveNow() { HXGameItemController::removeRequested(); }
    int asked = 0;
};

// Collects the controller changes in order, so a test can check both how many were announced and
// which class each one named.
struct ItemSelectionTest : FieldTest {
    std::vector<std::string> changes;  // objects of "ControllerWillChange" ("<nil>" for none)
    Ptr<Object> watcher = make<Object>();
    void SetUp() override {
        FieldTest::SetUp();
        NotificationCenter::defaultCenter().addObserver(watcher.get(), kControllerWillChangeNotification, [this](Notification* n) {
            changes.push_back(n->object().isString() ? n->object().str() : "<nil>");
        });
    }
    void TearDown() override {
        // The callback captures this fixture and the centre is shared by the whole run, so the
        // observer goes before anything else is torn down.
        NotificationCenter::defaultCenter().removeObserver(watcher.get());
        FieldTest::TearDown();
    }
    // Asked for anew on each use rather than kept, since the teardown purges the shared loader.
    HXElementsLoader* loader() { return HXElementsLoader::sharedLoader(); }
    HXGameItemController* selected() { return layer->selectedItemController(); }
};
}  // namespace

TEST_F(ItemSelectionTest, TheCatalogueAnswersLookups) {
    EXPECT_EQ(loader()->categoryNameForItemID("TestHeavyBall"), "TestBalls");
    // An unknown ID gives an empty name, and below an empty definition rather than null, so
    // callers can query the result directly.
    EXPECT_EQ(loader()->categoryNameForItemID("Nothing"), "");
    EXPECT_EQ(loader()->itemDefForItemID("TestHeavyBall")->stringValueForKeyDefaultValue("ChooseSounds", ""), "Balls");
    EXPECT_TRUE(loader()->itemDefForItemID("Nothing")->empty());
    EXPECT_EQ(loader()->getItemsForCurrentCategoryByItemID("TestBall")->count(), 4u);
    EXPECT_EQ(loader()->itemCategories()->count(), 1u);
    EXPECT_TRUE(loader()->isFriendly("TestBall"));
    EXPECT_FALSE(loader()->isFriendly("TestHeavyBall"));
}

TEST_F(ItemSelectionTest, SelectingInstallsTheControllerOnce) {
    LogCapture log;
    loader()->loadElementWithItemID("TestBall");
    ASSERT_TRUE(selected());
    EXPECT_EQ(selected()->className(), "HXTestBallController");
    EXPECT_EQ(selected()->parent(), layer.get());
    // Being the remove delegate is how the loader learns that a controller has gone and that a
    // waiting item can be installed.
    EXPECT_EQ(selected()->removeDelegate(), loader());
    EXPECT_EQ(selected()->itemName(), "TestBallDefinition");
    EXPECT_EQ(loader()->loadedItemID(), "TestBall");
    EXPECT_EQ(changes, (std::vector<std::string>{"HXTestBallController"}));
    EXPECT_TRUE(log.contains("HXElementsLoader :: TestBall loaded"));

    HXGameItemController* first = selected();
    // Choosing the installed item again must neither rebuild the controller nor announce a change,
    // hence the check on the pointer and on the count of one.
    loader()->loadElementWithItemID("TestBall");
    EXPECT_EQ(selected(), first) << "the installed item stays";
    EXPECT_EQ(changes.size(), 1u);
}

TEST_F(ItemSelectionTest, ASecondChoiceWhileTheControllerLeavesReplacesTheFirst) {
    auto leaver = make<SlowLeaver>();
    leaver->init();
    // Puts the leaver in the place of an installed controller by hand. Without the delegate the
    // loader would not hear of its leaving; without the selection it would have nothing to ask to
    // leave.
    leaver->setRemoveDelegate(loader());
    layer->setSelectedItemController(leaver.get());
    layer->addChildZTag(leaver.get(), 0, kQKNodeTagInvalid);
    layer->onEnter();  // the stage shows: no other scene covers it
    // Compared with the count at this point, so locks already held do not disturb the check.
    const int locks = qkUserInteractionLockCount();
    loader()->loadElementWithItemID("TestBall");
    // The second choice asks the leaver once more and overwrites the waiting item, but must not
    // take a second lock: a single release follows when the leaver goes.
    loader()->loadElementWithItemID("TestHeavyBall");
    EXPECT_EQ(leaver->asked, 2);
    EXPECT_EQ(qkUserInteractionLockCount(), locks + 1) << "the lock is taken once";
    EXPECT_EQ(selected(), leaver.get());
    // Leaving runs the whole chain before it returns: the lock is released, the waiting item is
    // installed and the change is announced. No frame has to pass before the checks.
    leaver->leaveNow();
    EXPECT_EQ(qkUserInteractionLockCount(), locks);
    ASSERT_TRUE(selected());
    EXPECT_EQ(selected()->className(), "HXTestBallController");
    EXPECT_EQ(loader()->loadedItemID(), "TestHeavyBall");
    EXPECT_EQ(changes, (std::vector<std::string>{"HXTestBallController"})) << "only the second item was installed";
    EXPECT_EQ(leaver->parent(), nullptr);
    layer->onExit();
}

TEST_F(ItemSelectionTest, AnUnknownControllerClassGivesALogLineAndNoController) {
    LogCapture log;
    loader()->loadElementWithItemID("TestBrokenController");
    EXPECT_EQ(selected(), nullptr);
    EXPECT_TRUE(log.contains("HXNoSuchController"));
    EXPECT_EQ(loader()->loadedItemID(), "TestBrokenController");
    // The change is announced with the class name from the description even though no such class
    // can be made, and the item still counts as loaded.
    EXPECT_EQ(changes, (std::vector<std::string>{"HXNoSuchController"}));
}

TEST_F(ItemSelectionTest, ClearingTheSelectionAndLinks) {
    loader()->loadElementWithItemID("TestBall");
    // A null ID clears the selection. The ball controller leaves on request, so the selection is
    // already empty when the call returns.
    loader()->loadElementWithItemID(nullptr);
    EXPECT_EQ(selected(), nullptr);
    EXPECT_FALSE(loader()->hasLoadedItem());
    EXPECT_EQ(changes.back(), "<nil>");

    // The list of opened links is shared, so the test measures its growth instead of its size.
    const size_t opened = Links::openedURLs().size();
    loader()->loadElementWithItemID("TestBallLink");
    ASSERT_EQ(Links::openedURLs().size(), opened + 1);
    EXPECT_EQ(Links::openedURLs().back(), "https://example.org/grumbo");
    // The two entries are the choice of the ball and the clearing after it.
    EXPECT_EQ(changes.size(), 2u) << "a link changes no controller";
}

TEST_F(ItemSelectionTest, TheControllerReadsItsDescription) {
    loader()->loadElementWithItemID("TestHeavyBall");
    ASSERT_TRUE(selected());
    // 0.5 x 255 is 127.5, and the fraction is dropped.
    EXPECT_EQ(selected()->bgrColor().r, 127) << "brightness 0.5 gives grey 127";
    EXPECT_EQ(selected()->bgrColor().b, 127);
    EXPECT_EQ(HXPhysicalParticlesCache::sharedCache()->particlesCacheSize(), 40u);
    EXPECT_EQ(selected()->itemName(), "TestHeavyBallDefinition");
    EXPECT_EQ(selected()->itemName(), "TestHeavyBallDefinition") << "one name in an array always comes back";
    loader()->loadElementWithItemID("TestBall");
    EXPECT_EQ(HXPhysicalParticlesCache::sharedCache()->particlesCacheSize(), 120u) << "the leaving controller resets the pool";

    auto two = make<HXGameItemController>();
    two->initWithDictionary(Dictionary::create({{"InfoDictionary", Value(Array::create({Value("a"), Value("b")}))}}).get());
    const std::string first = two->itemName();
    for (int i = 0; i < 6; ++i) {
        const std::string next = two->itemName();
        // No name may come twice running, so two names must alternate. If the first is "a", round
        // 0 has to give "b", round 1 "a", and so on.
        EXPECT_NE(next, i % 2 == 0 ? first : (first == "a" ? "b" : "a"));
    }
    auto number = make<HXGameItemController>();
    // A number is neither a name nor a list of names, and gives an empty name.
    number->initWithDictionary(Dictionary::create({{"InfoDictionary", Value(3)}}).get());
    EXPECT_EQ(number->itemName(), "");
}

TEST_F(ItemSelectionTest, TheBallControllerDropsBallsWhereTouchesLand) {
    loader()->loadElementWithItemID("TestBall");
    QKTouchSet touches;
    // The touches land at x = 120, 180 and 240 points; the first is 120 / 15 = 8 m in the world.
    for (long id = 1; id <= 3; ++id) touches.push_back(touchAt(id, Point(60.0f * id + 60, 200)));
    layer->touchesBeganWithEvent(touches, nullptr);
    ASSERT_EQ(registry()->gameObjects().size(), 3u);
    EXPECT_EQ(registry()->gameObjects()[0]->objectDefinitionName(), "TestBallDefinition");
    EXPECT_NEAR(registry()->gameObjects()[0]->objBody()->GetPosition().x, 120.0f / 15, 1e-4f);
}

TEST(ItemSelectionWithoutAFieldTest, ChoosingBeforeThePlayFieldExistsChangesNothing) {
    // This test runs without the fixture and needs the layers of earlier tests to be gone, or the
    // loader would find a play field.
    ASSERT_FALSE(HXGameLayer::sharedLayer()) << "a play field was left alive";
    LogCapture log;
    // A loader kept from an earlier test could still hold a loaded item, so the test starts from a
    // new one and leaves none behind.
    HXElementsLoader::purgeSharedLoader();
    HXElementsLoader::sharedLoader()->loadElementWithItemID("TestBall");
    EXPECT_TRUE(log.contains("no play field yet"));
    EXPECT_FALSE(HXElementsLoader::sharedLoader()->hasLoadedItem()) << "so choosing it later still installs it";
    HXElementsLoader::purgeSharedLoader();
}
