// Keeps a node glued to a physics body: every step of the action manager the
// target takes the body's point (relativePosition, metres in the body's frame) in
// points and, when asked, the body's rotation (minus the angle in degrees, plus
// relativeAngle). Never finishes by itself; the body must outlive it, or its owner
// registers it as a destruction listener of the physics world (it then stops
// moving the node when the body goes).
#pragma once

#include "engine/QKBindToNode.h"
#include "engine/QKBodyBinding.h"

class QKBindToBody : public QKBodyBinding<QKBindToBody> {
public:
    b2Body* followedBody() const { return body_; }

    void step(float) override {
        auto* node = dynamic_cast<QKNode*>(target_);
        if (!node || !body_) return;
        const b2Transform& xf = body_->GetTransform();
        const float s = xf.q.s, c = xf.q.c, rx = relativePosition_.x, ry = relativePosition_.y;
        const Point world((xf.p.x + c * rx - s * ry) * HXPTMRatio, (xf.p.y + s * rx + c * ry) * HXPTMRatio);
        node->setPosition(qkBindingPositionInParent(node, world));
        if (updateAngle_) node->setRotation(relativeAngle_ - body_->GetAngle() * 57.29578f);
    }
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
