// The launched rocket: it flies straight from where it was launched at a speed of its own
// (30 to 50 m/s), weaving sideways on a sine (0.8 to 1.04 Hz, 1.28 to 2.08 m) with its nose
// along the path, no gravity, and explodes at its first contact with anything. Rockets made
// one after the other weave in mirror image.
#pragma once

#include "items/framework/HXExplosiveObject.h"

class HXNewM202 : public HXExplosiveObject {
public:
    bool initWithDictionaryPositionVelocityAngleAngularVelocity(const Dictionary* dict, const b2Vec2& position,
                                                               const b2Vec2& velocity, float angle,
                                                               float angularVelocity) override;
    void handleBeginContact(b2Contact* contact) override;
    void update(float dt) override;

    // Where a rocket launched at start toward the unit direction is after t seconds, and its
    // angle: the straight run plus the sideways sine.
    struct Pose {
        b2Vec2 position;
        float angle;
    };
    static Pose poseAt(const b2Vec2& start, const b2Vec2& direction, float speed, float frequencyHz, float amplitude,
                       float phi, float t);
    static int& createdCount();

    float flyTime() const { return flyTime_; }
    float phi() const { return phi_; }
    float frequencyHz() const { return frequencyHz_; }
    float amplitude() const { return amplitude_; }
    float speed() const { return speed_; }
    b2Vec2 startDirection() const { return startDirection_; }
    b2Vec2 startPosition() const { return startPosition_; }

private:
    float flyTime_ = 0;
    float phi_ = 0;
    float frequencyHz_ = 0.8f;
    float amplitude_ = 1.28f;
    float speed_ = 30;
    b2Vec2 startDirection_{1, 0};
    b2Vec2 startPosition_{0, 0};
};
