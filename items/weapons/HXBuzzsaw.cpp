/*
 * Drives a spinning saw: it gathers speed while held, brakes when let go and hurts the character
 * only while it touches a part and turns fast enough. The contact callbacks count touching
 * fixtures and remember the last part and its direction; update() uses these to deal damage, pay,
 * leave marks and start sparks. A timer compares the same count and speed to switch the cutting
 * sound. Dragging changes the body between kinematic and dynamic, and its taken flag decides
 * whether the spin grows or falls.
 */
#include "items/weapons/HXBuzzsaw.h"

#include <cmath>

#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXGlobalStatistic.h"
#include "core/HXParticleSystemsCache.h"
#include "core/HXPhysicsWorld.h"
#include "economy/progression/HXProgressionReports.h"
#include "engine/HXWorldGlobals.h"
#include "damage/HXBruise.h"
#include "damage/HXGrumboCutHandler.h"
#include "engine/NSObjectScheduling.h"
#include "items/framework/HXExplosiveObject.h"
#include "items/weapons/HXObjectsDump.h"
#include "platform/ClassRegistry.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXBuzzsaw, HXSimpleObject);

namespace {
// The saws on the play field: spin, hold, contacts, sounds and sparks.
nlohmann::json sawState(const HXBuzzsaw& s) {
    b2Body* b = s.objBody();
    nlohmann::json state = {{"class", s.className()},
            {"itemID", s.getItemID()},
            {"taken", s.isObjectTaken()},
            {"kinematic", b && b->GetType() == b2_kinematicBody},
            {"curSpd", s.curSpd()},
            {"omega", b ? b->GetAngularVelocity() : 0.0f},
            {"fast", s.isFast()},
            {"contacts", s.contactCounter()},
            {"cutSound", s.isCutSoundPlaying()},
            {"sparks", s.sparksStarted()}};
    s.addSawState(state);
    return state;
}

b2Body* otherBodyOf(HXGameObject* self, b2Contact* contact) { return contact ? self->getCollidedBody(contact) : nullptr; }
}  // namespace

HXBuzzsaw::~HXBuzzsaw() {
    // The lock taken at initialisation is given back here, but only if it was taken and the world
    // can still be reached.
    if (physicsLocked_)
        if (HXPhysicsWorld* world = lockedWorld_.get()) world->unlockContinuousPhysics();
    // Looped sounds don't end by themselves, so they would play on after the saw has gone.
    if (!buzzsawCutSound_.empty()) stopLoopedSound(buzzsawCutSound_);
    if (!buzzsawRunSound_.empty()) stopLoopedSound(buzzsawRunSound_);
}

