// The plasma shot's scorch mark on a wall or the floor: a dark mark that grows and
// fades after two seconds, with two glowing layers that fade sooner. The sprites run on
// their own and remove themselves; the driver is not kept.
#pragma once

#include "engine/QKSprite.h"
#include "platform/Object.h"

class HXPlasmaGunHole : public Object {
public:
    static constexpr int kMarkZ = 91;
    static constexpr int kGlowZ = 300;

    // The marks' rotation (degrees) for a direction 0..3; 0 for any other.
    static float rotationForDirection(int direction);
    // Direction 0..3 and the point in points.
    bool initWithDirectionPosition(int direction, Point position);
    void startAnimation();

    QKSprite* wallmark1() const { return wallmark1_.get(); }
    QKSprite* wallmark2() const { return wallmark2_.get(); }
    QKSprite* wallmark3() const { return wallmark3_.get(); }

private:
    Ptr<QKSprite> wallmark1_, wallmark2_, wallmark3_;
};
