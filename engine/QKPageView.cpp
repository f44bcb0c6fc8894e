/*
 * Scrolls a container node that holds the cards side by side, and keeps the cards, their scales
 * and the title in step with it. A touch drags the container and records its speed; the release
 * lets snapToFinalPage pick a page and setPageCallDelegate animate to it. The frame update works
 * apart from that: it reads currentPage_ and the container's position, then creates, rescales or
 * drops cards. The offset of the row is measured throughout as the container's x plus currentPage_
 * times the page width, which is 0 when the page is centred.
 */
#include "engine/QKPageView.h"

#include <algorithm>
#include <cmath>

#include "engine/QKActionEase.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKDirector.h"
#include "engine/QKSpriteFrameCache.h"
#include "platform/Log.h"

Ptr<QKPageView> QKPageView::viewWithDataSourceCurrentPage(QKPageViewDataSource* source, int page) {
    auto v = make<QKPageView>();
    return v->initWithDataSourceCurrentPage(source, page) ? v : Ptr<QKPageView>();
}

bool QKPageView::initWithDataSourceCurrentPage(QKPageViewDataSource* source, int page) {
    if (!source) {
        QKLog("page view: no data source");
        return false;
    }
    dataSource_ = source;
    // Keeps a counted data source alive with the view. For any other source this is null, and the
    // source must outlive the view by its owner's care.
    dataSourceHolder_ = dynamic_cast<Object*>(source);
    setIsTouchEnabled(true);
    if (EAGLView* view = QKDirector::sharedDirector()->openGLView()) {
        multipleTouchWasOn_ = true;
        view->setMultipleTouchEnabled(false);
    }
    currentPage_ = page;

    QKDirector* director = QKDirector::sharedDirector();
    const Point c = director->winCenter();
    const float s = qkContentScaleFactor();
    Ptr<QKSprite> header = QKSprite::spriteWithSpriteFrameName(source->textUpName());
    header->setPosition(Point(c.x, director->winSize().height - 35 * s));
    addChildZ(header, 2);
    const std::string title = source->titleNameByPageIndex(page);
    if (!title.empty()) {
        titleSprite_ = QKSprite::spriteWithSpriteFrameName(title);
        titleSprite_->setPosition(titlePosition());
        addChildZ(titleSprite_, 2);
    }
    pageViewContainer_ = QKNode::node();
    pageViewContainer_->setPosition(Point(-source->pageWidth() * static_cast<float>(page), 0));
    addChildZ(pageViewContainer_, 2);
    cardsDictionary_.clear();
    // Creates the cards around the page; runCardAction looks its card up in the dictionary and
    // would find none before this.
    updatePages();
    runCardAction(page);
    scheduleUpdate();
    return true;
}

QKPageView::~QKPageView() {
    if (!multipleTouchWasOn_ || !QKDirector::hasDirector()) return;
    if (EAGLView* view = QKDirector::sharedDirector()->openGLView()) view->setMultipleTouchEnabled(true);
}

Point QKPageView::titlePosition() {
    Point p;
    if (dataSource_->titlePosition(p)) return p;
    return Point(QKDirector::sharedDirector()->winCenter().x, 45 * qkContentScaleFactor());
}

void QKPageView::runCardAction(int page) {
    QKNode* card = cardByIndex(page);
    if (!card) return;
    Ptr<QKActionInterval> a = dataSource_->actionByIndex(page);
    if (a) card->runAction(QKRepeatForever::actionWithAction(a));
}

QKNode* QKPageView::cardByIndex(int i) const {
    auto it = cardsDictionary_.find(i);
    return it == cardsDictionary_.end() ? nullptr : it->second.get();
}

void QKPageView::update(float dt) { updatePages(); }

void QKPageView::updatePages() {
    // The window is symmetric: 5 visible pages give half = 2, so page 0 of 10 keeps cards 0 to 2
    // and page 5 keeps 3 to 7. An even count rounds down, 4 giving three cards.
    const int half = (dataSource_->maxVisiblePagesCount() - 1) / 2;
    const int first = std::max(0, currentPage_ - half);
    const int last = std::min(dataSource_->numberOfPages() - 1, currentPage_ + half);
    // Collected first and removed afterwards, because removePageFromNodeByIndex erases from the
    // map this loop walks.
    std::vector<int> gone;
    for (auto& [i, card] : cardsDictionary_)
        if (i < first || i > last) gone.push_back(i);
    for (int i : gone) removePageFromNodeByIndex(i);
    for (int i = first; i <= last; ++i) updatePageByIndex(i);
}

