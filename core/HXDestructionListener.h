// Forwards the physics world's destruction notices to the registered listeners,
// in the order they registered. Listeners are not owned; one that is a counted
// object and goes away without unregistering is skipped, never called.
#pragma once

#include <box2d/box2d.h>

#include "engine/HXDestructionListenerProtocol.h"
#include "engine/cppArray.h"
#include "platform/Object.h"

class HXPhysicsWorld;

class HXDestructionListener : public b2DestructionListener {
public:
    HXDestructionListener();

    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture* fixture) override;
    // The body itself, after its joints and fixtures.
    void SayGoodbyeToBody(b2Body* body);
    // Only the listeners (the world keeps its own books first).
    void tellListenersJoint(b2Joint* joint);
    void tellListenersFixture(b2Fixture* fixture);

    void addListener(HXDestructionListenerProtocol* listener);
    // Removes the first registration (the last one takes its place).
    void removeListener(HXDestructionListenerProtocol* listener);
    uint32_t listenerCount() const { return listeners.count; }

    struct Entry {
        HXDestructionListenerProtocol* listener = nullptr;
        WeakPtr<Object> object;  // set when the listener is a counted object
        bool counted = false;
        bool operator==(const Entry& o) const { return listener == o.listener; }
    };
    cppArray<Entry> listeners;

private:
    friend class HXPhysicsWorld;
    template <class F>
    void tellEach(F&& tell);
    HXPhysicsWorld* owner_ = nullptr;
};
