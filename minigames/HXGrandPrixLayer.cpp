/*
 * Shows the collection as a scrolling list of rows under a title and a back button. Init builds
 * one cell per element and makes this layer the delegate of both the scroll view and the cells. A
 * tap runs from the scroll view to a row, to the card under the finger, and back here to open the
 * card pages. Dimming the background and locking the back button go through the same delegate
 * methods.
 */
#include "minigames/HXGrandPrixLayer.h"

#include <algorithm>
#include <cmath>

#include "audio/HXAudioPlayer.h"
#include "core/HXGlobalStatistic.h"
#include "engine/QKActionIntervalAdded.h"
#include "engine/QKDirector.h"
#include "engine/QKFileUtils.h"
#include "minigames/HXCollectionLayer.h"
#include "minigames/HXSlotsGameSceneDelegate.h"
#include "minigames/HXSlotsManager.h"
#include "minigames/HXSlotsMenu.h"
#include "platform/Log.h"
#include "ui/HXWindow.h"

Ptr<HXGrandPrixLayer> HXGrandPrixLayer::layerWithSceneDelegate(HXSlotsGameSceneDelegate* delegate) {
    auto l = make<HXGrandPrixLayer>();
    l->setSceneDelegate(delegate);
    return l->init() ? l : Ptr<HXGrandPrixLayer>();
}

HXGrandPrixLayer::~HXGrandPrixLayer() { sceneDelegate_.set(nullptr); }

bool HXGrandPrixLayer::init() {
    const Size win = hxWinSize();
    const float W = win.width, H = win.height, f = scaleFactor_ = qkContentScaleFactor();
    const Point C = hxWinCenter();
    if ((titleSprite_ = QKSprite::spriteWithSpriteFrameName("GP_Collection_TITLE.png"))) {
        titleSprite_->setPosition(Point(W / 2, 0.921875f * H));
        addChildZ(titleSprite_.get(), 1);
    }
    if (Ptr<QKSprite> back = QKSprite::spriteWithSpriteFrameName("Collection_BG.png")) {
        back->setPosition(Point(W / 2, H / 2 - 20 * f));
        addChildZ(back.get(), 1);
    }
    Ptr<QKSprite> normal = QKSprite::spriteWithSpriteFrameName("Collection_BACK_normal.png");
    Ptr<QKSprite> pressed = QKSprite::spriteWithSpriteFrameName("Collection_BACK_pressed.png");
    menu_ = HXSlotsMenu::menu();
    menu_->setPosition(Point(0, 0));
    // Without both frames the menu stays empty and closeButton_ stays null, which is why later
    // uses test it.
    if (normal && pressed) {
        closeButton_ = QKMenuItemSprite::itemFromNormalSpriteSelectedSpriteTargetSelector(
            normal.get(), pressed.get(), this, callfuncO_selector(HXGrandPrixLayer::close));
        closeButton_->setPosition(QKDevice::currentDevice()->is4Inch() ? Point(57, H - 58)
                                                                       : Point(W / 2 - 211 * f, 0.921875f * H));
        menu_->addChild(closeButton_.get());
    } else {
        QKLog("collection: the back button's frames are missing");
    }
    addChildZ(menu_.get(), 10);

    scrollView_ = QKScrollView::viewWithCGSize(f == 1 ? Size(459, 262) : Size(914, 524));
    scrollView_->setPosition(Point(C.x - 230.5f * f, C.y - 151 * f));
    scrollView_->setEnableXScroll(false);
    scrollView_->setEnableYScroll(true);
    scrollView_->setRewinderColor(qkColor3B{125, 110, 135});
    scrollView_->setScrollDelegate(this);
    addChildZ(scrollView_.get(), 2);

    std::vector<const HXSlotsManager::Element*> rows;
    for (const auto& e : HXGlobalStatistic::sharedStatistic()->slotsManager()->elements()) rows.push_back(&e);
    // A stable sort, so elements with equal numbers keep the manager's order.
    std::stable_sort(rows.begin(), rows.end(),
                     [](auto* a, auto* b) { return a->numberInCollection < b->numberInCollection; });
    for (size_t i = 0; i < rows.size(); ++i) {
        Ptr<HXGrandPrixCell> cell = make<HXGrandPrixCell>();
        if (!cell->initWithDictionaryItemIdAndCGSize(*rows[i], rows[i]->itemID.empty() ? rows[i]->key : rows[i]->key,
                                                     Size(457, 110)))
            continue;
        cell->setDelegate(this);
        // Rows hang downwards from the container's origin, 110 apart at scale 1: row 0 at y =
        // -130, row 1 at -240. rowIndexForContentY() counts on this spacing.
        cell->setPosition(Point(5, -130 * f - 110 * f * static_cast<float>(i)));
        scrollView_->addChild(cell.get());
        cellArray_.push_back(cell);
    }
    // Brings the first row to the top of the view: at scale 1 it lies at 282 - 130 = 152 and its
    // 110 of height reach 262, the view's height.
    scrollView_->setContainerPosition(Point(0, 282 * f));
    setIsTouchEnabled(true);
    return true;
}

