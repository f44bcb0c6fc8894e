// Hands every contact of the step to the owners named in the two bodies' records.
#pragma once

#include <box2d/box2d.h>

class HXPhysicsWorld;

class HXContactListener : public b2ContactListener {
public:
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
    void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override;

private:
    friend class HXPhysicsWorld;
    HXPhysicsWorld* owner_ = nullptr;  // changes asked for from a hook wait while it runs
};
