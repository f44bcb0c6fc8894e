// Soap bubbles around the character.
#pragma once

#include "platform/Object.h"
#include <box2d/box2d.h>

class HXGrumboBubbleEffect : public Object {
public:
    bool init() { return true; }
    void setAttachedBody(b2Body* body) { attachedBody_ = body; }
    b2Body* attachedBody() const { return attachedBody_; }
    bool isActive() const { return active_; }
    void startEffect() { active_ = true; }
    void stopEffect() { active_ = false; }
    void stopAllSelectors() {}

private:
    b2Body* attachedBody_ = nullptr;  // a body of the character, which outlives the effect
    bool active_ = false;
};
