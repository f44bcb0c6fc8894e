// The entity that keeps a half-plane on a body: the line through a point of the body (its
// frame) with a normal turned with the body; inside where normal·q + offset ≥ 0.
#pragma once

#include <box2d/box2d.h>

#include "core/CGameEntity.h"
#include "items/framework/b2VerletSolver.h"

class CLineBinder : public CGameEntity {
public:
    CLineBinder(b2Body* body, b2Line* line, const b2Vec2& localPoint, const b2Vec2& localNormal)
        : body_(body), line_(line), localPoint_(localPoint), localNormal_(localNormal) {}
    void update() override {
        if (!body_ || !line_) return;
        b2Vec2 n = body_->GetWorldVector(localNormal_);
        if (n.Length() >= b2_epsilon) n.Normalize();
        const b2Vec2 w = body_->GetWorldPoint(localPoint_);
        line_->normal = n;
        line_->offset = -b2Dot(n, w);
    }

private:
    b2Body* body_;
    b2Line* line_;
    b2Vec2 localPoint_, localNormal_;
};
