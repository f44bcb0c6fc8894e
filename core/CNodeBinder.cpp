/*
 * Copies a body's transform onto a node, once at construction and again on each update, scaled by
 * HXPTMRatio.
 */
#include "core/CNodeBinder.h"

#include "engine/HXWorldGlobals.h"

CNodeBinder<b2Body*>::CNodeBinder(QKNode* node, b2Body* body, bool bindRotation, bool bindPosition,
                                  float rotationOffset, const b2Vec2& localOffset)
    : node_(node),
      source_(body),
      bindRotation_(bindRotation),
      bindPosition_(bindPosition),
      rotationOffset_(rotationOffset),
      localOffset_(localOffset),
      initialLocalOffset_(localOffset) {
    update();
}

CNodeBinder<b2Body*>::~CNodeBinder() { node_ = nullptr; }

void CNodeBinder<b2Body*>::update() {
    if (!node_) return;
    Point position;
    float rotation;
    if (b2Body* body = source_.body) {
        // The offset is turned with the body before it is added, so it stays fixed to it: a body
        // at (2, 3) turned 90° with offset (1, 0) gives (2, 4).
        b2Vec2 p = body->GetPosition() + b2Mul(body->GetTransform().q, localOffset_);
        position = Point(p.x * HXPTMRatio, p.y * HXPTMRatio);
        // Box2D angles grow counterclockwise, hence the minus: π/2 with a rotation offset of 10
        // gives -80.
        rotation = -body->GetAngle() * kAngleRadToDeg + rotationOffset_;
    } else {
        position = Point(localOffset_.x, localOffset_.y);
        rotation = rotationOffset_;
    }
    if (bindPosition_) node_->setPosition(position);
    if (bindRotation_) node_->setRotation(rotation);
}
