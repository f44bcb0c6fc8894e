// The holiday cake: a break-up object that splashes cream on the doll at hard hits while it has
// parts left to break off. A dragged cake passes through the ground.
#pragma once

#include "items/framework/HXBreakUpObject.h"

class HXHolidayCake : public HXBreakUpObject {
public:
    static constexpr float kSplashVelocity = 15.0f;

    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    void handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) override;
    bool hasPartsLeft() const { return currentPart() + 1 < partsCount(); }
    unsigned splashes() const { return splashes_; }

    std::string className() const override { return "HXHolidayCake"; }

private:
    unsigned splashes_ = 0;
};
