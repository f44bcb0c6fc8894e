/*
 * Moves the notepad between its resting places and fills its page. The flags isActive_,
 * isDragging_ and hidden_ decide where it may slide and whether the cells show; two parallel
 * stacks, of data sources and of page numbers, decide what it shows. A change of source or page
 * ends in refresh, which drops the cells and asks the top source for new ones. Touches are matched
 * against those cells and passed to the source, which may rebuild the page inside the callback, so
 * the handlers hold references while calling it. init has to succeed first, since the arrows, menu
 * and swing are used without null checks.
 */
#include "ui/HXNotepad.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "audio/HXAudioPlayer.h"
#include "character/NewGrumbo.h"
#include "economy/HXBankButton.h"
#include "core/HXGlobalStatistic.h"
#include "economy/progression/HXPowerUpMenu.h"
#include "engine/HXWorldGlobals.h"
#include "engine/EAGLView.h"
#include "engine/HXPropertyOccilator.h"
#include "engine/QKActionEase.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKDirector.h"
#include "engine/QKLabelBMFont.h"
#include "engine/QKMenu.h"
#include "engine/QKMenuItemSprite.h"
#include "engine/QKSprite.h"
#include "platform/Clock.h"
#include "platform/NotificationCenter.h"
#include "ui/HXMenuDots.h"
#include "ui/HXMenuItemCell.h"
#include "ui/HXMenuLayer.h"
#include "ui/HXTabBarNode.h"
#include "ui/HXWidgetDump.h"
#include "wardrobe/HXWardrobeLoader.h"

namespace {
constexpr const char* kHeaderFont = "category-FONT.fnt";
// One tag is shared by these moves so that starting one can stop whichever is running; two at once
// would both set the position.
constexpr int kMoveActionTag = 0x4e50;  // the notepad's own moves (open, close, show, hide)


}  // namespace

// The notepad's origin rests 5 units above the top edge, before scaling. The open position is 320
// units below that edge, so the full travel is 325 units.
Point HXNotepad::closedPosition() {
    return Point(0, QKDirector::sharedDirector()->winSize().height + 5 * qkContentScaleFactor());
}
Point HXNotepad::openPosition() {
    return Point(0, QKDirector::sharedDirector()->winSize().height - 320 * qkContentScaleFactor());
}
// 200 units above the closed position, which takes the part that hangs below the origin off the
// screen too.
Point HXNotepad::pushedAwayPosition() {
    return Point(0, QKDirector::sharedDirector()->winSize().height + 5 * qkContentScaleFactor() + 200 * qkContentScaleFactor());
}

Ptr<HXNotepad> HXNotepad::node() {
    Ptr<HXNotepad> notepad = make<HXNotepad>();
    if (!notepad->init()) return nullptr;
    return notepad;
}

HXNotepad::HXNotepad() = default;

HXNotepad::~HXNotepad() {
    // The observer added in init captures this, so it has to be gone before the object is.
    NotificationCenter::defaultCenter().removeObserver(this);
    chooseCell_ = nullptr;
    for (const Ptr<QKNode>& cell : currentCells_) cell->removeFromParentAndCleanup(true);
}

