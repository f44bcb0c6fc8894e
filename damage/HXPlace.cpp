/*
 * Builds the places where pieces can stick, either from the dictionaries of a property list or
 * from a square grid cut to a circle. Both ways end in the same factory, which stores position,
 * frame name, appear type and z. Bad input gives fewer places or an empty list, not an error.
 */
#include "damage/HXPlace.h"

#include <cmath>

#include "engine/HXWorldGlobals.h"
#include "engine/QKFileUtils.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"

Ptr<HXPlace> HXPlace::placeWithPosAndFrameNameAndAppearTypeAndZ(Point pos, const std::string& frame, int appearType,
                                                                 int z) {
    auto p = make<HXPlace>();
    p->initWithPosAndFrameNameAndAppearTypeAndZ(pos, frame, appearType, z);
    return p;
}

bool HXPlace::initWithPosAndFrameNameAndAppearTypeAndZ(Point pos, const std::string& frame, int appearType, int z) {
    pos_ = pos;
    frameName_ = frame;
    appearType_ = appearType;
    z_ = z;
    return true;
}

Ptr<HXPlace> HXPlace::placeWithDictionary(const Dictionary* dict) {
    // A null dictionary yields an empty name and leaves through the check below, so the later
    // reads can use dict without testing it.
    const std::string frame = dict ? dict->stringValueForKeyDefaultValue("frameName", "") : std::string();
    if (frame.empty()) {
        QKLog("HXPlace: a place without a \"frameName\" is left out");
        return nullptr;
    }
    const int type = dict->stringValueForKeyDefaultValue("appearType", "grow") == "move" ? 0 : 1;
    return placeWithPosAndFrameNameAndAppearTypeAndZ(
        Point(dict->floatValueForKeyDefaultValue("x", 0), dict->floatValueForKeyDefaultValue("y", 0)), frame, type,
        dict->intValueForKeyDefaultValue("z", 0));
}

std::vector<Ptr<HXPlace>> HXPlace::createPlacesWithDictionaries(const Array* dicts) {
    std::vector<Ptr<HXPlace>> places;
    if (!dicts) return places;
    for (size_t i = 0; i < dicts->count(); ++i)
        if (Ptr<HXPlace> p = placeWithDictionary(dicts->at(i).dictionary())) places.push_back(p);
    return places;
}

std::vector<Ptr<HXPlace>> HXPlace::createPlacesWithFile(const std::string& file) {
    // An empty name means no extra places and is not logged.
    if (file.empty()) return {};
    const std::string path = QKFileUtils::fullPathFromRelativePathShared(file);
    Value v = plist::readFile(path);
    if (!v.array()) {
        QKLog("HXPlace: no places in \"%s\"", file.c_str());
        return {};
    }
    return createPlacesWithDictionaries(v.array());
}

std::vector<Ptr<HXPlace>> HXPlace::createPlacesWithFrameNameAppearTypeInCircleWithRadiusAndDensityWithRandom(
    const std::string& frame, int appearType, float radius, float density, bool random) {
    std::vector<Ptr<HXPlace>> places;
    // Written as negated comparisons so that NaN is turned away along with zero and negative
    // values.
    if (!(density > 0) || !(radius > 0)) return places;
    // Radius 40 with spacing 8 gives n = 5, so i and j run from -5 to 5 and 121 points are tried.
    const int n = static_cast<int>(std::floor(radius / density));
    const int whole = std::max(1, static_cast<int>(std::floor(HXPTMRatio)));
    // At a ratio of 30 the random shift lies between 0.5 and 15 points, always positive, and is
    // drawn separately for x and y.
    auto shift = [&] { return random ? (HXPTMRatio - static_cast<float>(Random::range(0, whole - 1))) * 0.5f : 0.0f; };
    for (int i = -n; i <= n; ++i)
        for (int j = -n; j <= n; ++j) {
            const float x = density * static_cast<float>(i) + shift();
            const float y = density * static_cast<float>(j) + shift();
            // The shifted point is what gets tested, and the edge is excluded: with radius 40, a
            // point at (40, 0) is dropped.
            if (std::sqrt(x * x + y * y) < radius)
                places.push_back(placeWithPosAndFrameNameAndAppearTypeAndZ(Point(x, y), frame, appearType, 0));
        }
    return places;
}
