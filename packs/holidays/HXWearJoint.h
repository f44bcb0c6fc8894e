// One link of worn antlers to the head: a point of the head (body A, (±0.5, −0.25) in its
// frame) tied to a point of the antlers (body B, (±0.5, 0)) by one joint whose kind is the
// link's state: 0 a strong damped spring (length 0, 20 Hz, ratio 5), 1 a pin, 2 a weld
// (the antlers take the head's angle); 3 only while the link is being built.
#pragma once

#include <box2d/box2d.h>

class HXWearJoint {
public:
    enum State { kSpring = 0, kPin = 1, kWeld = 2, kNone = 3 };

    HXWearJoint(b2Body* antlers, b2Body* head, const b2Vec2& sideOffset)
        : antlersBody(antlers), headBody(head), sideOffset(sideOffset) {}
    ~HXWearJoint() { destroyJoints(); }
    HXWearJoint(const HXWearJoint&) = delete;
    HXWearJoint& operator=(const HXWearJoint&) = delete;

    // Nothing when unchanged; else the joint of the old state goes and one of the new is made.
    void setState(int state);
    void destroyJoints();
    // The spring's two world anchors' distance (0 without a spring).
    float springLength() const;

    b2Joint* distanceJoint = nullptr;
    b2Joint* revoluteJoint = nullptr;
    b2Joint* weldJoint = nullptr;
    b2Body* antlersBody = nullptr;
    b2Body* headBody = nullptr;
    b2Vec2 headOffset{0, -0.25f};
    b2Vec2 sideOffset{0, 0};
    b2Vec2 antlersOffset{0, 0};
    int state = kNone;
};
