// The play field's point query: over an area it keeps the first dynamic fixture that
// contains the point, unless a jelly body (kind 68) contains it too, which wins and
// ends the query.
#pragma once

#include <box2d/box2d.h>

#include "core/GameObjectData.h"

class QueryCallback : public b2QueryCallback {
public:
    static constexpr int32_t kKindJelly = 68;

    explicit QueryCallback(const b2Vec2& p) : point(p) {}
    // The fixture the query keeps over the box p ± halfSize; null without a world.
    static b2Fixture* fixtureAt(b2World* world, const b2Vec2& p, float halfSize) {
        if (!world) return nullptr;
        QueryCallback query(p);
        b2AABB box;
        box.lowerBound = p - b2Vec2(halfSize, halfSize);
        box.upperBound = p + b2Vec2(halfSize, halfSize);
        world->QueryAABB(&query, box);
        return query.found;
    }
    bool ReportFixture(b2Fixture* fixture) override {
        b2Body* body = fixture->GetBody();
        if (body->GetType() != b2_dynamicBody) return true;
        if (!fixture->TestPoint(point)) return true;
        if (!found) {
            found = fixture;
            return true;
        }
        const GameObjectData* d = HXBodyData(body);
        if (d && d->kind == kKindJelly) {
            found = fixture;
            return false;
        }
        return true;
    }
    b2Vec2 point;
    b2Fixture* found = nullptr;
};
