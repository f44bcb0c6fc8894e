/*
 * Scales a stored direction into one impulse on the trunk, after a shared check that ends the
 * action when the body is missing or the legs are out of use.
 */
#include "character/HXGrumboActionJump.h"

#include "character/NewGrumbo.h"
#include "platform/Clock.h"

bool HXGrumboStartWithLegs(HXGrumboAction* action) {
    NewGrumbo* g = action->grumbo();
    if (!g || !g->body() || g->legsDisabled()) {
        action->suicide();
        return false;
    }
    return true;
}

bool HXGrumboActionJump::initWithGrumboAndDirection(NewGrumbo* grumbo, float x, float y) {
    direction_.Set(x, y);
    return initWithGrumboActionDurationPeriod(grumbo, kDuration, -1);
}

bool HXGrumboActionJump::initDefaultWithGrumbo(NewGrumbo* grumbo) {
    // A random value of 0.5 gives the direction (0.75, 2.5), so an impulse of 3000 sideways and
    // 20000 up.
    return initWithGrumboAndDirection(grumbo, 1.5f * Random::minusOneToOne(), 2.5f);
}

void HXGrumboActionJump::startAction() {
    if (!HXGrumboStartWithLegs(this)) return;
    grumbo()->body()->ApplyLinearImpulseToCenter(b2Vec2(direction_.x * kImpulseX, direction_.y * kImpulseY), true);
    HXGrumboAction::startAction();
}
