/*
 * Runs a starter box that slides in from the right edge of the screen. Each frame, update compares
 * the subclass's count of charges with the hidden flag and shows or hides the box; a tap on the
 * shown box goes to the subclass's pressExlosionButton. Once the box is hidden and its own
 * controller is no longer selected, a delayed call takes the button off the game layer.
 */
#include "items/weapons/HXDetonatorButton.h"

#include "audio/HXAudioPlayer.h"
#include "core/HXBatchNodeCache.h"
#include "core/HXGameItemController.h"
#include "core/HXGameLayer.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKActionEase.h"
#include "engine/QKActionInterval.h"
#include "engine/QKDirector.h"
#include "engine/QKTouchDispatcher.h"
#include "items/weapons/HXExplosivesDump.h"
#include "platform/Log.h"

// The sprites come from the batch cache and are not children of this button, so they have to be
// taken out explicitly.
HXDetonatorButton::~HXDetonatorButton() { removeExplosionButton(); }

bool HXDetonatorButton::initWithFramesMarginZTag(const std::string& boxFrame, const std::string& leverFrame,
                                                 float margin, int z, int tag) {
    publishExplosivesSection();
    explosionButtonPressed_ = false;
    buttonIsHide_ = true;
    needToDestroy_ = false;
    setIsTouchEnabled(true);
    layer_ = HXGameLayer::sharedLayer();
    HXBatchNodeCache* batches = HXBatchNodeCache::sharedBatchNodeCache();
    boxSprite_ = batches ? batches->createSpriteWithFrameZ(boxFrame, 1) : nullptr;
    if (!leverFrame.empty()) leverSprite_ = batches ? batches->createSpriteWithFrameZ(leverFrame, 1) : nullptr;
    otstup_ = margin * qkContentScaleFactor();
    windowSize_ = QKDirector::sharedDirector()->winSize();
    // A box without its lever is not used either: both sprites are dropped, and the tests for
    // boxSprite_ then turn showing and touching into no-ops.
    if (!boxSprite_ || (!leverFrame.empty() && !leverSprite_)) {
        QKLogLine("HXDetonatorButton: no \"" + boxFrame + "\" or \"" + leverFrame +
                  "\" frame; the detonator stays hidden");
        boxSprite_ = nullptr;
        leverSprite_ = nullptr;
    }
    if (boxSprite_) {
        const Size box = boxSprite_->contentSize();
        boxSprite_->setPosition(hiddenPosition());
        if (leverSprite_) leverSprite_->setPosition(Point(windowSize_.width + box.width, hiddenPosition().y + box.height / 2));
        // The touch area covers the box and the lever standing on it.
        boomBoxSize_ = Size(box.width, box.height + leverHeight());
    }
    // The button joins the layer even when its frames are missing, so a false result does not mean
    // it is absent; it still updates and goes by the usual removal.
    if (HXGameLayer* layer = layer_.get()) layer->addChildZTag(this, z, tag);
    scheduleUpdate();
    return boxSprite_ != nullptr;
}

float HXDetonatorButton::leverHeight() const { return leverSprite_ ? leverSprite_->contentSize().height : 0; }

Point HXDetonatorButton::hiddenPosition() const {
    const Size box = boxSprite_ ? boxSprite_->contentSize() : Size();
    // In a 480 by 320 window, a 60 by 40 box with no lever and a margin of 80 waits at (540, 200),
    // wholly beyond the right edge.
    return Point(windowSize_.width + box.width, windowSize_.height - box.height - leverHeight() - otstup_);
}

Point HXDetonatorButton::shownPosition() const { return Point(shownX(), hiddenPosition().y); }

// Any running action on the box counts, whether it is sliding in or out.
bool HXDetonatorButton::boxIsMoving() const { return boxSprite_ && boxSprite_->numberOfRunningActions() > 0; }

void HXDetonatorButton::registerWithTouchDispatcher() {
    // Swallowing keeps a touch claimed by the box from also reaching the handlers behind it.
    QKTouchDispatcher::sharedDispatcher()->addTargetedDelegatePrioritySwallowsTouches(this, kTouchPriority, true);
}

