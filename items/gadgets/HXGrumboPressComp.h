// Flattens the doll's parts under the sixteen-ton weight: each part the weight touches is
// squashed to the ground in a tenth of a second and pinned there by the doll's press
// effect. The weight (its delegate, held weakly) hears of the first and the sixth part.
#pragma once

#include <box2d/box2d.h>

#include "platform/Object.h"

class HXNodeDrawer;
class HXMouseJointNode;
class QKNode;

// What the weight hears of its presses.
class HXGrumboPresDelegate {
public:
    virtual ~HXGrumboPresDelegate() = default;
    virtual void pressedStarted() = 0;
    virtual void pressedFinished() = 0;
    // Whether the weight has landed (the doll may come back only then).
    virtual bool isDropToGround() const = 0;
    // The weight's body, or null.
    virtual b2Body* pressingBody() const = 0;
};

class HXGrumboPressComp : public Object {
public:
    static constexpr float kPressDuration = 0.1f;
    static constexpr float kFlatScaleY = 0.15f;
    static constexpr float kPressHeight = 2.0f;   // metres: where the squashed part lies
    static constexpr float kPressDamage = 83.0f;
    static constexpr float kReviveDistance = 5.0f;  // metres between the weight and every pressed part

    ~HXGrumboPressComp() override;
    // The delegate is the owner of the component, an object too.
    void setDelegate(HXGrumboPresDelegate* delegate, Object* owner);
    HXGrumboPresDelegate* delegate() const { return owner_.get() ? delegate_ : nullptr; }

    void startPressGrumboPartWithNode(b2Body* part, QKNode* unused);
    void pressedGrumboPartWithJointNode(HXNodeDrawer* fake, HXMouseJointNode* jointNode);
    bool isGrumboCanAlive();
    void reset();

private:
    HXGrumboPresDelegate* delegate_ = nullptr;
    WeakPtr<Object> owner_;
};
