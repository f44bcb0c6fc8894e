/*
 * Counts the character's welded bodies afresh on each query and compares the result with the
 * number read from the dictionary, so breaking a weld can end the condition again.
 */
#include "economy/progression/HXConditionGrumbosPartsWeld.h"

#include "character/NewGrumbo.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXConditionGrumbosPartsWeld, HXMissionCondition);

bool HXConditionGrumbosPartsWeld::initWithDictionary(Dictionary* dictionary) {
    HXMissionCondition::initWithDictionary(dictionary);
    partsCount_ = static_cast<unsigned>(dictionary ? dictionary->unsignedIntegerValueForKeyDefaultValue("PartsCount", 1) : 1);
    return true;
}

bool HXConditionGrumbosPartsWeld::isSatisfied() const {
    NewGrumbo* g = NewGrumbo::mainCharacter();
    if (!g) return false;
    unsigned welded = 0;
    g->enumerateGrumboPartsUsingBlock([&](b2Body* part) {
        for (b2JointEdge* e = part ? part->GetJointList() : nullptr; e; e = e->next)
            if (e->joint->GetType() == e_weldJoint) {
                // Leaving the joint list here counts a body once: a leg held by three welds adds
                // 1, not 3.
                ++welded;
                break;
            }
    });
    return welded >= partsCount_;
}