bool HXBuzzsaw::initWithDictionaryPosition(const Dictionary* d, const b2Vec2& position) {
    // The base class has to succeed first, because the steps below use the body it sets up.
    if (!HXSimpleObject::initWithDictionaryPosition(d, position)) return false;
    HXAddRegisteredObjectsSection<HXBuzzsaw>("saws", sawState);
    // 1. the keys.
    isDestroyedByEndTouch_ = d->boolValueForKeyDefaultValue("IsDestroyedByEndTouch", false);
    maxOmega_ = d->floatValueForKeyDefaultValue("MaxOmega", 10.0f);
    maxOmegaForSprite_ = d->floatValueForKeyDefaultValue("MaxOmegaForSprite", maxOmega_);
    angularBreakes_ = d->floatValueForKeyDefaultValue("AngularBreakes", 1.0f);
    angularSawVelocity_ = d->floatValueForKeyDefaultValue("AngularSawVelocity", 2.0f);
    angularAccel_ = d->floatValueForKeyDefaultValue("AngularAccel", 5.0f);
    buzzsawCutSound_ = d->stringValueForKeyDefaultValue("CutSound", "Buzz_saw_cut.wav");
    buzzsawRunSound_ = d->stringValueForKeyDefaultValue("RunSound", "");
    isCutableGrumbo_ = d->boolValueForKeyDefaultValue("IsCutableGrumbo", false);
    className_ = d->stringValueForKeyDefaultValue("ClassName", "");
    isDestroyable_ = d->boolValueForKeyDefaultValue("IsDestroyable", true);
    isUseSparkles_ = d->boolValueForKeyDefaultValue("IsUseSparkles", true);
    leveasBruisSpot_ = d->boolValueForKeyDefaultValue("LeveasBruisSpot", false);
    if (maxOmega_ != 0) {
        // The picture can turn faster than the body: with 30 for the sprite and 10 for the body
        // the factor is 3.
        relativeMaxOmega_ = maxOmegaForSprite_ / maxOmega_;
    } else {
        QKLogLine("HXBuzzsaw: \"MaxOmega\" 0 for " + itemID_ + ": the blade is drawn as the body turns");
        relativeMaxOmega_ = 1;
    }
    useRelativeMaxOmega_ = maxOmegaForSprite_ != maxOmega_ && maxOmega_ != 0;
    // 2. the disc: the first fixture of the definition, expected to be one circle. Box2D
    // lists fixtures newest first, so the first made is the last of the list.
    for (b2Fixture* f = objBody_->GetFixtureList(); f; f = f->GetNext()) mainFixture_ = f;
    if (mainFixture_ && mainFixture_->GetType() == b2Shape::e_circle) {
        shapeRadius_ = mainFixture_->GetShape()->m_radius;
    } else if (mainFixture_) {
        const b2AABB box = mainFixture_->GetAABB(0);
        const b2Vec2 half = 0.5f * (box.upperBound - box.lowerBound);
        shapeRadius_ = std::max(half.x, half.y);
        QKLogLine("HXBuzzsaw: the first fixture of " + itemID_ + " is no circle; its half size stands for the radius");
    } else {
        shapeRadius_ = 0;
        QKLogLine("HXBuzzsaw: " + itemID_ + " has no fixture; it gets teeth only");
    }
    // 3. three teeth tangent to the rim, 120 degrees apart.
    const float r = shapeRadius_;
    // The centres lie on the rim at the top and 120 degrees to either side, 0.866 being the sine
    // of 60 degrees. For r = 2 they are (0, 2), (-1.732, -1) and (1.732, -1), and the matching
    // angles keep each tooth's long side along the rim.
    const b2Vec2 centres[3] = {b2Vec2(0, r), b2Vec2(-0.8660254f * r, -0.5f * r), b2Vec2(0.8660254f * r, -0.5f * r)};
    const float angles[3] = {0.0f, 2.0943951f, 4.1887903f};
    HXPhysicsWorld* world = HXPhysicsWorld::owning(objBody_->GetWorld());
    for (int i = 0; i < 3; ++i) {
        b2PolygonShape tooth;
        // SetAsBox takes half sizes, so a tooth measures 1 by 0.4 m and, centred on the rim, its
        // middle stands out by 0.2 m.
        tooth.SetAsBox(0.5f, 0.2f, centres[i], angles[i]);
        tooth.m_radius = 0.01f;
        b2FixtureDef fd;
        fd.shape = &tooth;
        // With an area of 0.4 square metres this gives each tooth a mass of 400 kg, whatever the
        // size of the disc.
        fd.density = 1000;
        fd.friction = 1.0f;
        fd.restitution = 0;
        fd.isSensor = false;
        if (world) world->createFixture(objBody_, fd);
        else objBody_->CreateFixture(&fd);
    }
    // 4. the kind saws know each other by.
    if (GameObjectData* data = HXBodyData(objBody_)) data->kind = kGameObjectDataKindSaw;
    // 5. the cut sound's check and the continuous-physics lock.
    NSObjectScheduling::scheduleInterval(this, schedule_selector(HXBuzzsaw::checkPeriodSoundRunning), kCheckSoundInterval);
    if (world) {
        world->lockContinuousPhysics();
        // The world is remembered together with the flag so that the destructor can undo exactly
        // this lock.
        lockedWorld_ = world;
        physicsLocked_ = true;
    }
    return true;
}

bool HXBuzzsaw::isFast() const {
    // The sign counts: only counter-clockwise spin above the threshold is fast, and a spin equal
    // to it is not.
    return objBody_ && isLiveBody(objBody_) && objBody_->GetAngularVelocity() > angularSawVelocity_;
}

void HXBuzzsaw::angularVelocityControlInUpdate(float dt) {
    if (!objBody_ || !isLiveBody(objBody_)) return;
    if (isObjectTaken()) {
        // With the defaults a held saw gains 5 rad/s each second, so it goes from rest to its
        // limit of 10 in 2 s.
        curSpd_ = std::min(curSpd_ + dt * angularAccel_, maxOmega_);
    } else if (curSpd_ > angularSawVelocity_) {
        // A released saw loses 1 rad/s each second by default, so it takes about 8 s to brake from
        // 10 to the threshold of 2.
        curSpd_ -= dt * angularBreakes_;
    } else {
        return;  // braked down: the physics alone turns the saw now
    }
    if (objBody_->GetType() != b2_staticBody) objBody_->SetAngularVelocity(curSpd_);
}

