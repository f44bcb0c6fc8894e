// The lid hinged to a part of the smashed grand piano. While its part is held it passes
// through everything but the doll.
#pragma once

#include "items/framework/HXSimpleObject.h"

class HXGrandPianoShelder : public HXSimpleObject {
public:
    void handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) override;
    std::string className() const override { return "HXGrandPianoShelder"; }
};
