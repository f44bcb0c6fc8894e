/*
 * Carries the sword through three stages: a falling picture, a static body that a finger ratchets
 * upward, and an ordinary dynamic object. Initialisation queues actions on the sprite, and the
 * last of them, swordAwake(), places the body and opens the pull. moveAttachPointTo() then turns
 * finger travel into height until comeFree() hands the drag to HXSimpleObject. While
 * isSwordInStone_ is set, the touch, update and begin-contact overrides do their own work and
 * return before the base class; once it is cleared they pass through to it.
 */
#include "items/weapons/HXExcalibur.h"

#include <algorithm>
#include <cmath>

#include "audio/HXAudioPlayer.h"
#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXGameLayer.h"
#include "core/HXParticleSystemsCache.h"
#include "engine/HXWorldGlobals.h"
#include "damage/HXFreezeEffect.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKAction.h"
#include "engine/QKActionEase.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKDirector.h"
#include "engine/QKFileUtils.h"
#include "platform/ClassRegistry.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXExcalibur, HXSimpleObject);

namespace {
// Raw pointers, not owners: the constructor appends and the destructor erases, so an entry never
// outlives its sword. liveSword() reads the back, the most recently constructed one.
std::vector<HXExcalibur*>& swords() {
    static std::vector<HXExcalibur*> list;
    return list;
}

// The block holds the sword weakly, so an action still queued on the sprite neither keeps the
// sword alive nor calls a dead one. The locked pointer then holds it for the length of the call.
Ptr<QKCallBlock> callOnSword(HXExcalibur* sword, void (HXExcalibur::*call)()) {
    WeakPtr<HXExcalibur> weak(sword);
    return QKCallBlock::actionWithBlock([weak, call] {
        if (Ptr<HXExcalibur> s = weak.lock()) ((*s).*call)();
    });
}

void shakeLayer(Point amplitude) {
    if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addShakeWithAmplitudeAndDampTime(amplitude, 0.1f);
}
}  // namespace

HXExcalibur::HXExcalibur() { swords().push_back(this); }

// The flare is a child of the game layer, not of the sword, so it has to be taken off here or it
// would go on pulsing after the sword is gone.
HXExcalibur::~HXExcalibur() {
    auto& list = swords();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    if (flareSprite_) flareSprite_->removeFromParentWithCleanup();
}

HXExcalibur* HXExcalibur::liveSword() { return swords().empty() ? nullptr : swords().back(); }

bool HXExcalibur::initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) {
    if (!HXSimpleObject::initWithDictionaryPosition(dict, position)) return false;
    // 1. The character may be taken again; the sword falls as a picture only.
    if (NewGrumbo* g = NewGrumbo::mainCharacter()) g->setIsTakeable(true);
    isSwordInStone_ = true;
    // Must match the loop that follows: update() starts or stops the systems only when this flag
    // and the taken state call for a change.
    isSystemsStopped_ = true;
    for (auto& [key, system] : particleExplosionSystems_)
        if (system) system->stopSystem();
    // The body and the picture are separated for the fall: the move action drives the sprite
    // alone, and swordAwake() puts the pointer back after setting the body to where the sprite
    // ended.
    if (objBody_)
        if (GameObjectData* data = HXBodyData(objBody_)) data->sprite = nullptr;
    const float s = qkContentScaleFactor();
    // 2. Point first into the stone.
    if (sprite_) {
        sprite_->setRotation(180);
        sprite_->runAction(
            QKSequence::actions({QKMoveTo::actionWithDurationPosition(0.2f, Point(sprite_->position().x, kDropHeight * s)).get(),
                                 callOnSword(this, &HXExcalibur::shakeAction).get(),
                                 callOnSword(this, &HXExcalibur::playSwordPierceSound).get(),
                                 QKEaseInOut::actionWithActionRate(QKRotateBy::actionWithDurationAngle(0.1f, 5).get(), 2).get(),
                                 callOnSword(this, &HXExcalibur::swordAwake).get()})
                .get());
    }
    // 3. Pull bookkeeping; the tails show only once the sword is free.
    prevTouchPos_.SetZero();
    // Share of the finger's travel that the sword follows. With no current device the phone value
    // is used.
    const bool tablet = QKDevice::currentDevice() && QKDevice::currentDevice()->isIPad();
    koef_ = tablet ? kTabletKoef : kPhoneKoef;
    setTailsVisible(false);
    // 4. The pulsing flare.
    flareSprite_ = QKSprite::spriteWithFile("Flare.png");
    if (flareSprite_) {
        flareSprite_->setBlendType(QKBlendAdditive);
        flareSprite_->setOpacity(128);
        // Six times a 16-point glow, whatever the picture's own size.
        flareSprite_->setScale(6 * 16 * qkContentScaleFactor() / std::max(flareSprite_->contentSize().width, 1.0f));
        if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZ(flareSprite_.get(), kFlareZ);
        // Starts from the opacity of 128 set above and returns to it, so each two-second cycle
        // (one second down, one up) joins the next without a jump.
        flareSprite_->runAction(QKRepeatForever::actionWithAction(
                                    static_cast<QKActionInterval*>(
                                        QKSequence::actions({QKFadeTo::actionWithDurationOpacity(1, 0).get(),
                                                             QKFadeTo::actionWithDurationOpacity(1, 128).get()})
                                            .get()))
                                    .get());
        if (sprite_) {
            const Size size = sprite_->contentSize();
            flareSprite_->bindToNodeRelativePosition(sprite_.get(), Point(0.5f * size.width, 0.2f * size.height));
        }
    }
    return true;
}

