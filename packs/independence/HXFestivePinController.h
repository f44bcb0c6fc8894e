// The festive pin's item: a touch on the free field makes a pin under the finger (a dragged
// object); a touch on a part of the doll sticks a new pin there (none within 1 m of another
// pin), and sends the doll walking 5 m away from the pinned side of the screen.
#pragma once

#include <box2d/box2d.h>

#include "core/HXGrumboTouchesProtocol.h"
#include "items/framework/HXDragableObjectController.h"

class HXFestivePinController : public HXDragableObjectController, public HXGrumboTouchesProtocol {
public:
    static constexpr float kPinSpacing = 1.0f;
    static constexpr float kWalk = 5.0f;

    ~HXFestivePinController() override;
    void touchesGrumboWithPos(b2Body* body, const b2Vec2& point) override;
    void moveGrumbo(float dt);
    bool isAvailablePos(const b2Vec2& point) const;

    b2Vec2 grumboPos() const { return grumboPos_; }
    float moveOffset() const { return moveOffset_; }
    bool walking() const { return walking_; }

    std::string className() const override { return "HXFestivePinController"; }

private:
    b2Vec2 grumboPos_{0, 0};
    float moveOffset_ = 0;
    bool walking_ = false;
};
