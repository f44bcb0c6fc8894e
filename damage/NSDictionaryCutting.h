// Reading cut lines from the cut recipes. A line dictionary has "begin" and "end",
// each {"x", "y"} in units of 1/30 metre relative to the middle of the part's frame.
#pragma once

#include <box2d/box2d.h>

#include <string>

#include "items/framework/b2VerletSolver.h"
#include "platform/Value.h"

struct NSDictionaryCutting {
    // dictionary[key]["x"], ["y"] as points (v / 30 × HXPTMRatio); (0, 0) when missing.
    static b2Vec2 vectorFromDictionaryForKey(const Dictionary* dictionary, const std::string& key);
    // The line from "begin" to "end": its removed side is left of that direction. A null
    // dictionary gives the zero line; coinciding ends give a zero normal and offset 0.
    static b2Line lineFromDictionary(const Dictionary* dictionary);
    // True when the dictionary has both "begin" and "end" as dictionaries.
    static bool isLineDictionary(const Dictionary* dictionary);
};
