/*
 * Resets the character's inactivity on the drop as well as on the raise, where Idle resets it on
 * the raise alone.
 */
#include "character/HXGrumboFlagInactivitySpeechDisabled.h"

#include "character/HXGrumboFlagsManager.h"
#include "character/NewGrumbo.h"

void HXGrumboFlagInactivitySpeechDisabled::flagDidRaised() {
    if (NewGrumbo* g = grumbo()) g->resetInactivity();
}

void HXGrumboFlagInactivitySpeechDisabled::flagDidDropped() {
    if (NewGrumbo* g = grumbo()) g->resetInactivity();
}
