// A stuck piece that can fall off: a sprite with a velocity (points per second).
#pragma once

#include "engine/QKSprite.h"

class QKFallSprite : public QKSprite {
public:
    static Ptr<QKFallSprite> spriteWithSpriteFrameName(const std::string& name);
    Point curVelocity() const { return curVelocity_; }
    void setCurVelocity(Point v) { curVelocity_ = v; }
    std::string className() const override { return "QKFallSprite"; }

private:
    Point curVelocity_;
};
