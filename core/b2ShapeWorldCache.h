// World-space copies of a shape's geometry for repeated point tests against a
// shape that does not move in between (particles against fixtures, touches).
// The cache remembers the shape and transform it was built for and is valid only
// for exactly those, so a step or a body moved by SetTransform can never leave a
// stale copy in use.
#pragma once

#include <box2d/box2d.h>

struct b2ShapeWorldCache {
    bool m_isPrebuilt = false;   // valid for m_shape at m_xf
    bool isCustomShape = false;  // a polygon that is not an axis-aligned box
    int32 m_count = 0;
    b2Vec2 m_worldvertices[b2_maxPolygonVertices];
    b2Vec2 m_worldnormals[b2_maxPolygonVertices];
    b2Vec2 m_worldp;  // a circle's centre
    const b2Shape* m_shape = nullptr;
    b2Transform m_xf;

    bool IsValidFor(const b2Shape* shape, const b2Transform& xf) const;
    void Invalidate() { m_isPrebuilt = false; }

    // Builds the copies for the shape at xf; nothing when they are valid already.
    // Polygon: world vertices and normals, for a custom shape only (a box is tested
    // in its own frame and keeps the flag clear). Circle: the world centre.
    void UpdateWorldCache(const b2Shape* shape, const b2Transform& xf);

    // The shape's point test (refreshing the cache first): polygons and circles as
    // b2ShapeTestPoint answers, from the world copies when they are valid.
    bool TestPoint(const b2Shape* shape, const b2Transform& xf, const b2Vec2& p);
};
