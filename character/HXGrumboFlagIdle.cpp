#include "character/HXGrumboFlagIdle.h"

#include "character/HXGrumboActionManager.h"
#include "character/HXGrumboFlagsManager.h"
#include "character/NewGrumbo.h"

void HXGrumboFlagIdle::flagDidRaised() {
    NewGrumbo* g = grumbo();
    if (!g) return;
    // An idle action that lies the doll down holds the flag through its limp body: the
    // idling goes on, and its clock with it.
    if (HXGrumboActionManager* actions = g->actionManager(); actions && actions->isStartingInactivityAction()) return;
    g->resetInactivity();
}
