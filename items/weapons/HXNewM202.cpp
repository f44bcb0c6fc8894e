/*
 * Flies the rocket by setting its place outright on every update instead of letting physics carry
 * it. Launch stores the start point and launch vector and draws the weave's random figures; update
 * adds up the elapsed time, and poseAt turns that time into a position and an angle. Nothing
 * carries over from the last place, so a shove from the solver is gone at the next update.
 */
#include "items/weapons/HXNewM202.h"

#include <cmath>
#include <numbers>

#include "items/weapons/HXExplosivesDump.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"

GRUMBO_REGISTER_CLASS(HXNewM202, HXExplosiveObject);

namespace {
}

int& HXNewM202::createdCount() {
    static int count = 0;
    return count;
}

bool HXNewM202::initWithDictionaryPositionVelocityAngleAngularVelocity(const Dictionary* d, const b2Vec2& p,
                                                                      const b2Vec2& v, float angle,
                                                                      float angularVelocity) {
    if (!HXExplosiveObject::initWithDictionaryPositionVelocityAngleAngularVelocity(d, p, v, angle, angularVelocity))
        return false;
    if (objBody_) {
        objBody_->SetGravityScale(0);
        if (objBody_->GetType() != b2_staticBody) objBody_->SetAngularVelocity(0);
    }
    publishExplosivesSection();
    flyTime_ = 0;
    startDirection_ = v;
    startPosition_ = p;
    // The count's parity picks the phase: rocket 1 gets 0, rocket 2 kAnglePi, rocket 3 0 again.
    const int n = ++createdCount();
    frequencyHz_ = (0.3f * Random::unit() + 1) * 0.8f;
    amplitude_ = (Random::unit() + 1.6f) * 0.8f;
    speed_ = 20 * Random::unit() + 30;
    phi_ = n % 2 == 1 ? 0 : kAnglePi;
    return true;
}

void HXNewM202::handleBeginContact(b2Contact* contact) {
    HXExplosiveObject::handleBeginContact(contact);
    explodeRequest();
}

HXNewM202::Pose HXNewM202::poseAt(const b2Vec2& start, const b2Vec2& d, float S, float frequencyHz, float A,
                                  float phi, float t) {
    const float omega = 2 * kAnglePi * frequencyHz;
    const float phase = omega * t + phi;
    const float base = std::atan2(d.y, d.x);
    const float tilt = std::atan(omega * A * (A / S) * std::cos(phase));
    return Pose{start + S * t * d + A * std::sin(phase) * b2Vec2(-d.y, d.x), base + tilt};
}

void HXNewM202::update(float dt) {
    Ptr<HXNewM202> keep(this);
    flyTime_ += dt;
    // The launch vector's length is dropped, as speed_ sets the pace; a zero vector stays zero and
    // holds the rocket at its start.
    if (startDirection_.Length() >= 1.1920929e-7f) startDirection_.Normalize();
    if (objBody_ && isLiveBody(objBody_)) {
        const Pose pose = poseAt(startPosition_, startDirection_, speed_, frequencyHz_, amplitude_, phi_, flyTime_);
        objBody_->SetTransform(pose.position, objBody_->GetAngle());
        if (objBody_->GetType() != b2_staticBody) {
            objBody_->SetLinearVelocity(speed_ * startDirection_);
            objBody_->SetAwake(true);
        }
        objBody_->SetTransform(objBody_->GetPosition(), pose.angle);
        objBody_->SetAngularVelocity(0);
    }
    HXExplosiveObject::update(dt);
}
