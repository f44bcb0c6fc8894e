// The user-data record of fixtures that carry a name: the parts of break-up objects
// (type 1, the part's index in decimal, the body's game data) and the cutting edge of
// piercing objects (name "pierceEdge").
#pragma once

#include <cstdint>
#include <string>

struct FixtureData {
    int32_t type = 0;
    std::string name;
    void* third = nullptr;
    void* fourth = nullptr;
};
