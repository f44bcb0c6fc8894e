/*
 * Builds a menu button with a row of additive light sprites and a star animation, and drives the
 * lights with timed actions. The initializer fills lights_ from left to right, then starts one
 * endless cycle on the button itself. Each step of that cycle calls back into a method that either
 * flashes every bulb together or staggers single pulses along the row. Both kinds of pulse first
 * stop whatever the bulb was doing, so the newest one wins.
 */
#include "economy/HXSpinsBankBulbsButton.h"

#include "engine/cppArray.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKBlend.h"
#include "engine/QKDirector.h"
#include "engine/QKSprite.h"
#include "engine/QKSpriteBatchNode.h"
#include "engine/QKSpriteFrame.h"
#include "engine/QKSpriteFrameCache.h"
#include "platform/ClassRegistry.h"
#include "platform/Log.h"
#include "ui/HXStarsBlickAnimation.h"

GRUMBO_REGISTER_CLASS(HXSpinsBankBulbsButton, QKMenuItemSprite);

namespace {
// Where the bulbs stand on the button, left to right (points at scale 2).
constexpr Point kBulbPositions[HXSpinsBankBulbsButton::kBulbs] = {
    {69, 283}, {100, 285}, {128, 285}, {157, 285}, {183, 283}};

// Built on the first call and shared by every button afterwards. Unlike the bulb positions, these
// points are handed to the star animation without scaling here.
const cppArray<Point>& starPoints() {
    static const cppArray<Point> points = [] {
        cppArray<Point> p;
        for (Point q : {Point(13, 67), Point(35, 115), Point(74, 161), Point(114, 136), Point(112, 91), Point(78, 59)})
            p.append(q);
        return p;
    }();
    return points;
}
}  // namespace

// Returns null when the initializer fails, so callers must test the result before placing the
// button.
Ptr<HXSpinsBankBulbsButton> HXSpinsBankBulbsButton::itemFromNormalSpriteSelectedSpriteTargetSelector(
    QKNode* normal, QKNode* selected, Object* target, SEL_CallFuncO sel) {
    Ptr<HXSpinsBankBulbsButton> b = make<HXSpinsBankBulbsButton>();
    return b->initFromNormalSpriteSelectedSpriteTargetSelector(normal, selected, target, sel) ? b : nullptr;
}

HXSpinsBankBulbsButton::~HXSpinsBankBulbsButton() {
    // The animation was given this button as its parent node, so its actions are stopped before
    // the button goes away. The pointer is null if no animation was made.
    if (starsBlickAnimation_) starsBlickAnimation_->stopAllActions();
}

bool HXSpinsBankBulbsButton::initFromNormalSpriteSelectedSpriteTargetSelector(QKNode* normal, QKNode* selected,
                                                                             Object* target, SEL_CallFuncO sel) {
    // There is no disabled picture. A failure here returns before any lights or actions exist.
    if (!initFromNormalSpriteSelectedSpriteDisabledSpriteTargetSelector(normal, selected, nullptr, target, sel))
        return false;
    // The positions are written for scale 2, so they are halved and multiplied by the real factor:
    // at factor 1, (69, 283) becomes (34.5, 141.5); at factor 2 it stays as it is.
    const float half = qkContentScaleFactor() / 2;
    QKSpriteFrame* frame = QKSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(kBulbFrame);
    if (frame) {
        // A batch node draws its children from a single texture, so it takes the texture of the
        // bulb frame itself.
        lightsBatchNode_ = QKSpriteBatchNode::batchNodeWithTextureCapacity(frame->texture(), kBulbs);
        lightsBatchNode_->setBlendType(QKBlendAdditive);
        addChildZ(lightsBatchNode_.get(), 3);
        for (const Point& p : kBulbPositions) {
            Ptr<QKSprite> bulb = QKSprite::spriteWithSpriteFrame(frame);
            bulb->setPosition(Point(p.x * half, p.y * half));
            // Bulbs start dark and show only while a pulse raises their opacity.
            bulb->setOpacity(0);
            lightsBatchNode_->addChild(bulb.get());
            // The order matters: the index in lights_ is the bulb's place from the left, and both
            // chases count on it.
            lights_.push_back(bulb);
        }
    } else {
        QKLog("bank: the bulb frame %s is missing: the 90-spins button has no lights", kBulbFrame);
    }
    // Started even without the bulb frame. lights_ is then empty and the steps of the cycle loop
    // over nothing.
    runBulbsAnimations();
    starsBlickAnimation_ = HXStarsBlickAnimation::animationWithParentNodePositionsArray(this, starPoints());
    if (starsBlickAnimation_) starsBlickAnimation_->runStarsAnimation();
    return true;
}

