// Moves a physics body with a node: every step of the action manager the body
// takes the node's point (relativePosition, metres from the node's anchor in its
// own space) and the direction of the node's x axis in world space (plus
// relativeAngle when updateAngle is set). Velocities are left alone. Never
// finishes by itself. It does not register itself with the physics world: an
// owner that may destroy the body while it runs registers it as a destruction
// listener, so that the body's goodbye clears it, or stops it first.
//
// Kept in this header so that the engine library itself needs no physics library.
#pragma once

#include <box2d/box2d.h>

#include <cmath>

#include "core/HXDestructionListenerProtocol.h"
#include "core/HXWorldGlobals.h"
#include "engine/QKAction.h"
#include "engine/QKNode.h"

class QKBindBody : public QKAction, public HXDestructionListenerProtocol {
public:
    static Ptr<QKBindBody> actionWithSourceBody(b2Body* body) {
        return actionWithSourceBodyRelativePositionRelativeAngle(body, b2Vec2(0, 0), 0);
    }
    static Ptr<QKBindBody> actionWithSourceBodyRelativePosition(b2Body* body, const b2Vec2& relativePosition) {
        return actionWithSourceBodyRelativePositionRelativeAngle(body, relativePosition, 0);
    }
    static Ptr<QKBindBody> actionWithSourceBodyRelativePositionRelativeAngle(b2Body* body,
                                                                             const b2Vec2& relativePosition,
                                                                             float relativeAngle) {
        auto a = make<QKBindBody>();
        a->initWithSourceBodyRelativePositionRelativeAngle(body, relativePosition, relativeAngle);
        return a;
    }
    static Ptr<QKBindBody> actionWithSourceBodyRelativePositionUpdateAngle(b2Body* body,
                                                                           const b2Vec2& relativePosition,
                                                                           bool updateAngle) {
        auto a = make<QKBindBody>();
        a->initWithSourceBodyRelativePositionUpdateAngle(body, relativePosition, updateAngle);
        return a;
    }

    bool initWithSourceBodyRelativePositionRelativeAngle(b2Body* body, const b2Vec2& relativePosition,
                                                         float relativeAngle) {
        followingBody_ = body;
        relativePosition_ = relativePosition;
        relativeAngle_ = relativeAngle;
        updateAngle_ = true;
        return true;
    }
    bool initWithSourceBodyRelativePositionUpdateAngle(b2Body* body, const b2Vec2& relativePosition, bool updateAngle) {
        followingBody_ = body;
        relativePosition_ = relativePosition;
        relativeAngle_ = 0;
        updateAngle_ = updateAngle;
        return true;
    }

    const b2Vec2& relativePosition() const { return relativePosition_; }
    void setRelativePosition(const b2Vec2& p) { relativePosition_ = p; }
    float relativeAngle() const { return relativeAngle_; }
    void setRelativeAngle(float degrees) { relativeAngle_ = degrees; }
    bool updateAngle() const { return updateAngle_; }
    b2Body* followingBody() const { return followingBody_; }

    Ptr<QKAction> copy() const override {
        auto a = make<QKBindBody>();
        a->followingBody_ = followingBody_;
        a->relativePosition_ = relativePosition_;
        a->relativeAngle_ = relativeAngle_;
        a->updateAngle_ = updateAngle_;
        return a;
    }
    bool isDone() const override { return false; }

    void step(float) override {
        auto* node = dynamic_cast<QKNode*>(target_);
        if (!node || !followingBody_) return;
        // The library refuses to move bodies inside its step; the next step of the
        // binding catches up.
        if (followingBody_->GetWorld()->IsLocked()) return;
        const float ratio = HXPTMRatio;
        const Point p = node->convertToWorldSpaceAR(Point(relativePosition_.x * ratio, relativePosition_.y * ratio));
        const Point a = node->convertToWorldSpaceAR(Point(1, 0));
        const Point o = node->convertToWorldSpaceAR(Point(0, 0));
        float angle = std::atan2(a.y - o.y, a.x - o.x);
        if (updateAngle_) angle += relativeAngle_ * 0.017453292f;
        const b2Vec2 position(p.x / ratio, p.y / ratio);
        if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(angle)) return;
        followingBody_->SetTransform(position, angle);
    }

    void sayGoodByeToBody(b2Body* body) override {
        if (body == followingBody_) followingBody_ = nullptr;
    }

private:
    b2Body* followingBody_ = nullptr;
    b2Vec2 relativePosition_{0, 0};
    float relativeAngle_ = 0;
    bool updateAngle_ = true;
};
