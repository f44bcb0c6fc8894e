// A snowball: a plain data-driven object whose hits on the character add up. All snowballs
// share one hit counter, kept across their lives; every tenth hit freezes the character
// whole, unless it is knocked out or partly frozen already (the count then stays, so the
// next hit tries again). A snowball does not break that ice.
#pragma once

#include "items/framework/HXFreezingItemProtocol.h"
#include "items/framework/HXSimpleObject.h"

class HXSnowball : public HXSimpleObject, public HXFreezingItemProtocol {
public:
    static constexpr float kHitsToFreeze = 10;

    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    void grumboWasHit() override;
    void freezeGrumbo() override;
    // The hits counted by all snowballs since the last freeze.
    static float& sharedHitCounter();
    std::string className() const override { return "HXSnowball"; }
};
