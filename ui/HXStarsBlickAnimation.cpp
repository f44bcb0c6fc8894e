/*
 * Runs endless rounds of twinkling stars over a node it holds weakly. Each round creates the
 * sprites for all points at once, hidden until their random delays pass, and schedules the next
 * round on this object through the action manager. A star removes itself through a callback at its
 * end; stopAllActions clears both the stars and the pending round.
 */
#include "ui/HXStarsBlickAnimation.h"

#include <algorithm>

#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKActionManager.h"
#include "engine/QKDirector.h"
#include "engine/QKSprite.h"
#include "platform/Clock.h"
#include "platform/Log.h"

Ptr<HXStarsBlickAnimation> HXStarsBlickAnimation::animationWithParentNodePositionsArray(
    QKNode* parent, const cppArray<Point>& positions) {
    auto a = make<HXStarsBlickAnimation>();
    if (!a->initWithParentNodePositionsArray(parent, positions)) return nullptr;
    return a;
}

bool HXStarsBlickAnimation::initWithParentNodePositionsArray(QKNode* parent, const cppArray<Point>& positions) {
    if (!parent) {
        QKLog("stars: no node to twinkle over");
        return false;
    }
    parentNode_ = parent;
    positions_ = positions;
    // The first round starts inside init, with the default delays and image; values set afterwards
    // count from the next round.
    runStarsAnimation();
    return true;
}

void HXStarsBlickAnimation::runStarsAnimation() {
    ++roundsStarted_;
    const float s = qkContentScaleFactor();
    QKNode* parent = parentNode_.get();
    float longest = 0;
    for (uint32_t i = 0; i < positions_.count; ++i) {
        // With the limits 1 and 5, a random 0.5 gives 1 + 4 * 0.5 = 3 s.
        const float delay = minStarDelay_ + (maxStarDelay_ - minStarDelay_) * Random::unit();
        longest = std::max(longest, delay);
        // Once the parent is gone the rounds keep their timing but add no stars.
        if (!parent) continue;
        Ptr<QKSprite> star = QKSprite::spriteWithFile(starImageName_);
        if (!star) continue;  // the texture cache has logged the name
        star->setOpacity(0);
        star->setScale(0);
        star->setPosition(positions_.arr[i] * s);
        parent->addChildZ(star.get(), kStarZ);
        starSprites_.push_back(star);
        auto grow = QKSequence::actionOneTwo(QKScaleTo::actionWithDurationScale(kShowTime, 1).get(),
                                             QKScaleTo::actionWithDurationScale(kShowTime, 0).get());
        // Growing and shrinking take 0.25 s each, and the half turn spans both.
        auto show = QKSpawn::actions({QKFadeTo::actionWithDurationOpacity(kShowTime, 255).get(), grow.get(),
                                      QKRotateBy::actionWithDurationAngle(2 * kShowTime, 180).get()});
        auto done = QKCallFuncN::actionWithTargetSelector(
            this, static_cast<SEL_CallFuncN>(&HXStarsBlickAnimation::removeStarObject));
        star->runAction(QKSequence::actions({QKDelayTime::actionWithDuration(delay).get(), show.get(), done.get()}).get());
    }
    // A star lives 0.5 s past its delay, so rounds overlap: with a longest delay of 4.5 s the next
    // round starts at 4.5 while that star goes at 5.0. starSprites_ can therefore hold stars of
    // two rounds.
    auto again = QKSequence::actionOneTwo(
        QKDelayTime::actionWithDuration(longest).get(),
        QKCallFunc::actionWithTargetSelector(this, callfunc_selector(HXStarsBlickAnimation::nextRound)).get());
    QKActionManager::sharedManager()->addActionTargetPaused(again.get(), this, false);
}

void HXStarsBlickAnimation::nextRound() { runStarsAnimation(); }

void HXStarsBlickAnimation::removeStarObject(Object* star) { removeStar(dynamic_cast<QKSprite*>(star)); }

void HXStarsBlickAnimation::removeStar(QKSprite* star) {
    if (!star) return;
    // Leaving the parent and the list may drop the last other references, so one is held until the
    // end.
    Ptr<QKSprite> keep(star);
    star->removeFromParentAndCleanup(true);
    starSprites_.erase(std::remove(starSprites_.begin(), starSprites_.end(), keep), starSprites_.end());
}

void HXStarsBlickAnimation::removeAllStars() {
    std::vector<Ptr<QKSprite>> stars;
    // The list is emptied first, so it no longer names stars that are being removed.
    stars.swap(starSprites_);
    for (auto& star : stars) star->removeFromParentAndCleanup(true);
}

void HXStarsBlickAnimation::stopAllActions() {
    // The pending action may hold the last reference to this object; keep makes it last through
    // the call.
    Ptr<HXStarsBlickAnimation> keep(this);
    removeAllStars();
    QKActionManager::sharedManager()->removeAllActionsFromTarget(this);
}
