// A jump: one impulse on the trunk toward a direction (x sideways, y up).
#pragma once

#include <box2d/box2d.h>

#include "character/HXGrumboAction.h"

class HXGrumboActionJump : public HXGrumboAction {
public:
    static constexpr float kDuration = 1.5f;
    // The impulse per unit of direction, sideways and up.
    static constexpr float kImpulseX = 4000, kImpulseY = 8000;

    bool initWithGrumboAndDirection(NewGrumbo* grumbo, float x, float y);
    // A jump up with a random sideways part.
    bool initDefaultWithGrumbo(NewGrumbo* grumbo) override;
    void startAction() override;
    const char* actionName() const override { return "Jump"; }
    const b2Vec2& direction() const { return direction_; }

protected:
    b2Vec2 direction_{0, 0};
};

// Starts an action of the character unless its legs are out of use (then it ends at once);
// true when the action started.
bool HXGrumboStartWithLegs(HXGrumboAction* action);
