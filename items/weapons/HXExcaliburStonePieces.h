// A piece of the sword's stone: an ordinary falling object that the freed sword passes
// through (its contacts with the sword's resting kind are disabled).
#pragma once

#include "items/framework/HXSimpleObject.h"

class HXExcaliburStonePieces : public HXSimpleObject {
public:
    void handleBeginContact(b2Contact* contact) override;
    void handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) override;

    std::string className() const override { return "HXExcaliburStonePieces"; }
};
