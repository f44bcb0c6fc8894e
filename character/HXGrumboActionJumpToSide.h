// A jump to one side; as an idle action it jumps away from the near edge of the stage.
#pragma once

#include "character/HXGrumboActionJump.h"

class HXGrumboActionJumpToSide : public HXGrumboActionJump {
public:
    // Closer than this to an edge (metres from the left, of a 32 m stage) it jumps inward.
    static constexpr float kLeftLimit = 7, kRightLimit = 25;

    // Only the jump's own initialisers make this action.
    bool initWithGrumboActionDurationPeriod(NewGrumbo*, float, float) override { return false; }
    bool initWithGrumboAndDirection(NewGrumbo* grumbo, float x, float y);
    bool initDefaultWithGrumbo(NewGrumbo* grumbo) override { return initWithGrumboAndDirection(grumbo, 0, 0); }
    void startAction() override;
    const char* actionName() const override { return "JumpToSide"; }
    // The idle side jump's direction from the trunk's x.
    static b2Vec2 idleDirectionForX(float x);
};
