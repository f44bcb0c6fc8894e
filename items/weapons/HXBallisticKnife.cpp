/*
 * Lays a second knife sprite over the dart's own and switches between the two when the dart
 * sticks. In the ground the second sprite quivers and removes itself while the dart's sprite is
 * hidden for the same time; in a character part the second sprite is dropped at once.
 */
#include "items/weapons/HXBallisticKnife.h"

#include "core/GameObjectData.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKSpriteFrameCache.h"
#include "platform/ClassRegistry.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXBallisticKnife, HXDart);

bool HXBallisticKnife::initWithDictionaryPosition(const Dictionary* d, const b2Vec2& position) {
    if (!HXDart::initWithDictionaryPosition(d, position)) return false;
    if (sprite_ && QKSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("BallisticKnife.png")) {
        knifeSprite_ = QKSprite::spriteWithSpriteFrameName("BallisticKnife.png");
        knifeSprite_->setAnchorPoint(Point(1, 0.5f));
        const Point anchor = sprite_->anchorPointInPixels();
        // The sprite is anchored at its right end, so adding half its width centres it on the
        // dart's anchor: 40 wide at anchor x 30, it spans 10 to 50. The quiver turns about that
        // right end.
        knifeSprite_->setPosition(Point(knifeSprite_->contentSize().width * 0.5f + anchor.x, anchor.y));
        sprite_->addChild(knifeSprite_.get());
    } else {
        QKLog("HXBallisticKnife: no frame BallisticKnife.png");
    }
    return true;
}

void HXBallisticKnife::groundWasHit() {
    // A cling joint means the dart is already stuck, so further hits do not reach the base.
    if (!clingJoint_) HXDart::groundWasHit();
}

void HXBallisticKnife::grumboWasHit() {
    if (!clingJoint_) HXDart::grumboWasHit();
}

void HXBallisticKnife::objectDidClungTo(b2Body* body) {
    const GameObjectData* data = body ? HXBodyData(body) : nullptr;
    // The world's ground body counts as ground even when it carries no data.
    if (body && (body == HXGroundBody || (data && data->type == kGameObjectDataTypeGround))) {
        knifeAnimation();
    } else if (data && data->type == kGameObjectDataTypeCharacterPart) {
        if (knifeSprite_) knifeSprite_->removeFromParentWithCleanup();
        knifeSprite_ = nullptr;
        // Needed when this comes within 0.18 s of a ground hit, while the dart's sprite is still
        // hidden.
        if (sprite_) sprite_->setOpacity(255);
    }
    HXDart::objectDidClungTo(body);
}

void HXBallisticKnife::knifeAnimation() {
    if (!knifeSprite_ || !sprite_) return;
    QKSprite* knife = knifeSprite_.get();
    // The turns pass through 8, -6, 4, -3 and back to 0 degrees. Their times add up to 0.18 s,
    // which the delay below has to match.
    knife->runAction(QKSequence::actions({QKRotateBy::actionWithDurationAngle(0.03f, 8).get(),
                                          QKRotateBy::actionWithDurationAngle(0.05f, -14).get(),
                                          QKRotateBy::actionWithDurationAngle(0.04f, 10).get(),
                                          QKRotateBy::actionWithDurationAngle(0.04f, -7).get(),
                                          QKRotateBy::actionWithDurationAngle(0.02f, 3).get(),
                                          QKCallFunc::actionWithTargetSelector(
                                              knife, callfunc_selector(QKNode::removeFromParentWithCleanup))
                                              .get()})
                          .get());
    sprite_->setOpacity(0);
    sprite_->runAction(QKSequence::actionOneTwo(QKDelayTime::actionWithDuration(0.18f).get(),
                                                QKFadeIn::actionWithDuration(0).get())
                           .get());
}
