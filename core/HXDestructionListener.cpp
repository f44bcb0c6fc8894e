/*
 * Passes each destruction notice to a changeable list of listeners. A joint notice goes to the
 * owning world first and then to the listeners, while fixture and body notices go straight to
 * them. Every telling runs inside a callback scope of the owner and goes through one shared walk
 * that tolerates changes to the list. Registering and unregistering first clear out counted
 * listeners that are gone.
 */
#include "core/HXDestructionListener.h"

#include "core/HXPhysicsWorld.h"

HXDestructionListener::HXDestructionListener() : listeners(10) {}

// Walks a copy of the list: a listener may unregister itself, or others, while it
// is told. One removed meanwhile, or a counted one that is gone, is skipped.
template <class F>
void HXDestructionListener::tellEach(F&& tell) {
    if (listeners.count == 0) return;
    cppArray<Entry> snapshot = listeners;
    for (const Entry& e : snapshot) {
        // Entries compare by listener pointer alone, so this finds the registration even though
        // the snapshot holds copies. A listener added during the walk is not in the snapshot and
        // first hears the next notice.
        if (!listeners.contains(e)) continue;
        if (e.counted && !e.object) continue;
        tell(e.listener);
    }
}

void HXDestructionListener::SayGoodbye(b2Joint* joint) {
    if (owner_) owner_->jointWillBeDestroyed(joint);
    tellListenersJoint(joint);
}

void HXDestructionListener::SayGoodbye(b2Fixture* fixture) { tellListenersFixture(fixture); }

void HXDestructionListener::tellListenersJoint(b2Joint* joint) {
    HXPhysicsWorld::CallbackScope scope(owner_);
    tellEach([joint](HXDestructionListenerProtocol* l) { l->sayGoodByeToJoint(joint); });
}

void HXDestructionListener::tellListenersFixture(b2Fixture* fixture) {
    HXPhysicsWorld::CallbackScope scope(owner_);
    tellEach([fixture](HXDestructionListenerProtocol* l) { l->sayGoodByeToFixture(fixture); });
}

void HXDestructionListener::SayGoodbyeToBody(b2Body* body) {
    HXPhysicsWorld::CallbackScope scope(owner_);
    tellEach([body](HXDestructionListenerProtocol* l) { l->sayGoodByeToBody(body); });
}

// Drops the registrations of counted listeners that went away unregistered.
static void pruneGone(cppArray<HXDestructionListener::Entry>& listeners) {
    // Walks from the end so that a removal shifts only entries already looked at.
    for (uint32_t i = listeners.count; i > 0; --i) {
        const HXDestructionListener::Entry& e = listeners[i - 1];
        if (e.counted && !e.object) listeners.removeAt(i - 1);
    }
}

void HXDestructionListener::addListener(HXDestructionListenerProtocol* listener) {
    if (!listener) return;
    pruneGone(listeners);
    Entry e;
    e.listener = listener;
    // The weak pointer can reveal a listener's end only if it is a counted object; any other
    // listener must unregister before it is destroyed.
    if (auto* o = dynamic_cast<Object*>(listener)) {
        e.object = o;
        e.counted = true;
    }
    listeners.append(e);
}

void HXDestructionListener::removeListener(HXDestructionListenerProtocol* listener) {
    // Pruning comes first because a new listener may sit at the address of one that is gone, and
    // the stale entry would then match in its place.
    pruneGone(listeners);
    Entry e;
    e.listener = listener;
    listeners.removeUnordered(e);
}
