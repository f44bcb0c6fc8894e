/*
 * Builds the trap's picture from separate sprites and copies this node's position and turn onto
 * them in update. Closing hands the jaws' rotation over to timed actions: the copying of angles
 * stops, and the callback after the left jaw's swing starts it again with the swing now added in.
 */
#include "items/gadgets/HXTrapSprite.h"

#include "core/HXBatchNodeCache.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "platform/Log.h"

// A missing piece is logged and the call still succeeds; the other methods check each piece for
// null.
bool HXTrapSprite::initWithPos(Point p) {
    setPosition(p);
    HXBatchNodeCache* batches = HXBatchNodeCache::sharedBatchNodeCache();
    if (batches) {
        leftPart_ = batches->createSpriteWithFrameZ("TrapR.png", kJawZ);
        rightPart_ = batches->createSpriteWithFrameZ("TrapL.png", kJawZ);
        trapButton_ = batches->createSpriteWithFrame("TrapCenter.png");
    }
    if (!leftPart_ || !rightPart_ || !trapButton_) QKLogLine("HXTrapSprite: a piece of the trap's picture is missing");
    // The left jaw turns about a point near its right edge and the right jaw about one near its
    // left edge, so both hinge at the node's position.
    if (leftPart_) leftPart_->setAnchorPoint(Point(0.92f, 0.5f));
    if (rightPart_) rightPart_->setAnchorPoint(Point(0.08f, 0.5f));
    if (trapButton_) trapButton_->setAnchorPoint(Point(0.5f, 0.2f));
    for (QKSprite* s : {leftPart_.get(), rightPart_.get(), trapButton_.get()})
        if (s) s->setPosition(p);
    scheduleUpdate();
    return true;
}

void HXTrapSprite::update(float) {
    const Point p = position();
    const float r = rotation();
    for (QKSprite* s : {leftPart_.get(), rightPart_.get(), trapButton_.get()})
        if (s) s->setPosition(p);
    // Positions are copied even while the jaws close; only the angles are left to the actions,
    // which update would otherwise overwrite.
    if (!isUpdateAngle_) return;
    // With r = 10 a closed trap has its left jaw at 90 and its right jaw at -70, where the closing
    // actions end if the node has not turned meanwhile.
    const float swing = isClosed_ ? kJawSwing : 0;
    if (leftPart_) leftPart_->setRotation(r + swing);
    if (rightPart_) rightPart_->setRotation(r - swing);
    if (trapButton_) trapButton_->setRotation(r);
}

void HXTrapSprite::closeTrapForObjectSize(float) {
    // The plate also marks an open trap: it is dropped on closing, so a second call ends here and
    // does not swing the jaws again.
    if (!trapButton_) return;
    isUpdateAngle_ = false;
    isClosed_ = true;
    trapButton_->removeFromParentWithCleanup();
    trapButton_ = nullptr;
    if (rightPart_) rightPart_->runAction(QKRotateBy::actionWithDurationAngle(kCloseTime, -kJawSwing).get());
    if (leftPart_)
        leftPart_->runAction(QKSequence::actionOneTwo(QKRotateBy::actionWithDurationAngle(kCloseTime, kJawSwing).get(),
                                                      QKCallFunc::actionWithTargetSelector(
                                                          this, callfunc_selector(HXTrapSprite::resumeUpdate))
                                                          .get())
                                 .get());
}

void HXTrapSprite::resumeUpdate() { isUpdateAngle_ = true; }

void HXTrapSprite::removeParts() {
    unscheduleUpdate();
    // The loop takes the members' addresses so that it can null them, and a second call finds
    // nothing to remove.
    for (Ptr<QKSprite>* s : {&leftPart_, &rightPart_, &trapButton_}) {
        if (*s) {
            (*s)->stopAllActions();
            (*s)->removeFromParentWithCleanup();
        }
        *s = nullptr;
    }
}
