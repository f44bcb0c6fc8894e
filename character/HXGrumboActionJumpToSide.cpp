/*
 * Reuses the plain jump's impulse and changes just the direction, which an idle jump takes from
 * the trunk's x when it starts, not when it is queued.
 */
#include "character/HXGrumboActionJumpToSide.h"

#include "character/NewGrumbo.h"
#include "platform/Clock.h"

bool HXGrumboActionJumpToSide::initWithGrumboAndDirection(NewGrumbo* grumbo, float x, float y) {
    direction_.Set(x, y);
    // The qualified call bypasses this class's own override, which returns false.
    return HXGrumboAction::initWithGrumboActionDurationPeriod(grumbo, kDuration, -1);
}

b2Vec2 HXGrumboActionJumpToSide::idleDirectionForX(float x) {
    if (x < kLeftLimit) return b2Vec2(3.5f, 1.5f);
    if (x > kRightLimit) return b2Vec2(-3.5f, 1.5f);
    return b2Vec2(Random::range(0, 1) ? 3.5f : -3.5f, 1.5f);
}

void HXGrumboActionJumpToSide::startAction() {
    if (isInactivityAction() && grumbo() && grumbo()->body())
        direction_ = idleDirectionForX(grumbo()->body()->GetWorldCenter().x);
    HXGrumboActionJump::startAction();
}
