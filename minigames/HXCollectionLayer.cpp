/*
 * Lays the cards out on one strip node and moves that node to turn pages. Page numbers run
 * downward from 0 to -4, so the strip rests at x = pageWidth_ * currentPage_. One touch is
 * followed at a time: its start stops a running snap, its moves drag the strip and measure the
 * speed, and its end picks a page and snaps to it, or closes. The strip reports its movement to
 * qkTrackNodeMoved, which rescales the cards. Once close() sets isLayerClose_, the touch handlers
 * do nothing more with the strip.
 */
#include "minigames/HXCollectionLayer.h"

#include <algorithm>
#include <cmath>

#include "audio/HXAudioPlayer.h"
#include "core/HXGlobalStatistic.h"
#include "engine/EAGLView.h"
#include "engine/QKActionEase.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKActionIntervalAdded.h"
#include "engine/QKDirector.h"
#include "minigames/HXSlotsManager.h"
#include "platform/Clock.h"
#include "platform/Log.h"

namespace {
EAGLView* view() { return QKDirector::hasDirector() ? QKDirector::sharedDirector()->openGLView() : nullptr; }
double scrollTime() {
    double t = 0;
    Clock::shared().now(t);
    return t;
}
void playWinAppear() {
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) audio->playSystemSound("win_appear.wav");
}
}  // namespace

Ptr<HXCollectionLayer> HXCollectionLayer::layerWithItemIdAndPageAndPosition(const std::string& element, unsigned page,
                                                                           Point at) {
    auto l = make<HXCollectionLayer>();
    return l->initWithItemIdAndPageAndPosition(element, page, at) ? l : Ptr<HXCollectionLayer>();
}

bool HXCollectionLayer::initWithItemIdAndPageAndPosition(const std::string& element, unsigned page, Point at) {
    HXSlotsManager* slots = HXGlobalStatistic::sharedStatistic() ? HXGlobalStatistic::sharedStatistic()->slotsManager() : nullptr;
    const HXSlotsManager::Element* e = slots ? slots->element(element) : nullptr;
    if (!e) {
        QKLog("collection: no element %s; its card pages do not open", element.c_str());
        return false;
    }
    element_ = element;
    setPosition(at);
    cardPosition_ = at;
    setIsTouchEnabled(true);
    isLayerClose_ = false;
    pageCount_ = 5;
    // A page past 4 is clamped. Page 2 gives currentPage_ = -2, so the strip starts two page
    // widths to the left, with the third card in the middle.
    initialPage_ = static_cast<int>(std::min(page, 4u));
    currentPage_ = -initialPage_;
    currentTouch_ = nullptr;
    screenHalfWidth_ = QKDirector::hasDirector() ? QKDirector::sharedDirector()->winSize().width / 2 : 240;
    // Off while the pages are open; given back as found (the slot machine keeps it off).
    if (EAGLView* v = view()) {
        multiTouchWas_ = v->multipleTouchEnabled();
        v->setMultipleTouchEnabled(false);
    }
    addGraphic();
    return true;
}

HXCollectionLayer::~HXCollectionLayer() {
    if (EAGLView* v = view()) v->setMultipleTouchEnabled(multiTouchWas_);
}

void HXCollectionLayer::addGraphic() {
    dynamicNode_ = QKTrackNode::node();
    dynamicNode_->setPosition(Point(0, 0));
    dynamicNode_->setDelegate(this);
    addChildZ(dynamicNode_.get(), 2);
    addCardsOntoDynamicNode();
}

// Makes pageCount_ pages even if the element has fewer cards; the missing ones look like cards not
// won. Both sprite lists are filled in step, because qkTrackNodeMoved uses one index for the two.
void HXCollectionLayer::addCardsOntoDynamicNode() {
    HXSlotsManager* slots = HXGlobalStatistic::sharedStatistic()->slotsManager();
    const HXSlotsManager::Element* e = slots->element(element_);
    const Size win = QKDirector::hasDirector() ? QKDirector::sharedDirector()->winSize() : Size(480, 320);
    for (int i = 0; i < pageCount_; ++i) {
        const HXSlotsManager::Card* card = e && i < static_cast<int>(e->cards.size()) ? &e->cards[i] : nullptr;
        const bool won = card && slots->isCardCollected(card->id);
        Ptr<QKSprite> large = QKSprite::spriteWithSpriteFrameName(won ? card->largeFrameName : kUnknownLarge);
        Ptr<QKSprite> small = QKSprite::spriteWithSpriteFrameName(won ? card->smallFrameName : kUnknownSmall);
        const float w = large->contentSize().width;
        // The first large card's width spaces the whole strip and is the unit for drags and snaps.
        if (i == 0) pageWidth_ = w;
        const Point at(win.width / 2 + static_cast<float>(i) * pageWidth_, win.height / 2);
        small->setScale(kSmallScale);
        large->setPosition(at);
        small->setPosition(at);
        // The large card starts fully transparent above its small twin, so the small one is what
        // shows until showCollection fades the large one in.
        large->setAmbientColor(qkColor4F{1, 1, 1, 0});
        dynamicNode_->addChildZ(large.get(), 2);
        dynamicNode_->addChildZ(small.get(), 1);
        spritesArray_.push_back(large);
        smallSprites_.push_back(small);
    }
    dynamicNode_->setPosition(Point(pageWidth_ * static_cast<float>(currentPage_), 0));
}