bool HXNotepad::init() {
    // u is half the content scale, so the layout numbers below count in half units: at scale 2, 21
    // * u is 21.
    const float u = qkContentScaleFactor() / 2;
    setPosition(closedPosition());
    setIsTouchEnabled(true);

    backgroundA_ = HXTabBarNode::frameSprite("NP_Notepad_a.png");
    const Size page = backgroundA_->contentSize();
    const Point pageCentre(page.width / 2 - 21 * u, page.height / 2 - 85 * u);
    backgroundA_->setPosition(pageCentre);
    addChildZ(backgroundA_.get(), 0);
    Ptr<QKSprite> back = HXTabBarNode::frameSprite("NP_Notepad_b.png");
    back->setPosition(pageCentre);
    // The three pictures are layered around the content: this one at -100, the page at 0, the
    // front one at 200. Cells at 1, the bank button and arrows at 2 and the title and dots at 5
    // lie between the page and the front picture.
    addChildZ(back.get(), -100);
    backgroundC_ = HXTabBarNode::frameSprite("NP_Notepad_c.png");
    backgroundC_->setPosition(pageCentre);
    addChildZ(backgroundC_.get(), 200);
    // Skew and vertical scale work about the anchor point, so this is the spot that stays put
    // while update swings the picture.
    backgroundC_->changeAnchorPoint(Point(0.196f, 0.105f));

    Ptr<QKSprite> line = HXTabBarNode::frameSprite("NP_Line.png");
    line->setPosition(Point(page.width / 2 + 0.4f * HXPTMRatio, page.height / 2 + 10.1f * HXPTMRatio));
    backgroundA_->addChildZ(line.get(), 1);

    header_ = QKLabelBMFont::labelWithStringFntFile("", kHeaderFont);
    // The title is optional: without the label the notepad still works, and refreshHeader and
    // fitHeader return early.
    if (header_) {
        header_->setPosition(HXTabBarNode::standardHeaderPosition());
        addChildZ(header_.get(), 5);
    }

    backButton_ = QKMenuItemSprite::itemFromNormalSpriteSelectedSpriteTargetSelector(
        HXTabBarNode::leftRedArrowSprite().get(), HXTabBarNode::leftRedArrowPressedSprite().get(), this,
        callfuncO_selector(HXNotepad::backButtonPressed));
    backButton_->setPosition(HXTabBarNode::standartLeftRedArrowPosition());
    prevPageButton_ = QKMenuItemSprite::itemFromNormalSpriteSelectedSpriteTargetSelector(
        HXTabBarNode::leftBlueArrowSprite().get(), HXTabBarNode::leftBlueArrowPressedSprite().get(), this,
        callfuncO_selector(HXNotepad::pageButtonPressed));
    prevPageButton_->setPosition(HXTabBarNode::standartLeftBlueArrowPosition());
    nextPageButton_ = QKMenuItemSprite::itemFromNormalSpriteSelectedSpriteTargetSelector(
        HXTabBarNode::rightBlueArrowSprite().get(), HXTabBarNode::rightBlueArrowPressedSprite().get(), this,
        callfuncO_selector(HXNotepad::pageButtonPressed));
    nextPageButton_->setPosition(HXTabBarNode::standartRightBlueArrowPosition());
    menu_ = QKMenu::menuWithItems({backButton_.get(), prevPageButton_.get(), nextPageButton_.get()});
    addChildZ(menu_.get(), 2);

    // The oscillator writes its value straight into the skew of the front picture; update feeds
    // and steps it.
    notepadBottomSkewOccilator_ = HXPropertyOccilator::propertyOccilatorWithTargetSetterSelector(
        backgroundC_.get(), floatsetter_selector(QKNode::setSkewX));
    sOccilatorParameters swing;
    swing.baseValue = 4;
    swing.amplitude = 5;
    swing.frequencyHz = 0.2f;
    swing.frequencyHzPerImpulse = 0.3f;
    swing.damping = 0.2f;
    notepadBottomSkewOccilator_->setParameters(swing);

    NotificationCenter::defaultCenter().addObserver(this, kItemIsBoughtNotification, [this](Notification* n) {
        unlockCellWithName(n);
    });
    scheduleUpdate();
    // No source has been pushed yet, so this hides all three arrows until the first refresh.
    refreshButtonsVisibility();
    return true;
}

// ---- opening and closing ----

