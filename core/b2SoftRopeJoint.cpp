#include "core/b2SoftRopeJoint.h"

#include "core/b2Additions.h"
#include "platform/Log.h"

void b2SoftRopeJointDef::Initialize(b2Body* a, b2Body* b, const b2Vec2& anchorA, const b2Vec2& anchorB) {
    bodyA = a;
    bodyB = b;
    localAnchorA = a->GetLocalPoint(anchorA);
    localAnchorB = b->GetLocalPoint(anchorB);
    maxLength = (anchorB - anchorA).Length();
}

b2SoftRopeJoint::b2SoftRopeJoint(b2DistanceJoint* joint, const b2SoftRopeJointDef& def)
    : joint_(joint),
      frequencyHz_(def.frequencyHz),
      dampingRatio_(def.dampingRatio),
      maxLength_(b2Max(def.maxLength, b2_linearSlop)) {
    configure();
}

void b2SoftRopeJoint::SetMaxLength(float length) {
    maxLength_ = b2Max(length, b2_linearSlop);
    configure();
}

void b2SoftRopeJoint::SetFrequency(float hz) {
    frequencyHz_ = hz;
    configure();
}

// Rigid: a pure upper limit at the maximum length. Soft: no limit; the spring
// (rest length = maximum length) is switched on only while the rope is stretched.
void b2SoftRopeJoint::configure() {
    joint_->SetStiffness(0.0f);
    joint_->SetDamping(0.0f);
    joint_->SetLength(maxLength_);  // also drops the spring's accumulated impulse
    joint_->SetMaxLength(b2_noMaxLength);
    joint_->SetMinLength(0.0f);
    appliedMax_ = b2_noMaxLength;
    springOn_ = false;
    Prepare();
}

void b2SoftRopeJoint::Prepare(float dt) {
    const bool taut = GetLength() > maxLength_;
    state_ = taut ? e_atUpperLimit : e_inactiveLimit;
    if (frequencyHz_ <= 0.0f) {
        // Rigid: an overstretched rope is pulled in by at most the library's
        // largest linear correction per step, not snapped back at once.
        const float wanted = b2Max(maxLength_, GetLength() - b2_maxLinearCorrection);
        if (wanted != appliedMax_) {
            joint_->SetMaxLength(wanted);
            appliedMax_ = wanted;
        }
        return;
    }
    float k = 0.0f, d = 0.0f;
    if (taut) b2LinearStiffness(k, d, frequencyHz_, dampingRatio_, joint_->GetBodyA(), joint_->GetBodyB());
    if (taut && springPulls(dt, k, d)) {
        joint_->SetStiffness(k);
        joint_->SetDamping(d);
        springOn_ = true;
    } else if (springOn_) {
        // A slack rope pulls no more, and a rope never pushes: the spring goes off
        // and forgets its impulse, which would otherwise be warm-started into the
        // following steps.
        joint_->SetStiffness(0.0f);
        joint_->SetDamping(0.0f);
        joint_->SetLength(maxLength_);
        springOn_ = false;
    }
}

// The library's soft distance constraint gives the two ends the impulse
// -(Cdot + bias) / (1 / mass + gamma) along the rope for the step, where Cdot is
// the speed at which the ends part (after gravity) and bias the stretch's pull.
// A positive impulse pushes them apart: the spring must stay off then.
bool b2SoftRopeJoint::springPulls(float dt, float stiffness, float damping) const {
    b2Body* a = joint_->GetBodyA();
    b2Body* b = joint_->GetBodyB();
    const b2Vec2 pA = GetAnchorA(), pB = GetAnchorB();
    b2Vec2 u = pB - pA;
    const float length = u.Normalize();
    if (length <= b2_linearSlop) return true;
    const b2Vec2 gravity = a->GetWorld()->GetGravity();
    auto anchorVelocity = [dt, &gravity](const b2Body* body, const b2Vec2& p) {
        b2Vec2 v = body->GetLinearVelocity() + b2Cross(body->GetAngularVelocity(), p - body->GetWorldCenter());
        if (body->GetType() == b2_dynamicBody && dt > 0.0f) v += dt * body->GetGravityScale() * gravity;
        return v;
    };
    const float cdot = b2Dot(u, anchorVelocity(b, pB) - anchorVelocity(a, pA));
    float bias = 0.0f;
    const float h = dt;
    if (h > 0.0f) {
        const float gamma = h * (damping + h * stiffness);
        if (gamma > 0.0f) bias = (length - maxLength_) * h * stiffness / gamma;
    }
    return cdot + bias >= 0.0f;
}

namespace {
// A body's place in its world's body list (the index a world dump gives it).
int32 bodyIndex(const b2Body* body) {
    int32 i = 0;
    for (const b2Body* b = body->GetWorld()->GetBodyList(); b; b = b->GetNext(), ++i)
        if (b == body) return i;
    return -1;
}
}  // namespace

void b2SoftRopeJoint::Dump() {
    const b2Vec2& a = joint_->GetLocalAnchorA();
    const b2Vec2& b = joint_->GetLocalAnchorB();
    QKLog("  b2DistanceJointDef jd;");
    QKLog("  jd.bodyA = bodies[%d];", bodyIndex(GetBodyA()));
    QKLog("  jd.bodyB = bodies[%d];", bodyIndex(GetBodyB()));
    QKLog("  jd.collideConnected = bool(%d);", joint_->GetCollideConnected());
    QKLog("  jd.localAnchorA.Set(%.9g, %.9g);", a.x, a.y);
    QKLog("  jd.localAnchorB.Set(%.9g, %.9g);", b.x, b.y);
    QKLog("  jd.length = %.9g;", GetLength());
    QKLog("  jd.frequencyHz = %.9g;", frequencyHz_);
    QKLog("  jd.dampingRatio = %.9g;", dampingRatio_);
    QKLog("  joints[?] = m_world->CreateJoint(&jd);");
    QKLog("  jd.maxLength = %.9g;", maxLength_);
}
