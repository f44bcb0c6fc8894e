/*
 * A mine that digs itself into the edge of the world it stands on. Contact callbacks only record
 * which legs touch the ground and which way to dig; update() acts on that, first turning the mine
 * while it is carried, then planting it once both legs touch, then driving it inwards until it
 * stops and becomes static. The split matters because Box2D does not allow body types or
 * transforms to change during a step, when the callbacks run.
 */
#include "items/weapons/HXClaymoreM18.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "audio/HXAudioPlayer.h"
#include "core/GameObjectData.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "engine/HXWorldGlobals.h"
#include "platform/ClassRegistry.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXClaymoreM18, HXMines);

bool HXClaymoreM18::initWithDictionaryPosition(const Dictionary* d, const b2Vec2& position) {
    if (!HXMines::initWithDictionaryPosition(d, position)) return false;
    if (!objBody_) return true;
    // The legs are recognised by being sensors of a set density, so the marks must be read before
    // the same pass makes every fixture solid.
    for (b2Fixture* f = objBody_->GetFixtureList(); f; f = f->GetNext()) {
        if (f->IsSensor() && f->GetDensity() == kLeftLegDensity) LLegFixture_ = f;
        if (f->IsSensor() && f->GetDensity() == kRightLegDensity) RLegFixture_ = f;
        f->SetSensor(false);
    }
    if (!LLegFixture_ || !RLegFixture_)
        QKLogLine("HXClaymoreM18: the shape of " + itemID_ +
                  " marks no legs (sensor fixtures of density 10 and 11); it never digs in");
    digingSpeed_ = b2Vec2(0, 0);
    lastRequiedAngle_ = objBody_->GetAngle();
    return true;
}

bool HXClaymoreM18::initWithDictionaryPositionVelocityAngleAngularVelocity(const Dictionary* d,
                                                                          const b2Vec2& position,
                                                                          const b2Vec2& velocity, float angle,
                                                                          float angularVelocity) {
    if (!HXMines::initWithDictionaryPositionVelocityAngleAngularVelocity(d, position, velocity, angle,
                                                                        angularVelocity))
        return false;
    if (objBody_) lastRequiedAngle_ = objBody_->GetAngle();
    return true;
}

void HXClaymoreM18::setLegContact(b2Contact* contact, bool touching) {
    b2Fixture* own = getCollidingFixture(contact);
    if (!own) return;
    if (own == LLegFixture_) LLegContactGround_ = touching;
    if (own == RLegFixture_) RLegContactGround_ = touching;
}

void HXClaymoreM18::handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold*) {
    if (!contact || !HXGroundBody) return;
    b2Fixture* other = getCollidedFixture(contact);
    if (!other || other->GetBody() != HXGroundBody) return;
    // Box2D calls this on every step of a touching, awake contact, so the flag and the digging
    // direction are refreshed until the contact ends.
    setLegContact(contact, true);
    hitGround(reinterpret_cast<void*>(other->GetUserData().pointer));
}

void HXClaymoreM18::handleEndContact(b2Contact* contact) {
    if (!contact || !HXGroundBody) return;
    b2Fixture* other = getCollidedFixture(contact);
    if (!other || other->GetBody() != HXGroundBody) return;
    setLegContact(contact, false);
}

void HXClaymoreM18::hitGround(void* data) {
    if (!data || !transformOnGroundHit_ || !objBody_) return;
    recordBodyPose();
    const std::string edge = edgeNameOfFixtureData(data);
    if (edge == "bottomEdge") {
        // The speed points out through the edge that was hit, and the angle stands the mine on it.
        // An unknown edge name leaves the earlier values in place.
        digingSpeed_ = b2Vec2(0, -kDigSpeed);
        neededAngle_ = 0;
    } else if (edge == "topEdge") {
        digingSpeed_ = b2Vec2(0, kDigSpeed);
        neededAngle_ = -kAnglePi;
    } else if (edge == "leftEdge") {
        digingSpeed_ = b2Vec2(-kDigSpeed, 0);
        neededAngle_ = -kAnglePi / 2;
    } else if (edge == "rightEdge") {
        digingSpeed_ = b2Vec2(kDigSpeed, 0);
        neededAngle_ = kAnglePi / 2;
    }
}

float HXClaymoreM18::requiredAngleAt(const b2Vec2& p, const Point& world) {
    if (world.x <= 0) return 0;
    // d1 and d2 are the heights of the world's two diagonals at p.x, which cut it into four
    // triangles, one per edge. In a 20 by 10 world, (3, 5) has d1 = 1.5 and d2 = 8.5, so it
    // belongs to the left edge; (10, 2) lies below both and belongs to the bottom.
    const float d1 = world.y * p.x / world.x;
    const float d2 = world.y * (1 - p.x / world.x);
    if (p.y < d1 && p.y < d2) return 0;               // bottom
    if (d1 <= p.y && p.y <= d2) return 3 * kAnglePi / 2;   // left
    if (p.y > d1 && p.y > d2) return kAnglePi;             // top
    return kAnglePi / 2;                                   // right
}

