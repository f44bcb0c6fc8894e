/*
 * Looks up the six body parts by name on each query and fails at the first that is not found, has
 * no part info, has no old snow, or whose snow is not a snowman part.
 */
#include "economy/progression/HXConditionSnowman.h"

#include "character/NewGrumbo.h"
#include "damage/HXOldSnowEffect.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXConditionSnowman, HXMissionCondition);

bool HXConditionSnowman::isSatisfied() const {
    NewGrumbo* g = NewGrumbo::mainCharacter();
    if (!g) return false;
    for (const char* name : {"GrumboHead", "GrumboLLeg", "GrumboRLeg", "GrumboLArm", "GrumboRArm", "GrumboBody"}) {
        b2Body* part = g->getPartForSymbolicName(name);
        GrumboPartInfo* info = part ? g->partInfo(g->getPartTypeForBodyPart(part)) : nullptr;
        if (!info || !info->oldSnow || !info->oldSnow->isSnowmanPart()) return false;
    }
    return true;
}
