// One accelerometer sample, in units of the earth's gravity along the device's axes.
#pragma once

#include "platform/Object.h"

class HXAcceleration : public Object {
public:
    HXAcceleration() = default;
    HXAcceleration(float x, float y, float z) : x_(x), y_(y), z_(z) {}
    static Ptr<HXAcceleration> accelerationWithXYZ(float x, float y, float z) { return make<HXAcceleration>(x, y, z); }
    bool initWithXYZ(float x, float y, float z) {
        setValueXYZ(x, y, z);
        return true;
    }
    // Overwrites the sample in place, so everyone holding this same object sees the new values;
    // code that needs to keep an earlier reading has to copy the three numbers out before the next
    // call.
    void setValueXYZ(float x, float y, float z) {
        x_ = x;
        y_ = y;
        z_ = z;
    }
    float x() const { return x_; }
    float y() const { return y_; }
    float z() const { return z_; }

private:
    float x_ = 0, y_ = 0, z_ = 0;
};
