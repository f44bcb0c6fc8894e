// The ropes that tie the character's parts to its trunk.
#pragma once

#include "platform/Object.h"
#include <box2d/box2d.h>

class NewGrumbo;

class HXGrumboRopes : public Object {
public:
    bool initWithGrumbo(NewGrumbo* grumbo) { return grumbo != nullptr; }
    void restoreRopeForBody(b2Body* body) {}
    void tearRopeForBody(b2Body* body) {}
    void setRopeForBodyVisibleWithDuration(b2Body* body, bool visible, float duration) {}
    void resetRopesPosition() {}
    void stopUpdate() {}
};
