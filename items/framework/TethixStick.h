// A distance constraint of a sprite rope between two of its points (held by the rope).
#pragma once

#include "items/framework/TethixPoint.h"

class TethixStick : public Object {
public:
    // Stores the points; the rest length is their present distance.
    bool initWithPointb(TethixPoint* a, TethixPoint* b);
    void refreshWithPointb(TethixPoint* a, TethixPoint* b) { initWithPointb(a, b); }
    // Moves both points half-way toward the rest length. Two points on the same spot
    // have no direction to move in: the stick waits for them to part.
    void contract();
    TethixPoint* getPointA() const { return pointA_; }
    TethixPoint* getPointB() const { return pointB_; }
    float hypotenuse() const { return hypotenuse_; }

private:
    TethixPoint* pointA_ = nullptr;
    TethixPoint* pointB_ = nullptr;
    float hypotenuse_ = 0;
};
