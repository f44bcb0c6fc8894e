// Flattens the doll's parts one by one under the front of the tank: the flat copy of each
// part the press fixture touched glides towards the press point 7.2 m ahead of and 6.5 m
// below the tank's origin as the tank drives on, shrinking and lying down as it closes in,
// and the real part is pinned there once the copy gets below the point. The delegate (the
// tank) is held weakly: a press still running when the tank has gone stops.
#pragma once

#include <box2d/box2d.h>

#include "platform/Geometry.h"
#include "platform/Object.h"

class HXNodeDrawer;
class HXMouseJointNode;
class QKNode;

class HXGrumboPressDelegate {
public:
    virtual ~HXGrumboPressDelegate() = default;
    virtual void pressedStartedAtPosition(Point p) = 0;
    virtual void pressedFinishedAtPosition(Point p) = 0;
    virtual float time() const = 0;
    virtual float speed() const = 0;
};

class HXPressGrumboComponent : public Object {
public:
    static constexpr float kPressDuration = 5.0f;
    static constexpr float kFlatScale = 0.15f, kFullScale = 1.0f;
    static constexpr float kPressDamage = 83.0f;
    static constexpr float kPressPointX = -7.2f, kPressPointY = -6.5f;  // metres in the tank node

    // The rotation figures of a fake picture at `rotation` degrees.
    static int rotModForRotation(float rotation);
    static float baseRotationForRotation(float rotation) { return rotation - static_cast<float>(rotModForRotation(rotation)); }
    // The press point of the tank node in world space (points).
    static Point pressPointOfNode(QKNode* tankNode);

    ~HXPressGrumboComponent() override;
    void setPressDelegate(HXGrumboPressDelegate* delegate, Object* owner);
    HXGrumboPressDelegate* pressDelegate() const { return owner_.get() ? delegate_ : nullptr; }

    void startPressGrumboPartWithTankNode(b2Body* part, QKNode* tankNode);
    void pressedGrumboPartWithJointNode(HXNodeDrawer* fake, HXMouseJointNode* jointNode);
    void reset();

    // Presses begun and not yet pinned or run out.
    unsigned runningPresses() const { return running_; }

private:
    HXGrumboPressDelegate* delegate_ = nullptr;
    WeakPtr<Object> owner_;
    unsigned running_ = 0;
};
