/*
 * Draws the doll's shadow on a fixed ground line and fades it as the body rises. The node adds
 * itself to the game layer in init; the owner then passes in the body's position and angle, and
 * shadowIsInvisible_ decides whether those updates are applied.
 */
#include "character/HXShadow.h"

#include <algorithm>
#include <cmath>

#include "core/HXGameLayer.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKSprite.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXShadow, QKNode);

Ptr<HXShadow> HXShadow::node() {
    auto n = make<HXShadow>();
    return n->init() ? n : nullptr;
}

// Succeeds even without the shadow frame; the other methods check for the missing sprite.
bool HXShadow::init() {
    sprite_ = QKSprite::spriteWithSpriteFrameName(kShadowFrame);
    if (sprite_) addChildZTag(sprite_.get(), 200, kQKNodeTagInvalid);
    if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZTag(this, kLayerZ, kQKNodeTagInvalid);
    return true;
}

void HXShadow::updateWithBodyPosAngle(const b2Vec2& position, float angle) {
    if (shadowIsInvisible_ || !sprite_) return;
    sprite_->setPosition(Point{position.x * HXPTMRatio, 2 * HXPTMRatio});
    // The width factor runs from 1 upright to about 1.67 at a quarter turn (1 + 1 / 1.5).
    sprite_->setScaleX(1 + std::fabs(std::sin(angle) / 1.5f));
    // Full at a height of 5 or less, 130 at 10 and 0 from 15.2 up. The clamp keeps the value
    // within a byte before the cast.
    float opacity = std::clamp((position.y - 5) * -25 + 255, 0.0f, 255.0f);
    sprite_->setOpacity(static_cast<uint8_t>(opacity));
}

void HXShadow::setShadowVisibleWithAnimating(bool visible, bool animated) {
    if (!sprite_) {
        shadowIsInvisible_ = !visible;
        return;
    }
    // Also cancels a pending hide, whose final block would otherwise mark a shadow that has just
    // been shown again as invisible.
    sprite_->stopAllActions();
    if (!animated) {
        sprite_->setOpacity(visible ? 255 : 0);
        shadowIsInvisible_ = !visible;
        return;
    }
    WeakPtr<HXShadow> weak(this);
    if (visible) {
        shadowIsInvisible_ = false;
        sprite_->runAction(QKFadeIn::actionWithDuration(0.3f).get());
    } else {
        // The flag is set only at the end, after 0.8 + 0.3 = 1.1 s, so the shadow keeps following
        // the body until then.
        sprite_->runAction(QKSequence::actions({QKDelayTime::actionWithDuration(0.8f).get(),
                                                QKFadeOut::actionWithDuration(0.3f).get(),
                                                QKCallBlock::actionWithBlock([weak]() {
                                                    if (HXShadow* s = weak.get()) s->shadowIsInvisible_ = true;
                                                }).get()})
                               .get());
    }
}