void QKPageView::updatePageByIndex(int i) {
    QKNode* card = cardByIndex(i);
    if (!card) {
        addNewPageWithIndex(i);
        card = cardByIndex(i);
        if (!card) return;
    }
    const float w = dataSource_->pageWidth(), m = dataSource_->minPageScale();
    const float cx = QKDirector::sharedDirector()->winCenter().x;
    // Distance of the card from the window centre, in half window widths. With w = 200, cx = 160
    // and m = 0.2, the next card has d = 1.25 and would scale to 0.75, but is held at the floor of
    // 0.8. The inner min keeps the lower bound from passing 1 when m is negative, as std::clamp
    // requires.
    const float d = cx != 0 ? std::fabs((w * static_cast<float>(i) + pageViewContainer_->position().x) / cx) : 0;
    card->setScale(std::clamp(1 - m * d, std::min(1 - m, 1.0f), 1.0f));
}

void QKPageView::addNewPageWithIndex(int i) {
    Ptr<QKNode> card = dataSource_->createNodeByIndex(i);
    if (!card) {
        QKLog("page view: no card for page %d", i);
        return;
    }
    cardsDictionary_[i] = card;
    addCardSpriteToViewContainerWithPageNumer(card, i);
}

void QKPageView::addCardSpriteToViewContainerWithPageNumer(QKNode* card, int i) {
    const Point c = QKDirector::sharedDirector()->winCenter();
    card->setPosition(Point(c.x + dataSource_->pageWidth() * static_cast<float>(i), c.y));
    card->setAnchorPoint(Point(0.5f, 0.5f));
    pageViewContainer_->addChildZ(card, 1);
}

void QKPageView::removePageFromNodeByIndex(int i) {
    auto it = cardsDictionary_.find(i);
    if (it == cardsDictionary_.end()) return;
    // Holds the card through the source's callback and its removal from the container, whatever
    // other references go.
    Ptr<QKNode> card = it->second;
    dataSource_->removeAnimationSoursOffNodeByIndex(i);
    if (card->parent() == pageViewContainer_.get()) pageViewContainer_->removeChildCleanup(card, true);
    cardsDictionary_.erase(i);
}

void QKPageView::moveContainerByCallDelegate(float dx, bool callDelegate) {
    const float x = pageViewContainer_->position().x;
    const float w = dataSource_->pageWidth();
    // Past either end the row follows at half the finger's travel. Three pages of 320 allow x from
    // -640 to 0; at x = 10 a drag of 20 moves it by 10.
    const bool beyond = x > 0 || x < w * static_cast<float>(1 - dataSource_->numberOfPages());
    pageViewContainer_->setPosition(Point(x + (beyond ? dx / 2 : dx), 0));
    const double elapsed = eventDate_ - previousDate_;
    // Two events with the same timestamp divide by zero; the infinite or NaN result is stored as
    // 0, so it cannot pass for a flick.
    const double speed = dx / elapsed;
    scrollSpeed_ = std::isfinite(speed) ? static_cast<float>(speed) : 0.0f;
    if (dataSource_->preparesAnimationSours()) {
        if (QKNode* card = cardByIndex(currentPage_)) card->stopAllActions();
        dataSource_->preparedAnimationSoursAfterActionByIndex(currentPage_);
    }
    if (callDelegate)
        if (QKPageControlDelegate* d = delegate_.get()) d->controlDidMoveBy(this, dx);
}

void QKPageView::snapToFinalPage() {
    const float w = dataSource_->pageWidth();
    // Negative when the row was dragged toward the next page. With w = 320 on page 2 and the
    // container at -700, o is -60: a flick at 600 goes to page 3, while a slow release stays,
    // needing more than 160.
    const float o = pageViewContainer_->position().x + static_cast<float>(currentPage_) * w;
    const float v = std::trunc(std::fabs(scrollSpeed_));
    const bool isFirst = currentPage_ == 0, isLast = currentPage_ >= dataSource_->numberOfPages() - 1;
    int target = currentPage_;
    if (v > 500) {
        if (std::fabs(o) > 0.1f * w) {
            if (o < 0 && !isLast) target = currentPage_ + 1;
            else if (o > 0 && !isFirst) target = currentPage_ - 1;
        }
    } else if (o > 0.5f * w && !isFirst) {
        target = currentPage_ - 1;
    } else if (o < -0.5f * w && !isLast) {
        target = currentPage_ + 1;
    }
    setPageCallDelegate(target, true);
    // Cleared only now, since setPageCallDelegate derives the duration from it.
    scrollSpeed_ = 0;
}

