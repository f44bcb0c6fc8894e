/*
 * Passes Box2D's contact events to the handlers in the two bodies' records, through the function
 * pointers that setHandler stored. A scope object brackets the hooks with enterCallback and
 * leaveCallback on the owning world, so the two calls stay paired on each way out. Begin events
 * choose their order by body type; the other events go to side A, then side B.
 */
#include "core/HXContactListener.h"

#include "core/GameObjectData.h"
#include "core/HXPhysicsWorld.h"

namespace {

struct Sides {
    GameObjectData* a;
    GameObjectData* b;
};

inline Sides sidesOf(b2Contact* c) {
    return {HXBodyData(c->GetFixtureA()->GetBody()), HXBodyData(c->GetFixtureB()->GetBody())};
}

// Accepts a null record, since a body may carry none.
inline bool told(const GameObjectData* d) { return d && d->handler && d->handlesContacts && d->contactDelegate; }

// Counts the hook as a callback of the world, so that a change asked for from it
// waits for the end of the step or of the change that caused the contact to end.
struct InCallback {
    explicit InCallback(HXPhysicsWorld* w) : world(w) {
        if (world) world->enterCallback();
    }
    ~InCallback() {
        if (world) world->leaveCallback();
    }
    HXPhysicsWorld* world;
};

inline void begin(GameObjectData* d, b2Contact* c) {
    if (told(d) && d->beginContactImp) d->beginContactImp(d->contactDelegate, c);
}

}  // namespace

void HXContactListener::BeginContact(b2Contact* contact) {
    InCallback scope(owner_);
    const Sides s = sidesOf(contact);
    // Without a record on A there is no type to read and only B can be told. If A is a character
    // part (type 4) and B an object (type 1), B's hook runs first.
    if (!s.a) {
        begin(s.b, contact);
    } else if (s.a->type == kGameObjectDataTypeCharacterPart) {
        // The character hears of a hit after the other party.
        begin(s.b, contact);
        begin(s.a, contact);
    } else {
        // Plain A, B order already leaves a character part on side B until last.
        begin(s.a, contact);
        begin(s.b, contact);
    }
}

void HXContactListener::EndContact(b2Contact* contact) {
    InCallback scope(owner_);
    const Sides s = sidesOf(contact);
    if (told(s.a) && s.a->endContactImp) s.a->endContactImp(s.a->contactDelegate, contact);
    if (told(s.b) && s.b->endContactImp) s.b->endContactImp(s.b->contactDelegate, contact);
}

void HXContactListener::PreSolve(b2Contact* contact, const b2Manifold* oldManifold) {
    const Sides s = sidesOf(contact);
    const bool tellA = told(s.a) && s.a->preSolveImp;
    const bool tellB = told(s.b) && s.b->preSolveImp;
    // Box2D may call this for many contacts in a step, so those without a listener leave before
    // the world's callback count is touched.
    if (!tellA && !tellB) return;
    InCallback scope(owner_);
    if (tellA) s.a->preSolveImp(s.a->contactDelegate, contact, oldManifold);
    if (tellB) s.b->preSolveImp(s.b->contactDelegate, contact, oldManifold);
}

// The impulse is not passed on; the hooks receive only the contact.
void HXContactListener::PostSolve(b2Contact* contact, const b2ContactImpulse*) {
    const Sides s = sidesOf(contact);
    const bool tellA = told(s.a) && s.a->postSolveImp;
    const bool tellB = told(s.b) && s.b->postSolveImp;
    if (!tellA && !tellB) return;
    InCallback scope(owner_);
    if (tellA) s.a->postSolveImp(s.a->contactDelegate, contact);
    if (tellB) s.b->postSolveImp(s.b->contactDelegate, contact);
}
