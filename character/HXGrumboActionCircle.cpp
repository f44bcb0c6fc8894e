/*
 * Picks a side, lets the base class start the action, then spins the trunk once at once and again
 * from a 0.1 s timer that takes itself down after kSpins calls.
 */
#include "character/HXGrumboActionCircle.h"

#include "character/HXGrumboActionJump.h"
#include "character/HXGrumboActionJumpToSide.h"
#include "character/NewGrumbo.h"
#include "engine/NSObjectScheduling.h"
#include "platform/Clock.h"

void HXGrumboActionCircle::startAction() {
    if (!HXGrumboStartWithLegs(this)) return;
    curSide_ = Random::range(0, 1) ? 1.0f : -1.0f;
    const float x = grumbo()->body()->GetPosition().x;
    // Near an edge the random side is overruled: left of kLeftLimit it becomes 1, which pushes
    // towards positive x.
    if (x < HXGrumboActionJumpToSide::kLeftLimit) curSide_ = 1;
    if (x > HXGrumboActionJumpToSide::kRightLimit) curSide_ = -1;
    impulseApplyingCount_ = 0;
    HXGrumboAction::startAction();
    if (isEnded()) return;
    doCircle();
    NSObjectScheduling::scheduleInterval(this, schedule_selector(HXGrumboActionCircle::doCircle), 0.1f);
}

void HXGrumboActionCircle::doCircle(float) {
    NewGrumbo* g = grumbo();
    if (g && g->body()) {
        g->body()->ApplyAngularImpulse(-38000 * curSide_, true);
        g->body()->ApplyLinearImpulseToCenter(b2Vec2(4000 * curSide_, 4000), true);
    }
    // Counted even without a doll, so the timer still ends, here with the third call.
    if (++impulseApplyingCount_ >= kSpins)
        NSObjectScheduling::unschedule(this, schedule_selector(HXGrumboActionCircle::doCircle));
}