void QKPageView::setPageCallDelegate(int n, bool callDelegate) {
    const float w = dataSource_->pageWidth();
    const float o = pageViewContainer_->position().x + static_cast<float>(currentPage_) * w;
    // At most 0.6 seconds, and 0.6 when the speed is 0. A row already on its stop with some speed
    // left gets 0.
    float duration = std::min(0.6f, std::fabs(o) * 10000 / std::fabs(scrollSpeed_));
    if (!std::isfinite(duration)) duration = 0.6f;
    QKPageControlDelegate* d = delegate_.get();
    if (n != currentPage_ && d) d->playPageChangeSound();
    if (callDelegate && d) d->controlDidSelectPage(this, n);
    // The block holds the view weakly, so a pending move does not keep it alive, and checks it
    // when the move is done.
    WeakPtr<QKPageView> self(this);
    pageViewContainer_->stopAllActions();
    pageViewContainer_->runAction(QKSequence::actionOneTwo(
        QKEaseBackOut::actionWithAction(QKMoveTo::actionWithDurationPosition(duration, Point(-w * static_cast<float>(n), 0))),
        QKCallBlock::actionWithBlock([self, n] {
            if (QKPageView* v = self.get()) v->runCardAction(n);
        })));
    if (n != currentPage_) setCurrentTitleWithOldTitle(n, currentPage_);
    currentPage_ = n;
}

void QKPageView::setCurrentTitleWithOldTitle(int n, int old) {
    const std::string name = dataSource_->titleNameByPageIndex(n);
    if (name.empty() || !titleSprite_) return;
    const Point T = titlePosition();
    const float s = qkContentScaleFactor();
    const float W = QKDirector::sharedDirector()->winSize().width;
    const bool forward = old < n;
    // Going forward the old title leaves to the left and the new one enters from the right. With s
    // = 1, W = 320 and T.x = 160 it moves to -150, jumps to 470 with the new frame, overshoots to
    // 153 and settles at 160. Both far points lie off the screen, which hides the frame change.
    const float away = forward ? T.x - 150 * s - W / 2 : T.x + 150 * s + W / 2;
    const float enter = forward ? T.x + 150 * s + W / 2 : T.x - 150 * s - W / 2;
    Ptr<QKSprite> title = titleSprite_;
    title->stopAllActions();
    title->runAction(QKSequence::actions(
        {QKMoveTo::actionWithDurationPosition(0.2f, Point(away, T.y)).get(),
         QKCallBlockN::actionWithBlock([name, enter, T](Object* target) {
             auto* sprite = dynamic_cast<QKSprite*>(target);
             if (!sprite) return;
             sprite->setDisplayFrameByName(name);
             sprite->setPosition(Point(enter, T.y));
         }).get(),
         QKMoveTo::actionWithDurationPosition(0.2f, Point(forward ? T.x - 7 * s : T.x + 7 * s, T.y)).get(),
         QKEaseElasticOut::actionWithActionPeriod(QKMoveTo::actionWithDurationPosition(0.6f, T), 0.4f).get()}));
}

void QKPageView::registerWithTouchDispatcher() {
    QKTouchDispatcher::sharedDispatcher()->addTargetedDelegatePrioritySwallowsTouches(this, kQKPageViewTouchPriority,
                                                                                     true);
}

bool QKPageView::touchBeganWithEvent(QKTouch* touch, QKEvent* event) {
    const Point p = locationInGL(touch);
    Rect r;
    if (dataSource_->touchRect(r) && !r.containsPoint(p)) return false;
    if (currentTouch_) return false;
    previousDate_ = eventDate_ = touch->timestamp();
    // Halts a snap under way so that the row follows the finger. This also drops the block that
    // starts the card's action; the snap at the end of the touch queues it again.
    pageViewContainer_->stopAllActions();
    currentTouch_ = touch;
    initialPosition_ = previousPosition_ = p;
    return true;
}

void QKPageView::touchMovedWithEvent(QKTouch* touch, QKEvent* event) {
    if (!currentTouch_ || touch != currentTouch_.get()) return;
    const Point p = locationInGL(touch);
    eventDate_ = touch->timestamp();
    moveContainerByCallDelegate(p.x - previousPosition_.x, true);
    previousDate_ = eventDate_;
    previousPosition_ = p;
}

void QKPageView::touchEndedWithEvent(QKTouch* touch, QKEvent* event) {
    if (!currentTouch_ || touch != currentTouch_.get()) return;
    // A delegate told of the page may let go of the view; this reference keeps it valid until
    // currentTouch_ is cleared.
    Ptr<QKPageView> keep(this);
    snapToFinalPage();
    currentTouch_ = nullptr;
}
