// A quad particle system whose particles notice the physics world: before every
// update each collidable particle is tested against the fixtures of the world's bodies
// and the ground edges, and a hit goes to the collision handler, which can remove the
// particle, bounce it off the ground edges and, in one mode, mirror it off any body.
// File keys on top of the quad's: "shouldRemoveOnCollision", "reflectionFromFixturesType"
// ("ReflectionNone", "ReflectionFromGround", "ReflectionFromWorld",
// "ReflectionFromEverything"), "shouldReflectFromFixtures", "optimized".
#pragma once

#include <cstdint>

#include <box2d/box2d.h>

#include "engine/QKParticleSystemQuad.h"

class HXPhysicsWorld;

enum : int {
    ReflectionNone = 0,
    ReflectionFromGround = 1,
    ReflectionFromWorld = 2,
    ReflectionFromEverything = 3,
};

class HXPhysicParticleSystem : public QKParticleSystemQuad {
public:
    static constexpr float kGroundDamping = 0.8f;

    HXPhysicParticleSystem();
    ~HXPhysicParticleSystem() override;

    bool initWithTotalParticles(unsigned numberOfParticles) override;
    void setValuesFromDictionary(const Dictionary* dict) override;
    void preStep(float dt) override;

    // The hooks subclasses override.
    virtual void handleCollidedFixtureWithParticle(b2Fixture* fixture, sQKParticle* particle);
    virtual bool shouldReflect(b2Fixture* fixture) { return reflectionType_ != ReflectionNone; }
    virtual bool shouldRemoveOnCollision(b2Fixture* fixture) { return shouldRemove_; }
    // Removes the particle being handled.
    void removeCollidedParticle();

    void setShouldReflect(bool on) { reflectionType_ = on ? ReflectionFromEverything : ReflectionNone; }
    bool optimized() const { return optimized_; }
    void setOptimized(bool on) { optimized_ = on; }
    bool shouldRemove() const { return shouldRemove_; }
    void setShouldRemove(bool on) { shouldRemove_ = on; }
    int reflectionType() const { return reflectionType_; }
    void setReflectionType(int t) { reflectionType_ = t; }
    unsigned elementGradeLevel() const { return elementGradeLevel_; }
    void setElementGradeLevel(unsigned l) { elementGradeLevel_ = l; }
    bool didCollideWithObjects() const { return didCollideWithObjects_; }
    void setDidCollideWithObjects(bool on) { didCollideWithObjects_ = on; }
    bool didCollideWithGround() const { return didCollideWithGround_; }
    void setDidCollideWithGround(bool on) { didCollideWithGround_ = on; }
    const Rect& worldPixelRect() const { return worldPixelRect_; }

    // The fixture of the world's bodies (newest first, the ground edges not included)
    // that contains the point in metres, or null.
    static b2Fixture* fixtureContaining(b2World* world, const b2Vec2& p);
    // Mirrors the velocity off a body when it moves towards the body's centre.
    static void reflectOffBody(sQKParticle* particle, b2Body* body, float damping);

protected:
    WeakPtr<HXPhysicsWorld> physicsWorld_;
    Rect worldPixelRect_;
    bool optimized_ = false;
    bool shouldRemove_ = false;
    int reflectionType_ = ReflectionFromEverything;
    bool didCollideWithObjects_ = true;
    bool didCollideWithGround_ = true;
    unsigned elementGradeLevel_ = 0;
    unsigned currentIdx_ = 0;
};
