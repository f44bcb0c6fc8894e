/*
 * Turns drags on the grip into page numbers, and page numbers back into grip positions. A touch is
 * followed from began to ended: a move first asks changePageIfNeeded for a neighbouring page and,
 * when that declines, shifts the grip by the finger's travel. Page changes after init go through
 * setPageCallDelegate, which also springs the grip back when given the current page. Init must
 * succeed first, because the stops are computed from the page count and the path's width.
 */
#include "engine/QKPageControlSlider.h"

#include <algorithm>

#include "engine/QKActionEase.h"
#include "engine/QKActionInterval.h"
#include "engine/QKDirector.h"
#include "platform/Log.h"

namespace {
// Separate tags let the slide and the bounce be stopped and restarted without disturbing each
// other.
constexpr int kMoveTag = 21, kBounceTag = 22;
}  // namespace

Ptr<QKPageControlSlider> QKPageControlSlider::sliderWithSpriteFramesPathSpriteFramePagesCountCurrentPage(
    const std::vector<std::string>& frames, const std::string& pathFrame, unsigned pagesCount, int currentPage) {
    auto s = make<QKPageControlSlider>();
    return s->initWithSpriteFramesPathSpriteFramePagesCountCurrentPage(frames, pathFrame, pagesCount, currentPage)
               ? s
               : Ptr<QKPageControlSlider>();
}

bool QKPageControlSlider::initWithSpriteFramesPathSpriteFramePagesCountCurrentPage(
    const std::vector<std::string>& frames, const std::string& pathFrame, unsigned pagesCount, int currentPage) {
    if (pagesCount < 2 || frames.empty()) {
        QKLog("page slider: needs two pages and a grip picture (%u pages)", pagesCount);
        return false;
    }
    spriteFrames_ = frames;
    pagesCount_ = pagesCount;
    // Clamped while still signed: with 5 pages, 9 becomes 4 and -1 becomes 0 instead of wrapping
    // to a huge unsigned page.
    currentPage_ = static_cast<unsigned>(std::max(0, std::min(currentPage, static_cast<int>(pagesCount) - 1)));
    path_ = QKSprite::spriteWithSpriteFrameName(pathFrame);
    addChild(path_);
    length_ = path_->contentSize().width;
    gripSprite_ = QKSprite::spriteWithSpriteFrameName(frameForPage(currentPage_));
    // step() divides length_ by pagesCount_ - 1, so both are set before this. Five pages on a path
    // 200 wide give a step of 50, and page 2 sits at x = 100.
    gripSprite_->setPosition(Point(step() * static_cast<float>(currentPage_), path_->contentSize().height / 2));
    path_->addChild(gripSprite_);
    setIsTouchEnabled(true);
    if (EAGLView* view = QKDirector::sharedDirector()->openGLView()) {
        multipleTouchWasOn_ = true;
        view->setMultipleTouchEnabled(false);
    }
    return true;
}

QKPageControlSlider::~QKPageControlSlider() {
    if (!multipleTouchWasOn_ || !QKDirector::hasDirector()) return;
    if (EAGLView* view = QKDirector::sharedDirector()->openGLView()) view->setMultipleTouchEnabled(true);
}

const std::string& QKPageControlSlider::frameForPage(unsigned n) const {
    // front() relies on init having refused an empty list.
    return n < spriteFrames_.size() ? spriteFrames_[n] : spriteFrames_.front();
}

void QKPageControlSlider::setPageCallDelegate(unsigned n, bool callDelegate) {
    // Also catches a caller counting down past page 0, as the unsigned number wraps to a very
    // large one.
    if (n >= pagesCount_) return;
    gripSprite_->setDisplayFrameByName(frameForPage(n));
    // The slide restarts even when n is the current page; touchEndedWithEvent depends on that to
    // bring a released grip home.
    gripSprite_->stopActionByTag(kMoveTag);
    gripSprite_->runAction(QKEaseBackOut::actionWithAction(QKMoveTo::actionWithDurationPosition(
                               0.2f, Point(static_cast<float>(n) * step(), gripSprite_->position().y))))
        ->setTag(kMoveTag);
    if (n != currentPage_) {
        gripSprite_->stopActionByTag(kBounceTag);
        gripSprite_
            ->runAction(QKSequence::actions({QKScaleTo::actionWithDurationScale(0.07f, 1.1f).get(),
                                             QKScaleTo::actionWithDurationScale(0.07f, 0.9f).get(),
                                             QKScaleTo::actionWithDurationScale(0.07f, 1.05f).get(),
                                             QKScaleTo::actionWithDurationScale(0.07f, 0.95f).get(),
                                             QKScaleTo::actionWithDurationScale(0.07f, 1.0f).get()}))
            ->setTag(kBounceTag);
    }
    // The delegate hears of the page before currentPage_ changes, so currentPage() still answers
    // the old page inside the callback.
    if (callDelegate)
        if (QKPageControlDelegate* d = delegate_.get()) d->controlDidSelectPage(this, static_cast<int>(n));
    currentPage_ = n;
}

void QKPageControlSlider::moveByCallDelegate(float dx, bool callDelegate) {
    const float x = gripSprite_->position().x;
    if ((dx > 0 && x < length_) || (dx < 0 && x > 0)) gripSprite_->setPosition(Point(x + dx, gripSprite_->position().y));
    if (callDelegate)
        if (QKPageControlDelegate* d = delegate_.get()) d->controlDidMoveBy(this, dx);
}

bool QKPageControlSlider::changePageIfNeeded(Point p) {
    const float x = path_->convertToNodeSpace(p).x;
    // With a step of 50 the threshold is 40: from page 2, whose stop is 100, a point at 140
    // selects page 3 and one at 60 selects page 1. One call moves by one page at most.
    const float s = step(), threshold = 0.8f * s, stop = s * static_cast<float>(currentPage_);
    if (x - stop >= threshold && currentPage_ + 1 < pagesCount_) {
        setPageCallDelegate(currentPage_ + 1, true);
        return true;
    }
    if (stop - x >= threshold && currentPage_ > 0) {
        setPageCallDelegate(currentPage_ - 1, true);
        return true;
    }
    return false;
}

void QKPageControlSlider::registerWithTouchDispatcher() {
    QKTouchDispatcher::sharedDispatcher()->addTargetedDelegatePrioritySwallowsTouches(this, kQKPageViewTouchPriority,
                                                                                     true);
}

bool QKPageControlSlider::touchBeganWithEvent(QKTouch* touch, QKEvent* event) {
    const Point p = locationInGL(touch);
    if (!gripSprite_->containsWorldPoint(p)) return false;
    prevTouchPoint_ = p;
    touchValid_ = true;
    return true;
}

void QKPageControlSlider::touchMovedWithEvent(QKTouch* touch, QKEvent* event) {
    if (!touchValid_) return;
    const Point p = locationInGL(touch);
    if (changePageIfNeeded(p)) return;
    moveByCallDelegate(p.x - prevTouchPoint_.x, true);
    prevTouchPoint_ = p;
}

void QKPageControlSlider::touchEndedWithEvent(QKTouch* touch, QKEvent* event) {
    if (!touchValid_) return;
    touchValid_ = false;
    if (!changePageIfNeeded(locationInGL(touch))) setPage(currentPage_);
}
