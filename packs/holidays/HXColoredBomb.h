// A coloured Christmas bomb: an explosive object whose fuse burns audibly until it is
// gone, and whose blast has a strength of its own, 50000 to 149999, whatever its
// definition says.
#pragma once

#include "items/framework/HXExplosiveObject.h"

class HXColoredBomb : public HXExplosiveObject {
public:
    static constexpr const char* kFuseSound = "Classic_bomb_fitil.wav";
    static constexpr unsigned kLeastPower = 50000, kPowerRange = 100000;

    ~HXColoredBomb() override;
    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    void objectWillRemoveFromCache() override;
    std::string className() const override { return "HXColoredBomb"; }
};