float HXClaymoreM18::getRequiredAngle() const {
    return objBody_ ? requiredAngleAt(objBody_->GetPosition(), HXWorldSize) : 0;
}

bool HXClaymoreM18::doesClaymoreIntoToaster() const {
    HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache();
    if (!registry || !objBody_) return false;
    const auto toasters = registry->getObjectsKindOfClass("HXToaster");
    if (toasters.empty() || !toasters.front()->objBody()) return false;
    return (toasters.front()->objBody()->GetPosition() - objBody_->GetPosition()).Length() < kToasterDistance;
}

void HXClaymoreM18::carry() {
    if (isObjectTaken()) {
        // The flag marks that gravity is off, so it is switched off once on pick-up and restored
        // once on release.
        if (!dampingChanged_) {
            dampingChanged_ = true;
            objBody_->SetGravityScale(0);
        }
        const float required = getRequiredAngle();
        // Another edge has become the nearest, so the turn under way no longer counts as begun.
        if (required != lastRequiedAngle_) rotationStart_ = false;
        lastRequiedAngle_ = required;
        const float angle = objBody_->GetAngle();
        const float d = std::fabs(std::fabs(required) - std::fabs(angle)) * kAngleRadToDeg;
        if (d > kTurnTolerance) {
            objBody_->SetAngularDamping(0);
            rotationStart_ = true;
            if (objBody_->GetType() != b2_staticBody) {
                // Turns at a fixed rate of one revolution a second; the damping was cleared above
                // so that nothing slows it.
                objBody_->SetAngularVelocity(angle < required ? 2 * kAnglePi : -2 * kAnglePi);
                objBody_->SetAwake(true);
            }
        } else if (rotationStart_) {
            // Runs once on arrival: the spin is stopped and strong damping holds the angle until
            // the target changes.
            objBody_->SetAngularVelocity(0);
            objBody_->SetAngularDamping(kHeldAngularDamping);
            rotationStart_ = false;
        }
    } else if (dampingChanged_) {
        objBody_->SetGravityScale(1);
        objBody_->SetAngularDamping(kAngularDamping);
        dampingChanged_ = false;
        rotationStart_ = false;
    }
}

void HXClaymoreM18::digIn() {
    if (!LLegContactGround_ || !RLegContactGround_ || minePositionChecked_ || doesClaymoreIntoToaster()) return;
    // The drag has to let go before the mine becomes untakeable, or a finger would still be
    // pulling a planted mine.
    if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->holdingDragItemWillDestroy(this);
    setIsObjectTakeable(false);
    // A kinematic body follows only the velocity it is given, so neither gravity nor the ground it
    // enters can stop the digging.
    objBody_->SetType(b2_kinematicBody);
    objBody_->SetTransform(neededPos_, neededAngle_);
    objBody_->SetAngularVelocity(0);
    HXAudioPlayer::sharedPlayer()->playSingleSound("button_mine.wav");
    needToDecreaseSpeed_ = true;
    // Keeps the planting from running again in later frames, although both legs may still touch.
    minePositionChecked_ = true;
}

void HXClaymoreM18::dig() {
    if (!needToDecreaseSpeed_) return;
    // Full digging speed until bodyWasTransformed_ is set; after that each frame scales the
    // current speed by kDigSlowDown, and the stop test below ends it.
    setBodyVelocity(objBody_, bodyWasTransformed_ ? kDigSlowDown * objBody_->GetLinearVelocity() : digingSpeed_);
    const b2Vec2 p = objBody_->GetPosition();
    // The inner maximum keeps the upper bound from falling below the lower one in a very small
    // world, where std::clamp would be undefined.
    const b2Vec2 clamped(std::clamp(p.x, kMargin, std::max(kMargin, HXWorldSize.x - kMargin)),
                         std::clamp(p.y, kMargin, std::max(kMargin, HXWorldSize.y - kMargin)));
    if (clamped.x != p.x || clamped.y != p.y) {
        objBody_->SetTransform(clamped, objBody_->GetAngle());
        stopDigging();
    }
    if (objBody_->GetLinearVelocity().Length() < kStopSpeed) stopDigging();
}

void HXClaymoreM18::update(float dt) {
    Ptr<HXClaymoreM18> keep(this);
    if (!objBody_ || !isLiveBody(objBody_)) return;
    carry();
    // Planting comes before digging, so the first push happens in the same frame.
    digIn();
    dig();
    HXMines::update(dt);
}

void HXClaymoreM18::stopDigging() {
    // A static body has no velocity in Box2D, so the mine stays exactly where the digging ended.
    if (objBody_) objBody_->SetType(b2_staticBody);
    needToDecreaseSpeed_ = false;
}
