/*
 * Makes the doll somersault with two impulses on the trunk: startAction pushes it up if the legs
 * allow, and 0.2 s later turnRound spins it to a random side.
 */
#include "character/HXGrumboActionSalto.h"

#include "character/HXGrumboActionJump.h"
#include "character/NewGrumbo.h"
#include "engine/NSObjectScheduling.h"
#include "platform/Clock.h"

void HXGrumboActionSalto::startAction() {
    if (!HXGrumboStartWithLegs(this)) return;
    grumbo()->body()->ApplyLinearImpulseToCenter(b2Vec2(0, kJumpImpulse), true);
    runSelectorAfterDelay(this, callfunc_selector(HXGrumboActionSalto::turnRound), kSpinDelay);
    HXGrumboAction::startAction();
}

void HXGrumboActionSalto::turnRound() {
    NewGrumbo* g = grumbo();
    // The call comes delayed, so doll and trunk are checked afresh.
    if (!g || !g->body()) return;
    g->body()->ApplyAngularImpulse(Random::range(0, 1) ? kSpinImpulse : -kSpinImpulse, true);
}