void HXBuzzsaw::update(float dt) {
    // The damage, the contacts' consequences or the base update may let go of the saw, so it holds
    // itself until the method ends.
    Ptr<HXBuzzsaw> keep(this);
    // The spin is set first so that the sound and the damage below are judged by this frame's
    // speed.
    angularVelocityControlInUpdate(dt);
    const bool fast = isFast();
    if (!buzzsawRunSound_.empty()) setSoundIsPlaying(buzzsawRunSound_, fast);
    if (contactCounter_ > 0 && fast) hurtGrumbo(dt);
    // Runs only when the picture has a speed of its own. The body's angle is in radians and
    // counter-clockwise, the sprite's in degrees and the other way round: 1 rad with a factor of 3
    // gives about -171.9.
    if (useRelativeMaxOmega_ && sprite_ && objBody_ && isLiveBody(objBody_))
        sprite_->setRotation(relativeMaxOmega_ * (-objBody_->GetAngle() * kAngleRadToDeg));
    HXSimpleObject::update(dt);
}

void HXBuzzsaw::hurtGrumbo(float dt) {
    NewGrumbo* grumbo = NewGrumbo::mainCharacter();
    if (!grumbo) return;
    // Damage and money are rates per second: at 60 frames a second a damage of 30 takes 0.5 each
    // frame. The mark and part damages further down are fixed amounts for each call.
    grumbo->applyDamageFromElementCategory(dt * damage_, damageCategory_);
    // The part touched last; a part that went (or never was one of this doll's) gets no marks.
    b2Body* part = contactBody_ && grumbo->isGrumboPart(contactBody_) ? contactBody_ : nullptr;
    // The payment needs a place, so the character's main body stands in when the remembered part
    // is no longer one of its parts.
    if (b2Body* hit = part ? part : grumbo->body())
        HXPayForHit(dt * money_, gradeLevel_, dt * damage_, hit->GetPosition(), HXItemMessageName(itemID_, "_Money"));
    const GameObjectData* partData = part ? HXBodyData(part) : nullptr;
    // The part is reported to the cut handler under the definition's "ClassName", not under the
    // item's ID.
    if (part && isCutableGrumbo_)
        if (HXGrumboCutHandler* cut = grumbo->cutHandler()) cut->grumboPartCuttedForItemKey(part, className_);
    if (partData && leveasBruisSpot_) HXBruise::placeSpotOnGrumboPartGrumboDamage(partData, grumbo, kMarkDamage);
    if (partData) {
        // Wounding saws mark the part at any time; the others damage the single part only once the
        // character is knocked out.
        if (leavesWounds_)
            HXBruise::placeWoundOnGrumboPartGrumboDamageDestroyable(partData, grumbo, kMarkDamage, isDestroyable_);
        else if (grumbo->isKnockedOut())
            grumbo->applyDamageForPartDestroyable(kKnockedOutPartDamage, grumbo->getPartTypeForBodyPart(part),
                                                 isDestroyable_);
    }
    if (isUseSparkles_)
        if (Ptr<QKParticleSystem> sparks = HXParticleSystemsCache::systemWithFile(kSparksFile)) {
            sparks->setAutoRemoveOnFinish(true);
            // The sparks start on the rim towards the touched part: centre (4, 3), radius 1.5 and
            // direction (0, -1) give (4, 1.5) in metres. The direction dates from the last
            // contact's beginning and isn't updated while the touch lasts.
            const b2Vec2 at = objBody_->GetPosition() + shapeRadius_ * contactDirection_;
            sparks->setPosition(Point(at.x * HXPTMRatio, at.y * HXPTMRatio));
            sparks->resetSystem();
            ++sparksStarted_;
        }
}

void HXBuzzsaw::checkPeriodSoundRunning(float) {
    const bool cutting = contactCounter_ >= 1 && isFast();
    // Acts only when the state changes, so a loop that is already playing isn't started again at
    // each check.
    if (cutting == cutSoundPlaying_ || buzzsawCutSound_.empty()) return;
    cutSoundPlaying_ = cutting;
    setSoundIsPlaying(buzzsawCutSound_, cutting);
}

// ---- contacts ------------------------------------------------------------------------------

void HXBuzzsaw::handleBeginContact(b2Contact* contact) {
    if (b2Body* other = otherBodyOf(this, contact)) {
        const GameObjectData* data = HXBodyData(other);
        if (data && data->type == kGameObjectDataTypeCharacterPart && objBody_) {
            // Box2D reports a contact for each pair of fixtures, so the disc and a tooth on the
            // same limb count as two. The end handler takes them off one by one under the same
            // test.
            ++contactCounter_;
            b2Vec2 dir = other->GetPosition() - objBody_->GetPosition();
            // When both centres coincide there is no direction to normalise, and the vector stays
            // near zero.
            if (dir.Length() >= b2_epsilon) dir.Normalize();
            contactDirection_ = dir;
            contactBody_ = other;
        }
        // An explosive decides by the saw's item ID whether it goes off; the saw doesn't have to
        // be spinning.
        if (data)
            if (auto* bomb = dynamic_cast<HXExplosiveObject*>(data->handler))
                if (bomb->shouldExplodeFromItem(getItemID())) bomb->explodeRequest();
    }
    HXSimpleObject::handleBeginContact(contact);
}

