/*
 * Repeats a point's last displacement: x 10 with oldx 8 becomes 12, and oldx becomes 10.
 */
#include "items/framework/TethixPoint.h"

void TethixPoint::update() {
    const float x = x_, y = y_;
    x_ += x - oldx;
    y_ += y - oldy;
    oldx = x;
    oldy = y;
}
