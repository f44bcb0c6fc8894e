// The entity that keeps a verlet point on a point of a body (the body's frame, metres):
// every frame the point's position follows; its previous position is left alone.
#pragma once

#include <box2d/box2d.h>

#include "core/CGameEntity.h"
#include "items/framework/b2VerletSolver.h"

class CVerletBinder : public CGameEntity {
public:
    CVerletBinder(b2Body* body, const b2Vec2& localPoint, b2VerletPoint* point)
        : body_(body), localPoint_(localPoint), point_(point) {}
    void update() override {
        if (body_ && point_) point_->position = body_->GetWorldPoint(localPoint_);
    }

private:
    b2Body* body_;
    b2Vec2 localPoint_;
    b2VerletPoint* point_;
};
