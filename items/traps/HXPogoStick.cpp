/*
 * Turns contacts into a ride and a ride into bounces, in two stages. The contact handlers run
 * inside the physics step, so they only raise flags; update() reads the flags later and does the
 * welding, throwing off, bouncing and steering. Whether he rides is not stored separately: a
 * non-empty attachJoints_ is the riding state, so whatever removes the last weld ends the ride.
 * attachGrumbo() and deattachGrumbo() both clear attachActionEnable_ and start a timer that sets
 * it again, which keeps one from undoing the other at once.
 */
#include "items/traps/HXPogoStick.h"

#include <cmath>

#include "audio/HXAudioPlayer.h"
#include "character/HXGrumboFace.h"
#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXGlobalStatistic.h"
#include "core/HXModHandler.h"
#include "core/HXPhysicsWorld.h"
#include "damage/HXFreezeEffect.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKActionInterval.h"
#include "engine/QKSpriteFrameCache.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXPogoStick, HXSimpleObject);

namespace {
// Does nothing when there is no character or he has no face, so callers need no checks of their
// own.
void setRiderMood(int mood) {
    if (NewGrumbo* g = HXGlobalGameObjectsCache::sharedMainCharacter())
        if (HXGrumboFace* face = g->face()) face->setMood(mood);
}
}  // namespace

HXPogoStick::~HXPogoStick() {
    // The listener is withdrawn before setDefaults() destroys the welds, so the world holds no
    // pointer to a stick that is being torn down.
    if (listening_)
        if (HXPhysicsWorld* world = HXPhysicsWorld::owning(HXWorld)) world->removeDestructionListener(this);
    setDefaults();
}

bool HXPogoStick::initWithDictionaryPosition(const Dictionary* d, const b2Vec2& position) {
    if (!HXSimpleObject::initWithDictionaryPosition(d, position)) return false;
    if (objBody_) {
        // The first sensor found becomes the foot and the search stops there. It has to be solid:
        // Box2D gives sensors no collision response and no pre-solve call, and groundContact_
        // depends on that call.
        for (b2Fixture* f = objBody_->GetFixtureList(); f; f = f->GetNext())
            if (f->IsSensor()) {
                springFixture_ = f;
                f->SetSensor(false);
                break;
            }
    }
    if (!springFixture_) QKLogLine("HXPogoStick: the definition's shape has no sensor (the foot); the stick never bounces");
    const std::string springFrame = d ? d->stringValueForKeyDefaultValue("SpringSpriteFrameName", "") : "";
    // The frame is looked up first, so an unknown name leaves springSprite_ null. The stick then
    // works without a spring picture, and animate() returns at once.
    if (!springFrame.empty() && QKSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(springFrame))
        springSprite_ = QKSprite::spriteWithSpriteFrameName(springFrame);
    if (d) jumpSounds_ = namesForKey(d, "JumpSounds");
    if (springSprite_ && sprite()) {
        // With the anchor on the top edge, the vertical scaling in animate() squeezes the spring
        // up toward the pole instead of around its middle.
        springSprite_->setAnchorPoint(Point(0.5f, 1.0f));
        const Point a = sprite()->anchorPointInPixels();
        // The spring hangs nine tenths of the picture's height below the anchor. For a picture 100
        // high anchored at 50, y is 50 - 90 = -40.
        springSprite_->setPosition(Point(a.x, a.y - 0.9f * sprite()->contentSize().height));
        sprite()->addChildZ(springSprite_.get(), -1);
    }
    setDefaults();
    if (objBody_) {
        // A sleeping body gets no pre-solve calls, and those calls keep groundContact_ up to date,
        // so the stick must stay awake.
        objBody_->SetSleepingAllowed(false);
        objBody_->SetAwake(true);
    }
    attachActionEnable_ = true;
    if (HXPhysicsWorld* world = HXPhysicsWorld::owning(HXWorld)) {
        world->addDestructionListener(this);
        listening_ = true;
    }
    // The callback keeps a plain pointer to the stick, so the entry must not outlive it; as a
    // member it goes when the stick goes.
    dumpEntry_ = StateDumpEntry("traps", "pogoStick", [this] { return dumpJson(); });
    return true;
}

