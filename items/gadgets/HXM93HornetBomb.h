// The M93 Hornet's bomb: an explosive that flies at a constant 40 m/s and steers towards the
// doll's trunk once a frame (a turn towards him and a pull along the line to him, both
// harder in proportion after 5 s of flight), its nose along its flight. It passes through
// everything but the doll and the world's edges; its definition says what sets it off.
//
// Definition keys: those of the explosive object.
#pragma once

#include "items/framework/HXExplosiveObject.h"
#include "platform/StateDump.h"

class HXM93HornetBomb : public HXExplosiveObject {
public:
    static constexpr float kSpeed = 40.0f;         // m/s
    static constexpr float kSteerAfter = 0.1f;     // s of flight before it steers
    static constexpr float kHarderAfter = 5.0f;    // s of flight after which it steers harder

    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    void update(float dt) override;
    void handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) override;
    std::string className() const override { return "HXM93HornetBomb"; }

    // The new unit direction of a flight along `velocity` with the target along `toTarget`,
    // after `flyTime` seconds, for the bomb's turn and pull steps.
    static b2Vec2 steeredDirection(b2Vec2 velocity, b2Vec2 toTarget, float flyTime, float rotateStep, float slowStep);
    // Whether a contact with the body is kept: the doll's parts and the ground body only.
    static bool collidesWith(const b2Body* other);

    float flyTime() const { return flyTime_; }
    float rotateStep() const { return rotateStep_; }
    float slowStep() const { return slowStep_; }
    void setSteps(float rotateStep, float slowStep) {
        rotateStep_ = rotateStep;
        slowStep_ = slowStep;
    }

private:
    float flyTime_ = 0;
    float rotateStep_ = 0.04f;
    float slowStep_ = 0.03f;
    StateDumpEntry dump_;
};
