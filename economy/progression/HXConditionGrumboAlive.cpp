/*
 * Asks the main character at each check; while there is none, the condition does not hold.
 */
#include "economy/progression/HXConditionGrumboAlive.h"

#include "character/NewGrumbo.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXConditionGrumboAlive, HXMissionCondition);

bool HXConditionGrumboAlive::isSatisfied() const {
    NewGrumbo* g = NewGrumbo::mainCharacter();
    return g && !g->isKnockedOut();
}
