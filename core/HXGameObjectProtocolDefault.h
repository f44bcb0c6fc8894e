// The initialisers the object factory calls on the class a definition names
// ("ClassName"). The resolved definition is shared by every object of its name:
// read it, never change it. Positions are in metres. Each answers false on bad data.
#pragma once

#include <box2d/box2d.h>

#include "platform/Value.h"

class HXGameObjectProtocolDefault {
public:
    virtual ~HXGameObjectProtocolDefault() = default;
    virtual bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) = 0;
    // With an extra object from the caller; by default the extra is ignored.
    virtual bool initWithDictionaryPositionUserData(const Dictionary* dict, const b2Vec2& position, Object* userData) {
        return initWithDictionaryPosition(dict, position);
    }
};

// Objects that start moving: position and velocity in metres (per second), angle in
// radians, angular velocity in radians per second.
class HXMissileObjectProtocol {
public:
    virtual ~HXMissileObjectProtocol() = default;
    virtual bool initWithDictionaryPositionVelocityAngleAngularVelocity(const Dictionary* dict, const b2Vec2& position,
                                                                       const b2Vec2& velocity, float angle,
                                                                       float angularVelocity) = 0;
};

// Guns that aim at a body.
class HXPistolObjectProtocol {
public:
    virtual ~HXPistolObjectProtocol() = default;
    virtual bool initWithStartPositionTargetAndInfo(const b2Vec2& position, b2Body* target, const Dictionary* info) = 0;
};
