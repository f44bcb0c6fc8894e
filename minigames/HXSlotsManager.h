// The slot machine's model: the spins ("slotsSpinsCount").
#pragma once

#include "platform/Object.h"

class HXSlotsManager : public Object {
public:
    static constexpr const char* kSpinsKey = "slotsSpinsCount";

    bool init() { return true; }
    unsigned getSpinsCount() const;
    // Adds to the spins (never below 0), stores them and writes the store out.
    void changeSpinsCountByNumber(int change);

    std::string className() const override { return "HXSlotsManager"; }
};
