// The "toys" section of the state dump: the wind-up toys on the stage (cymbal monkeys,
// nesting dolls, frog figures), each written by its owner while it lives, and whether the
// nesting dolls' tune plays.
#pragma once

#include <functional>

#include <nlohmann/json.hpp>

class Object;

class HXToysDump {
public:
    // The writer's entry goes into the list named by its "class" key.
    static void add(const Object* owner, std::function<nlohmann::json()> writer);
    static void remove(const Object* owner);
    static nlohmann::json section();
};
