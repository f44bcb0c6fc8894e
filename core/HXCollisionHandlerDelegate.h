// The contact hooks of a body's owner. They run inside the physics step, while
// the world is locked: note what happened and act in the next update, or change
// only contact properties (enabling, friction, restitution) in pre-solve.
#pragma once

class b2Contact;
struct b2Manifold;

class HXCollisionHandlerDelegate {
public:
    virtual ~HXCollisionHandlerDelegate() = default;
    virtual void handleBeginContact(b2Contact* contact) {}
    virtual void handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) {}
    virtual void handleEndContact(b2Contact* contact) {}
    virtual void handlePostSolveContact(b2Contact* contact) {}
};
