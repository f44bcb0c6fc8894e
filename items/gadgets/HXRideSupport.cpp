/*
 * Free functions without state of their own: they turn speeds into sound settings, measure motion
 * at a point of a body and create joints through the physics world wrapper. A missing body or
 * world gives zero or null instead of a crash.
 */
#include "items/gadgets/HXRideSupport.h"

#include <algorithm>
#include <cmath>

#include "audio/HXAudioPlayer.h"
#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXPhysicsWorld.h"
#include "core/b2Additions.h"
#include "engine/HXWorldGlobals.h"

// At S = 20, k is 0: volume 0.5, pitch 1, window about 0.31 s. From 35 up, volume is 1 and pitch
// 1.3. Just above 5 the volume is near 0, so the sound fades in from the threshold.
HXWhoosh HXWhooshForTurnSpeed(float S) {
    HXWhoosh w;
    // Written as a negation so that a NaN speed also returns here.
    if (!(S > 5)) return w;
    const float k = std::clamp((S - 20) / 15, -1.0f, 1.0f);
    w.play = true;
    w.window = std::clamp(2 * b2_pi / S, 0.0f, 0.5f);
    w.volume = 0.5f * k + 0.5f;
    w.pitch = std::pow(1.3f, k);
    return w;
}

// Gives whole radians per second without a sign: 7 m/s across a 2 m arm is 3.5, returned as 3.
float HXTurnSpeedOfPointAbout(const b2Body* body, const b2Vec2& P, const b2Vec2& C) {
    if (!body) return 0;
    const b2Vec2 r = P - C;
    const float L = r.Length();
    // With the point on the centre there is no arm to divide by.
    if (L < b2_epsilon) return 0;
    const b2Vec2 v = body->GetLinearVelocityFromWorldPoint(P);
    const float tangential = b2Dot(v, b2Vec2(-r.y, r.x)) / L;
    return std::fabs(std::trunc(tangential / L));
}

// The result tells whether a whoosh was due; it is true even when there is no audio player.
bool HXPlayWhooshAt(const HXWhoosh& w, const b2Vec2& P) {
    if (!w.play) return false;
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer())
        audio->playSingleSoundWithDelayAndVolumeAndPitchAndPos("mace_whoosh.wav", w.window, w.volume, w.pitch, Point(P.x, P.y));
    return true;
}

// Rises from 0 at rest to its limit of 1 at about 258; v must stay above -150 for the logarithm.
float HXImpactVolume(float v) { return std::min(std::log(1 + v / 150), 1.0f); }

b2Vec2 HXVelocityAtFixedPoint(const b2Body* body, const b2Vec2& worldPoint) {
    if (!body) return b2Vec2(0, 0);
    return body->GetLinearVelocity() + b2Cross(body->GetAngularVelocity(), worldPoint - body->GetWorldCenter());
}

b2WeldJoint* HXRigidWeld(b2Body* a, const b2Vec2& anchorA, b2Body* b, const b2Vec2& anchorB, bool collide) {
    if (!a || !b) return nullptr;
    auto wd = HXJointDefBetween<b2WeldJointDef>(a, anchorA, b, anchorB);
    wd.collideConnected = collide;
    // In Box2D, zero frequency and damping make the weld rigid instead of springy.
    b2SetFrequencyAndDampingRatio(wd, 0, 0);
    HXPhysicsWorld* world = HXPhysicsWorld::owning(a->GetWorld());
    return static_cast<b2WeldJoint*>(world ? world->createJoint(wd) : nullptr);
}

// Folds an angle into a quarter turn either side of 0: 3 rad becomes about 0.14, so upside down
// counts as level.
float HXFoldedAngle(float a) { return std::asin(std::sin(a)); }

NewGrumbo* HXRideCharacter() { return HXGlobalGameObjectsCache::sharedMainCharacter(); }

bool HXIsGroundRecord(const GameObjectData* d) { return d && d->type == kGameObjectDataTypeGround; }
bool HXIsCharacterPartRecord(const GameObjectData* d) { return d && d->type == kGameObjectDataTypeCharacterPart; }

// Each case casts to the concrete type, so def.type must match the real object. Types not listed
// give null.
b2Joint* HXCreateJointInWorld(const b2JointDef& def) {
    HXPhysicsWorld* world = HXPhysicsWorld::owning(HXWorld);
    if (!world) return nullptr;
    switch (def.type) {
        case e_revoluteJoint: return world->createJoint(static_cast<const b2RevoluteJointDef&>(def));
        case e_weldJoint: return world->createJoint(static_cast<const b2WeldJointDef&>(def));
        case e_mouseJoint: return world->createJoint(static_cast<const b2MouseJointDef&>(def));
        default: return nullptr;
    }
}
