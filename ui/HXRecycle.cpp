/*
 * Runs the bin as two overlaid sprites that are moved and tilted together, while position_ and
 * isRecycleOpened_ record the logical state from which AABB computes the touch area. That state
 * changes at once and the actions catch up, so hit tests don't wait for an animation.
 */
#include "ui/HXRecycle.h"

#include "engine/QKActionInterval.h"
#include "engine/QKSprite.h"
#include "platform/Clock.h"
#include "ui/HXTabBarNode.h"

Ptr<HXRecycle> HXRecycle::recycleWithLayer(QKNode* layer) {
    Ptr<HXRecycle> bin = make<HXRecycle>();
    if (!bin->initWithLayer(layer)) return nullptr;
    return bin;
}

HXRecycle::HXRecycle() = default;

HXRecycle::~HXRecycle() {
    // The sprites are the layer's children; they go with the bin.
    if (recycle_) recycle_->removeFromParentAndCleanup(true);
    if (recycleTop_) recycleTop_->removeFromParentAndCleanup(true);
}

bool HXRecycle::initWithLayer(QKNode* layer) {
    recycle_ = HXTabBarNode::frameSprite("Trash_1.png");
    recycleTop_ = HXTabBarNode::frameSprite("Trash_0.png");
    // Anchored at the bottom middle, both sprites tilt about the point where the bin stands.
    recycle_->setAnchorPoint(Point(0.5f, 0));
    recycleTop_->setAnchorPoint(Point(0.5f, 0));
    if (layer) {
        layer->addChildZ(recycleTop_.get(), -16);
        layer->addChildZ(recycle_.get(), -14);
    }
    lastResetDate_ = Clock::sharedNow();
    return true;
}

void HXRecycle::setPosition(Point p) {
    position_ = p;
    // The corner is turned into the bottom middle: with the corner at x = 100 and a width of 60,
    // the sprites go to x = 130.
    const Point at(p.x + recycle_->contentSize().width / 2, p.y);
    recycle_->setPosition(at);
    recycleTop_->setPosition(at);
}

void HXRecycle::runOnBoth(const std::function<Ptr<QKAction>()>& makeAction) {
    for (QKSprite* sprite : {recycle_.get(), recycleTop_.get()}) {
        // Also ends a move begun by runMoveTo. Each sprite then gets an action object of its own,
        // because a running action is bound to one target.
        sprite->stopAllActions();
        Ptr<QKAction> action = makeAction();
        sprite->runAction(action.get());
    }
}

void HXRecycle::openRecycle() {
    isRecycleOpened_ = true;
    runOnBoth([] { return Ptr<QKAction>(QKRotateTo::actionWithDurationAngle(0.3f, -30)); });
}

void HXRecycle::closeRecycleAnimated(bool animated) {
    isRecycleOpened_ = false;
    if (!animated) {
        runOnBoth([] { return Ptr<QKAction>(QKRotateTo::actionWithDurationAngle(0.2f, 0)); });
        return;
    }
    // Five swings of shrinking angle and duration, 0.62 s in all, end upright.
    runOnBoth([] {
        return Ptr<QKAction>(QKSequence::actions({QKRotateTo::actionWithDurationAngle(0.16f, 14).get(),
                                                  QKRotateTo::actionWithDurationAngle(0.13f, -10).get(),
                                                  QKRotateTo::actionWithDurationAngle(0.12f, 6).get(),
                                                  QKRotateTo::actionWithDurationAngle(0.11f, -2).get(),
                                                  QKRotateTo::actionWithDurationAngle(0.1f, 0).get()}));
    });
}

Rect HXRecycle::AABB() const {
    const Size size = recycle_->contentSize();
    // A 60 by 80 bin at (300, 10) spans x 300 to 360 when closed; open, it spans 240 to 360 and is
    // 96 high.
    if (isRecycleOpened_) return Rect(position_.x - size.width, position_.y, 2 * size.width, 1.2f * size.height);
    return Rect(position_.x, position_.y, size.width, size.height);
}

void HXRecycle::runMoveTo(float duration, Point position) {
    // Both sprites keep their offset from the corner; their rotation actions go on.
    position_ = position;
    const Point at(position.x + recycle_->contentSize().width / 2, position.y);
    for (QKSprite* sprite : {recycle_.get(), recycleTop_.get()}) {
        Ptr<QKMoveTo> move = QKMoveTo::actionWithDurationPosition(duration, at);
        sprite->runAction(move.get());
    }
}