// Ends a ride and returns the stick to its unridden state. The lifetime total jumps_ and the
// attach lock are left alone, so deattachGrumbo() can set the lock before calling this.
void HXPogoStick::setDefaults() {
    std::vector<b2WeldJoint*> welds;
    // The list is emptied before any weld is destroyed. If a destruction calls back into
    // sayGoodByeToJoint(), it finds nothing to erase and the loop's iterators stay valid.
    welds.swap(attachJoints_);
    for (b2WeldJoint* j : welds) destroyJoint(j);
    jumpCount_ = 0;
    needToAttachGrumbo_ = needToDeAttachGrumbo_ = groundContact_ = false;
    jumpTime_ = kFirstJump;
    if (objBody_) {
        if (objBody_->GetType() != b2_staticBody) objBody_->SetAngularVelocity(0);
        objBody_->SetLinearDamping(0);
    }
}

// Forgets a weld that the world is removing, for instance because a limb's body was destroyed. The
// pointer must go now, or setDefaults() would later destroy the same joint twice.
void HXPogoStick::sayGoodByeToJoint(b2Joint* joint) {
    for (auto it = attachJoints_.begin(); it != attachJoints_.end(); ++it)
        if (*it == joint) {
            attachJoints_.erase(it);
            return;
        }
}

bool HXPogoStick::isGrumboPart(b2Body* body) const {
    const GameObjectData* data = HXBodyData(body);
    return data && data->type == kGameObjectDataTypeCharacterPart;
}

// ---- riding --------------------------------------------------------------------------------

void HXPogoStick::attachGrumbo() {
    NewGrumbo* g = HXGlobalGameObjectsCache::sharedMainCharacter();
    if (isGrumboAttached() || !g || !objBody_ || !g->body()) return;
    // A doll with a frozen part cannot mount. update() clears the request even after this refusal,
    // so another touch is needed.
    if (HXFreezeEffect* freeze = g->existingFreezeEffect(); freeze && freeze->frozenParts() > 0) return;
    b2Body* trunk = g->body();
    objBody_->SetTransform(trunk->GetPosition(), trunk->GetAngle());
    // The stick takes the trunk's place but is set upright and lifted if too low: a trunk at y 3.5
    // tilted by 0.4 rad gives a stick at y 6 with angle 0.
    objBody_->SetTransform(b2Vec2(objBody_->GetPosition().x, std::max(objBody_->GetPosition().y, kMinRideHeight)), 0);
    struct Hold {
        b2Body* limb;
        b2Vec2 at;
    };
    // Grip points in the stick's own coordinates. With the stick upright at (10, 6), the left arm
    // goes to (8, 6) and the left leg to (8.8, 1.5). A limb that is missing is skipped, so a ride
    // can have fewer than four welds.
    const Hold holds[] = {{g->getPartBodyForType(kGrumboPartLeftArm), b2Vec2(-2, 0)},
                          {g->getPartBodyForType(kGrumboPartRightArm), b2Vec2(2, 0)},
                          {g->getPartBodyForType(kGrumboPartLeftLeg), b2Vec2(-1.2f, -4.5f)},
                          {g->getPartBodyForType(kGrumboPartRightLeg), b2Vec2(1.2f, -4.5f)}};
    HXPhysicsWorld* world = HXPhysicsWorld::owning(objBody_->GetWorld());
    for (const Hold& h : holds) {
        if (!h.limb) continue;
        const b2Vec2 p = objBody_->GetWorldPoint(h.at);
        // The limb is moved before Initialize(), which takes the anchors and the relative angle
        // from the current poses. In the other order the weld would hold the limb where it
        // happened to be.
        h.limb->SetTransform(p, 0);
        b2WeldJointDef wd;
        wd.Initialize(h.limb, objBody_, p);
        b2Joint* j = world ? world->createJoint(wd) : objBody_->GetWorld()->CreateJoint(&wd);
        if (j) attachJoints_.push_back(static_cast<b2WeldJoint*>(j));
    }
    attachActionEnable_ = false;
    needToDeAttachGrumbo_ = false;
    runSelectorAfterDelay(this, callfunc_selector(HXPogoStick::anableAttachAction), kAttachLock);
    if (objBody_->GetType() != b2_staticBody) {
        // Speed left from before the mount is dropped, so the ride starts from rest.
        objBody_->SetAngularVelocity(0);
        objBody_->SetLinearVelocity(b2Vec2(0, 0));
    }
    objBody_->SetLinearDamping(kRidingDamping);
    if (HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic())
        stats->missionsManager().postMessageWithInfo("Grumbo_On_PogoStick", nullptr);
}

