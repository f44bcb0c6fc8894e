// What the nuclear bomb tells the one who dropped it: the blast (position in points) and
// the bomb's leaving.
#pragma once

#include "platform/Value.h"

class HXNuclearBomb;

class HXNuclearDelegate {
public:
    virtual ~HXNuclearDelegate() = default;
    virtual void bombExplodedInPosition(HXNuclearBomb* bomb, Point position) = 0;
    virtual void bombRemoved(HXNuclearBomb* bomb) = 0;
};
