// A light physical particle: a plain record moved by the game itself each frame
// (gravity, damping, spin, a ray cast of its step against the world, bounces, sticking
// to the ground, a squash, an idle animation, righting, life and fade, fire). Its node
// is a sprite of a batch or a small particle system; the record holds it weakly, so a
// node freed by someone else simply ends the particle.
#pragma once

#include <box2d/box2d.h>

#include "platform/Geometry.h"
#include "platform/Object.h"

class QKNode;
class QKAction;
class QKParticleSystem;
class NewGrumbo;

inline constexpr int kPhysicParticleBounceTag = 321;
inline constexpr int kPhysicParticleIdleTag = 333;

struct PhysicParticle {
    Point position;            // points
    Point dir;                 // points per second
    Point gravity;             // stored; the world's gravity is used
    WeakPtr<QKNode> sprite;    // none: the particle is finished
    float rotationSpeed = 0;   // degrees per second
    float restitution = 0.4f;
    float linearDamping = 0;
    float angularDamping = 0;
    bool isFixedRotation = false;
    bool isNeedSetStatic = false;
    float lifeTime = 1.5f;
    float fadeTime = 1.0f;
    bool isFire = false;
    bool removeSpriteOnFinish = true;
    bool isScaling = false;
    bool isCollidableOnlyWithGround = false;
    bool isRestrictedRotation = false;
    float startRotationForRestriction = 0;
    float endRotationForRestriction = 0;
    float startRotationRestrictionHeight = 0;
    bool bottomCollisionOccured = false;
    bool needPlayBounceEffect = false;
    Ptr<QKAction> idleAnimation;
    bool isRotationRestrictionStarted = false;
    bool isFading = false;
    bool isStatic = false;
    WeakPtr<NewGrumbo> grumbo;
    WeakPtr<QKParticleSystem> nextParticleSystem;
    bool removeFromCacheOnOverflow = true;

    // The defaults, with the character known to the player state.
    PhysicParticle();
};

// The squash of a bounce that leaves at this speed (points per second): x and y scale.
Point PhysicParticleBounceScale(float speed);
// One step of a particle (nothing without a node).
void PhysicParticleUpdate(PhysicParticle* p, float dt);
// Frees what a particle shows: a sprite goes now, systems go once their particles die.
void PhysicParticleDisposeNodes(PhysicParticle* p);

// The closest hit of a ray: each reported fixture clips the ray.
class PhysicParticleQueryCallback : public b2RayCastCallback {
public:
    b2Fixture* fixture = nullptr;
    b2Vec2 point{0, 0};
    b2Vec2 normal{0, 0};
    float fraction = 1;
    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fr) override {
        fixture = f;
        point = p;
        normal = n;
        fraction = fr;
        return fr;
    }
};
