// What the two body bindings share: the body, an offset in metres, an angle in
// degrees and whether the angle is applied; their creation operations; and the
// goodbye that clears the body when the physics world destroys it (for an owner
// that registers the binding as a destruction listener).
//
// Kept in headers so that the engine library itself needs no physics library.
#pragma once

#include <box2d/box2d.h>

#include "engine/HXDestructionListenerProtocol.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKAction.h"
#include "engine/QKNode.h"

template <class Derived>
class QKBodyBinding : public QKAction, public HXDestructionListenerProtocol {
public:
    static Ptr<Derived> actionWithSourceBody(b2Body* body) {
        return actionWithSourceBodyRelativePositionRelativeAngle(body, b2Vec2(0, 0), 0);
    }
    static Ptr<Derived> actionWithSourceBodyRelativePosition(b2Body* body, const b2Vec2& relativePosition) {
        return actionWithSourceBodyRelativePositionRelativeAngle(body, relativePosition, 0);
    }
    static Ptr<Derived> actionWithSourceBodyRelativePositionRelativeAngle(b2Body* body, const b2Vec2& relativePosition,
                                                                          float relativeAngle) {
        auto a = make<Derived>();
        a->initWithSourceBodyRelativePositionRelativeAngle(body, relativePosition, relativeAngle);
        return a;
    }
    static Ptr<Derived> actionWithSourceBodyRelativePositionUpdateAngle(b2Body* body, const b2Vec2& relativePosition,
                                                                        bool updateAngle) {
        auto a = make<Derived>();
        a->initWithSourceBodyRelativePositionUpdateAngle(body, relativePosition, updateAngle);
        return a;
    }

    bool initWithSourceBodyRelativePositionRelativeAngle(b2Body* body, const b2Vec2& relativePosition,
                                                         float relativeAngle) {
        set(body, relativePosition, relativeAngle, true);
        return true;
    }
    bool initWithSourceBodyRelativePositionUpdateAngle(b2Body* body, const b2Vec2& relativePosition, bool updateAngle) {
        set(body, relativePosition, 0, updateAngle);
        return true;
    }

    const b2Vec2& relativePosition() const { return relativePosition_; }
    void setRelativePosition(const b2Vec2& p) { relativePosition_ = p; }
    float relativeAngle() const { return relativeAngle_; }
    void setRelativeAngle(float degrees) { relativeAngle_ = degrees; }
    bool updateAngle() const { return updateAngle_; }

    Ptr<QKAction> copy() const override {
        auto a = make<Derived>();
        a->set(body_, relativePosition_, relativeAngle_, updateAngle_);
        return a;
    }
    // Never done: runs until stopped or its target is cleaned up.
    bool isDone() const override { return false; }

    void sayGoodByeToBody(b2Body* body) override {
        if (body == body_) body_ = nullptr;
    }

protected:
    void set(b2Body* body, const b2Vec2& relativePosition, float relativeAngle, bool updateAngle) {
        body_ = body;
        relativePosition_ = relativePosition;
        relativeAngle_ = relativeAngle;
        updateAngle_ = updateAngle;
    }

    b2Body* body_ = nullptr;
    b2Vec2 relativePosition_{0, 0};
    float relativeAngle_ = 0;
    bool updateAngle_ = true;
};
