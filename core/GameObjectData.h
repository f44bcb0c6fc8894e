// The record every body of the game carries as user data, and the one each
// ground-edge fixture carries. Owners build a body's record by these rules: every
// field zero; type (and kind); setHandler with the owner (which looks the contact
// hooks up once, here); sprite and userInfo as needed; then the record becomes the
// body's user data (HXSetBodyData). The owner frees it when it destroys the body.
#pragma once

#include <cstdint>
#include <type_traits>

#include "core/HXCollisionHandlerDelegate.h"
#include "core/b2Additions.h"
#include "engine/cppAutoPointer.h"
#include "platform/Object.h"

class QKNode;

enum : int32_t {
    kGameObjectDataTypeObject = 1,          // a game object's body
    kGameObjectDataTypeGround = 3,          // the static ground
    kGameObjectDataTypeCharacterPart = 4,   // a part of the character
};

// A contact hook of a handler: the handler and the library's arguments.
using HXContactImp = void (*)(HXCollisionHandlerDelegate* handler, b2Contact* contact);
using HXPreSolveImp = void (*)(HXCollisionHandlerDelegate* handler, b2Contact* contact, const b2Manifold* oldManifold);

// The hooks of a handler, reached through the delegate found once when the handler
// was set (no cast at each contact).
struct HXContactImps {
    static void begin(HXCollisionHandlerDelegate* h, b2Contact* c) { h->handleBeginContact(c); }
    static void end(HXCollisionHandlerDelegate* h, b2Contact* c) { h->handleEndContact(c); }
    static void postSolve(HXCollisionHandlerDelegate* h, b2Contact* c) { h->handlePostSolveContact(c); }
    static void preSolve(HXCollisionHandlerDelegate* h, b2Contact* c, const b2Manifold* m) {
        h->handlePreSolveContactOldManifold(c, m);
    }
};

struct GameObjectData {
    int32_t type = 0;              // kGameObjectDataType...
    int32_t kind = 0;              // item-specific kind code
    QKNode* sprite = nullptr;      // moved to the body every frame; not retained
    void* userInfo = nullptr;      // owner-specific (a character part: its part record)
    Object* handler = nullptr;     // the owner; not retained
    bool handlesContacts = false;  // the handler adopts HXCollisionHandlerDelegate
    HXCollisionHandlerDelegate* contactDelegate = nullptr;  // the handler as that delegate
    HXContactImp beginContactImp = nullptr;
    HXContactImp endContactImp = nullptr;
    HXContactImp postSolveImp = nullptr;
    HXPreSolveImp preSolveImp = nullptr;
    cppAutoPointer<Object*, cppAutoPointerPolicies::PolicyRetain> retainedObject;  // kept alive by the record

    GameObjectData() = default;
    explicit GameObjectData(int32_t type_, int32_t kind_ = 0) : type(type_), kind(kind_) {}
    GameObjectData(const GameObjectData&) = delete;
    GameObjectData& operator=(const GameObjectData&) = delete;

    // The owner becomes the handler; when it adopts the contact hooks they are
    // looked up now, once. The object itself decides, not the type it is passed as:
    // a handler given as its base class hears its contacts all the same.
    template <class T>
    void setHandler(T* owner) {
        static_assert(std::is_base_of_v<Object, T>, "a handler is a counted object");
        setHandlerObject(owner);
    }
    void setHandlerObject(Object* owner) {
        handler = owner;
        contactDelegate = dynamic_cast<HXCollisionHandlerDelegate*>(owner);
        handlesContacts = contactDelegate != nullptr;
        if (handlesContacts) {
            beginContactImp = &HXContactImps::begin;
            endContactImp = &HXContactImps::end;
            postSolveImp = &HXContactImps::postSolve;
            preSolveImp = &HXContactImps::preSolve;
        } else {
            beginContactImp = endContactImp = postSolveImp = nullptr;
            preSolveImp = nullptr;
        }
    }
};

// The record of a body, or null when it has none.
inline GameObjectData* HXBodyData(const b2Body* body) { return b2GetUserData<GameObjectData>(body); }
inline void HXSetBodyData(b2Body* body, GameObjectData* data) { b2SetUserData(body, data); }
// Releases the retained object, deletes the record and clears the body's user data.
inline void HXDeleteBodyData(b2Body* body) {
    GameObjectData* data = HXBodyData(body);
    if (!data) return;
    b2SetUserData(body, nullptr);
    data->retainedObject.reset();
    delete data;
}

// The user data of each of the four ground-edge fixtures.
enum : int32_t { kEdgeSideBottom = 1, kEdgeSideTop = 2, kEdgeSideLeft = 3, kEdgeSideRight = 4 };

struct EdgeFixtureData {
    int32_t type = kGameObjectDataTypeGround;  // always 3
    const char* name = "";                     // "bottomEdge", "topEdge", "leftEdge", "rightEdge"
    int32_t zero = 0;
    int32_t side = 0;                          // kEdgeSide...
};

// The edge record of a fixture of the ground body, or null for any other fixture.
inline EdgeFixtureData* HXEdgeData(const b2Fixture* f) {
    if (!f) return nullptr;
    const GameObjectData* body = HXBodyData(f->GetBody());
    if (!body || body->type != kGameObjectDataTypeGround) return nullptr;
    return b2GetUserData<EdgeFixtureData>(f);
}