void HXPogoStick::deattachGrumbo() {
    attachActionEnable_ = false;
    runSelectorAfterDelay(this, callfunc_selector(HXPogoStick::anableAttachAction), kAttachLock);
    // The welds must be gone before the impulse below; otherwise the push on the trunk would drag
    // the stick along with him.
    setDefaults();
    setRiderMood(2);
    NewGrumbo* g = HXGlobalGameObjectsCache::sharedMainCharacter();
    b2Body* trunk = g ? g->body() : nullptr;
    if (trunk && objBody_ && trunk->GetType() == b2_dynamicBody) {
        // On a stage 40 wide, a stick at x 10 throws him right (+25000) and one at x 30 throws him
        // left. Exactly in the middle counts as the right half.
        const float x = objBody_->GetPosition().x < HXWorldSize.x / 2 ? kThrowImpulseX : -kThrowImpulseX;
        trunk->ApplyLinearImpulse(b2Vec2(x, kThrowImpulseY), trunk->GetWorldCenter(), true);
    }
}

void HXPogoStick::animate() {
    if (!springSprite_) return;
    // A squash still running is dropped, so two never fight over the scale. One squash takes 0.08
    // + 0.15 = 0.23 s, well inside the 0.6 s between bounces.
    springSprite_->stopAllActions();
    springSprite_->runAction(QKSequence::actionOneTwo(QKScaleTo::actionWithDurationScaleXScaleY(0.08f, 1.0f, 0.5f).get(),
                                                      QKScaleTo::actionWithDurationScaleXScaleY(0.15f, 1.0f, 1.0f).get())
                                 .get());
}

void HXPogoStick::update(float dt) {
    // Holds a reference for the whole call, so the stick survives even if something below releases
    // it.
    Ptr<HXPogoStick> keep(this);
    NewGrumbo* g = HXGlobalGameObjectsCache::sharedMainCharacter();
    if (isGrumboAttached()) {
        if (g) g->resetInactivity();
        jumpTime_ -= dt;
    }
    // jumpCount_ stays at 2 from the second bounce to the third, so the mood is set again on every
    // update in between.
    if (jumpCount_ == 2) setRiderMood(4);
    const bool knockedOut = g && g->isKnockedOut();
    // A request raised during the lock or while he is knocked out is kept and served once both
    // have passed.
    if (needToAttachGrumbo_ && attachActionEnable_ && !knockedOut) {
        attachGrumbo();
        needToAttachGrumbo_ = false;
    }
    if (needToDeAttachGrumbo_ && attachActionEnable_) {
        deattachGrumbo();
        needToDeAttachGrumbo_ = false;
    }
    if (isGrumboAttached() && objBody_) {
        // The cosine drops below 0.5 past 60 degrees on either side and ignores full turns: 50
        // degrees gives 0.64 and he stays, 70 gives 0.34 and he goes. The throw itself happens on
        // the next update.
        if (std::cos(objBody_->GetAngle()) < 0.5f && attachActionEnable_) needToDeAttachGrumbo_ = true;
        if (knockedOut) needToAttachGrumbo_ = true;
    }
    // A bounce needs the timer run out, the foot on the ground, neither stick nor doll held by the
    // player, and a centre below the height limit. The timer runs only during a ride.
    if (objBody_ && g && jumpTime_ < 0 && groundContact_ && !isObjectTaken() && !g->isTakenByUser() &&
        isGrumboAttached() && objBody_->GetWorldCenter().y < kMaxJumpHeight) {
        jumpTime_ = kJumpPeriod;
        if (objBody_->GetType() == b2_dynamicBody) {
            // One impulse follows the pole and an equal one points straight up, so a leaning stick
            // travels sideways but still rises. Upright they add to 75000; at 30 degrees they give
            // 18750 sideways and about 69976 up.
            const b2Vec2 up = objBody_->GetWorldVector(b2Vec2(0, 1));
            objBody_->ApplyLinearImpulse(kJumpImpulse * up, objBody_->GetWorldCenter(), true);
            objBody_->ApplyLinearImpulse(b2Vec2(0, kJumpImpulse), objBody_->GetWorldCenter(), true);
        }
        // An empty list must be skipped, since the index range would end at -1.
        if (!jumpSounds_.empty())
            if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer())
                audio->playSingleSound(jumpSounds_[Random::range(0, static_cast<int>(jumpSounds_.size()) - 1)]);
        if (HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic()) {
            const b2Vec2 at = g->body() ? g->body()->GetPosition() : objBody_->GetPosition();
            stats->addMoneyWithLevelAtPosition(money(), gradeLevel(), at);
            stats->addBlitzPoints(money());
        }
        // jumpCount_ counts this ride and is reset by setDefaults(); jumps_ runs on across rides.
        ++jumpCount_;
        ++jumps_;
        animate();
    }
    if (isGrumboAttached() && objBody_) {
        HXAcceleration* acc = HXModHandler::sharedHandler() ? HXModHandler::sharedHandler()->previosAcceleration() : nullptr;
        const float phi = (acc ? acc->y() : 0.0f) * b2_pi / 2;
        // The force acts at the body's origin and its opposite acts 5 below, so they cancel as a
        // push and leave only a turning effect. With y 0 an upright stick feels none and a leaning
        // one is turned back upright. With y 0.5, phi is 45 degrees and an upright stick is turned
        // clockwise.
        const b2Vec2 f = kSteerFactor * objBody_->GetMass() * b2Vec2(0.5f * std::sin(phi), std::cos(phi));
        const bool dynamic = objBody_->GetType() == b2_dynamicBody;
        if (dynamic) {
            objBody_->ApplyForce(f, objBody_->GetPosition(), true);
            objBody_->ApplyForce(-f, objBody_->GetWorldPoint(b2Vec2(0, -5)), true);
        }
    }
    HXSimpleObject::update(dt);
}

