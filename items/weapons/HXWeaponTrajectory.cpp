/*
 * Keeps a path as an ordered list of dot sprites that are also children of the layer. Timed
 * selectors walk the list by index: appearDots runs backwards to the start, fadeOneDot runs
 * forwards from it. Clearing happens in two stages, a fade and then a delayed cleanArray that
 * resets the counters for the next path.
 */
#include "items/weapons/HXWeaponTrajectory.h"

#include <algorithm>

#include "engine/NSObjectScheduling.h"
#include "engine/QKActionInterval.h"
#include "engine/QKSprite.h"

Ptr<HXWeaponTrajectory> HXWeaponTrajectory::node() { return make<HXWeaponTrajectory>(); }

HXWeaponTrajectory::HXWeaponTrajectory() = default;

// The dots go with the layer's children.
HXWeaponTrajectory::~HXWeaponTrajectory() = default;

Ptr<QKSprite> HXWeaponTrajectory::newDot(Point p) {
    Ptr<QKSprite> dot = QKSprite::spriteWithSpriteFrameName("Dot.png");
    dot->setPosition(p);
    addChild(dot.get());
    ++currentDotNumber_;
    return dot;
}

void HXWeaponTrajectory::addNewDotAtPosition(Point p) { dotArray_.push_back(newDot(p)); }

void HXWeaponTrajectory::addNewDotAtPositionAndIndex(Point p, unsigned index) {
    Ptr<QKSprite> dot = newDot(p);
    dot->setOpacity(0);
    // Clamped, so index 9 in a list of 4 inserts at 4, the end.
    const size_t at = std::min<size_t>(index, dotArray_.size());
    dotArray_.insert(dotArray_.begin() + static_cast<long>(at), dot);
}

void HXWeaponTrajectory::appearStretchedDots(unsigned n) {
    stretchIndex_ = n;
    current_stretchIndex_ = n;
    scheduleInterval(schedule_selector(HXWeaponTrajectory::appearDots), kTick);
}

void HXWeaponTrajectory::appearDots(float) {
    if (QKSprite* dot = getSpriteAtIndex(current_stretchIndex_))
        dot->runAction(QKFadeIn::actionWithDuration(0.05f).get());
    // Stops before the decrement, as the unsigned index would wrap below 0.
    if (current_stretchIndex_ == 0) {
        unschedule(schedule_selector(HXWeaponTrajectory::appearDots));
        return;
    }
    --current_stretchIndex_;
}

void HXWeaponTrajectory::canselStretch() {
    unschedule(schedule_selector(HXWeaponTrajectory::appearDots));
    for (unsigned i = 0; i <= stretchIndex_ && i < dotArray_.size(); ++i) {
        dotArray_[i]->stopAllActions();
        // Full opacity also matters to fadeAllDots, which skips dots at other values.
        dotArray_[i]->setOpacity(255);
    }
}

void HXWeaponTrajectory::fadeOneByOne() {
    // The flag stays set until cleanArray, so a second call cannot restart the fade.
    if (isFading_) return;
    isFading_ = true;
    scheduleInterval(schedule_selector(HXWeaponTrajectory::fadeOneDot), kTick);
}

void HXWeaponTrajectory::fadeOneDot(float) {
    // Adding 1 before comparing lets an empty list stop at the first tick too.
    if (fadeDotNumber_ + 1 >= dotArray_.size()) unschedule(schedule_selector(HXWeaponTrajectory::fadeOneDot));
    if (QKSprite* dot = getSpriteAtIndex(fadeDotNumber_)) dot->runAction(QKFadeOut::actionWithDuration(0.2f).get());
    ++fadeDotNumber_;
}

void HXWeaponTrajectory::fadeAllDots() {
    unschedule(schedule_selector(HXWeaponTrajectory::fadeOneDot));
    // Dots already fading keep their own fade.
    for (auto& dot : dotArray_)
        if (dot->opacity() == 255) dot->runAction(QKFadeOut::actionWithDuration(0.3f).get());
}

void HXWeaponTrajectory::cleanTrajectory() {
    unscheduleAllSelectors();
    fadeAllDots();
    // Waits longer than the 0.3 s fade, so the dots vanish before they are removed.
    runSelectorAfterDelay(this, callfunc_selector(HXWeaponTrajectory::cleanArray), 0.4f);
}

void HXWeaponTrajectory::cleanArray() {
    for (auto& dot : dotArray_) dot->removeFromParentAndCleanup(true);
    dotArray_.clear();
    currentDotNumber_ = 0;
    fadeDotNumber_ = 0;
    isFading_ = false;
}