void HXNotepad::open() {
    // While hidden_ is set the call does nothing; show has to clear the flag first.
    if (hidden_) return;
    isActive_ = true;
    ++timesOpened_;
    const float s = qkContentScaleFactor();
    const Point target = openPosition();
    // Stopping a closing move also drops the notepadClosed call at its end, which would otherwise
    // hide the cells of a notepad that has just been reopened.
    stopActionByTag(kMoveActionTag);
    Ptr<QKFiniteTimeAction> move;
    // Near its goal, as after a long drag, it slides straight there in 0.2 s. Farther away it runs
    // past the goal, springs back above it and settles, 0.51 s in all. At scale 1, 100 units to go
    // gives the plain slide, and the full 325 gives the bounce.
    if (std::abs(static_cast<int>(target.y - position().y)) < 105 * s) {
        move = QKMoveTo::actionWithDurationPosition(0.2f, target);
    } else {
        move = QKSequence::actions(
            {QKMoveTo::actionWithDurationPosition(0.21f, Point(target.x, target.y - 0.8f * HXPTMRatio)).get(),
             QKMoveTo::actionWithDurationPosition(0.1f, Point(target.x, target.y + 0.64f * HXPTMRatio)).get(),
             QKMoveTo::actionWithDurationPosition(0.2f, target).get()});
    }
    move->setTag(kMoveActionTag);
    runAction(move.get());
    // Multi-touch stays off while the notepad is open; close turns it on again.
    qkSetMultipleTouchEnabled(false);
    HXGlobalStatistic::sharedStatistic()->saveMoney();
    for (const Ptr<QKNode>& cell : currentCells_) {
        // Shown already when a tab drag began; also when opened without one.
        cell->setVisible(true);
        if (auto* c = dynamic_cast<HXNotepadCell*>(cell.get())) c->notepadWillOpen(this);
    }
    refreshApplinks();
}

void HXNotepad::close() {
    // A drag that is let go before opening also ends here, with isActive_ still false, so either
    // flag is enough.
    if (!isActive_ && !isDragging_) return;
    // Cleared before the animation starts, so during the 0.55 s of closing the cells no longer
    // react to a finger and the banner is already withdrawn.
    isActive_ = false;
    const Point here = position();
    const Point closed = closedPosition();
    stopActionByTag(kMoveActionTag);
    // A short dip down, an eased run to a little above the closed position, then a drop onto it.
    // The callback comes last because the cells must remain visible until the page is off the
    // screen.
    Ptr<QKFiniteTimeAction> move = QKSequence::actions(
        {QKMoveTo::actionWithDurationPosition(0.1f, Point(here.x, here.y - 0.8f * HXPTMRatio)).get(),
         QKEaseExponentialInOut::actionWithAction(
             QKMoveTo::actionWithDurationPosition(0.3f, Point(closed.x, closed.y + 0.8f * HXPTMRatio)).get())
             .get(),
         QKMoveTo::actionWithDurationPosition(0.15f, closed).get(),
         QKCallFunc::actionWithTargetSelector(this, callfunc_selector(HXNotepad::notepadClosed)).get()});
    move->setTag(kMoveActionTag);
    runAction(move.get());
    qkSetMultipleTouchEnabled(true);
    HXGlobalStatistic::sharedStatistic()->saveMoney();
    for (const Ptr<QKNode>& cell : currentCells_)
        if (auto* c = dynamic_cast<HXNotepadCell*>(cell.get())) c->notepadWillHide(this);
    refreshApplinks();
}

void HXNotepad::notepadClosed() {
    // hide does not move an open notepad, it just sets the flag; the push further up is made here,
    // once closing is done.
    if (hidden_) {
        stopActionByTag(kMoveActionTag);
        Ptr<QKMoveTo> move = QKMoveTo::actionWithDurationPosition(0.5f, pushedAwayPosition());
        move->setTag(kMoveActionTag);
        runAction(move.get());
    }
    for (const Ptr<QKNode>& cell : currentCells_) cell->setVisible(false);
    if (HXWardrobeLoader* wardrobe = HXWardrobeLoader::sharedLoader()) wardrobe->notepadeColsed();
}

