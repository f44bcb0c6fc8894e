/*
 * Builds a projectile with its sprite, body, trails and impact effects, then turns its collisions
 * into damage, sounds, fire and its own removal. The pre-solve handler runs inside the physics
 * step, where Box2D forbids destroying bodies, so it leaves flags and a contact record that update
 * consumes afterwards. firstContactAppear_ is the latch between them: it limits the hit effects to
 * the first contact that counts and starts the countdown. The burst and the flash are prepared at
 * launch and let go at impact, so they can outlast the bullet.
 */
#include "items/weapons/HXPhysBullet.h"

#include <algorithm>
#include <cmath>

#include "audio/HXAudioPlayer.h"
#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXBatchNodeCache.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalStatistic.h"
#include "core/HXParticleSystemsCache.h"
#include "core/HXPhysicsWorld.h"
#include "engine/HXWorldGlobals.h"
#include "core/TzoShapeCache.h"
#include "damage/HXBruise.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "items/framework/HXExplosiveObject.h"
#include "items/framework/HXGasolineHelper.h"
#include "items/framework/HXItemTail.h"
#include "items/weapons/HXGunBodies.h"
#include "items/weapons/HXGunSprites.h"
#include "items/weapons/HXHilza.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXPhysBullet, HXBullet);

namespace {
}

HXPhysBullet::HXPhysBullet() = default;

// Impact and flash set these two pointers to null when they start playing, so what is still held
// here was not used and has to be taken off its parent by hand.
HXPhysBullet::~HXPhysBullet() {
    if (sprite_) sprite_->stopAllActions();
    if (destroySystem_) destroySystem_->removeFromParentAndCleanup(true);
    if (contactFlare_ && !contactFlare_->numberOfRunningActions()) contactFlare_->removeFromParentAndCleanup(true);
}

// The type is the index of the picture drawn at launch, so the order of the frames in the
// definition decides the blot's colour. A single frame leaves index 0, red; indexes above 3 give
// black.
qkColor3B HXPhysBullet::blotColorForType(int colorType) {
    switch (colorType) {
        case 0: return qkColor3B{255, 0, 0};
        case 1: return qkColor3B{255, 255, 0};
        case 2: return qkColor3B{0, 255, 255};
        case 3: return qkColor3B{127, 255, 0};
        default: return qkColor3B{0, 0, 0};
    }
}

float HXPhysBullet::dropVolumeForSpeed(float v) { return HXHilza::clinkVolumeForSpeed(v); }

// A bullet rising at v.y = 3 while it touches the bottom edge does not count, whereas one falling
// at v.y = -3 does. A fixture without edge data has no side to compare and is accepted.
bool HXPhysBullet::groundContactCounts(const b2Fixture* groundFixture, const b2Vec2& v) {
    const EdgeFixtureData* edge = HXEdgeData(groundFixture);
    if (!edge) return true;
    switch (edge->side) {
        case kEdgeSideBottom: return v.y < 0;
        case kEdgeSideTop: return v.y > 0;
        case kEdgeSideLeft: return v.x < 0;
        case kEdgeSideRight: return v.x > 0;
        default: return true;
    }
}

