// The trembling of a frightened doll, as the zombies and the scorpion make it: every 2 s a new
// random impulse of up to the strength on each axis, flipped every 0.04 s of the caller's time
// and applied at the trunk's centre of mass and, halved, at the head's (dynamic bodies only).
// Also the joint and doll look-ups those creatures share.
#pragma once

#include <box2d/box2d.h>

class NewGrumbo;

struct HXFearShake {
    static constexpr float kNewImpulseEvery = 2.0f, kFlipEvery = 0.04f;

    explicit HXFearShake(float strength) : strength(strength) {}
    void update(NewGrumbo* grumbo, float dt);

    float strength;
    b2Vec2 curShakeVector{0, 0};
    float shakingRandomizeTime = 0;
    float shakingTime = 0;
};

// The registry's main character, else the player state's.
NewGrumbo* HXCreatureMainCharacter();
// True while the joint is in the live world.
bool HXCreatureJointAlive(const b2Joint* joint);
// Destroys the joint when the live world still has it (outside the step) and clears the pointer.
void HXCreatureDestroyJoint(b2MouseJoint*& joint);
// A mouse joint from the ground body to the body, made outside the step: null without a world.
b2MouseJoint* HXCreatureMouseJoint(b2Body* body, const b2Vec2& target, float forcePerMass, float hz, float damping,
                                   bool collideConnected);