void HXNotepad::notepadWillOpen() {
    if (HXPowerUpMenu* powerUps = HXGlobalStatistic::sharedStatistic()->powerUpManager().powerUpMenu())
        powerUps->setNeedCloseMenu(true);
    // refresh leaves the cells of a closed notepad invisible, so they have to be switched on
    // before the drag brings the page into view.
    for (const Ptr<QKNode>& cell : currentCells_) cell->setVisible(true);
    HXWardrobeLoader* wardrobe = HXWardrobeLoader::sharedLoader();
    if (wardrobe && wardrobe->isWardobeOpen()) {
        HXGlobalStatistic::sharedStatistic()->clearScreen();
        if (NewGrumbo* grumbo = NewGrumbo::mainCharacter()) grumbo->prepareGrumboBeforeOpenWardrobe();
    }
}

void HXNotepad::show() {
    // Brings it back to the closed position, not to an open one; open works again from here on.
    hidden_ = false;
    stopActionByTag(kMoveActionTag);
    Ptr<QKMoveTo> move = QKMoveTo::actionWithDurationPosition(0.3f, closedPosition());
    move->setTag(kMoveActionTag);
    runAction(move.get());
}

void HXNotepad::hide() {
    hidden_ = true;
    // An open notepad keeps its place for now. The flag is remembered, and notepadClosed carries
    // out the move later.
    if (isActive_) return;
    stopActionByTag(kMoveActionTag);
    Ptr<QKMoveTo> move = QKMoveTo::actionWithDurationPosition(0.5f, pushedAwayPosition());
    move->setTag(kMoveActionTag);
    runAction(move.get());
}

// ---- the stack of pages ----

HXNotepadDataSource* HXNotepad::dataSource() const {
    // The top of the stack, or null when nothing has been pushed. The pointer is borrowed: callers
    // that call back into the source wrap it in a Ptr.
    return dataSourceStack_.empty() ? nullptr : dataSourceStack_.back().get();
}

// The new source hears of the push before the old one resigns, and becomes active once its cells
// exist. The page stack grows in step with the source stack: with the main page at 2, a push gives
// {2, 0} and shows page 0, and the later pop returns to {2} and page 2.
void HXNotepad::pushDataSource(HXNotepadDataSource* source) {
    if (!source) return;
    // Holds the source until the stack has its own reference, since the callbacks in between run
    // foreign code.
    Ptr<HXNotepadDataSource> keep(source);
    source->dataSourceWillPushToNotepad(this);
    if (HXNotepadDataSource* top = dataSource()) top->dataSourceWillResignActiveInNotepad(this);
    dataSourceStack_.push_back(keep);
    currentPage_ = 0;
    currentPageStack_.push_back(0);
    refresh();
    if (HXNotepadDataSource* top = dataSource()) top->dataSourceDidBecomeActiveInNotepad(this);
}

void HXNotepad::popDataSource() {
    // The bottom source cannot be popped, so once one has been pushed the notepad keeps something
    // to show.
    if (dataSourceStack_.size() < 2) return;
    // This reference keeps the source alive after it leaves the stack, for its farewell call on
    // the last line, by which time the source below is already active.
    Ptr<HXNotepadDataSource> popped = dataSourceStack_.back();
    popped->dataSourceWillResignActiveInNotepad(this);
    dataSourceStack_.pop_back();
    currentPageStack_.pop_back();
    currentPage_ = currentPageStack_.empty() ? 0 : currentPageStack_.back();
    refresh();
    if (HXNotepadDataSource* top = dataSource()) top->dataSourceDidBecomeActiveInNotepad(this);
    popped->dataSourceDidPopedInNotepad(this);
}

