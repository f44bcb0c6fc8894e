/*
 * Turns a content rectangle into a bar of three sprites and fades that bar through its ambient
 * alpha. Initialisation makes the sprites, which placing and colouring use without a null test, so
 * it must come first. setContainerRect works out the visible share of the content and hands two
 * end points to locateToBLTr, which places the parts. Border and scale settings are read only in
 * setContainerRect, so a change shows from its next call.
 */
#include "engine/QKRewinder.h"

#include <algorithm>
#include <cmath>

#include "engine/QKActionIntervalAdded.h"

namespace {
constexpr int kFadeTag = 13;
// An empty sprite stands in when loading gives null, so the parts can be used unchecked.
Ptr<QKSprite> part(const std::string& file) {
    Ptr<QKSprite> s = QKSprite::spriteWithFile(file);
    return s ? s : make<QKSprite>();  // a missing image is logged by the loader
}
}  // namespace

Ptr<QKRewinder> QKRewinder::rewinderWithXDirection(bool xDirection) {
    auto r = make<QKRewinder>();
    return r->initWithXDirection(xDirection) ? r : Ptr<QKRewinder>();
}

Ptr<QKRewinder> QKRewinder::rewinderWithXDirectionTopPartBotttomPartMidPart(bool xDirection, const std::string& top,
                                                                            const std::string& bottom,
                                                                            const std::string& mid) {
    auto r = make<QKRewinder>();
    return r->initWithXDirectionTopPartBotttomPartMidPart(xDirection, top, bottom, mid) ? r : Ptr<QKRewinder>();
}

bool QKRewinder::initWithXDirection(bool xDirection) {
    return initWithXDirectionTopPartBotttomPartMidPart(xDirection, "RewinderUp.png", "RewinderDown.png",
                                                       "RewinderCenter.png");
}

bool QKRewinder::initWithXDirectionTopPartBotttomPartMidPart(bool xDirection, const std::string& top,
                                                             const std::string& bottom, const std::string& mid) {
    isXDirection_ = xDirection;
    topPart_ = part(top);
    midPart_ = part(mid);
    botPart_ = part(bottom);
    midPart_->setAnchorPoint(Point(0.5f, 0.5f));
    // Each cap is anchored on the edge facing the middle, so it extends outwards from its end
    // point.
    topPart_->setAnchorPoint(Point(0.5f, 0));
    botPart_->setAnchorPoint(Point(0.5f, 1));
    for (QKSprite* s : {topPart_.get(), midPart_.get(), botPart_.get()}) {
        s->setIsRenderInSubPixel(true);
        addChild(s);
    }
    // fadeIn returns early while this flag is true, so it is cleared before the first fade.
    rewinderVisible_ = false;
    setAmbientColor(qkColor4F{1, 1, 1, 0});
    fadeIn();
    return true;
}

// A rectangle set before there was a parent to measure against is applied here, once the base
// class has taken the parent.
void QKRewinder::setParent(QKNode* p) {
    QKNode::setParent(p);
    if (p) setContainerRect(containerRect_);
}

void QKRewinder::setContainerRect(const Rect& R) {
    containerRect_ = R;
    if (!parent_) return;
    const Size V = parent_->contentSize();
    const bool show = isXDirection_ ? R.size.width >= V.width : R.size.height >= V.height;
    setVisible(show);
    // Both sizes are divisors below, and show tests only the one along the axis.
    if (!show || R.size.width <= 0 || R.size.height <= 0) return;

    // The view's edges as fractions of the content: a view 100 high over content 200 high at y -50
    // gives 0.25 and 0.75.
    float startX = -R.origin.x / R.size.width, endX = (V.width - R.origin.x) / R.size.width;
    float startY = -R.origin.y / R.size.height, endY = (V.height - R.origin.y) / R.size.height;
    auto clamp = [](float v, float lo, float hi) { return std::min(std::max(v, lo), hi); };
    if (scaleEnabled_ || !isXDirection_) {
        startX = clamp(startX, 0, 1);
        endX = clamp(endX, 0, 1);
    } else {
        startX = clamp(startX, 0, (R.size.width - V.width) / R.size.width);
        endX = clamp(endX, V.width / R.size.width, 1);
    }
    if (scaleEnabled_ || isXDirection_) {
        startY = clamp(startY, 0, 1);
        endY = clamp(endY, 0, 1);
    } else {
        // Without scaling the bar keeps its length past an edge: that content pulled to y 20 gives
        // -0.1 and 0.4, clamped to 0 and 0.5.
        startY = clamp(startY, 0, (R.size.height - V.height) / R.size.height);
        endY = clamp(endY, V.height / R.size.height, 1);
    }

    const float bx = borderXOffset_, by = borderYOffset_;
    const float topH = topPart_->contentSize().height, halfMidW = midPart_->contentSize().width / 2;
    const float dx = isXDirection_ ? topH : halfMidW, dy = isXDirection_ ? halfMidW : topH;
    // The track leaves room for the caps beyond the end points: height 100, border 2 and cap 5
    // leave 86 from y 7, so 0.25 and 0.75 land at 28.5 and 71.5.
    const Rect T(bx + dx, by + dy, V.width - 2 * bx - 2 * dx, V.height - 2 * by - 2 * dy);
    if (isXDirection_) {
        const float y = T.origin.y + T.size.height * startY + by;
        locateToBLTr(Point(T.origin.x + T.size.width * startX, y), Point(T.origin.x + T.size.width * endX, y));
    } else {
        const float x = T.origin.x + T.size.width * endX - bx;
        locateToBLTr(Point(x, T.origin.y + T.size.height * startY), Point(x, T.origin.y + T.size.height * endY));
    }
}

void QKRewinder::locateToBLTr(Point bl, Point tr) {
    const float angle = isXDirection_ ? 90.0f : 0.0f;
    botPart_->setPosition(bl);
    topPart_->setPosition(tr);
    midPart_->setPosition(Point((bl.x + tr.x) / 2, (bl.y + tr.y) / 2));
    for (QKSprite* s : {topPart_.get(), midPart_.get(), botPart_.get()}) s->setRotation(angle);
    const float length = std::hypot(tr.x - bl.x, tr.y - bl.y);
    const Rect r = midPart_->textureRect();
    // Only the height changes; the rotation lays it along x for a horizontal bar.
    midPart_->setTextureRect(Rect(r.origin, Size(r.size.width, length)));
}

void QKRewinder::setColor(qkColor3B c) {
    color_ = c;
    for (QKSprite* s : {topPart_.get(), midPart_.get(), botPart_.get()}) s->setColor(c);
}

// The flag flips when a fade starts, so repeated calls do not restart it; the shared tag stops an
// opposite fade still running.
void QKRewinder::fadeIn() {
    if (!fadeEnabled_ || rewinderVisible_) return;
    rewinderVisible_ = true;
    stopActionByTag(kFadeTag);
    runAction(QKTintAmbientTo::actionWithDurationOpacity(0.2f, 255))->setTag(kFadeTag);
}

void QKRewinder::fadeOut() {
    if (!fadeEnabled_ || !rewinderVisible_) return;
    rewinderVisible_ = false;
    stopActionByTag(kFadeTag);
    runAction(QKTintAmbientTo::actionWithDurationOpacity(0.2f, 0))->setTag(kFadeTag);
}

// Only the middle part is hit, not the caps.
bool QKRewinder::containsWorldPoint(Point world) { return midPart_ && midPart_->containsWorldPoint(world); }
