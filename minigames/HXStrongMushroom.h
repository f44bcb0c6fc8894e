// The violet mushroom of the mushrooms game: it takes four tramples, cracking on the first
// three (with smoke each time) and popping on the fourth for five points. No eyes.
#pragma once

#include <vector>

#include "minigames/HXMushroom.h"

class HXStrongMushroom : public HXMushroom {
public:
    static constexpr int kPrice = 5;
    bool init() override;
    void initializePhysics() override;
    void mushroomTrampled() override;
    int hitCount() const { return hitCount_; }
    void setHitCount(int n) { hitCount_ = n; }
    const std::vector<Ptr<QKSprite>>& hitSprites() const { return hitSprites_; }
    std::string className() const override { return "HXStrongMushroom"; }

private:
    int hitCount_ = 0;
    std::vector<Ptr<QKSprite>> hitSprites_;
};
