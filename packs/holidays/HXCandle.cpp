/*
 * Adds an upright flame and a landing wobble to a dart. Each update moves the emitter's source to
 * suit the candle's tilt before the dart's own update runs. When the dart reports that it clung to
 * the ground, a copy of the sprite plays the wobble while the real one is transparent, and
 * endWobble swaps them back.
 */
#include "packs/holidays/HXCandle.h"

#include <cmath>

#include "engine/HXWorldGlobals.h"
#include "engine/QKSpriteFrame.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "packs/holidays/HXChristmasDump.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXCandle, HXDart);

// The absolute sine makes left and right tilts equal: upright gives 0.33 m, lying flat either way
// gives 0.34 m, both turned into points.
Point HXCandle::flameOffsetForAngle(float radians) {
    return Point(0, (0.33f + 0.01f * std::fabs(std::sin(radians))) * HXPTMRatio);
}

bool HXCandle::initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) {
    publishChristmasSection();
    if (!HXDart::initWithDictionaryPosition(dict, position)) return false;
    setClingStrength(kClingStrength);
    return true;
}

void HXCandle::update(float dt) {
    if (QKParticleSystem* flame = particleSystem_.get()) updateFirePosition(flame);
    HXDart::update(dt);
}

void HXCandle::updateFirePosition(QKParticleSystem* system) {
    if (!system) return;
    // Without a body the candle counts as upright.
    system->setCenterOfGravity(flameOffsetForAngle(objBody_ ? objBody_->GetAngle() : 0));
}

void HXCandle::objectDidClungTo(b2Body* body) {
    if (body && body == HXGroundBody) animationWithCandle();
    HXDart::objectDidClungTo(body);
}

void HXCandle::animationWithCandle() {
    // A live wobble_ means a wobble is still running; a second one would stack another copy on the
    // sprite.
    if (!sprite_ || wobble_) return;
    Ptr<QKSprite> copy = QKSprite::spriteWithSpriteFrame(sprite_->displayedFrame().get());
    if (!copy) return;
    // The copy turns about the middle of its bottom edge, so the foot stays put while the top
    // sways.
    copy->setAnchorPoint(Point(0.5f, 0));
    copy->setPosition(Point(sprite_->contentSize().width / 2, 0));
    copy->setTag(kWobbleTag);
    sprite_->addChild(copy.get());
    // Hidden by opacity and not by setVisible, since the copy is a child of this sprite.
    sprite_->setOpacity(0);
    wobble_ = copy.get();
    ++wobbles_;
    // The turns add up to 0 (1 - 1.75 + 1.25 - 0.75 + 0.25), so the copy ends in line with the
    // sprite it hides.
    copy->runAction(QKSequence::actions({QKRotateBy::actionWithDurationAngle(0.05f, 1.0f).get(),
                                         QKRotateBy::actionWithDurationAngle(0.05f, -1.75f).get(),
                                         QKRotateBy::actionWithDurationAngle(0.04f, 1.25f).get(),
                                         QKRotateBy::actionWithDurationAngle(0.04f, -0.75f).get(),
                                         QKRotateBy::actionWithDurationAngle(0.02f, 0.25f).get(),
                                         QKCallFunc::actionWithTargetSelector(
                                             this, callfunc_selector(HXCandle::endWobble))
                                             .get()})
                        .get());
}

void HXCandle::endWobble() {
    if (QKSprite* copy = wobble_.get()) copy->removeFromParentAndCleanup(true);
    wobble_ = nullptr;
    if (sprite_) sprite_->setOpacity(255);
}
