// What the slot machine and the grand prix collection ask of the scene that holds them.
#pragma once

#include "platform/Geometry.h"

class Object;

class HXSlotsGameSceneDelegate {
public:
    virtual ~HXSlotsGameSceneDelegate() = default;
    virtual void tintBackgroundWithDurationColor(float seconds, qkColor3B color) = 0;
    // The sender wants to go away (the machine: leave the scene; the collection: back to
    // the machine).
    virtual void close(Object* sender) = 0;
    virtual void showSpinsBank() = 0;
    virtual void openCollection() {}
};
