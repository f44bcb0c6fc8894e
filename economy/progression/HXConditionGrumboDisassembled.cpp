/*
 * Each query asks the main character directly whether its joints are all destroyed; without a main
 * character it fails.
 */
#include "economy/progression/HXConditionGrumboDisassembled.h"

#include "character/NewGrumbo.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXConditionGrumboDisassembled, HXMissionCondition);

bool HXConditionGrumboDisassembled::isSatisfied() const {
    NewGrumbo* g = NewGrumbo::mainCharacter();
    return g && g->isAllGrumboJointsDestroyed();
}
