// Moves a physics body with a node: every step of the action manager the body
// takes the node's point (relativePosition, metres from the node's anchor in its
// own space) and the direction of the node's x axis in world space (plus
// relativeAngle when updateAngle is set). Velocities are left alone. Never
// finishes by itself. It does not register itself with the physics world: an
// owner that may destroy the body while it runs registers it as a destruction
// listener, so that the body's goodbye clears it, or stops it first.
#pragma once

#include <cmath>

#include "engine/QKBodyBinding.h"

class QKBindBody : public QKBodyBinding<QKBindBody> {
public:
    b2Body* followingBody() const { return body_; }

    void step(float) override {
        auto* node = dynamic_cast<QKNode*>(target_);
        if (!node || !body_) return;
        // The library refuses to move bodies inside its step; the next step of the
        // binding catches up.
        if (body_->GetWorld()->IsLocked()) return;
        const float ratio = HXPTMRatio;
        const Point p = node->convertToWorldSpaceAR(Point(relativePosition_.x * ratio, relativePosition_.y * ratio));
        const Point a = node->convertToWorldSpaceAR(Point(1, 0));
        const Point o = node->convertToWorldSpaceAR(Point(0, 0));
        float angle = std::atan2(a.y - o.y, a.x - o.x);
        if (updateAngle_) angle += relativeAngle_ * 0.017453292f;
        const b2Vec2 position(p.x / ratio, p.y / ratio);
        if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(angle)) return;
        body_->SetTransform(position, angle);
    }
};
