// The grand prix collection as the player opens it from the slot machine: the grand prix
// button puts a list in the machine's place with one row per element in the order of its
// number in the collection, each row's five cards shown won or as question marks and a wreath
// for a complete element; a tap on a small card opens that card's pages, dims the screen and
// turns the back button off, a tap between two cards opens nothing; the back button brings
// the machine back.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/HXGlobalStatistic.h"
#include "engine/QKDirector.h"
#include "engine/QKMenuItem.h"
#include "engine/QKScrollView.h"
#include "engine/QKSpriteFrameCache.h"
#include "engine/QKTouch.h"
#include "engine/QKTouchDispatcher.h"
#include "minigames/HXCollectionLayer.h"
#include "minigames/HXGrandPrixCell.h"
#include "minigames/HXGrandPrixLayer.h"
#include "tests/minigames/SlotsStageSupport.h"
#include "tests/support/DrawnTestSupport.h"

namespace {

struct GrandPrixRulesTest : SlotsSceneTest {
    long touchId = 40;
    double clock = 0;
    HXSlotsManager* slots() { return HXGlobalStatistic::sharedStatistic()->slotsManager(); }
    void SetUp() override {
        SlotsSceneTest::SetUp();
        if (HasFatalFailure()) return;
        QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName("GrandPrixCollection.plist",
                                                                                        "GrandPrixCollection.png");
    }
    // A finger down and up at a window point.
    void tapAt(Point world) {
        QKDirector* director = QKDirector::sharedDirector();
        Ptr<QKTouch> t = make<QKTouch>(++touchId, director->convertToUI(world), clock);
        QKTouchDispatcher::sharedDispatcher()->touchesBeganWithEvent({t}, nullptr);
        clock += 0.05;
        t->setPhase(QKTouchPhase::Ended);
        QKTouchDispatcher::sharedDispatcher()->touchesEndedWithEvent({t}, nullptr);
        frame();
    }
    static Point centreOf(QKNode* n) {
        const Rect r = drawnRect(n);
        return Point(r.midX(), r.midY());
    }
    // The grand prix button tapped: the collection in the machine's place.
    HXGrandPrixLayer* openByButton() {
        tapAt(machine()->grandPrixButtonWorldPosition());
        run(0.2f);
        return scene->collectionLayer();
    }
    // Whether a sprite under the node shows the frame.
    static bool showsUnder(QKNode* n, const std::string& frame) {
        for (const Ptr<QKNode>& c : n->children()) {
            if (auto* sprite = dynamic_cast<QKSprite*>(c.get()); sprite && showsFrame(sprite, frame)) return true;
            if (showsUnder(c.get(), frame)) return true;
        }
        return false;
    }
};

TEST_F(GrandPrixRulesTest, ItListsEveryElementInCollectionOrderWithItsWonCardsAndAWreathWhenComplete) {
    const std::vector<HXSlotsManager::Element>& elements = slots()->elements();
    ASSERT_GE(elements.size(), 3u);
    const std::string some = elements[0].key, all = elements[1].key;
    win(slots(), some, 3);
    win(slots(), all, 5);
    HXGrandPrixLayer* list = openByButton();
    ASSERT_TRUE(list);
    EXPECT_FALSE(machine()->parent()) << "the list takes the machine's place";
    const float f = qkContentScaleFactor();
    const auto& rows = list->cellArray();
    ASSERT_EQ(rows.size(), elements.size());
    std::vector<const HXSlotsManager::Element*> order;
    for (const auto& e : elements) order.push_back(&e);
    std::stable_sort(order.begin(), order.end(),
                     [](auto* a, auto* b) { return a->numberInCollection < b->numberInCollection; });
    EXPECT_EQ(list->scrollView()->container()->position(), Point(0, 282 * f)) << "the first row at the top";
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(order[i]->key);
        HXGrandPrixCell* row = rows[i].get();
        EXPECT_EQ(row->itemId(), order[i]->key) << "row " << i;
        EXPECT_NEAR(row->position().x, 5, 1e-3f);
        EXPECT_NEAR(row->position().y, -130 * f - 110 * f * static_cast<float>(i), 1e-3f);
        const size_t won = row->itemId() == all ? 5 : row->itemId() == some ? 3 : 0;
        EXPECT_EQ(showsUnder(row, "Collection_BAY-wreath.png"), won == 5) << "a wreath only round a complete element";
        const Size size = row->contentSize();
        ASSERT_EQ(row->itemsArray().size(), 5u);
        for (size_t k = 0; k < 5; ++k) {
            SCOPED_TRACE(k);
            QKSprite* card = row->itemsArray()[k].get();
            EXPECT_TRUE(showsFrame(card, k < won ? order[i]->cards[k].smallFrameName : HXGrandPrixCell::kUnknownCardFrame));
            EXPECT_NEAR(card->position().x, 70 * f + 0.165f * size.width + 65 * f * static_cast<float>(k), 0.01f);
            EXPECT_NEAR(card->position().y, size.height / 2, 0.01f);
        }
    }
}

TEST_F(GrandPrixRulesTest, ATapOnACardOpensItsPagesDimsTheScreenAndTurnsTheBackButtonOffButNotBetweenCards) {
    HXGrandPrixLayer* list = openByButton();
    ASSERT_TRUE(list && !list->cellArray().empty());
    HXGrandPrixCell* top = list->cellArray()[0].get();
    QKSprite* second = top->itemsArray()[1].get();
    QKSprite* third = top->itemsArray()[2].get();
    const Rect a = drawnRect(second), b = drawnRect(third);
    ASSERT_LT(a.maxX(), b.minX()) << "the cards stand apart";
    tapAt(Point((a.maxX() + b.minX()) / 2, a.midY()));
    EXPECT_EQ(list->cardPages(), nullptr) << "a tap between two cards opens nothing";
    EXPECT_TRUE(list->closeButton()->isEnabled());

    tapAt(centreOf(third));
    run(0.2f);
    HXCollectionLayer* pages = list->cardPages();
    ASSERT_TRUE(pages) << "the tapped card's pages open";
    EXPECT_EQ(pages->currentPage(), -2) << "at the third card";
    EXPECT_FALSE(list->closeButton()->isEnabled()) << "the back button is off while the pages are open";
    for (QKNode* dimmed : {static_cast<QKNode*>(top), static_cast<QKNode*>(list->closeButton())}) {
        EXPECT_NEAR(dimmed->ambientColor().r, 127.0f / 255, 0.01f) << "dimmed to half";
        EXPECT_NEAR(dimmed->ambientColor().b, 127.0f / 255, 0.01f);
    }
}

TEST_F(GrandPrixRulesTest, TheBackButtonTakesTheListAwayAndBringsTheMachineBack) {
    HXGrandPrixLayer* list = openByButton();
    ASSERT_TRUE(list && list->closeButton());
    tapAt(centreOf(list->closeButton()));
    run(0.1f);
    EXPECT_EQ(scene->collectionLayer(), nullptr);
    EXPECT_EQ(machine()->parent(), scene.get()) << "the machine is back";
}

}  // namespace