// The direction is used as it comes for both the angle and the launch impulse, so its length
// scales the launch; a unit vector gives exactly kImpulseFactor times the configured impulse.
// info_ is read only after the base initialiser has succeeded. A false result means the base
// refused, there is no physics world or the body could not be made.
bool HXPhysBullet::initPatronAtPositionWithDirectionGunData(const b2Vec2& position, const b2Vec2& dir,
                                                            const PistolPhysBulletData& data) {
    if (!HXBullet::initPatronAtPositionWithDirectionGunData(position, dir, data)) return false;
    if (!HXWorld) {
        QKLogLine("HXPhysBullet: no physics world");
        return false;
    }
    setIsObjectTakeable(false);
    // 1-2. state, the pass-through draw.
    destroyTime_ = kLifeAfterContact;
    doesContact_ = true;
    // Drawn once per bullet and compared on its first hit on the character: above 6 it survives
    // the passage, otherwise it is removed. 0 stands for a bullet that does not pass through.
    passThrough_chance_ = info_.passThroughGrumbo ? Random::range(1, 10) : 0;
    // 3-4. the picture.
    std::string frame;
    if (info_.spriteFrame.size() == 1) {
        frame = info_.spriteFrame[0];
    } else if (!info_.spriteFrame.empty()) {
        // The index is kept because the burst's colours and the blot's colour are picked by it
        // later.
        colorType_ = Random::range(0, static_cast<int>(info_.spriteFrame.size()) - 1);
        frame = info_.spriteFrame[static_cast<size_t>(colorType_)];
    }
    const float angle = std::atan2(dir.y, dir.x);
    if (!frame.empty())
        if (HXBatchNodeCache* batches = HXBatchNodeCache::sharedBatchNodeCache()) sprite_ = batches->createSpriteWithFrame(frame);
    if (sprite_) {
        sprite_->setPosition(Point(position.x * HXPTMRatio, position.y * HXPTMRatio));
        sprite_->setScale(info_.scale);
        // The body's angle is in radians and grows counter-clockwise; the sprite takes degrees in
        // the opposite sense. A shot straight up, angle π/2, gives -90.
        sprite_->setRotation(-angle * kAngleRadToDeg);
        addNode(sprite_.get());
    }
    // 5. the body.
    b2BodyDef bd;
    bd.type = b2_dynamicBody;
    bd.position = position;
    bd.angle = angle;
    bd.bullet = true;
    bd.allowSleep = true;
    bd.awake = true;
    // The record goes on at once: contacts of the first step already need it.
    b2Body* body = HXGunBodies::createBody(bd, kKind, this, sprite_.get());
    if (!body) return false;
    objBody_ = body;
    // 6. the shape.
    if (!info_.shapeName.empty()) {
        TzoShapeCache* shapes = TzoShapeCache::sharedShapeCache();
        if (shapes && shapes->shapeNamed(info_.shapeName)) {
            shapes->addFixturesToBodyForShapeNameWithScaleVectorWithShiftVectorAndFixtureData(
                body, info_.shapeName, b2Vec2(1, 1), b2Vec2(0, 0), nullptr);
            // Lines the picture up with the origin the shape's outline was drawn around; otherwise
            // the sprite would sit off its fixtures.
            if (sprite_) sprite_->setAnchorPoint(shapes->anchorPointForShape(info_.shapeName));
        } else {
            QKLogLine("HXPhysBullet: the shape " + info_.shapeName + " is unknown; the bullet has no fixture");
        }
    } else {
        // Without a picture a 4 by 4 point size stands in. The lower limit of 0.01 m keeps the
        // fixture from collapsing and the density below from dividing by zero.
        const Size content = sprite_ ? sprite_->contentSize() : Size(4, 4);
        const float r = std::max(0.01f, content.width / 2 * info_.scale / HXPTMRatio);
        const float h = std::max(0.01f, content.height / 2 * info_.scale / HXPTMRatio);
        b2CircleShape circle;
        b2PolygonShape box;
        box.SetAsBox(r, h);
        circle.m_radius = r;
        const b2Shape& shape = info_.isRect ? static_cast<const b2Shape&>(box) : circle;
        // The density spreads the mass over a square of side 2r. A square box therefore weighs
        // exactly info_.mass, a circle about 0.785 of it (π/4), and a box with h different from r
        // weighs h/r times it. Under Box2D's filter rules fixtures sharing the negative kGroup do
        // not collide with each other.
        HXGunBodies::addFixture(body, shape, info_.mass / (4 * r * r), 0.3f, info_.restitution, 1, 0xFFFF, kGroup);
    }
    // 7. the lighter gravity.
    body->SetGravityScale(kGravityScale);
    // 8. the launch.
    body->ApplyLinearImpulse(kImpulseFactor * info_.impulse * dir, body->GetWorldCenter(), true);
    // A tumble of random sense. The impulse is fixed, so bullets with less rotational inertia spin
    // faster.
    body->ApplyAngularImpulse(Random::unit() < 0.5f ? 0.4f : -0.4f, true);
    // 9. the trails.
    for (const Ptr<Dictionary>& entry : info_.tailSystem) {
        Ptr<HXItemTail> tail = HXItemTail::tailWithEntryBody(entry.get(), body);
        if (!tail) continue;
        // The trail hangs on the game layer rather than on the bullet's node, and the list below
        // keeps hold of it for the bullet.
        if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZ(tail.get(), kTailZ);
        tail->startCalculatingTailFadindCoef(1.0f);
        tails().push_back(tail);
    }
    // 10. the impact particles.
    if (!info_.destroySystem.empty()) {
        destroySystem_ = HXParticleSystemsCache::systemWithFile(info_.destroySystem);
        if (destroySystem_) {
            // Needed because the bullet gives up its pointer when the burst starts; the system
            // then has to leave its parent by itself.
            destroySystem_->setAutoRemoveOnFinish(true);
            if (!info_.destroySystemColors.empty()) {
                const size_t n = info_.destroySystemColors.size();
                // Without the random option the burst follows the picture, limited to the last
                // pair: picture 3 with two colour pairs uses pair 1.
                const size_t i = info_.randomDestroySystemColor ? static_cast<size_t>(Random::range(0, static_cast<int>(n) - 1))
                                                                : std::min(static_cast<size_t>(colorType_), n - 1);
                destroySystem_->setStartColor(info_.destroySystemColors[i].start);
                destroySystem_->setEndColor(info_.destroySystemColors[i].end);
            }
        }
    }
    // 11. the impact flash.
    if (info_.flareScale > 0) {
        contactFlare_ = HXGunSprites::looseSprite("Flare.png");
        if (contactFlare_) {
            // Starts at scale zero and invisible; the flash animation shows it and grows it from
            // there.
            contactFlare_->setScale(0);
            contactFlare_->setVisible(false);
            contactFlare_->setBlendType(QKBlendAdditive);
            HXGunSprites::addToGameLayer(contactFlare_.get(), kFlareZ);
        }
    }
    return true;
}

