/*
 * Compares the class name of the current background with the one read at init, anew at each check.
 */
#include "economy/progression/HXConditionFon.h"

#include "engine/QKNode.h"
#include "platform/ClassRegistry.h"
#include "wardrobe/HXFonLoader.h"

GRUMBO_REGISTER_CLASS(HXConditionFon, HXMissionCondition);

bool HXConditionFon::initWithDictionary(Dictionary* dictionary) {
    HXMissionCondition::initWithDictionary(dictionary);
    fonClass_ = dictionary ? dictionary->stringValueForKeyDefaultValue("FonClass", "") : "";
    return true;
}

bool HXConditionFon::isSatisfied() const {
    QKNode* fon = HXFonLoader::sharedFonLoader()->currentFon();
    // With no background loaded the condition does not hold, whatever class was asked for.
    return fon && fon->className() == fonClass_;
}
