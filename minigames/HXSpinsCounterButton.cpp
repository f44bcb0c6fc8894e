/*
 * Slides an icon into view on the first update call, keeps it wiggling at random intervals and
 * opens the slot machine's scene on a tap. The wiggle reschedules itself, so init starts it once
 * and it goes on by itself. The tap area is worked out from the icon's current position and so
 * follows it during the slide.
 */
#include "minigames/HXSpinsCounterButton.h"

#include "audio/HXAudioPlayer.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKActionInterval.h"
#include "engine/QKDirector.h"
#include "minigames/HXSlotsGameScene.h"
#include "minigames/HXSlotsStateDump.h"

Ptr<HXSpinsCounterButton> HXSpinsCounterButton::node() {
    Ptr<HXSpinsCounterButton> button = make<HXSpinsCounterButton>();
    if (!button->init()) return nullptr;
    return button;
}

bool HXSpinsCounterButton::init() {
    HXSlotsStateDump::publish();
    if ((icon_ = QKSprite::spriteWithSpriteFrameName("Icon_SLOTS-counter.png"))) {
        icon_->setPosition(Point(10 * HXPTMRatio, 0));
        addChildZ(icon_.get(), 1);
    }
    hidden_ = true;
    setIsTouchEnabled(true);
    playIconAnimation();
    return true;
}

// One wiggle lasts 0.05 + 0.1 + 0.1 + 0.05 = 0.3 s and ends at angle 0. The shortest pause before
// the next call is 0.8 s, so two wiggles do not overlap.
void HXSpinsCounterButton::playIconAnimation() {
    if (icon_) {
        ++wiggles_;
        icon_->runAction(QKSequence::actions({QKRotateTo::actionWithDurationAngle(0.05f, 5).get(),
                                              QKRotateTo::actionWithDurationAngle(0.1f, -5).get(),
                                              QKRotateTo::actionWithDurationAngle(0.1f, 5).get(),
                                              QKRotateTo::actionWithDurationAngle(0.05f, 0).get()}).get());
    }
    // The next call is queued even without an icon. A draw of 0.5, for example, gives 0.8 + 1.5 =
    // 2.3 s.
    runSelectorAfterDelay(this, callfunc_selector(HXSpinsCounterButton::playIconAnimation), 0.8f + 3 * std::uniform_real_distribution<float>(0, 1)(wiggleRandom_));
}

// Can be called repeatedly: after the first call hidden_ is false and the slide does not restart,
// unless setHidden(true) arms it again.
void HXSpinsCounterButton::updateSpinButton() {
    if (hidden_) showSpinsCounter();
}

void HXSpinsCounterButton::showSpinsCounter() {
    hidden_ = false;
    if (!icon_) return;
    // The icon overshoots its resting place by 0.2 units to the left, then settles at 0 in another
    // 0.1 s.
    icon_->runAction(QKSequence::actions({QKMoveTo::actionWithDurationPosition(0.3f, Point(-0.2f * HXPTMRatio, 0)).get(),
                                          QKMoveTo::actionWithDurationPosition(0.1f, Point(0, 0)).get()}).get());
}

void HXSpinsCounterButton::registerWithTouchDispatcher() {
    QKTouchDispatcher::sharedDispatcher()->addTargetedDelegatePrioritySwallowsTouches(this, kTouchPriority, true);
}

Rect HXSpinsCounterButton::buttonRect() {
    if (!icon_) return Rect(0, 0, 0, 0);
    const Size size = icon_->contentSize();
    const Point c = convertToWorldSpace(icon_->position());
    // The area starts half a width left of the icon's centre and is 2.5 widths long. An icon 40
    // wide centred at x = 100 takes taps from 80 to 180.
    return Rect(c.x - size.width / 2, c.y - size.height / 2, 2.5f * size.width, size.height);
}

bool HXSpinsCounterButton::touchBeganWithEvent(QKTouch* touch, QKEvent*) {
    // Returning false leaves the touch to other delegates; returning true claims it, and it is
    // swallowed as registered.
    if (!visible() || !buttonRect().containsPoint(QKLayer::locationInGL(touch))) return false;
    HXAudioPlayer::sharedPlayer()->playSystemSound("button_click.wav");
    if (QKDirector::hasDirector())
        QKDirector::sharedDirector()->pushScene([]() -> Ptr<QKScene> { return HXSlotsGameScene::node(); });
    return true;
}
