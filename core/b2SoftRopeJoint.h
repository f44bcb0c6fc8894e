// A rope that only pulls: slack below its maximum length, taut beyond it; a
// spring while stretched when it has a frequency, rigid at the maximum length
// otherwise. It runs on the library's distance joint, which the physics world
// re-tunes before every step (spring on while stretched and pulling, off while
// slack or when the spring would push the closing ends apart; a rigid rope
// pulled in by at most 0.2 m a step).
// Create and destroy it through HXPhysicsWorld.
#pragma once

#include <box2d/box2d.h>

struct b2SoftRopeJointDef : public b2JointDef {
    static constexpr int32 kType = 11;  // the game's joint type number of soft ropes

    b2SoftRopeJointDef() { type = e_distanceJoint; }
    // Bodies and world anchors; maxLength becomes the current anchor distance.
    void Initialize(b2Body* bodyA, b2Body* bodyB, const b2Vec2& anchorA, const b2Vec2& anchorB);

    b2Vec2 localAnchorA{0.0f, 0.0f};
    b2Vec2 localAnchorB{0.0f, 0.0f};
    float maxLength = 1.0f;     // the length at which the rope becomes taut
    float frequencyHz = 0.0f;   // spring frequency when taut; 0 or less: rigid
    float dampingRatio = 0.0f;
};

class b2SoftRopeJoint {
public:
    enum LimitState { e_inactiveLimit = 0, e_atUpperLimit = 2 };

    b2SoftRopeJoint(b2DistanceJoint* joint, const b2SoftRopeJointDef& def);

    int32 GetType() const { return b2SoftRopeJointDef::kType; }
    b2DistanceJoint* GetJoint() const { return joint_; }
    b2Body* GetBodyA() const { return joint_->GetBodyA(); }
    b2Body* GetBodyB() const { return joint_->GetBodyB(); }
    b2Vec2 GetAnchorA() const { return joint_->GetAnchorA(); }
    b2Vec2 GetAnchorB() const { return joint_->GetAnchorB(); }
    const b2Vec2& GetLocalAnchorA() const { return joint_->GetLocalAnchorA(); }
    const b2Vec2& GetLocalAnchorB() const { return joint_->GetLocalAnchorB(); }
    // Along the rope, from the last step; the rope exerts no torque.
    b2Vec2 GetReactionForce(float inv_dt) const { return joint_->GetReactionForce(inv_dt); }
    float GetReactionTorque(float) const { return 0.0f; }

    float GetMaxLength() const { return maxLength_; }
    void SetMaxLength(float length);
    float GetFrequency() const { return frequencyHz_; }
    void SetFrequency(float hz);
    float GetDampingRatio() const { return dampingRatio_; }
    void SetDampingRatio(float ratio) { dampingRatio_ = ratio; }
    // The current distance of the two anchors.
    float GetLength() const { return (GetAnchorB() - GetAnchorA()).Length(); }
    LimitState GetLimitState() const { return state_; }

    // Logs the rope as a distance-joint definition followed by its maximum length.
    void Dump();

    // Re-tunes the joint for a coming step of dt seconds (the physics world calls it).
    void Prepare(float dt = 0.0f);

private:
    void configure();
    // The spring's impulse for the coming step would pull the ends together (or hold them).
    bool springPulls(float dt, float stiffness, float damping) const;

    b2DistanceJoint* joint_;
    float frequencyHz_;
    float dampingRatio_;
    float maxLength_;
    float appliedMax_ = 0.0f;  // the joint's limit now (rigid ropes)
    bool springOn_ = false;
    LimitState state_ = e_inactiveLimit;
};
