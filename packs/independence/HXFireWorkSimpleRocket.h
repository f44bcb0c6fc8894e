// The simple firework rocket: an explosive from its definition that whistles when it is made
// and bursts into four firework tails in a random firework colour when it explodes.
#pragma once

#include "items/framework/HXExplosiveObject.h"

class HXFireWorkSimpleRocket : public HXExplosiveObject {
public:
    static constexpr unsigned kTails = 4;

    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    void explosionAction() override;
    std::string className() const override { return "HXFireWorkSimpleRocket"; }
};
