// Dancing in place until stopped: the doll hops, swings its arms with the bounce and
// loses its sideways drift.
#pragma once

#include "character/HXGrumboAction.h"

class HXGrumboActionDance : public HXGrumboAction {
public:
    bool initDefaultWithGrumbo(NewGrumbo* grumbo) override { return initWithGrumboActionDurationPeriod(grumbo, -1, 0); }
    void update(float dt) override;
    const char* actionName() const override { return "Dance"; }
};