void HXNotepad::refresh() {
    chooseCell_ = nullptr;
    for (const Ptr<QKNode>& cell : currentCells_) cell->removeFromParentAndCleanup(true);
    currentCells_.clear();
    // Held for the whole rebuild, as the source is called several times in the loop.
    Ptr<HXNotepadDataSource> source(dataSource());
    if (source) {
        const unsigned n = source->cellsPerPageNumberForNotepad(this);
        float delay = 0;
        // Indices run on across pages: with 8 cells per page, page 1 asks for 8 to 15. On a last
        // page that is not full the source returns null for the surplus, and those slots are
        // skipped.
        for (unsigned i = n * currentPage_; i < n * currentPage_ + n; ++i) {
            Ptr<QKNode> cell = source->notepadCellWithIndex(this, i);
            if (!cell) continue;
            const Rect rect = source->notepadRectForCellWithIndex(this, i);
            // Position is the cell's centre from here on; highlightCellsAtPoint relies on that
            // when it works out the frame from position and size.
            cell->setAnchorPoint(Point(0.5f, 0.5f));
            cell->setContentSize(rect.size);
            cell->setPosition(Point(rect.midX(), rect.midY()));
            // Cells exist only while the page shows; a closed notepad keeps them hidden.
            cell->setVisible(isActive_ || isDragging_);
            addChildZ(cell.get(), 1);
            currentCells_.push_back(cell);
            if (auto* item = dynamic_cast<HXMenuItemCell*>(cell.get()); item && item->checkIfDiscount()) {
                item->showDiscountAppearAfterDelay(delay);
                // Discounted cells appear one after another, 0.1 s apart; cells without a discount
                // take no turn.
                delay += 0.1f;
            }
        }
    }
    refreshDots();
    refreshHeader();
    refreshBankButton();
    refreshButtonsVisibility();
    // Has to come last: it measures the new title against the bank button and the back arrow,
    // which the calls above have just created, shown or hidden.
    fitHeader();
}

void HXNotepad::refreshDots() {
    if (dots_) dots_->removeFromParentAndCleanup(true);
    const unsigned pages = dataSource() ? dataSource()->pagesNumberForNotepad(this) : 0;
    dots_ = HXMenuDots::dotsWithDesctopCount(static_cast<int>(pages));
    dots_->setPosition(HXTabBarNode::standartDotsPosition());
    dots_->setVisible(pages > 1);
    addChildZ(dots_.get(), 5);
    dots_->setDesctop(static_cast<int>(currentPage_));
}

void HXNotepad::refreshHeader() {
    if (!header_) return;
    header_->setString(dataSource() ? dataSource()->headerLabelForNotepad(this) : std::string());
}

void HXNotepad::fitHeader() {
    if (!header_) return;
    // A long title is narrowed to the page, or to the room it has between the back arrow
    // and the bank button, keeping clear of both.
    const float u = qkContentScaleFactor() / 2;
    const float gap = 8 * u;
    const float mid = header_->position().x;
    float left = mid - 200 * u, right = mid + 200 * u;
    if (backButton_->visible()) {
        // The arrow's position is relative to its menu, so the menu's own offset is added to
        // compare it with the title.
        const Point p = backButton_->position() + menu_->position();
        left = std::max(left, p.x + backButton_->contentSize().width / 2 + gap);
    }
    if (bankButton_) {
        const Rect bank = HXWidgetDump::picturesRect(bankButton_.get());
        // The bank button's rectangle comes in screen coordinates and is brought into the
        // notepad's own before the comparison.
        const Point at = convertToNodeSpace(bank.origin);
        right = std::min(right, at.x - gap);
    }
    // The title stays centred on mid, so the narrower side counts twice. With 150 free on the left
    // and 200 on the right the room is 300: a title 400 wide is scaled to 0.75, one 250 wide stays
    // at 1.
    const float room = 2 * std::max(0.0f, std::min(mid - left, right - mid));
    const float width = header_->contentSize().width;
    // An empty title has width 0, which is not more than the room, so it takes the 1 and there is
    // no division by zero.
    header_->setScale(width > room ? room / width : 1);
}

void HXNotepad::refreshBankButton() {
    // Built afresh on each refresh; bankButton_ stays null on pages whose source does not want it,
    // and fitHeader takes null as no limit on the right.
    if (bankButton_) bankButton_->removeFromParentAndCleanup(true);
    bankButton_ = nullptr;
    if (!dataSource() || !dataSource()->bankButtonEnabledForNotepad(this)) return;
    bankButton_ = HXBankButton::node();
    if (!bankButton_) return;
    bankButton_->setPosition(HXTabBarNode::standartBankButtonPosition());
    addChildZ(bankButton_.get(), 2);
}