// The callbacks take no time, so only the delays add up: 2.0 + 0.7 + 0.8 + 0.8 = 4.3 s. The
// closing flash therefore plays during the next cycle's opening delay. An earlier cycle is not
// stopped here, so call this once per button.
void HXSpinsBankBulbsButton::runBulbsAnimations() {
    auto call = [this](SEL_CallFunc sel) { return QKCallFunc::actionWithTargetSelector(this, sel); };
    Ptr<QKFiniteTimeAction> cycle = QKSequence::actions({
        QKDelayTime::actionWithDuration(2.0f).get(),
        call(callfunc_selector(HXSpinsBankBulbsButton::runSimpleBulbsOnAnimation)).get(),
        QKDelayTime::actionWithDuration(0.7f).get(),
        call(callfunc_selector(HXSpinsBankBulbsButton::runLeftToRightAnimationForBulbs)).get(),
        QKDelayTime::actionWithDuration(0.8f).get(),
        call(callfunc_selector(HXSpinsBankBulbsButton::runRightToLeftAnimationForBulbs)).get(),
        QKDelayTime::actionWithDuration(0.8f).get(),
        call(callfunc_selector(HXSpinsBankBulbsButton::runSimpleBulbsOnAnimation)).get(),
    });
    runAction(QKRepeatForever::actionWithAction(static_cast<QKActionInterval*>(cycle.get())).get());
}

void HXSpinsBankBulbsButton::runSimpleBulbsOnAnimation() {
    for (const Ptr<QKSprite>& bulb : lights_) runSimpleAnimationForBulb(bulb.get());
}

// One flash lasts 0.1 + 0.25 + 0.05 + 0.1 = 0.5 s, which ends before the first chase starts 0.7 s
// after it.
void HXSpinsBankBulbsButton::runSimpleAnimationForBulb(QKSprite* bulb) {
    if (!bulb) return;
    bulb->stopAllActions();
    bulb->runAction(QKSequence::actions({QKFadeTo::actionWithDurationOpacity(0.1f, 255).get(),
                                         QKDelayTime::actionWithDuration(0.25f).get(),
                                         QKFadeTo::actionWithDurationOpacity(0.05f, 80).get(),
                                         QKFadeTo::actionWithDurationOpacity(0.1f, 0).get()})
                        .get());
}

// Bulbs 0 to 4 start at 0, 0.1, 0.2, 0.3 and 0.4 s. The waits run on the button, not on the bulbs,
// because a bulb's stopAllActions would cancel a wait of its own.
void HXSpinsBankBulbsButton::runLeftToRightAnimationForBulbs() {
    for (int i = 0; i < static_cast<int>(lights_.size()); ++i) {
        Ptr<QKCallFuncI> step = QKCallFuncI::actionWithTarget(this);
        step->invoke(&HXSpinsBankBulbsButton::runAnimationForBulbWithNumber, i);
        runAction(QKSequence::actionOneTwo(QKDelayTime::actionWithDuration(0.1f * static_cast<float>(i)).get(), step.get()).get());
    }
}

void HXSpinsBankBulbsButton::runRightToLeftAnimationForBulbs() {
    const int n = static_cast<int>(lights_.size());
    for (int i = 0; i < n; ++i) {
        Ptr<QKCallFuncI> step = QKCallFuncI::actionWithTarget(this);
        // Mirrors the index while the delay still grows: with five bulbs, i = 0 lights bulb 4 at
        // once and i = 4 lights bulb 0 after 0.4 s.
        step->invoke(&HXSpinsBankBulbsButton::runAnimationForBulbWithNumber, n - 1 - i);
        runAction(QKSequence::actionOneTwo(QKDelayTime::actionWithDuration(0.1f * static_cast<float>(i)).get(), step.get()).get());
    }
}

void HXSpinsBankBulbsButton::runAnimationForBulbWithNumber(int index) {
    if (index < 0 || index >= static_cast<int>(lights_.size())) return;
    QKSprite* bulb = lights_[static_cast<size_t>(index)].get();
    // A pulse lasts 0.45 s, so the last bulb of a chase, started at 0.4 s, would end at 0.85 s,
    // while the next step begins at 0.8 s with that bulb. Stopping it first keeps two fades from
    // fighting over its opacity.
    bulb->stopAllActions();
    bulb->runAction(QKSequence::actions({QKFadeTo::actionWithDurationOpacity(0.05f, 255).get(),
                                         QKDelayTime::actionWithDuration(0.05f).get(),
                                         QKFadeTo::actionWithDurationOpacity(0.15f, 110).get(),
                                         QKFadeTo::actionWithDurationOpacity(0.2f, 0).get()})
                        .get());
}
