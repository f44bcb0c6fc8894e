/*
 * Shrinks the sprite's texture rectangle frame by frame, so that part of the picture disappears
 * while the rest keeps its scale. Beginning an animation restores the full frame, chooses the edge
 * that stays put and waits out the delay in an action, which then schedules the per-frame update.
 * The running flag is set before the delay, so a second begin is refused during the wait as well.
 */
#include "items/framework/HandwriteSprite.h"

#include <algorithm>
#include <cmath>

#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKSpriteFrameCache.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HandwriteSprite, QKSprite);

namespace {
constexpr int kBeginTag = 0x4857;

Point turnedPoint(Point p, float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    return Point(p.x * c - p.y * s, p.x * s + p.y * c);
}
}  // namespace

Ptr<HandwriteSprite> HandwriteSprite::spriteWithTextureRect(QKTexture2D* texture, const Rect& rect) {
    auto s = make<HandwriteSprite>();
    return s->initWithTextureRect(texture, rect) ? s : Ptr<HandwriteSprite>();
}

Ptr<HandwriteSprite> HandwriteSprite::spriteWithSpriteFrameName(const std::string& name) {
    auto s = make<HandwriteSprite>();
    return s->initWithSpriteFrameName(name) ? s : Ptr<HandwriteSprite>();
}

bool HandwriteSprite::initWithTextureRect(QKTexture2D* texture, const Rect& rect) {
    if (!QKSprite::initWithTextureRect(texture, rect)) return false;
    // Kept apart because update overwrites the sprite's own rectangle; every cut is measured from
    // this full frame.
    initialRect_ = rect;
    sizeCoefficient_ = 1;
    return true;
}

void HandwriteSprite::beginWriteOutAnimationWithDurationDirectionAterDelay(float duration, int direction,
                                                                           float delay) {
    if (animationRunning_) return;
    animationDuration_ = duration;
    currentDirection_ = direction;
    isWriteInAnimation_ = false;
    animationRunning_ = true;
    setTextureRect(initialRect_);
    // The anchored edge stays in place while the height shrinks: the top edge for direction 0, the
    // bottom edge for any other value.
    changeAnchorPoint(direction == 0 ? Point(0.5f, 1) : Point(0.5f, 0));
    auto begin = QKSequence::actionOneTwo(
        QKDelayTime::actionWithDuration(delay).get(),
        QKCallFunc::actionWithTargetSelector(this, callfunc_selector(HandwriteSprite::beginAnimation)).get());
    // The tag lets stopAnimation cancel a begin still waiting in its delay; otherwise the old
    // callback could start a later animation too early.
    begin->setTag(kBeginTag);
    runAction(begin.get());
}

void HandwriteSprite::beginAnimation() { scheduleUpdate(); }

void HandwriteSprite::stopAnimation() {
    stopActionByTag(kBeginTag);
    unscheduleUpdate();
    animationRunning_ = false;
}

void HandwriteSprite::update(float dt) {
    if (!animationRunning_) return;
    curTime_ += dt;
    const float H = initialRect_.size.height, c = sizeCoefficient_;
    const float d = animationDuration_;
    // The fraction of time left, from 1 down to 0. A duration of zero or less avoids the division
    // and goes straight to the final height.
    const float k = d > 0 ? std::max(0.0f, (d - curTime_) / d) : 0.0f;
    // With H 100, c 0.6 and half the time gone, h is 100 * (0.4 + 0.3) = 70; at the end it is 40.
    const float h = H * (1 - c + c * k);
    const float w = textureRect().size.width;
    if (textureRectRotated()) {
        setTextureRect(Rect(initialRect_.origin.x, initialRect_.origin.y, w, h));
    } else {
        // The origin moves by the height removed, 30 in that example, so the cut falls on the
        // frame's top; a rotated frame keeps its origin instead.
        setTextureRect(Rect(initialRect_.origin.x, initialRect_.origin.y + H - h, w, h));
    }
    if (curTime_ > d) {
        unscheduleUpdate();
        animationRunning_ = false;
        // Beginning an animation does not reset the elapsed time, so a finished run has to clear
        // it here.
        curTime_ = 0;
    }
}

// Takes the old anchor's turned offset off the position and adds the new one's. Unrotated at (200,
// 300) and 40 by 100 in size, going from anchor (0.5, 0.5) to (0.5, 1) moves the position to (200,
// 350).
void HandwriteSprite::changeAnchorPoint(Point p) {
    const float a = -rotation() * 0.017453292f;
    Point pos = position();
    const Point before = turnedPoint(anchorPointInPixels(), a);
    pos = Point(pos.x - before.x, pos.y - before.y);
    setAnchorPoint(p);
    const Point after = turnedPoint(anchorPointInPixels(), a);
    setPosition(Point(pos.x + after.x, pos.y + after.y));
}
