// Keeps a node glued to a physics body: every step of the action manager the
// target takes the body's point (relativePosition, metres in the body's frame) in
// points and, when asked, the body's rotation (minus the angle in degrees, plus
// relativeAngle). Never finishes by itself; the body must outlive it, or its owner
// registers it as a destruction listener of the physics world (it then stops
// moving the node when the body goes).
//
// Kept in this header so that the engine library itself needs no physics library.
#pragma once

#include <box2d/box2d.h>

#include "core/HXDestructionListenerProtocol.h"
#include "core/HXWorldGlobals.h"
#include "engine/QKAction.h"
#include "engine/QKBindToNode.h"
#include "engine/QKNode.h"

class QKBindToBody : public QKAction, public HXDestructionListenerProtocol {
public:
    static Ptr<QKBindToBody> actionWithSourceBody(b2Body* body) {
        return actionWithSourceBodyRelativePositionRelativeAngle(body, b2Vec2(0, 0), 0);
    }
    static Ptr<QKBindToBody> actionWithSourceBodyRelativePosition(b2Body* body, const b2Vec2& relativePosition) {
        return actionWithSourceBodyRelativePositionRelativeAngle(body, relativePosition, 0);
    }
    static Ptr<QKBindToBody> actionWithSourceBodyRelativePositionRelativeAngle(b2Body* body,
                                                                               const b2Vec2& relativePosition,
                                                                               float relativeAngle) {
        auto a = make<QKBindToBody>();
        a->initWithSourceBodyRelativePositionRelativeAngle(body, relativePosition, relativeAngle);
        return a;
    }
    static Ptr<QKBindToBody> actionWithSourceBodyRelativePositionUpdateAngle(b2Body* body,
                                                                             const b2Vec2& relativePosition,
                                                                             bool updateAngle) {
        auto a = make<QKBindToBody>();
        a->initWithSourceBodyRelativePositionUpdateAngle(body, relativePosition, updateAngle);
        return a;
    }

    bool initWithSourceBodyRelativePositionRelativeAngle(b2Body* body, const b2Vec2& relativePosition,
                                                         float relativeAngle) {
        followedBody_ = body;
        relativePosition_ = relativePosition;
        relativeAngle_ = relativeAngle;
        updateAngle_ = true;
        return true;
    }
    bool initWithSourceBodyRelativePositionUpdateAngle(b2Body* body, const b2Vec2& relativePosition, bool updateAngle) {
        followedBody_ = body;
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
    b2Body* followedBody() const { return followedBody_; }

    Ptr<QKAction> copy() const override {
        auto a = make<QKBindToBody>();
        a->followedBody_ = followedBody_;
        a->relativePosition_ = relativePosition_;
        a->relativeAngle_ = relativeAngle_;
        a->updateAngle_ = updateAngle_;
        return a;
    }
    bool isDone() const override { return false; }

    void step(float) override {
        auto* node = dynamic_cast<QKNode*>(target_);
        if (!node || !followedBody_) return;
        const b2Transform& xf = followedBody_->GetTransform();
        const float s = xf.q.s, c = xf.q.c, rx = relativePosition_.x, ry = relativePosition_.y;
        const Point world((xf.p.x + c * rx - s * ry) * HXPTMRatio, (xf.p.y + s * rx + c * ry) * HXPTMRatio);
        node->setPosition(qkBindingPositionInParent(node, world));
        if (updateAngle_) node->setRotation(relativeAngle_ - followedBody_->GetAngle() * 57.29578f);
    }

    void sayGoodByeToBody(b2Body* body) override {
        if (body == followedBody_) followedBody_ = nullptr;
    }

private:
    b2Body* followedBody_ = nullptr;
    b2Vec2 relativePosition_{0, 0};
    float relativeAngle_ = 0;
    bool updateAngle_ = true;
};

// The node's binding operations to a body: each runs the binding on the node.
inline void bindToBody(QKNode* node, b2Body* body) {
    if (node) node->runAction(QKBindToBody::actionWithSourceBody(body).get());
}
inline void bindToBodyRelativePosition(QKNode* node, b2Body* body, const b2Vec2& relativePosition) {
    if (node) node->runAction(QKBindToBody::actionWithSourceBodyRelativePosition(body, relativePosition).get());
}
inline void bindToBodyRelativePositionRelativeAngle(QKNode* node, b2Body* body, const b2Vec2& relativePosition,
                                                    float relativeAngle) {
    if (node)
        node->runAction(
            QKBindToBody::actionWithSourceBodyRelativePositionRelativeAngle(body, relativePosition, relativeAngle).get());
}
inline void bindToBodyRelativePositionUpdateAngle(QKNode* node, b2Body* body, const b2Vec2& relativePosition,
                                                  bool updateAngle) {
    if (node)
        node->runAction(
            QKBindToBody::actionWithSourceBodyRelativePositionUpdateAngle(body, relativePosition, updateAngle).get());
}
