/*
 * Shows and hides a banner with elastic scaling and opens a link when it is tapped.
 * showWithDuration and hideWithDuration are a pair guarded by isShown_, so repeating either does
 * nothing. Each stops what the other left running, on the layer and on the sprites, and touches
 * are accepted only between the end of a show and the start of a hide.
 */
#include "ui/HXAppLinkButton.h"

#include "audio/HXAudioPlayer.h"
#include "engine/QKActionEase.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKDirector.h"
#include "engine/QKSprite.h"
#include "platform/Links.h"
#include "ui/NSURLLinks.h"

Ptr<HXAppLinkButton> HXAppLinkButton::node() {
    Ptr<HXAppLinkButton> banner = make<HXAppLinkButton>();
    banner->init();
    return banner;
}

bool HXAppLinkButton::init() {
    bloodAppButton_ = QKSprite::spriteWithSpriteFrameName(kBannerFrame);
    // Without the frame an empty sprite is used, so the other methods can rely on the pointer
    // being set.
    if (!bloodAppButton_) bloodAppButton_ = make<QKSprite>();
    const float s = qkContentScaleFactor();
    bloodAppButton_->setPosition(Point(bloodAppButton_->contentSize().width / 2 - 5 * s, 50));
    bloodAppButton_->setScale(0);
    bloodAppButton_->setVisible(false);
    addChild(bloodAppButton_.get());
    animatedSprites_.push_back(bloodAppButton_);
    setIsTouchEnabled(false);
    return true;
}

void HXAppLinkButton::showWithDuration(float d) {
    if (isShown_) return;
    isShown_ = true;
    stopAllActions();
    Ptr<HXAppLinkButton> self(this);
    // This delay runs on the layer itself, so the stopAllActions in hideWithDuration also cancels
    // a pending switch-on of touches.
    runAction(QKSequence::actions({QKDelayTime::actionWithDuration(d).get(),
                                   QKCallBlock::actionWithBlock([self] { self->setIsTouchEnabled(true); }).get()})
                  .get());
    for (size_t k = 0; k < animatedSprites_.size(); ++k) {
        QKNode* sprite = animatedSprites_[k].get();
        sprite->stopAllActions();
        sprite->setVisible(true);
        Ptr<QKActionInterval> grow =
            QKEaseElasticOut::actionWithActionPeriod(QKScaleTo::actionWithDurationScale(0.6f * d, 1.0f).get(), 0.5f);
        // For a duration of 1 s the first sprite waits 0.3 s and grows for 0.6 s, so it is full
        // size at 0.9 s, before touches begin at 1 s. Each further sprite would start 0.2 s later.
        sprite->runAction(QKSequence::actions({QKDelayTime::actionWithDuration(d * (0.3f + 0.2f * static_cast<float>(k))).get(),
                                               grow.get()})
                              .get());
    }
}

void HXAppLinkButton::hideWithDuration(float d) {
    if (!isShown_) return;
    isShown_ = false;
    stopAllActions();
    setIsTouchEnabled(false);
    for (size_t k = 0; k < animatedSprites_.size(); ++k) {
        QKNode* sprite = animatedSprites_[k].get();
        sprite->stopAllActions();
        Ptr<QKActionInterval> shrink =
            QKEaseElasticIn::actionWithActionPeriod(QKScaleTo::actionWithDurationScale(0.5f * d, 0).get(), 0.65f);
        // The sprite is hidden only after it has shrunk to 0.
        sprite->runAction(QKSequence::actions({QKDelayTime::actionWithDuration(d * 0.1f * static_cast<float>(k)).get(),
                                               shrink.get(), QKHide::action().get()})
                              .get());
    }
}

Rect HXAppLinkButton::activeRect() const {
    const float cut = 40 * qkContentScaleFactor();
    const Size size = bloodAppButton_->contentSize();
    const Point a = bloodAppButton_->convertToWorldSpace(Point(0, 0));
    const Point b = bloodAppButton_->convertToWorldSpace(Point(size.width, size.height));
    // At content scale 1 a banner 100 high reacts over its upper 60. While the banner is scaled to
    // 0 both corners coincide, the height would be negative, and 0 is used instead.
    const float h = b.y - a.y - cut;
    return Rect(a.x, a.y + cut, b.x - a.x, h > 0 ? h : 0);
}

void HXAppLinkButton::registerWithTouchDispatcher() {
    QKTouchDispatcher::sharedDispatcher()->addTargetedDelegatePrioritySwallowsTouches(this, kTouchPriority, true);
}

bool HXAppLinkButton::touchBeganWithEvent(QKTouch* touch, QKEvent*) { return touchBeganAtPoint(locationInGL(touch)); }

bool HXAppLinkButton::touchBeganAtPoint(Point world) {
    if (!isTouchEnabled() || !activeRect().containsPoint(world)) return false;
    HXAudioPlayer::sharedPlayer()->playSystemSound("button_click.wav");
    Links::openURL(NSURL::bloodLink());
    return true;
}
