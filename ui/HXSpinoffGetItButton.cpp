/*
 * Wraps a content node in a touchable layer that swells and shrinks it without end and opens a
 * store link when it is touched. Both factories end in initWithContentNode, which keeps the node,
 * adds it as a child and starts the pulse.
 */
#include "ui/HXSpinoffGetItButton.h"

#include "audio/HXAudioPlayer.h"
#include "engine/QKActionEase.h"
#include "engine/QKActionInterval.h"
#include "engine/QKSprite.h"
#include "platform/Links.h"
#include "ui/NSURLLinks.h"

Ptr<HXSpinoffGetItButton> HXSpinoffGetItButton::spinoffGetItButtonWithSpriteFrameName(const std::string& frame) {
    Ptr<HXSpinoffGetItButton> button = make<HXSpinoffGetItButton>();
    if (!button->initWithSpriteFrameName(frame)) return nullptr;
    return button;
}

Ptr<HXSpinoffGetItButton> HXSpinoffGetItButton::spinoffGetItButtonWithContentNode(QKNode* node) {
    Ptr<HXSpinoffGetItButton> button = make<HXSpinoffGetItButton>();
    if (!button->initWithContentNode(node)) return nullptr;
    return button;
}

bool HXSpinoffGetItButton::initWithSpriteFrameName(const std::string& frame) {
    Ptr<QKSprite> sprite = QKSprite::spriteWithSpriteFrameName(frame);
    // A missing frame gives an empty sprite in place of a failure, so the button is still created,
    // with nothing to draw.
    return initWithContentNode(sprite ? sprite.get() : make<QKSprite>().get());
}

bool HXSpinoffGetItButton::initWithContentNode(QKNode* node) {
    if (!node) return false;
    setIsTouchEnabled(true);
    contentNode_ = node;
    addChild(node);
    Ptr<QKFiniteTimeAction> pulse = QKSequence::actions(
        {QKEaseSineInOut::actionWithAction(QKScaleTo::actionWithDurationScale(0.25f, 1.05f).get()).get(),
         QKEaseSineInOut::actionWithAction(QKScaleTo::actionWithDurationScale(0.25f, 1.0f).get()).get()});
    // The endless repeat takes an interval action, so the sequence is cast back from
    // QKFiniteTimeAction.
    node->runAction(QKRepeatForever::actionWithAction(dynamic_cast<QKActionInterval*>(pulse.get())).get());
    return true;
}

void HXSpinoffGetItButton::registerWithTouchDispatcher() {
    QKTouchDispatcher::sharedDispatcher()->addTargetedDelegatePrioritySwallowsTouches(this, kTouchPriority, true);
}

bool HXSpinoffGetItButton::touchBeganWithEvent(QKTouch* touch, QKEvent*) { return touchBeganAtPoint(locationInGL(touch)); }

// True claims the touch, and the swallowing registration keeps it from handlers asked later; false
// lets it pass on. The link opens at touch-down, without waiting for the release.
bool HXSpinoffGetItButton::touchBeganAtPoint(Point world) {
    if (!contentNode_ || !contentNode_->containsWorldPoint(world)) return false;
    HXAudioPlayer::sharedPlayer()->playSystemSound("button_click.wav");
    Links::openURL(NSURL::bloodLink());
    return true;
}