void HXDetonatorButton::showExplosionButton() {
    if (!boxSprite_) return;
    const Point shown = shownPosition();
    auto overshoot = QKMoveTo::actionWithDurationPosition(0.3f, Point(shown.x - kSlideOvershoot * HXPTMRatio, shown.y));
    auto settle = QKEaseElasticOut::actionWithActionPeriod(QKMoveTo::actionWithDurationPosition(0.7f, shown).get(), 0.3f);
    // The box runs past its place for 0.3 s and springs back over 0.7 s. The flags below change at
    // once, so for that second it counts as shown though it is still moving.
    boxSprite_->runAction(QKSequence::actionOneTwo(overshoot.get(), settle.get()).get());
    explosionButtonPressed_ = false;
    buttonIsHide_ = false;
}

void HXDetonatorButton::hideExplosionButton() {
    if (boxSprite_) {
        const Size box = boxSprite_->contentSize();
        auto move = QKMoveTo::actionWithDurationPosition(
            0.3f, Point(windowSize_.width + box.width, boxSprite_->position().y));
        boxSprite_->runAction(QKEaseBackIn::actionWithAction(move.get()).get());
    }
    buttonIsHide_ = true;
    explosionButtonPressed_ = false;
}

void HXDetonatorButton::removeExplosionButton() {
    if (boxSprite_) boxSprite_->removeFromParentAndCleanup(true);
    if (leverSprite_) leverSprite_->removeFromParentAndCleanup(true);
    boxSprite_ = nullptr;
    leverSprite_ = nullptr;
}

void HXDetonatorButton::playSound() { HXAudioPlayer::sharedPlayer()->playNoninterruptableSingleSound(soundName()); }

void HXDetonatorButton::openTouch() { setIsTouchEnabled(true); }

void HXDetonatorButton::closeTouch() { setIsTouchEnabled(false); }

bool HXDetonatorButton::doesTouchBox(Point p) const {
    if (!boxSprite_) return false;
    const Point b = boxSprite_->position();
    const Size box = boxSprite_->contentSize();
    // Starts at the box's lower left corner and reaches up over the lever. A 60 by 40 box centred
    // on (450, 200) with a lever 20 high takes touches from x 420 to 480 and y 180 to 240.
    const Rect r(b.x - box.width / 2, b.y - box.height / 2, boomBoxSize_.width, boomBoxSize_.height);
    return p.x >= r.origin.x && p.x <= r.origin.x + r.size.width && p.y >= r.origin.y &&
           p.y <= r.origin.y + r.size.height;
}

bool HXDetonatorButton::touchBeganWithEvent(QKTouch* touch, QKEvent*) {
    // A refused touch returns false and stays free for other handlers.
    if (explosionButtonPressed_ || buttonIsHide_ || !isTouchEnabled_) return false;
    if (!doesTouchBox(locationInGL(touch))) return false;
    pressExlosionButton();
    return true;
}

void HXDetonatorButton::update(float) {
    Ptr<HXDetonatorButton> keep(this);
    bombCount_ = countCharges();
    // Nothing changes during a slide, as a second move would pull against the first, nor while
    // touch is closed.
    if (!boxIsMoving() && isTouchEnabled_) {
        if (bombCount_ >= 1 && buttonIsHide_)
            showExplosionButton();
        else if (bombCount_ == 0 && !buttonIsHide_ && !explosionButtonPressed_)
            hideExplosionButton();
    }
    HXGameLayer* layer = layer_.get();
    const HXGameItemController* selected = layer ? layer->selectedItemController() : nullptr;
    // This comes after the showing and hiding above, so a box shown for charges still lying about
    // stays when another item is selected. needToDestroy_ lets the removal be scheduled only once.
    if (!isOwnController(selected) && buttonIsHide_ && !needToDestroy_) {
        hideExplosionButton();
        needToDestroy_ = true;
        scheduleInterval(schedule_selector(HXDetonatorButton::destructButton), kDestroyDelay);
    }
}

void HXDetonatorButton::destructButton(float) {
    // Leaving the parent may release the last reference, so this one keeps the button alive until
    // the method returns.
    Ptr<HXDetonatorButton> keep(this);
    unschedule(schedule_selector(HXDetonatorButton::destructButton));
    unscheduleUpdate();
    removeFromParentAndCleanup(true);
}
