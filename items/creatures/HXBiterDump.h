// The "biters" section of the state dump: one entry a pair of jaws or false teeth on the
// stage, in the order they were made, each written by its owner while it lives.
#pragma once

#include <functional>

#include <box2d/box2d.h>
#include <nlohmann/json.hpp>

class Object;
class HXSimpleObject;

class HXBiterDump {
public:
    static void add(const Object* owner, std::function<nlohmann::json()> writer);
    static void remove(const Object* owner);
    // The keys every biter writes: item, clung, bitten part, timers, facing, counts, place.
    static nlohmann::json common(const HXSimpleObject* o, bool clung, b2Body* bitten, float actionTime,
                                 float checkBiteTime, float damageTimeout, bool flipped, bool onGround, unsigned bites,
                                 unsigned leaps);
};
