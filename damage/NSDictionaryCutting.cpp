/*
 * Turns cut recipe entries into points and lines, scaling stored units to world points.
 */
#include "damage/NSDictionaryCutting.h"

#include "engine/HXWorldGlobals.h"
#include "damage/HXCutableSprite.h"

b2Vec2 NSDictionaryCutting::vectorFromDictionaryForKey(const Dictionary* dictionary, const std::string& key) {
    const Dictionary* d = dictionary ? dictionary->dictionaryForKey(key) : nullptr;
    if (!d) return b2Vec2(0, 0);
    // An x of 15 becomes 15 / 30 = 0.5 metre times the ratio; a missing coordinate counts as 0.
    return b2Vec2(d->floatValueForKeyDefaultValue("x", 0) / 30.0f * HXPTMRatio,
                  d->floatValueForKeyDefaultValue("y", 0) / 30.0f * HXPTMRatio);
}

b2Line NSDictionaryCutting::lineFromDictionary(const Dictionary* dictionary) {
    if (!dictionary) return b2Line{};
    // A missing end reads as (0, 0), the middle of the frame, so callers can use isLineDictionary
    // first to tell a real line.
    const b2Vec2 b = vectorFromDictionaryForKey(dictionary, "begin"), e = vectorFromDictionaryForKey(dictionary, "end");
    return HXLineThroughPoints(Point(b.x, b.y), Point(e.x, e.y));
}

bool NSDictionaryCutting::isLineDictionary(const Dictionary* dictionary) {
    return dictionary && dictionary->dictionaryForKey("begin") && dictionary->dictionaryForKey("end");
}
