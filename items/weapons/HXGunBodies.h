// The one way the guns' objects make their bodies: in the live world (after the step
// when one is running), with the object's record (type object, the kind, the object as
// handler, the sprite that follows the body).
#pragma once

#include <box2d/box2d.h>

#include "core/GameObjectData.h"
#include "core/HXGameObject.h"
#include "core/HXPhysicsWorld.h"
#include "engine/HXWorldGlobals.h"

class HXGunBodies {
public:
    // The body, or null without a world; handler null makes a record without one.
    static b2Body* createBody(const b2BodyDef& def, int32_t kind, Object* handler, QKNode* sprite) {
        if (!HXWorld) return nullptr;
        HXPhysicsWorld* world = HXPhysicsWorld::owning(HXWorld);
        b2Body* body = world ? world->createBody(def) : HXWorld->CreateBody(&def);
        if (!body) return nullptr;
        auto* data = new GameObjectData(kGameObjectDataTypeObject, kind);
        if (handler) data->setHandlerObject(handler);
        data->sprite = sprite;
        HXSetBodyData(body, data);
        return body;
    }
    // One fixture of the shape with these material and filter values.
    static b2Fixture* addFixture(b2Body* body, const b2Shape& shape, float density, float friction, float restitution,
                                 uint16 category, uint16 mask, int16 group, bool sensor = false) {
        if (!body) return nullptr;
        b2FixtureDef fd;
        fd.shape = &shape;
        fd.density = density;
        fd.friction = friction;
        fd.restitution = restitution;
        fd.isSensor = sensor;
        fd.filter.categoryBits = category;
        fd.filter.maskBits = mask;
        fd.filter.groupIndex = group;
        return body->CreateFixture(&fd);
    }
};