// Grows from whatever scale the layer has now; init sets a position but no scale. The small cards
// are hidden only after the growth, when the large ones have faded in over them.
void HXCollectionLayer::showCollection() {
    playWinAppear();
    auto grow = QKSpawn::actionOneTwo(QKMoveTo::actionWithDurationPosition(0.1f, Point(0, 0)).get(),
                                      QKScaleTo::actionWithDurationScale(0.1f, 1.0f).get());
    runAction(QKSequence::actionOneTwo(QKEaseOut::actionWithActionRate(grow.get(), 2).get(),
                                       QKCallFunc::actionWithTargetSelector(this, callfunc_selector(HXCollectionLayer::hideSmallSprites)).get())
                  .get());
    for (auto& s : spritesArray_)
        s->runAction(QKEaseOut::actionWithActionRate(QKTintAmbientTo::actionWithDurationColor4F(0.1f, qkColor4F{1, 1, 1, 1}).get(), 2).get());
}

void HXCollectionLayer::hideSmallSprites() {
    for (auto& s : smallSprites_) s->setVisible(false);
}

// Has no check for a second call; the touch handlers test isLayerClose_ before they get here. The
// cell, the brightness and the close button come back at once, while the layer is still shrinking,
// and the layer removes itself when the shrink ends.
void HXCollectionLayer::close() {
    Ptr<HXCollectionLayer> keep(this);
    isLayerClose_ = true;
    playWinAppear();
    for (auto& s : spritesArray_)
        s->runAction(QKEaseOut::actionWithActionRate(QKTintAmbientTo::actionWithDurationColor4F(0.1f, qkColor4F{1, 1, 1, 0}).get(), 2).get());
    const Point target = closingTarget(cardPosition_, initialPage_, currentPage_, qkContentScaleFactor());
    // kOpeningScale times kSmallScale is about 1 (0.23256 * 4.3), so at this scale a small card on
    // the strip has its natural size.
    auto shrink = QKSpawn::actionOneTwo(QKMoveTo::actionWithDurationPosition(0.1f, target).get(),
                                        QKScaleTo::actionWithDurationScale(0.1f, kOpeningScale).get());
    runAction(QKSequence::actionOneTwo(QKEaseOut::actionWithActionRate(shrink.get(), 2).get(),
                                       QKCallFunc::actionWithTargetSelector(this, callfunc_selector(QKNode::removeFromParentWithCleanup)).get())
                  .get());
    if (cell_) cell_->showCell();
    if (HXGrandPrixDelegate* d = delegate_.get()) {
        d->changeBackgroundBrightness(1);
        d->setCloseButtonEnabled(true);
    }
}

// Opened on page 2 and now on page 3 (currentPage -3), k is 3 and the offset is -1 card, so at
// scale 1 an x of 100 becomes 162.
Point HXCollectionLayer::closingTarget(Point cardPosition, int initialPage, int currentPage, float scale) {
    const int k = -currentPage;
    return Point(cardPosition.x - 62 * scale * static_cast<float>(initialPage - k), cardPosition.y);
}

void HXCollectionLayer::registerWithTouchDispatcher() {
    QKTouchDispatcher::sharedDispatcher()->addTargetedDelegatePrioritySwallowsTouches(this, kTouchPriority, true);
}

Point HXCollectionLayer::touchPoint(QKTouch* touch) const { return locationInGL(touch); }

// A second finger is refused while one is followed. A touch beside the cards closes on the way
// down but still returns true, so it is swallowed and its end clears currentTouch_.
bool HXCollectionLayer::touchBeganWithEvent(QKTouch* touch, QKEvent*) {
    if (isLayerClose_ || currentTouch_) return false;
    firstTouchMovedRecieved_ = true;
    previousDate_ = scrollTime();
    dynamicNode_->stopAllActions();
    touchConfirmed_ = true;
    currentTouch_ = touch;
    startPosition_ = touchPoint(touch);
    // The cards' bounding boxes are in the strip's space, so the touch is converted before the
    // test.
    const Point local = dynamicNode_->convertToNodeSpace(startPosition_);
    bool onCard = false;
    for (auto& s : spritesArray_) onCard = onCard || s->boundingBox().containsPoint(local);
    if (!onCard) close();
    return true;
}