void HXBuzzsaw::handleEndContact(b2Contact* contact) {
    if (b2Body* other = otherBodyOf(this, contact)) {
        const GameObjectData* data = HXBodyData(other);
        // The count never falls below zero, even if an end arrives without a counted beginning.
        // contactBody_ stays as it was, which is why hurtGrumbo() asks the character whether the
        // body is still one of its parts.
        if (data && data->type == kGameObjectDataTypeCharacterPart && contactCounter_ > 0) --contactCounter_;
    }
    HXSimpleObject::handleEndContact(contact);
}

void HXBuzzsaw::handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) {
    if (b2Body* other = otherBodyOf(this, contact)) {
        if (const GameObjectData* data = HXBodyData(other)) {
            // In Box2D disabling a contact lasts for the current step only, so this has to be
            // repeated at each pre-solve.
            if (data->type == kGameObjectDataTypeGround) {
                // Only the disc rolls on the ground; the teeth never touch it.
                if (mainFixture_ && getCollidingFixture(contact) != mainFixture_) contact->SetEnabled(false);
            } else if (data->type == kGameObjectDataTypeCharacterPart) {
                // Without friction or bounce the turning rim slips over the part and doesn't drag
                // it along or fling it away.
                contact->SetFriction(0);
                contact->SetRestitution(0);
            } else if (data->kind == kGameObjectDataKindSaw) {
                // A contact keeps its friction from step to step: mix it afresh, then divide,
                // or two saws lying together would lose all friction in a few steps.
                contact->ResetFriction();
                contact->SetFriction(contact->GetFriction() / kSawToSawFrictionDivider);
            }
        }
    }
    HXSimpleObject::handlePreSolveContactOldManifold(contact, oldManifold);
}

// ---- dragging ------------------------------------------------------------------------------

void HXBuzzsaw::setMainFixtureFriction(float friction) {
    // Only the disc's friction changes; the teeth keep theirs. Box2D mixes friction when a contact
    // is made, so existing contacts keep their old value until it is reset.
    if (mainFixture_ && objBody_ && isLiveBody(objBody_)) mainFixture_->SetFriction(friction);
}

void HXBuzzsaw::attachToPoint(const b2Vec2& p) {
    if (!objBody_ || !isLiveBody(objBody_)) return;
    objBody_->SetLinearVelocity(b2Vec2(0, 0));
    HXPhysicsWorld* world = HXPhysicsWorld::owning(objBody_->GetWorld());
    if (world) world->setBodyTransform(objBody_, p, objBody_->GetAngle());
    // Spinning up continues from the body's real speed, since curSpd_ may be stale after a time in
    // which the physics alone turned the saw.
    curSpd_ = objBody_->GetAngularVelocity();
    setMainFixtureFriction(kHeldFriction);
    // A kinematic body isn't moved by gravity or collisions but still turns at its angular
    // velocity, so the held saw stays at the finger while it spins.
    if (world) world->setBodyType(objBody_, b2_kinematicBody);
    setIsObjectTaken(true);
}

void HXBuzzsaw::moveAttachPointTo(const b2Vec2& p) {
    if (!objBody_ || !isLiveBody(objBody_)) return;
    // Only the position follows the finger; passing the present angle back leaves the rotation
    // undisturbed.
    if (HXPhysicsWorld* world = HXPhysicsWorld::owning(objBody_->GetWorld()))
        world->setBodyTransform(objBody_, p, objBody_->GetAngle());
}

void HXBuzzsaw::deattach() {
    setIsObjectTaken(false);
    if (isDestroyedByEndTouch_) {
        // Such a saw goes as soon as it is let go, so its body isn't made dynamic again.
        postSuicideNotification();
        return;
    }
    if (!objBody_ || !isLiveBody(objBody_)) return;
    // As a dynamic body the saw falls and collides again. It keeps its spin, which update() now
    // brakes because the taken flag is already off.
    if (HXPhysicsWorld* world = HXPhysicsWorld::owning(objBody_->GetWorld())) world->setBodyType(objBody_, b2_dynamicBody);
    setMainFixtureFriction(kFreeFriction);
}