// Box2D calls this in every step while the shapes touch, so each part must bear repetition or sit
// behind the latch. Disabling a contact lasts for the current step only, which is why it is
// decided anew on each call.
void HXPhysBullet::handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) {
    b2Fixture* own = getCollidingFixture(contact);
    b2Fixture* otherFixture = getCollidedFixture(contact);
    if (!own || !otherFixture) return;
    const GameObjectData* mine = HXBodyData(own->GetBody());
    const GameObjectData* other = HXBodyData(otherFixture->GetBody());
    if (!mine || !other) return;
    if (other->type == kGameObjectDataTypeGround) {
        if (!groundContactCounts(otherFixture, own->GetBody()->GetLinearVelocity())) {
            // The bullet is leaving this edge: the contact is dropped for the step and nothing is
            // recorded, so neither sound nor countdown follows.
            contact->SetEnabled(false);
            return;
        }
        // Subclasses get two moments: this hook runs inside the step with the contact at hand, and
        // the flag makes update call groundWasHit once the step is over.
        hitGround(contact, other);
        groundWasHit_ = true;
    }
    b2Vec2 point(0, 0);
    const float speed = getApproachVelocityOldManifoldPointOut(contact, oldManifold, &point);
    playDropSoundAfterContactOldManifold(contact, oldManifold, speed, point);
    // Zero or negative speed means the bodies are not closing in, so that is no impact. If several
    // contacts qualify before the next update, the last one replaces the record.
    if (info_.destroyOnContact && speed > 0) {
        auto record = std::make_unique<PistolPhysBulletContactData>();
        record->contactPoint = point;
        record->otherFixture = otherFixture;
        record->otherData = other;
        record->otherType = other->type;
        contactData_ = std::move(record);
    }
    // Has to stand before the latch check, because a bullet inside the character needs its contact
    // disabled in later steps too, and before the latch is set, because the first passage is
    // recognised by it still being clear.
    passThroughBodyAfterContact(otherFixture->GetBody(), contact);
    if (firstContactAppear_) return;
    if (other->type == kGameObjectDataTypeObject && other->handler) explodeCollidedExplosive(other->handler);
    if (info_.fireGrumbo)
        if (HXGasolineHelper* gas = HXGasolineHelper::sharedHelper()) {
            const b2Vec2 p = own->GetBody()->GetPosition();
            gas->setFireInPosition(Point(p.x * HXPTMRatio, p.y * HXPTMRatio));
        }
    if (other->type == kGameObjectDataTypeCharacterPart) hitGrumboPart(otherFixture->GetBody());
    // Touching a body of kind HXBullet::kKind or 14 does not use up the hit: the bullet can still
    // hurt the character afterwards and its countdown has not begun.
    if (other->kind != HXBullet::kKind && other->kind != 14) firstContactAppear_ = true;
}