void HXCollectionLayer::touchMovedWithEvent(QKTouch* touch, QKEvent*) {
    if (touch != currentTouch_ || isLayerClose_) return;
    const Point p = touchPoint(touch);
    // The first move only sets the origin, so its step is 0 and the strip does not jump by the
    // distance from the touch's start.
    if (firstTouchMovedRecieved_) {
        previousPosition_ = initialPosition_ = p;
        firstTouchMovedRecieved_ = false;
    }
    const float step = p.x - previousPosition_.x;
    const float x = dynamicNode_->position().x;
    // Beyond either end page the strip follows at half the finger's step: 10 points of drag move
    // it 5.
    const bool past = x > 0 || x < pageWidth_ * static_cast<float>(1 - pageCount_);
    dynamicNode_->setPosition(Point(x + (past ? step / 2 : step), 0));
    const double t = scrollTime();
    const double dt = t - previousDate_;
    scrollSpeed_ = dt > 0 ? static_cast<float>(step / dt) : 0;
    previousDate_ = t;
    previousPosition_ = p;
}

// With w = 300, a flick needs more than 30 points and a slow drag more than 180. From page -1, d =
// -40 at speed -900 gives -2; at speed -500 it stays on -1. The end pages never step outward.
int HXCollectionLayer::pageAfterDrag(int page, int count, float d, float w, float speed) {
    const int s = static_cast<int>(speed);
    const bool first = page == 0, last = page == 1 - count;
    if (std::abs(s) > kFlickSpeed) {
        if (static_cast<float>(std::abs(static_cast<int>(d))) > 0.1f * w) {
            if (d < 0 && !last) return page - 1;
            if (d > 0 && !first) return page + 1;
        }
        return page;
    }
    if (d > 0.6f * w && !first) return page + 1;
    if (d < -0.6f * w && !last) return page - 1;
    return page;
}

// Zero speed makes the quotient infinite, or NaN if the distance is 0 too; both give kMaxSnapTime.
// A distance of 0.03 at speed 1000 takes 0.3 seconds, while 30 at that speed hits the cap.
float HXCollectionLayer::snapTime(float distance, float speed) {
    const float q = 10000 * std::fabs(distance) / std::fabs(speed);
    return std::isfinite(q) ? std::min(kMaxSnapTime, q) : kMaxSnapTime;
}

void HXCollectionLayer::touchEndedWithEvent(QKTouch* touch, QKEvent*) {
    if (!currentTouch_ || isLayerClose_ || touch != currentTouch_) {
        if (touch == currentTouch_) currentTouch_ = nullptr;
        return;
    }
    Ptr<HXCollectionLayer> keep(this);
    const Point p = touchPoint(touch);
    // Measured from start to end, so a drag that comes back to within 10 points of its start also
    // closes.
    if (std::hypot(p.x - startPosition_.x, p.y - startPosition_.y) < kTapDistance) {
        currentTouch_ = nullptr;
        close();
        return;
    }
    const int before = currentPage_;
    // Without a move, initialPosition_ still belongs to an earlier touch, so the drag counts as 0.
    const float d = firstTouchMovedRecieved_ ? 0 : p.x - initialPosition_.x;
    currentPage_ = pageAfterDrag(currentPage_, pageCount_, d, pageWidth_, scrollSpeed_);
    const float targetX = pageWidth_ * static_cast<float>(currentPage_);
    const float t = snapTime(targetX - dynamicNode_->position().x, scrollSpeed_);
    dynamicNode_->runAction(QKEaseBackOut::actionWithAction(QKMoveTo::actionWithDurationPosition(t, Point(targetX, 0)).get()).get());
    if (currentPage_ != before) playWinAppear();
    touchConfirmed_ = false;
    // Reset only after the page and the snap time have used it, so a next touch without moves does
    // not inherit this flick.
    scrollSpeed_ = 0;
    currentTouch_ = nullptr;
}

void HXCollectionLayer::qkTrackNodeMoved(QKTrackNode* node) {
    if (node != dynamicNode_.get() || screenHalfWidth_ <= 0) return;
    for (size_t i = 0; i < spritesArray_.size(); ++i) {
        // The card's distance from the screen's middle; the half-width offset given at layout
        // cancels out. With a half width of 240, a card 120 points off gets scale 0.9, and from
        // 240 on it stays at 0.8.
        const float xi = node->position().x + pageWidth_ * static_cast<float>(i);
        const float scale = std::max(0.8f, 1 - 0.2f * std::fabs(xi) / screenHalfWidth_);
        // Hides only a card four pages away: the last one while on the first page, and the
        // reverse.
        spritesArray_[i]->setVisible(std::abs(currentPage_ + static_cast<int>(i)) < 4);
        spritesArray_[i]->setScale(scale);
        smallSprites_[i]->setScale(kSmallScale * scale);
    }
}
