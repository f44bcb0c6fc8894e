// The physics world's published values. The world writes them when it is
// created and clears the pointers when it goes; everybody else only reads them.
// Kept free of the physics library's headers so that any layer can read the
// world's size without linking against the game core.
#pragma once

#include "platform/Geometry.h"

class b2World;
class b2Body;

// Points per metre: 15 times the content scale, written once at start-up.
inline float HXPTMRatio = 15.0f;

// Lengths and points in metres as points.
inline float HXPointsFromMetres(float metres) { return metres * HXPTMRatio; }
inline Point HXPointFromMetres(float x, float y) { return Point(x * HXPTMRatio, y * HXPTMRatio); }
// Anything with an x and a y in metres (a b2Vec2) as a point.
template <class V>
Point HXPointFromMetres(const V& metres) {
    return HXPointFromMetres(metres.x, metres.y);
}

// The live world and its static ground body; null while no physics world exists.
inline b2World* HXWorld = nullptr;
inline b2Body* HXGroundBody = nullptr;

// The world's size in metres (window size over HXPTMRatio) and its half.
inline Point HXWorldCenter;
inline Point HXWorldSize;

// Whether a point in metres lies inside the world's rectangle (edges included).
inline bool HXWorldContainsPoint(float x, float y) {
    return x >= 0 && y >= 0 && x <= HXWorldSize.x && y <= HXWorldSize.y;
}

// The ground level in metres (the top face of the bottom edge) of the last world
// created; 0 before any world exists.
inline float HXWorldGroundLevel = 0.0f;

// The ground level in metres, the bottom of the play field. A caller that comes
// before the first world gets 0 without freezing 0 for the callers after it.
inline float HXGroundHeight() { return HXWorldGroundLevel; }
