// Real snow on a part: finer places than foam, pieces that grow to their full size with
// a random squash, and on the head the special places of a snowman ("SnowPlaces.plist").
// Fire and the electric shock melt it.
#pragma once

#include <string>

#include "damage/HXSnowEffect.h"

class HXOldSnowEffect : public HXSnowEffect {
public:
    static constexpr int kPieceZ = 800;
    static constexpr const char* kFrameName = "firenew2.png";

    bool initWithBaseNodeRadiusAndSpecialPlacesFile(QKNode* baseNode, float radius, const std::string& file) override;
    bool initWithBaseNodeRadiusDensityAndSpecialPlacesFile(QKNode* baseNode, float radius, float density,
                                                            const std::string& file) override;
    void addSnowParticleToWorldTransform(Point p, const AffineTransform& toWorld) override;
    void removeRandomParticlesAnimated(bool animated) override;
    void meltAll() override;
    // The cover has become a snowman part: every place of the part holds snow.
    bool isSnowmanPart() const { return !allPlaces_.empty() && freePlaces_.empty(); }
};
