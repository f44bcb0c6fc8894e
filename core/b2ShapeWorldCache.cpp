/*
 * Answers point tests from world-space geometry that is rebuilt when the shape or its transform
 * differs from the last build. TestPoint refreshes first, then uses the copies if they are valid
 * and otherwise falls back to b2ShapeTestPoint, as for boxes, edges, chains and null.
 */
#include "core/b2ShapeWorldCache.h"

#include "core/b2Additions.h"

namespace {
bool sameTransform(const b2Transform& a, const b2Transform& b) {
    return a.p.x == b.p.x && a.p.y == b.p.y && a.q.s == b.q.s && a.q.c == b.q.c;
}
}  // namespace

bool b2ShapeWorldCache::IsValidFor(const b2Shape* shape, const b2Transform& xf) const {
    // Address and transform are the whole key: a shape edited in place needs Invalidate first.
    return m_isPrebuilt && m_shape == shape && sameTransform(m_xf, xf);
}

void b2ShapeWorldCache::UpdateWorldCache(const b2Shape* shape, const b2Transform& xf) {
    if (!shape || IsValidFor(shape, xf)) return;
    // Cleared before the key changes, so paths that return without copies leave the cache invalid.
    m_isPrebuilt = false;
    m_shape = shape;
    m_xf = xf;
    switch (shape->GetType()) {
        case b2Shape::e_polygon: {
            const auto* poly = static_cast<const b2PolygonShape*>(shape);
            isCustomShape = b2PolygonShapeIsCustomShape(*poly);
            if (!isCustomShape) return;
            m_count = poly->m_count;
            for (int32 i = 0; i < m_count; ++i) {
                m_worldvertices[i] = b2Mul(xf, poly->m_vertices[i]);
                // Normals are directions, so they are only rotated.
                m_worldnormals[i] = b2Mul(xf.q, poly->m_normals[i]);
            }
            m_isPrebuilt = true;
            return;
        }
        case b2Shape::e_circle: {
            const auto* circle = static_cast<const b2CircleShape*>(shape);
            isCustomShape = false;
            m_worldp = (circle->m_p.x == 0.0f && circle->m_p.y == 0.0f) ? xf.p : b2Mul(xf, circle->m_p);
            m_isPrebuilt = true;
            return;
        }
        default:
            isCustomShape = false;
            return;
    }
}

bool b2ShapeWorldCache::TestPoint(const b2Shape* shape, const b2Transform& xf, const b2Vec2& p) {
    UpdateWorldCache(shape, xf);
    if (!IsValidFor(shape, xf)) return b2ShapeTestPoint(shape, xf, p);
    if (shape->GetType() == b2Shape::e_circle) {
        const b2Vec2 d = p - m_worldp;
        return b2Dot(d, d) <= shape->m_radius * shape->m_radius;
    }
    // Inside means not in front of any edge; a point exactly on one gives 0 and counts as inside.
    for (int32 i = 0; i < m_count; ++i)
        if (b2Dot(p - m_worldvertices[i], m_worldnormals[i]) > 0.0f) return false;
    return true;
}