void HXNotepad::refreshButtonsVisibility() {
    const unsigned pages = dataSource() ? dataSource()->pagesNumberForNotepad(this) : 0;
    // With three pages, page 0 shows the next arrow, page 1 both and page 2 the previous one. With
    // one page or none, neither shows.
    prevPageButton_->setVisible(currentPage_ > 0 && pages >= 2);
    nextPageButton_->setVisible(pages >= 2 && currentPage_ + 1 != pages);
    backButton_->setVisible(dataSourceStack_.size() > 1);
}

void HXNotepad::pageButtonPressed(Object* button) {
    const unsigned pages = dataSource() ? dataSource()->pagesNumberForNotepad(this) : 0;
    // Both arrows share this handler; a sender other than the previous arrow counts as next.
    const bool previous = button == prevPageButton_.get();
    if (previous && currentPage_ == 0) return;
    // Written as an addition because the numbers are unsigned: with 0 pages, pages - 1 would wrap
    // round to a huge value.
    if (!previous && currentPage_ + 1 >= pages) return;
    HXAudioPlayer::sharedPlayer()->playSystemSound(HXAudioPlayer::kButtonClickSound);
    currentPage_ = previous ? currentPage_ - 1 : currentPage_ + 1;
    // The stack entry follows the page shown, so that popping a deeper source later comes back to
    // this page.
    if (!currentPageStack_.empty()) currentPageStack_.back() = currentPage_;
    refresh();
}

void HXNotepad::backButtonPressed(Object*) {
    HXAudioPlayer::sharedPlayer()->playSystemSound(HXAudioPlayer::kButtonClickSound);
    popDataSource();
}

void HXNotepad::unlockCellWithName(Object* notification) {
    auto* n = dynamic_cast<Notification*>(notification);
    // The notification carries the item's ID as a string; other payloads are ignored.
    if (!n || !n->object().isString()) return;
    const std::string itemID = n->object().asString();
    // Searches the cells on the current page and stops at the first match. Other pages need no
    // update here, since their cells are made new when they are shown.
    for (HXMenuItemCell* cell : currentItemCells()) {
        if (cell->itemID() == itemID) {
            cell->removePriceLabel();
            return;
        }
    }
}

std::vector<HXMenuItemCell*> HXNotepad::currentItemCells() const {
    std::vector<HXMenuItemCell*> cells;
    for (const Ptr<QKNode>& node : currentCells_)
        if (auto* cell = dynamic_cast<HXMenuItemCell*>(node.get())) cells.push_back(cell);
    return cells;
}

void HXNotepad::setChooseCell(HXMenuItemCell* cell) { chooseCell_ = cell; }

// ---- the cross-promotion banner ----

void HXNotepad::increaseHideApplinksRequest() {
    // Requests are counted, so several holders can overlap: with two of them the banner stays away
    // until both have let go.
    ++applinksCounter_;
    refreshApplinks();
}

void HXNotepad::decreaseHideApplinksRequest() {
    // The counter is unsigned; without the check, a surplus call at 0 would wrap it and keep the
    // banner hidden.
    if (applinksCounter_ > 0) --applinksCounter_;
    refreshApplinks();
}

void HXNotepad::refreshApplinks() { setApplinksShown(isActive_ && applinksCounter_ == 0); }

void HXNotepad::setApplinksShown(bool shown) {
    // The menu layer is told of changes only, so refreshApplinks can be called freely.
    if (shown == applinksShown_) return;
    applinksShown_ = shown;
    HXMenuLayer* layer = dynamic_cast<HXMenuLayer*>(parent());
    if (!layer) return;
    if (shown) layer->showAppLinkButton();
    else layer->hideAppLinkButton();
}

// ---- the flap ----