// Sounds only against ground and above 1 m/s, so a bullet lying or rolling slowly stays silent.
// The position handed to the player is in metres, unlike the sprite positions in this class.
void HXPhysBullet::playDropSoundAfterContactOldManifold(b2Contact* contact, const b2Manifold*, float v,
                                                        const b2Vec2& point) {
    if (info_.dropSound.empty() || v <= 1) return;
    const GameObjectData* other = HXBodyData(getCollidedBody(contact));
    if (!other || other->type != kGameObjectDataTypeGround) return;
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer())
        audio->playSingleSoundWithDelayAndVolumeAndPos(info_.dropSound, kDropSoundWindow, dropVolumeForSpeed(v),
                                                       Point(point.x, point.y));
}

// On the first character part the bullet goes through instead of bouncing, and pushes the part
// itself since the disabled contact will not. The push is five times the bullet's momentum: 0.2 kg
// at 30 m/s gives 30.
void HXPhysBullet::passThroughBodyAfterContact(b2Body* other, b2Contact* contact) {
    if (!info_.passThroughGrumbo || !other) return;
    const GameObjectData* data = HXBodyData(other);
    if (!data) return;
    if (data->type == kGameObjectDataTypeCharacterPart) {
        if (!firstContactAppear_ && doesContact_) {
            // Cleared at once, so a second part touched in the same step gets no push of its own
            // and is merely passed.
            doesContact_ = false;
            if (objBody_) other->ApplyLinearImpulse(5 * objBody_->GetMass() * objBody_->GetLinearVelocity(),
                                                    other->GetWorldCenter(), true);
            // A surviving bullet becomes solid again after kRestoreContactDelay. By then the latch
            // is set, so a later touch of the character bounces normally without a second round of
            // damage.
            if (passThrough_chance_ > 6)
                runSelectorAfterDelay(this, callfunc_selector(HXPhysBullet::restoreContact), kRestoreContactDelay);
            else
                needToDestroy_ = true;
            contact->SetEnabled(false);
        } else if (!doesContact_) {
            // Still inside the character: later contacts with its parts stay disabled until
            // restoreContact runs.
            contact->SetEnabled(false);
        }
    } else if (data->kind == 82) {
        // Bodies of kind 82 are passed in every step, whatever the state of the flags, and take no
        // push.
        contact->SetEnabled(false);
    }
}

void HXPhysBullet::restoreContact() { doesContact_ = true; }

// Does nothing unless the object is an explosive with a recorded body that accepts this weapon;
// the explosive decides that from the weapon's name in info_.
void HXPhysBullet::explodeCollidedExplosive(Object* object) {
    auto* explosive = dynamic_cast<HXExplosiveObject*>(object);
    if (!explosive || !explosive->objBody() || !HXBodyData(explosive->objBody())) return;
    if (!explosive->shouldExplodeFromItem(info_.name)) return;
    reportExplosiveSetOff();
    explosive->explodeRequest();
}