void HXPogoStick::groundWasHit() {
    // During a ride the base class is not told, so landing from a bounce is not handled as an
    // ordinary hit.
    if (!isGrumboAttached()) HXSimpleObject::groundWasHit();
}

void HXPogoStick::grumboWasHit() {
    if (!isGrumboAttached()) HXSimpleObject::grumboWasHit();
}

// ---- contacts ------------------------------------------------------------------------------

void HXPogoStick::handleBeginContact(b2Contact* contact) {
    HXSimpleObject::handleBeginContact(contact);
    if (!contact) return;
    b2Body* other = getCollidedBody(contact);
    const GameObjectData* data = HXBodyData(other);
    if (!data) return;
    // Box2D forbids creating joints inside a contact callback, so a touch only leaves a request
    // for update().
    if (data->type == kGameObjectDataTypeCharacterPart) {
        if (isGrumboAttached())
            contact->SetEnabled(false);
        else if (attachActionEnable_)
            needToAttachGrumbo_ = true;
    } else if (data->type == kGameObjectDataTypeGround && springFixture_ && getCollidingFixture(contact) == springFixture_) {
        groundContact_ = true;
    }
}

void HXPogoStick::handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) {
    if (!contact) return;
    const GameObjectData* data = HXBodyData(getCollidedBody(contact));
    // Box2D enables a contact again on every step, so it has to be switched off here each time.
    // Covering the lock too lets a thrown doll pass through the stick instead of catching on it.
    if (data && data->type == kGameObjectDataTypeCharacterPart && (isGrumboAttached() || !attachActionEnable_))
        contact->SetEnabled(false);
    // Renewed on each step, because handleEndContact() clears the flag when any part of the stick
    // leaves the ground, even if the foot is still standing on it.
    if (data && data->type == kGameObjectDataTypeGround && springFixture_ && getCollidingFixture(contact) == springFixture_)
        groundContact_ = true;
    HXSimpleObject::handlePreSolveContactOldManifold(contact, oldManifold);
}

void HXPogoStick::handleEndContact(b2Contact* contact) {
    HXSimpleObject::handleEndContact(contact);
    if (!contact) return;
    const GameObjectData* data = HXBodyData(getCollidedBody(contact));
    if (data && data->type == kGameObjectDataTypeGround) groundContact_ = false;
}

void HXPogoStick::objectWillRemoveFromCache() {
    // Removal does not pass through deattachGrumbo(), so the mood is put back here.
    setRiderMood(2);
    HXSimpleObject::objectWillRemoveFromCache();
}

nlohmann::json HXPogoStick::dumpJson() const {
    nlohmann::json j;
    j["rider"] = isGrumboAttached();
    j["welds"] = attachJoints_.size();
    j["jumps"] = jumps_;
    j["jumpCount"] = jumpCount_;
    j["groundContact"] = groundContact_;
    j["hasFoot"] = springFixture_ != nullptr;
    j["attachEnabled"] = attachActionEnable_;
    if (objBody_) {
        j["position"] = {objBody_->GetPosition().x, objBody_->GetPosition().y};
        j["angle"] = objBody_->GetAngle();
    }
    // Where the spring hangs from the foot of the pole on the screen (points).
    if (springSprite_ && springSprite_->parent()) {
        // The spring's position is in its parent's coordinates, so the parent does the conversion.
        const Point spring = springSprite_->parent()->convertToWorldSpace(springSprite_->position());
        j["spring"] = {spring.x, spring.y};
    }
    return j;
}