void HXNotepad::update(float dt) {
    HXPropertyOccilator* swing = notepadBottomSkewOccilator_.get();
    // A small random push on each frame keeps the flap moving irregularly.
    swing->setImpulse(swing->impulse() + Random::between(0, 50));
    const float amplitude = swing->amplitude();
    // The picture is tallest at the middle of its swing and shortest at the ends: with base 4 and
    // amplitude 5, skew 4 gives 1.03, and skew 9 or -1 gives 1.00. The check avoids dividing by
    // zero.
    if (amplitude != 0)
        backgroundC_->setScaleY(1.03f - 0.03f * std::fabs(backgroundC_->skewX() - swing->baseValue()) / amplitude);
    // The step is capped at 0.025 s, so a long frame slows the swing down instead of making it
    // leap.
    swing->update(std::min(dt, 0.025f));
}

// ---- touches ----

void HXNotepad::registerWithTouchDispatcher() {
    // With swallowing on, a touch claimed by touchBeganWithEvent does not reach the delegates
    // behind the notepad.
    QKTouchDispatcher::sharedDispatcher()->addTargetedDelegatePrioritySwallowsTouches(this, kTouchPriority, true);
}

bool HXNotepad::touchBeganWithEvent(QKTouch* touch, QKEvent*) {
    return touchBeganAtPoint(convertToNodeSpace(locationInGL(touch)));
}
void HXNotepad::touchMovedWithEvent(QKTouch* touch, QKEvent*) {
    touchMovedAtPoint(convertToNodeSpace(locationInGL(touch)));
}
void HXNotepad::touchEndedWithEvent(QKTouch* touch, QKEvent*) {
    touchEndedAtPoint(convertToNodeSpace(locationInGL(touch)));
}
void HXNotepad::touchCancelledWithEvent(QKTouch* touch, QKEvent* event) { touchEndedWithEvent(touch, event); }

bool HXNotepad::touchBeganAtPoint(Point point) {
    const float s = qkContentScaleFactor();
    // Touches off the 233 by 320 page are refused and left to others.
    if (!Rect(0, 0, 233 * s, 320 * s).containsPoint(point)) return false;
    Ptr<HXNotepadDataSource> source(dataSource());
    // Runs before previosTouchLocation_ is updated, because it compares the two. Between touches
    // that field is (-100, -100), so even a first touch at (0, 0) lies about 141 away and counts
    // as movement, which lets a plain tap pick a cell.
    highlightCellsAtPoint(point);
    previosTouchLocation_ = point;
    if (source) source->notepadTouchBeginAtPoint(this, point);
    return true;
}

void HXNotepad::touchMovedAtPoint(Point point) {
    Ptr<HXNotepadDataSource> source(dataSource());
    highlightCellsAtPoint(point);
    previosTouchLocation_ = point;
    if (source) source->notepadTouchMovedAtPoint(this, point);
}

void HXNotepad::touchEndedAtPoint(Point point) {
    // The select callback may let go of the notepad, which is still used afterwards; this
    // reference keeps it alive to the end.
    Ptr<HXNotepad> keepSelf(this);
    Ptr<HXNotepadDataSource> source(dataSource());
    for (HXMenuItemCell* cell : currentItemCells()) {
        if (!cell->isSelected()) continue;
        // The source may push a page when it hears of the selection, and refresh then drops this
        // cell while it is still in use.
        Ptr<HXMenuItemCell> keep(cell);
        cell->setIsSelected(false);
        if (source) source->notepadCellWasSelected(this, cell);
        // Stopping here matters beyond handling one cell per touch: the list holds plain pointers,
        // and after the callback the remaining ones may belong to deleted cells.
        break;
    }
    previosTouchLocation_ = Point(-100, -100);
    // Goes to the source that was on top when the finger lifted, even if the selection has just
    // put another one there.
    if (source) source->notepadTouchEndAtPoint(this, point);
    chooseCell_ = nullptr;
}