void HXGrandPrixLayer::registerWithTouchDispatcher() {
    // Swallowing keeps a touch this layer claims from going on to delegates later in the order.
    QKTouchDispatcher::sharedDispatcher()->addTargetedDelegatePrioritySwallowsTouches(this, kTouchPriority, true);
}

void HXGrandPrixLayer::close(Object*) {
    // The delegate may let go of the layer while closing it, so it is held until the call returns.
    Ptr<HXGrandPrixLayer> keep(this);
    HXAudioPlayer::sharedPlayer()->playSystemSound("button_click.wav");
    if (HXSlotsGameSceneDelegate* d = sceneDelegate_.get()) d->close(this);
}

unsigned HXGrandPrixLayer::rowIndexForContentY(float y, float f, unsigned rows) {
    // With no rows the clamp's upper bound would be -1, below its lower bound, which std::clamp
    // does not allow.
    if (rows == 0) return 0;
    // At scale 1, y = -75 gives 185 / 110, floored to 1, so row 0; y = -200 gives 310 / 110,
    // floored to 2, so row 1. Taps far below the list clamp to the last row.
    const long i = static_cast<long>(std::floor(std::fabs(y - 110 * f) / (110 * f))) - 1;
    return static_cast<unsigned>(std::clamp<long>(i, 0, static_cast<long>(rows) - 1));
}

void HXGrandPrixLayer::scrollViewTapAtPosition(QKScrollView* view, Point p) {
    // The rows lie below the container's origin, so a tap at zero or above meets none.
    if (!(p.y < 0) || cellArray_.empty() || !view) return;
    const Point world = view->container()->convertToWorldSpace(p);
    HXGrandPrixCell* row =
        cellArray_[rowIndexForContentY(p.y, scaleFactor_, static_cast<unsigned>(cellArray_.size()))].get();
    Ptr<HXGrandPrixCell> keep(row);
    // Loops over a copy, which holds the cards while cardClick() runs delegate code.
    for (const Ptr<HXGrandPrixItem>& card : std::vector<Ptr<HXGrandPrixItem>>(row->itemsArray()))
        if (card->worldRect().containsPoint(world)) row->cardClick(card.get());
}

bool HXGrandPrixLayer::scrollViewGetRectForChild(QKScrollView*, QKNode* child, Rect& rect) {
    if (!child) return false;
    // Treats the child's position as its lower left corner, matching how the rows are placed.
    rect = Rect(child->position().x, child->position().y, child->contentSize().width, child->contentSize().height);
    return true;
}

// Returns false with the screen unchanged when the pages cannot be made, and the row then skips
// its dimming and fading. The tap is counted either way.
bool HXGrandPrixLayer::addCollectionNodeWithItemAndPageAndPositionSender(const std::string& element, unsigned page,
                                                                        Point start, HXGrandPrixCell* row) {
    ++cardTaps_;
    Ptr<HXCollectionLayer> pages = HXCollectionLayer::layerWithItemIdAndPageAndPosition(element, page, start);
    if (!pages) return false;
    pages->setScale(HXCollectionLayer::kOpeningScale);
    pages->setCell(row);
    pages->setCollectionDelegate(this);
    addChildZ(pages.get(), 10);
    pages->showCollection();
    cardPages_ = pages.get();
    // The back button stays off while the pages are open, until setCloseButtonEnabled(true) is
    // called.
    setCloseButtonEnabled(false);
    return true;
}

void HXGrandPrixLayer::changeBackgroundBrightness(float b) {
    // Clamped before the cast, since a float outside the range of uint8_t has no defined result:
    // 0.5 gives 127, and 1.5 gives 255 rather than 382.
    const auto v = static_cast<uint8_t>(std::clamp(std::floor(255 * b), 0.0f, 255.0f));
    const qkColor3B c{v, v, v};
    for (auto& row : cellArray_) row->runAction(QKTintAmbientTo::actionWithDurationColor3B(0.1f, c).get());
    if (titleSprite_) titleSprite_->runAction(QKTintAmbientTo::actionWithDurationColor3B(0.1f, c).get());
    if (closeButton_) closeButton_->runAction(QKTintAmbientTo::actionWithDurationColor3B(0.1f, c).get());
    if (HXSlotsGameSceneDelegate* d = sceneDelegate_.get()) d->tintBackgroundWithDurationColor(0.1f, c);
}

void HXGrandPrixLayer::setCloseButtonEnabled(bool on) {
    if (closeButton_) closeButton_->setIsEnabled(on);
}