void HXExcalibur::setTailsVisible(bool visible) {
    for (auto& tail : tails())
        if (tail) tail->setVisible(visible);
}

void HXExcalibur::shakeAction() {
    const float s = qkContentScaleFactor();
    shakeLayer(Point(0, 10 * s));
    if (!sprite_) return;
    Ptr<QKParticleSystem> dirt = HXParticleSystemsCache::systemWithFileZOrder("FX_Necromancy_DIRT-small.plist", kDirtZ);
    if (!dirt) return;
    dirt->setPosition(sprite_->position() + Point(0, 0.45f * sprite_->contentSize().height));
    dirt->setAutoRemoveOnFinish(true);
    // A system that already has a parent is left where it is; adding it a second time would give
    // it two.
    if (HXGameLayer* layer = HXGameLayer::sharedLayer(); layer && !dirt->parent()) layer->addChildZ(dirt.get(), kDirtZ);
    dirt->resetSystem();
}

void HXExcalibur::playSwordPierceSound() { HXAudioPlayer::sharedPlayer()->playSingleSound("thunder_tomb.wav"); }

// Last step of the fall. Without a body or a sprite awake_ stays false, and moveAttachPointTo()
// then ignores every pull.
void HXExcalibur::swordAwake() {
    if (!objBody_ || !sprite_ || !isSwordInStone_) return;
    const Point at = sprite_->position();
    // Sprite positions are in pixels and Box2D works in metres, hence the division. The angle is
    // kept here and replaced a few lines below.
    objBody_->SetTransform(b2Vec2(at.x / HXPTMRatio, at.y / HXPTMRatio), objBody_->GetAngle());
    if (GameObjectData* data = HXBodyData(objBody_)) {
        data->kind = kKindInStone;
        data->sprite = sprite_.get();
    }
    objBody_->SetType(b2_staticBody);
    // Sprite angles are clockwise degrees, body angles counter-clockwise radians. After the fall
    // the sprite stands at 180 + 5 = 185 degrees, so the body gets about -3.23.
    objBody_->SetTransform(objBody_->GetPosition(), -sprite_->rotation() * kAngleDegToRad);
    initialPos_ = objBody_->GetPosition();
    // startPos_ is kept in finger space, so that startPos_ + touchAnchor_ gives the body's height.
    // With the body at y = 3 and touchAnchor_.y = -1 the pull starts from a finger height of 4.
    startPos_ = prevTouchPos_ = b2Vec2(initialPos_.x, initialPos_.y - touchAnchor_.y);
    curentPos_ = initialPos_;
    awake_ = true;
}

// Both flags are needed: awake_ stays set after the sword has come free, when the height no longer
// means anything.
float HXExcalibur::pulledHeight() const { return awake_ && isSwordInStone_ ? curentPos_.y - initialPos_.y : 0; }

void HXExcalibur::update(float dt) {
    // In the stone even the base update is skipped, and the particle systems stay stopped although
    // attachToPoint() may have marked the sword as taken.
    if (isSwordInStone_) return;
    // Acts on the change only. Without isSystemsStopped_ the systems would be reset on every frame
    // of a drag and never get past their start.
    if (isObjectTaken() && isSystemsStopped_) {
        for (auto& [key, system] : particleExplosionSystems_)
            if (system) system->resetSystem();
        isSystemsStopped_ = false;
    } else if (!isObjectTaken() && !isSystemsStopped_) {
        for (auto& [key, system] : particleExplosionSystems_)
            if (system) system->stopSystem();
        isSystemsStopped_ = true;
    }
    // The pointer was stored during a contact, so it is cleared first and checked again: the part
    // must still belong to the character and something must still be frozen. A further hit before
    // this update replaces the earlier one.
    if (b2Body* part = pendingIceBreak_) {
        pendingIceBreak_ = nullptr;
        NewGrumbo* g = NewGrumbo::mainCharacter();
        HXFreezeEffect* ice = g ? g->existingFreezeEffect() : nullptr;
        if (ice && g->isGrumboPart(part) && ice->frozenParts() > 0) ice->breakPart(part);
    }
    HXSimpleObject::update(dt);
}

