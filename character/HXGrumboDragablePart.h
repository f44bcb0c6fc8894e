// The drag handle of one part of the character: the game layer offers it touches;
// a finger that takes the part pulls it with a mouse joint from the ground body.
// Its pull count is the finger (0 or 1) plus the items that pull the part.
#pragma once

#include <box2d/box2d.h>

#include "core/HXDragableItemProtocol.h"
#include "platform/Object.h"

class HXGrumboDragProtocol;

class HXGrumboDragablePart : public Object, public HXDragableItemProtocol {
public:
    static constexpr float kForcePerMass = 30000.0f;
    static constexpr float kFrequency = 30.0f;
    static constexpr float kDampingRatio = 0.7f;

    static Ptr<HXGrumboDragablePart> dragablePartWithPartAndDelegate(b2Body* part, HXGrumboDragProtocol* delegate);
    HXGrumboDragablePart() = default;
    ~HXGrumboDragablePart() override;
    bool initWithPartAndDelegate(b2Body* part, HXGrumboDragProtocol* delegate);

    bool queryTouchPoint(const b2Vec2& point) override;
    void attachToPoint(const b2Vec2& point) override;
    void moveAttachPointTo(const b2Vec2& point) override;
    void deattach() override;

    b2Body* part() const { return part_; }
    b2MouseJoint* dragJoint() const { return dragJoint_; }
    bool attached() const { return attached_; }
    void setAttached(bool a) { attached_ = a; }
    unsigned stretchSources() const { return stretchSources_; }
    void setStretchSources(unsigned n) { stretchSources_ = n; }
    // One pull more or less; the count never goes below zero (false when it was zero).
    void addStretchSource() { ++stretchSources_; }
    bool removeStretchSource();
    // The joint went with its body: forget it (the physics world's goodbye).
    void dragJointWasDestroyed() { dragJoint_ = nullptr; }
    // The part's body went (destroyed by someone else): the handle holds nothing more.
    void partWasDestroyed() {
        part_ = nullptr;
        dragJoint_ = nullptr;
        attached_ = false;
    }
    // The delegate is going.
    void clearDelegate() { delegate_ = nullptr; }

private:
    b2Body* part_ = nullptr;  // the character's, which outlives its handles
    b2MouseJoint* dragJoint_ = nullptr;
    HXGrumboDragProtocol* delegate_ = nullptr;  // the touch handler, which owns this handle
    bool attached_ = false;
    unsigned stretchSources_ = 0;
};
