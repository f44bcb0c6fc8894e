/*
 * Each query asks the main character whether it has a new face; with no main character it fails.
 */
#include "economy/progression/HXConditionGrumboWithPhoto.h"

#include "character/NewGrumbo.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXConditionGrumboWithPhoto, HXMissionCondition);

bool HXConditionGrumboWithPhoto::isSatisfied() const {
    NewGrumbo* g = NewGrumbo::mainCharacter();
    return g && g->isNewFace();
}