// In the stone only the taken flag is set and no base attachment is made; deattach() mirrors this
// by clearing the flag without calling the base.
void HXExcalibur::attachToPoint(const b2Vec2& point) {
    if (isSwordInStone_) {
        setIsObjectTaken(true);
        return;
    }
    HXSimpleObject::attachToPoint(point);
}

void HXExcalibur::moveAttachPointTo(const b2Vec2& t) {
    if (!isSwordInStone_) {
        HXSimpleObject::moveAttachPointTo(t);
        return;
    }
    if (!awake_ || !objBody_) return;
    // 1. Only a finger rising above where it was and above the start pulls.
    if (t.y > prevTouchPos_.y && t.y > startPos_.y) {
        // With startPos_.y = 4, touchAnchor_.y = -1 and the phone factor 0.5, a finger at 6 gives
        // 4 + 0.5 * 2 - 1 = 4, one metre above a rest height of 3. At 8 it gives exactly 2 metres
        // out, which is not yet enough, as the test below is strict.
        curentPos_ = startPos_ + koef_ * (t - startPos_) + touchAnchor_;
        // The body only ever goes up, and it keeps its own x, so the sideways part of curentPos_
        // has no effect on it.
        if (curentPos_.y > objBody_->GetPosition().y) {
            objBody_->SetTransform(b2Vec2(objBody_->GetPosition().x, curentPos_.y), objBody_->GetAngle());
            // The amplitude grows with the height: 1.5 metres out at a content scale of 2 gives 3.
            const Point shake(qkContentScaleFactor() * (curentPos_.y - initialPos_.y), 0);
            shakeLayer(shake);
            shakeLayer(shake);
        }
        // Raised only when the finger sets a new height, which makes the pull a ratchet.
        // deattach() leaves it alone, so the mark outlasts the grip.
        prevTouchPos_ = t;
    }
    // 2. Far enough out: free.
    if (curentPos_.y - initialPos_.y > kFreeHeight) comeFree(t);
}

// Runs once per sword, since clearing isSwordInStone_ sends later moves to the base class. The
// local strong pointer keeps the sword alive through the delegate call and the detaching.
void HXExcalibur::comeFree(const b2Vec2& finger) {
    Ptr<HXExcalibur> keep(this);
    objBody_->SetType(b2_dynamicBody);
    objBody_->SetAwake(true);
    isSwordInStone_ = false;
    // The stone is told before the link is cut. The delegate reads as null when the stone has
    // already gone, and the sword then comes free without it.
    if (HXSwordStoneDelegate* stone = delegate()) stone->removeStone();
    setDelegate(nullptr);
    if (flareSprite_) {
        flareSprite_->removeFromParentWithCleanup();
        flareSprite_ = nullptr;
    }
    // From here an ordinary drag, held where the finger is (the body's origin lies beyond the
    // blade's point, far from the handle).
    HXSimpleObject::deattach();
    HXSimpleObject::attachToPoint(finger);
    runSelectorAfterDelay(this, callfunc_selector(HXExcalibur::activateObjectEffects), 1.0f);
    shakeLayer(Point(3 * qkContentScaleFactor(), 0));
}

void HXExcalibur::deattach() {
    if (isSwordInStone_) {
        // Moves the origin of the next pull up to the present height, so that progress is kept.
        // With the body at 4 and an anchor of -1 it becomes 5; a finger at 7 then gives 5 + 0.5 *
        // 2 - 1 = 5.
        startPos_ = curentPos_ - touchAnchor_;
        setIsObjectTaken(false);
        return;
    }
    HXSimpleObject::deattach();
}

void HXExcalibur::activateObjectEffects() { setTailsVisible(true); }

void HXExcalibur::handleBeginContact(b2Contact* contact) {
    if (!contact) return;
    if (isSwordInStone_) {
        contact->SetEnabled(false);
        return;
    }
    b2Body* other = getCollidedBody(contact);
    const GameObjectData* data = HXBodyData(other);
    // A free sword must pass through the stone's bodies, which it still overlaps when it comes
    // loose.
    if (data && contact->IsEnabled() && data->kind == kStoneKind) contact->SetEnabled(false);
    // The ice shatters after the step (bodies change there).
    if (data && data->type == kGameObjectDataTypeCharacterPart)
        if (NewGrumbo* g = NewGrumbo::mainCharacter())
            if (HXFreezeEffect* ice = g->existingFreezeEffect(); ice && ice->frozenParts() > 0) pendingIceBreak_ = other;
    HXSimpleObject::handleBeginContact(contact);
}

// Box2D enables a contact again at every step, so turning it off when it begins lasts for one step
// only. It has to be repeated here for as long as the sword and the stone overlap.
void HXExcalibur::handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) {
    if (!contact) return;
    const GameObjectData* data = HXBodyData(getCollidedBody(contact));
    if (data && contact->IsEnabled() && data->kind == kStoneKind) contact->SetEnabled(false);
    HXSimpleObject::handlePreSolveContactOldManifold(contact, oldManifold);
}
