/*
 * Drops the stone as a picture, joins its static body to it on landing, and breaks it when the
 * sword comes free. Both the drop and the break are action sequences on the sprite, whose
 * callbacks reach the stone through a weak pointer. removeStone() starts the break: the pieces
 * fly, the body is destroyed after a pause, and hideStone() slides the picture out and removes the
 * object.
 */
#include "items/weapons/HXExcaliburStone.h"

#include "audio/HXAudioPlayer.h"
#include "core/GameObjectData.h"
#include "core/HXGameLayer.h"
#include "core/HXParticleSystemsCache.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKActionIntervalAdded.h"
#include "engine/QKDirector.h"
#include "platform/ClassRegistry.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXExcaliburStone, HXBreakUpObject);

namespace {
// A call on the object while it lives (the sprite's actions may outlast it).
Ptr<QKCallBlock> callOnStone(HXExcaliburStone* stone, void (HXExcaliburStone::*call)()) {
    WeakPtr<HXExcaliburStone> weak(stone);
    return QKCallBlock::actionWithBlock([weak, call] {
        if (Ptr<HXExcaliburStone> s = weak.lock()) ((*s).*call)();
    });
}
}  // namespace

bool HXExcaliburStone::initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) {
    if (!HXBreakUpObject::initWithDictionaryPosition(dict, position)) return false;
    // 1. Its own kind, no sprite on the body while it falls, and it never moves by physics.
    if (objBody_) {
        if (GameObjectData* data = HXBodyData(objBody_)) {
            data->kind = kKind;
            data->sprite = nullptr;
        }
        // A static body is not pulled down by gravity, so it stays where it was made until
        // loadPhysic() places it.
        objBody_->SetType(b2_staticBody);
    }
    // Without a sprite no drop is queued, so loadPhysic() is not called from here and the body
    // stays at its creation point.
    if (!sprite_) return true;
    // 2. The drop.
    const float s = qkContentScaleFactor();
    const Point rest(QKDirector::sharedDirector()->winSize().width / 2, kRestHeight * s);
    // Order matters: loadPhysic() comes after the move because it copies the sprite's final
    // position to the body. Run earlier, it would fix the body somewhere along the fall.
    sprite_->runAction(QKSequence::actions({QKMoveTo::actionWithDurationPosition(0.2f, rest).get(),
                                            callOnStone(this, &HXExcaliburStone::playDropSound).get(),
                                            callOnStone(this, &HXExcaliburStone::shakeAction).get(),
                                            callOnStone(this, &HXExcaliburStone::loadPhysic).get()})
                           .get());
    // 3. The dark slot behind the stone.
    if (Ptr<QKSprite> back = QKSprite::spriteWithSpriteFrameName("Excalibur_STONE_7.png")) {
        // As a child of the sprite the slot is placed in the sprite's own coordinates, one pixel
        // below its anchor, and travels with it in the drop and when the stone leaves.
        back->setPosition(sprite_->anchorPointInPixels() - Point(0, 1));
        sprite_->addChildZ(back.get(), -10);
    }
    return true;
}

// Ends the fall. resting_ is set even when body or sprite is missing; the rest converts the
// sprite's pixels to metres and gives the body its picture back.
void HXExcaliburStone::loadPhysic() {
    resting_ = true;
    if (!objBody_ || !sprite_) return;
    if (GameObjectData* data = HXBodyData(objBody_)) data->sprite = sprite_.get();
    const Point p = sprite_->position();
    objBody_->SetTransform(b2Vec2(p.x / HXPTMRatio, p.y / HXPTMRatio), objBody_->GetAngle());
}

void HXExcaliburStone::shakeAction() {
    if (HXGameLayer* layer = HXGameLayer::sharedLayer())
        layer->addShakeWithAmplitudeAndDampTime(Point(0, 10 * qkContentScaleFactor()), 0.1f);
}

void HXExcaliburStone::playDropSound() { HXAudioPlayer::sharedPlayer()->playSingleSound("Asteroid_drop.wav"); }
void HXExcaliburStone::playBreakSound() { HXAudioPlayer::sharedPlayer()->playSingleSound("thunder_tomb.wav"); }

void HXExcaliburStone::removeStone() {
    // The break may be asked for again while the sequence is running; a second pass would throw
    // the pieces and schedule the removal twice.
    if (breaking_) return;
    breaking_ = true;
    // Holds the stone to the end of the function: the removal notice or the delegate could
    // otherwise release the last reference while members are still in use.
    Ptr<HXExcaliburStone> keep(this);
    if (sprite_) {
        // The body outlives the throw by 1.5 seconds, and the picture leaves only after the body
        // is destroyed.
        sprite_->runAction(QKSequence::actions({callOnStone(this, &HXExcaliburStone::playBreakSound).get(),
                                                callOnStone(this, &HXExcaliburStone::throwPieces).get(),
                                                QKDelayTime::actionWithDuration(1.5f).get(),
                                                callOnStone(this, &HXExcaliburStone::destroyObjBody).get(),
                                                callOnStone(this, &HXExcaliburStone::hideStone).get()})
                               .get());
    } else {
        // With no sprite there is nothing to run a timed sequence on, so the same steps happen at
        // once and the object asks for removal directly.
        playBreakSound();
        throwPieces();
        destroyObjBody();
        postSuicideNotification();
    }
    // Told as the break starts, not when it ends. The controller forgets the stone here, so a
    // reset during the animation no longer reaches it through that pointer.
    if (HXExcaliburStoneDelegate* d = delegate()) d->removeExcaliburStone();
}

// Breaks off every part, then adds the dust. If the cache supplies no system, the pieces still
// fly.
void HXExcaliburStone::throwPieces() {
    for (unsigned i = 0; i < partsCount(); ++i) breakPart(i);
    Ptr<QKParticleSystem> dust = HXParticleSystemsCache::systemWithFileZOrder("FX_Necromancy_STONES.plist", kDustZ);
    if (!dust) return;
    if (sprite_) dust->setPosition(sprite_->position());
    dust->setAutoRemoveOnFinish(true);
    if (HXGameLayer* layer = HXGameLayer::sharedLayer(); layer && !dust->parent()) layer->addChildZ(dust.get(), kDustZ);
    dust->resetSystem();
}

void HXExcaliburStone::hideStone() {
    if (!sprite_) {
        postSuicideNotification();
        return;
    }
    // Clears whatever is still running on the sprite, so that no other action competes with the
    // exit for its position.
    sprite_->stopAllActions();
    FlyData fly;
    fly.duration = 0.5f;
    fly.destination = Point(-300, sprite_->position().y);
    fly.moveByCenter = true;
    fly.skew = 5;
    if (Ptr<QKFiniteTimeAction> leave = largeObjectDissapearAnimationWithData(fly)) sprite_->runAction(leave.get());
    // The slide takes 0.5 seconds and the removal comes at 0.7, after the picture has reached x =
    // -300. The timer is set on the stone itself, so it is removed even if no exit animation could
    // be made.
    runSelectorAfterDelay(this, callfunc_selector(HXSimpleObject::remove), 0.7f);
}

void HXExcaliburStone::handleBeginContact(b2Contact* contact) {
    const GameObjectData* other = HXBodyData(getCollidedBody(contact));
    // Bodies that carry the stone's own kind do not push each other when they touch, though the
    // base class is still told of the contact.
    if (other && other->kind == kKind) contact->SetEnabled(false);
    HXBreakUpObject::handleBeginContact(contact);
}
