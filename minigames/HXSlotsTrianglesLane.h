// A chaser lane beside the lever: five LED triangles whose lights flash one after the
// other from the top every 3 s while the machine is idle.
#pragma once

#include <vector>

#include "engine/QKNode.h"
#include "engine/QKSprite.h"
#include "engine/QKSpriteBatchNode.h"

class HXSlotsTrianglesLane : public QKNode {
public:
    static constexpr unsigned kLights = 5;
    static Ptr<HXSlotsTrianglesLane> node();
    bool init();
    void startAnimation();
    void runCicleAnimationForBulbs();
    void runAnimationForBulbWithNumber(unsigned index);
    void stopAnimation();
    bool isAnimating() const { return animating_; }
    const std::vector<Ptr<QKSprite>>& trianglesLights() const { return trianglesLights_; }
    std::string className() const override { return "HXSlotsTrianglesLane"; }

private:
    std::vector<Ptr<QKSprite>> trianglesLights_;
    Ptr<QKSpriteBatchNode> trianglesBatchNode_, lightsBatchNode_;
    bool animating_ = false;
};
