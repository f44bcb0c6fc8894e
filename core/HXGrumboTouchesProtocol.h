// Adopted by item controllers that want to hear when a touch lands on a part of the
// character (the character's touch handles tell the selected controller).
#pragma once

#include <box2d/box2d.h>

class HXGrumboTouchesProtocol {
public:
    virtual ~HXGrumboTouchesProtocol() = default;
    // The part's body and the touch point in metres.
    virtual void touchesGrumboWithPos(b2Body* body, const b2Vec2& point) = 0;
};
