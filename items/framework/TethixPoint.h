// A point of a sprite rope (TethixRope): position and previous position in node points.
#pragma once

#include "platform/Object.h"

class TethixPoint : public Object {
public:
    // Position and previous position (at rest).
    void setPosY(float x, float y) {
        this->x_ = oldx = x;
        this->y_ = oldy = y;
    }
    // A Verlet step without damping.
    void update();
    // Falls 10 points per second of dt.
    void applyGravity(float dt) { y_ -= 10 * dt; }
    void setX(float x) { x_ = x; }
    void setY(float y) { y_ = y; }
    float getX() const { return x_; }
    float getY() const { return y_; }
    float x() const { return x_; }
    float y() const { return y_; }

    float oldx = 0, oldy = 0;

private:
    float x_ = 0, y_ = 0;
};
