// One place for a stuck piece (snow, foam) around a part: where it sits on the part's
// sprite, its frame, how it appears (0 flies in, 1 grows in place), its z, and the piece
// on it now (not owned: the part sprite holds it).
#pragma once

#include <string>
#include <vector>

#include "platform/Geometry.h"
#include "platform/Object.h"
#include "platform/Value.h"

class QKFallSprite;

class HXPlace : public Object {
public:
    static Ptr<HXPlace> placeWithPosAndFrameNameAndAppearTypeAndZ(Point pos, const std::string& frame, int appearType, int z);
    static Ptr<HXPlace> placeWithPosAndFrameNameAndAppearType(Point pos, const std::string& frame, int appearType) {
        return placeWithPosAndFrameNameAndAppearTypeAndZ(pos, frame, appearType, 0);
    }
    // "x", "y", "frameName", "appearType" ("move" 0, anything else 1), "z"; null for a
    // dictionary without a frame name (logged).
    static Ptr<HXPlace> placeWithDictionary(const Dictionary* dict);

    static std::vector<Ptr<HXPlace>> createPlacesWithDictionaries(const Array* dicts);
    // The places of a place file (none, logged, when it is missing or not an array).
    static std::vector<Ptr<HXPlace>> createPlacesWithFile(const std::string& file);
    // A grid of spacing d inside the circle of radius r, shifted up to half a metre when random.
    static std::vector<Ptr<HXPlace>> createPlacesWithFrameNameAppearTypeInCircleWithRadiusAndDensityWithRandom(
        const std::string& frame, int appearType, float radius, float density, bool random);
    static std::vector<Ptr<HXPlace>> createSnowPlacesInCircleWithRadiusAndDensity(float radius, float density) {
        return createPlacesWithFrameNameAppearTypeInCircleWithRadiusAndDensityWithRandom("Booble.png", 1, radius, density, true);
    }

    bool initWithPosAndFrameNameAndAppearTypeAndZ(Point pos, const std::string& frame, int appearType, int z);
    Point pos() const { return pos_; }
    const std::string& frameName() const { return frameName_; }
    int appearType() const { return appearType_; }
    int z() const { return z_; }
    QKFallSprite* spr() const { return spr_; }
    void setSpr(QKFallSprite* s) { spr_ = s; }

private:
    Point pos_;
    std::string frameName_;
    int appearType_ = 1;
    int z_ = 0;
    QKFallSprite* spr_ = nullptr;
};
