// What the game layer needs of anything a finger can pick up and drag: a test of
// the touch point and the three drag operations. All points are in metres. An
// object that holds on to the point does it its own way (typically a mouse joint
// from the ground body); the defaults of the optional operations do nothing.
#pragma once

#include <box2d/box2d.h>

class HXDragableItemProtocol {
public:
    virtual ~HXDragableItemProtocol() = default;
    // True when a touch at the point may take the object now.
    virtual bool queryTouchPoint(const b2Vec2& point) = 0;
    virtual void attachToPoint(const b2Vec2& point) {}
    virtual void moveAttachPointTo(const b2Vec2& point) {}
    virtual void deattach() {}
};