void HXNotepad::highlightCellsAtPoint(Point point) {
    // While the notepad is closed or being dragged, touches do not pick cells.
    if (!isActive_) return;
    Ptr<HXNotepadDataSource> source(dataSource());
    const float s = qkContentScaleFactor();
    const float dx = point.x - previosTouchLocation_.x, dy = point.y - previosTouchLocation_.y;
    // Measured from the previous touch event, not from the start of the touch. At scale 2 the
    // threshold is 6: a step of (3, 4) is 5 long and does not count, (6, 8) is 10 and does.
    const bool moved = std::sqrt(dx * dx + dy * dy) > 3 * s;
    // The source may rebuild the page while it hears a tap: walk a copy.
    const std::vector<Ptr<QKNode>> cells = currentCells_;
    for (const Ptr<QKNode>& node : cells) {
        auto* cell = dynamic_cast<HXMenuItemCell*>(node.get());
        if (!cell) continue;
        const Size size = cell->contentSize();
        const Point c = cell->position();
        const Rect frame(c.x - size.width / 2, c.y - size.height / 2, size.width, size.height);
        const bool inside = frame.containsPoint(point);
        if (!cell->isSelected()) {
            if (inside && moved) {
                // The notepad does not select the cell itself; it reports the finger and leaves
                // setIsSelected(true) to others. While the cell stays unselected, further movement
                // inside it reports it again.
                if (source) source->notepadCellWasTapped(this, cell);
                // Set after the call, because a refresh made by the source during it would clear
                // chooseCell_.
                chooseCell_ = cell;
            }
        } else if (!inside) {
            // Sliding off a cell drops its selection, so lifting the finger elsewhere does not
            // choose it; sliding back on reports it as tapped again.
            cell->setIsSelected(false);
        }
    }
}

void HXNotepad::onExit() {
    // Leaving the stage in mid-touch would cost the source its end event, so it gets one here, at
    // a point far off the page.
    if (HXNotepadDataSource* source = dataSource()) source->notepadTouchEndAtPoint(this, Point(-1000, -1000));
    QKLayer::onExit();
}

// ---- banner hiders ----

Ptr<HXNotepadApplinksHider> HXNotepadApplinksHider::hiderWithNotepad(HXNotepad* notepad) {
    Ptr<HXNotepadApplinksHider> hider = make<HXNotepadApplinksHider>();
    if (!hider->initWithNotepad(notepad)) return nullptr;
    return hider;
}

bool HXNotepadApplinksHider::initWithNotepad(HXNotepad* notepad) {
    if (!notepad) return false;
    notepad_ = notepad;
    // Paired with the decrease in the destructor, so one living hider stands for one request.
    notepad->increaseHideApplinksRequest();
    return true;
}

HXNotepadApplinksHider::~HXNotepadApplinksHider() {
    // The notepad is held weakly: a hider neither keeps it alive nor touches it once it is gone.
    // After a failed init the pointer is empty, so no request is withdrawn that was not made.
    if (HXNotepad* notepad = notepad_.get()) notepad->decreaseHideApplinksRequest();
}

void cppNotepadApplinksHider::addHiderForNotepad(HXNotepad* notepad) {
    // Adding twice for the same notepad still makes one request, and a single remove ends it.
    if (!notepad || hasHiderForNotepad(notepad)) return;
    // The address serves as a key and does not keep the notepad alive.
    m_objcHiders[reinterpret_cast<uintptr_t>(notepad)] = HXNotepadApplinksHider::hiderWithNotepad(notepad);
}

void cppNotepadApplinksHider::removeHiderForNotepad(HXNotepad* notepad) {
    // Erasing lets go of the hider, whose destructor withdraws the request; with no entry for this
    // notepad nothing happens.
    m_objcHiders.erase(reinterpret_cast<uintptr_t>(notepad));
}

bool cppNotepadApplinksHider::hasHiderForNotepad(HXNotepad* notepad) const {
    return m_objcHiders.count(reinterpret_cast<uintptr_t>(notepad)) != 0;
}

// Gives an empty rectangle as long as init has not created the page picture.
Rect HXNotepad::pageWorldRect() const { return backgroundA_ ? HXWidgetDump::worldRect(backgroundA_.get()) : Rect(); }
