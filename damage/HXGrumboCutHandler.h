// Cuts through the character's parts. For now it only keeps the cut state, which a reset clears.
#pragma once

#include "platform/Object.h"

struct GameObjectData;

class HXGrumboCutHandler : public Object {
public:
    bool init() { return true; }
    void resetPartsCuts() { cutsCount_ = 0; }
    unsigned cutsCount() const { return cutsCount_; }
    // True once the part has been cut at least once.
    bool isCuttedGrumboPart(const GameObjectData*) const { return false; }

private:
    unsigned cutsCount_ = 0;
};
