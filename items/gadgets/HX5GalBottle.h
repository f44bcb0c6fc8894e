// The five-gallon water bottle: a data-driven object with water that stays level. A heavy
// sensor pendulum hangs 5 m below a pivot 3.5 m under the bottle's origin and always swings to
// point down; the surface is an 11-point verlet string pinned to the pendulum's level line at
// both ends and held within 0.5 m of it; the water (an `HXWaterNode`) is drawn below the surface
// through the bottle's mask. Dump section "sticky".
#pragma once

#include <memory>

#include "core/CGameEntity.h"
#include "items/framework/HXSimpleObject.h"
#include "items/framework/b2VerletSolver.h"
#include "items/gadgets/HXWaterNode.h"

class HX5GalBottle : public HXSimpleObject {
public:
    static constexpr unsigned kSurfacePoints = 11, kIndices = 46;
    static constexpr float kPivotDepth = 3.5f, kPendulumDepth = 8.5f;

    ~HX5GalBottle() override;
    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    void update(float dt) override;

    b2Body* secondBody() const { return secondBody_; }
    const cppArray<b2VerletPoint*>& points() const { return points_; }
    HXWaterNode* waterNode() const { return waterNode_.get(); }
    // How far (m) the inner surface points lie from the pendulum's level line, at most.
    float surfaceBand() const;
    std::string className() const override { return "HX5GalBottle"; }

private:
    b2Body* secondBody_ = nullptr;
    cppArray<CGameEntity*> binders_{10};
    std::unique_ptr<b2VerletSolver> solver_;
    cppArray<b2VerletPoint*> points_{11};
    // Inner points outside the band back onto its lines.
    void holdBand();

    b2VerletPoint* ends_[2] = {nullptr, nullptr};  // not in the solver: freed here
    b2Line* upper_ = nullptr;  // the band's lines, owned by the solver
    b2Line* lower_ = nullptr;
    b2Vec2 lastLevel_{0, 0};   // the level line's middle at the last frame
    Ptr<HXWaterNode> waterNode_;
    Ptr<QKSprite> mask_;
};
