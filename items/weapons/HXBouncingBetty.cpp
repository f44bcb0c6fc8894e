/*
 * Runs a mine through three states: not landed, digging, jumping. The landing picks the digging
 * and leaping directions from the edge that was hit, update() then slows the mine until it stops,
 * and a touch while it is in the ground leads to the leap and a delayed explosion. Landing and
 * touches mostly just set flags; update() acts on them before it hands the frame to the base
 * class.
 */
#include "items/weapons/HXBouncingBetty.h"

#include <numbers>

#include "audio/HXAudioPlayer.h"
#include "core/HXParticleSystemsCache.h"
#include "core/HXPhysicsWorld.h"
#include "core/b2Additions.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "platform/ClassRegistry.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXBouncingBetty, HXMines);

HXBouncingBetty::~HXBouncingBetty() {
    for (auto& s : jumpParticleSystems_)
        if (s) s->removeInactiveSystem();
    jumpParticleSystems_.clear();
}

bool HXBouncingBetty::initWithDictionaryPosition(const Dictionary* d, const b2Vec2& position) {
    if (!HXMines::initWithDictionaryPosition(d, position)) return false;
    flightDirection_ = b2Vec2(0, 0);
    digingSpeed_ = b2Vec2(0, 0);
    currentState_ = kNotLanded;
    jumpDelay_ = d->floatValueForKeyDefaultValue("JumpDelay", 0.2f);
    jumpSound_ = d->stringValueForKeyDefaultValue("JumpSound", "");
    for (const std::string& file : namesForKey(d, "JumpParticleSystem")) {
        Ptr<QKParticleSystem> s = HXParticleSystemsCache::systemWithFile(file);
        if (!s) {
            QKLogLine("HXBouncingBetty: no jump particle file \"" + file + "\"; the mine jumps without it");
            continue;
        }
        // The systems are stopped at loading so that they emit nothing before jump() places and
        // resets them.
        s->stopSystem();
        s->setAutoRemoveOnFinish(true);
        jumpParticleSystems_.push_back(s);
    }
    return true;
}

void HXBouncingBetty::hitGround(void* data) {
    // Just the first landing counts: once minePositionChecked_ is set, later ground contacts can't
    // restart the digging or change the directions.
    if (!data || !transformOnGroundHit_ || minePositionChecked_ || !objBody_) return;
    minePositionChecked_ = true;
    recordBodyPose();
    // The new type is only noted here, because Box2D doesn't allow SetType while the world is
    // stepping, which is when contacts are reported.
    newBodyType_ = b2_kinematicBody;
    needToChangeBodyType_ = true;
    currentState_ = kDigging;
    needToDecreaseSpeed_ = true;
    digingSpeed_ = objBody_->GetLinearVelocity();
    const std::string edge = edgeNameOfFixtureData(data);
    constexpr float pi = std::numbers::pi_v<float>;
    // Digging goes into the edge and the leap comes back out of it: on the bottom edge the mine
    // sinks at (0, -20) and later leaps at (0, 40), and on the left edge it is (-20, 0) and (40,
    // 0). The needed angle turns the mine to suit, for example -90 degrees on the left edge.
    if (edge == "bottomEdge") {
        flightDirection_ = b2Vec2(0, kJumpSpeed);
        digingSpeed_ = b2Vec2(0, -kDigSpeed);
        neededAngle_ = 0;
    } else if (edge == "topEdge") {
        flightDirection_ = b2Vec2(0, -kJumpSpeed);
        digingSpeed_ = b2Vec2(0, kDigSpeed);
        neededAngle_ = -pi;
    } else if (edge == "leftEdge") {
        flightDirection_ = b2Vec2(kJumpSpeed, 0);
        digingSpeed_ = b2Vec2(-kDigSpeed, 0);
        neededAngle_ = -pi / 2;
    } else if (edge == "rightEdge") {
        flightDirection_ = b2Vec2(-kJumpSpeed, 0);
        digingSpeed_ = b2Vec2(kDigSpeed, 0);
        neededAngle_ = pi / 2;
    }
}

void HXBouncingBetty::update(float dt) {
    // This reference keeps the mine alive to the end of the method, even if something called on
    // the way lets go of it.
    Ptr<HXBouncingBetty> keep(this);
    if (objBody_ && isLiveBody(objBody_)) {
        if (needToDecreaseSpeed_) {
            // Until the body has been transformed the full digging speed is set again each frame.
            // After that each frame keeps 95 %: 20, 19, 18.05 and so on, which would need about
            // 149 frames to fall below kStopSpeed, so passing the edge's face can end the digging
            // sooner.
            const b2Vec2 v = bodyWasTransformed_ ? kDigSlowDown * objBody_->GetLinearVelocity() : digingSpeed_;
            setBodyVelocity(objBody_, v);
            // It digs in as far as the edge's face: the play field's rectangle, so that on the
            // floor its top still shows above the bricks where a touch can reach it.
            const HXPhysicsWorld* world = HXWorld ? HXPhysicsWorld::owning(HXWorld) : nullptr;
            const b2Vec2 p = objBody_->GetPosition();
            const bool pastEdge = world ? world->collidedFixture(p) != nullptr : !HXWorldContainsPoint(p.x, p.y);
            // The state test lets a leaping mine cross the edge without being made static by it.
            if (pastEdge && currentState_ != kJumping) {
                stopDigging();
                if (!hitGroundSound_.empty()) HXAudioPlayer::sharedPlayer()->playSingleSound(hitGroundSound_);
            }
            if (objBody_->GetLinearVelocity().Length() < kStopSpeed) stopDigging();
        }
        // The leap waits for the update because jump() changes the body type at once, which must
        // not happen inside a physics step.
        if (needJump_ && currentState_ != kJumping) jump();
    }
    HXMines::update(dt);
}

void HXBouncingBetty::stopDigging() {
    needToDecreaseSpeed_ = false;
    newBodyType_ = b2_staticBody;
    needToChangeBodyType_ = true;
    // With the sensor flag off the resting mine is solid, so other bodies collide with it.
    if (objBody_) b2BodySetSensor(objBody_, false);
}

void HXBouncingBetty::jump() {
    if (!objBody_ || !isLiveBody(objBody_)) return;
    // A kinematic body ignores gravity and contact forces, and as a sensor it passes through the
    // ground it sits in. From rest, 40 m/s over the default 0.2 s takes it 8 m before it explodes.
    objBody_->SetType(b2_kinematicBody);
    b2BodySetSensor(objBody_, true);
    setBodyVelocity(objBody_, flightDirection_);
    runSelectorAfterDelay(this, callfunc_selector(HXExplosiveObject::explodeRequest), jumpDelay_);
    currentState_ = kJumping;
    needJump_ = false;
    if (!jumpSound_.empty()) HXAudioPlayer::sharedPlayer()->playSingleSound(jumpSound_);
    const b2Vec2 p = objBody_->GetPosition();
    for (auto& s : jumpParticleSystems_) {
        s->setPosition(Point(p.x * HXPTMRatio, p.y * HXPTMRatio));
        s->resetSystem();
    }
}

// A touch on a buried mine asks for the leap, and one before landing sets it off directly. The
// jumping state matches neither branch, so the explosion already scheduled isn't asked for twice.
void HXBouncingBetty::touched() {
    if (currentState_ == kDigging)
        needJump_ = true;
    else if (currentState_ == kNotLanded)
        explodeRequest();
}

void HXBouncingBetty::grumboWasHit() { touched(); }

void HXBouncingBetty::otherObjectWasHit() { touched(); }
