/*
 * Looks up the six body parts by name and stops at the first that carries particles; a part that
 * is not found is skipped.
 */
#include "economy/progression/HXConditionShampoo.h"

#include "character/NewGrumbo.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXConditionShampoo, HXMissionCondition);

bool HXConditionShampoo::isSatisfied() const {
    NewGrumbo* g = NewGrumbo::mainCharacter();
    if (!g) return false;
    for (const char* name : {"GrumboHead", "GrumboLLeg", "GrumboRLeg", "GrumboLArm", "GrumboRArm", "GrumboBody"}) {
        b2Body* part = g->getPartForSymbolicName(name);
        if (part && g->getParticlesCountForPart(part) > 0) return true;
    }
    return false;
}
