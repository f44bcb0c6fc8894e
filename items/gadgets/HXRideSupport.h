// What the ride-on vehicles share: the whoosh of a body swung by a finger, the landing
// volume of a fresh impact, the speed of a body's motion at a fixed world point, and a
// rigid weld between two bodies at given local anchors.
#pragma once

#include <box2d/box2d.h>

class NewGrumbo;
struct GameObjectData;

struct HXWhoosh {
    bool play = false;
    float window = 0;  // s of the no-repeat window
    float volume = 0;
    float pitch = 1;
};

// The whoosh for a tip that turns at S rad/s (whole numbers): none up to 5 rad/s.
HXWhoosh HXWhooshForTurnSpeed(float S);
// The turning speed (truncated to a whole number) of the body's point P about the centre C.
float HXTurnSpeedOfPointAbout(const b2Body* body, const b2Vec2& P, const b2Vec2& C);
// Plays "mace_whoosh.wav" at P when the whoosh says so; true when it played.
bool HXPlayWhooshAt(const HXWhoosh& w, const b2Vec2& P);
// min(ln(1 + v / 150), 1): the volume of a landing at v m/s.
float HXImpactVolume(float v);
// The body's linear velocity plus its angular velocity crossed with the fixed world
// point's offset from its centre of mass.
b2Vec2 HXVelocityAtFixedPoint(const b2Body* body, const b2Vec2& worldPoint);
// A rigid weld (frequency 0), the bodies colliding or not; through the physics world.
b2WeldJoint* HXRigidWeld(b2Body* a, const b2Vec2& anchorA, b2Body* b, const b2Vec2& anchorB, bool collide);
// The folded angle asin(sin(a)), in -pi/2 .. pi/2.
float HXFoldedAngle(float a);
// The registry's main character (null without one).
NewGrumbo* HXRideCharacter();
bool HXIsGroundRecord(const GameObjectData* d);
bool HXIsCharacterPartRecord(const GameObjectData* d);
// A joint definition between two bodies at local anchors, with the bodies' angle difference as
// its reference angle.
template <class Def>
Def HXJointDefBetween(b2Body* a, const b2Vec2& anchorA, b2Body* b, const b2Vec2& anchorB) {
    Def d;
    d.bodyA = a;
    d.bodyB = b;
    d.localAnchorA = anchorA;
    d.localAnchorB = anchorB;
    d.referenceAngle = b->GetAngle() - a->GetAngle();
    return d;
}
// Makes the joint through the physics world (null when that world is gone).
b2Joint* HXCreateJointInWorld(const b2JointDef& def);