void HXPhysBullet::hitGrumboPart(b2Body* part) {
    const GameObjectData* data = part ? HXBodyData(part) : nullptr;
    if (!data || data->type != kGameObjectDataTypeCharacterPart) return;
    NewGrumbo* grumbo = NewGrumbo::grumboForPart(part);
    if (!grumbo) return;
    // Damage goes first and the knocked-out state is read after it, so swapping the two could
    // change whether a bruise appears. The bruise takes the incoming speed, because pre-solve runs
    // before the solver alters the velocity.
    hurtGrumboPartWithBody(grumbo, part);
    if (info_.buise && !grumbo->isKnockedOut())
        HXBruise::placeSpotOnGrumboPartGrumboDamage(data, grumbo, objBody_ ? objBody_->GetLinearVelocity().Length() : 0);
    if (info_.blot) HXBruise::placeBlotOnGrumboPartGrumboLongLivingColor(data, grumbo, false, blotColorForType(colorType_));
}

// Called from update, outside the physics step. A contact point of exactly (0, 0) is read as no
// point and skips the burst, while the sound, the flash and the removal still happen.
void HXPhysBullet::prepareDestroyOnContact() {
    const b2Vec2 p = contactData_ ? contactData_->contactPoint : b2Vec2(0, 0);
    if ((p.x != 0 || p.y != 0) && destroySystem_) {
        destroySystem_->setPosition(Point(p.x * HXPTMRatio, p.y * HXPTMRatio));
        destroySystem_->resetSystem();
        destroySystem_ = nullptr;  // it finishes and removes itself
    }
    if (!info_.destroySound.empty())
        if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) audio->playSingleSound(info_.destroySound);
    if (contactFlare_) animateContactFlare();
    needToDestroy_ = true;
}

void HXPhysBullet::animateContactFlare() {
    if (!contactFlare_) return;
    // Falls back to the body's position, then to the origin, so the hook also works without a
    // contact record.
    const b2Vec2 p = contactData_ ? contactData_->contactPoint : (objBody_ ? objBody_->GetPosition() : b2Vec2(0, 0));
    contactFlare_->setPosition(Point(p.x * HXPTMRatio, p.y * HXPTMRatio));
    contactFlare_->setVisible(true);
    // The growing time follows the size, so flashes of any scale grow at the same rate: scale 10
    // takes 0.17 s, then fades for 0.1 s.
    const float grow = info_.flareScale * 0.017f;
    Ptr<QKFiniteTimeAction> flash = QKSequence::actions(
        {QKSpawn::actionOneTwo(QKScaleTo::actionWithDurationScale(grow, info_.flareScale).get(),
                               QKFadeIn::actionWithDuration(grow).get())
             .get(),
         QKFadeOut::actionWithDuration(0.1f).get(), HXGunSprites::removeSelf().get()});
    contactFlare_->runAction(flash.get());
    contactFlare_ = nullptr;  // the flash removes itself
}

// Settles what the physics step left behind, in a fixed order: the impact record, the countdown,
// the ground hook and last the removal request. An impact handled at the top is thereby posted for
// removal in the same call.
void HXPhysBullet::update(float dt) {
    if (contactData_) {
        if (info_.destroyOnContact) {
            prepareDestroyOnContact();
        } else if (objBody_) {
            objBody_->SetGravityScale(1);
            objBody_->SetBullet(false);
        }
        // Dropped after one use, so an impact bursts once and its pointers are not kept into later
        // steps.
        contactData_.reset();
    }
    // Time runs only after a contact that counts; until then destroyTime_ stays at 3. With 1 s
    // left the sprite begins a 0.9 s fade, so it is gone about 0.1 s before the removal.
    if (firstContactAppear_) destroyTime_ -= dt;
    if (destroyTime_ < 1 && !spriteFaded_) {
        spriteFaded_ = true;
        if (sprite_) sprite_->runAction(QKFadeOut::actionWithDuration(0.9f).get());
    }
    if (destroyTime_ < 0 && !buletDestroyed_) {
        buletDestroyed_ = true;
        needToDestroy_ = true;
    }
    if (groundWasHit_) {
        // Cleared before the hook is called, so a hook that sets the flag again is heard in the
        // next update.
        groundWasHit_ = false;
        groundWasHit();
    }
    if (needToDestroy_) postSuicideNotification();
}
