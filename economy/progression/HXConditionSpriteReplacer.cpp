/*
 * Compares the sprite key now shown on the head with the id read at load time.
 */
#include "economy/progression/HXConditionSpriteReplacer.h"

#include "character/HXGrumboSpriteReplacer.h"
#include "character/NewGrumbo.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXConditionSpriteReplacer, HXMissionCondition);

bool HXConditionSpriteReplacer::initWithDictionary(Dictionary* dictionary) {
    HXMissionCondition::initWithDictionary(dictionary);
    replacerID_ = dictionary ? dictionary->stringValueForKeyDefaultValue("ReplacerID", "") : "";
    return true;
}

bool HXConditionSpriteReplacer::isSatisfied() const {
    NewGrumbo* g = NewGrumbo::mainCharacter();
    // A character without a replacer fails here, before the head is looked up, so the comparison
    // below can use the replacer directly.
    if (!g || !g->spriteReplacer()) return false;
    b2Body* head = g->getPartForSymbolicName("GrumboHead");
    return head && g->spriteReplacer()->getCurrentSpriteKeyForPart(head) == replacerID_;
}
