/*
 * Draws Box2D's debug shapes as plain OpenGL lines, fans and points. The shape methods build
 * vertices in world units and hand them to lines(), which scales them by ratio_, sets the GL
 * state, draws and sets the state back. Without a current GL context nothing is drawn.
 */
#include "core/HXDebugDraw.h"

#include <cmath>

#include "engine/QKGL.h"

namespace {
constexpr int kCircleSegments = 16;
}

// Untextured, uncoloured vertex arrays for the draw; the usual arrays come back after.
void HXDebugDraw::lines(const b2Vec2* v, int32 count, unsigned mode, const b2Color& c, float alpha) {
    if (count <= 0 || !qkGLContextIsCurrent()) return;
    // Two floats per vertex. With Box2D's default of 8 polygon vertices the circle bound wins: 16
    // + 2 = 18 vertices, 36 floats.
    GLfloat pts[2 * (kCircleSegments + 2 > b2_maxPolygonVertices ? kCircleSegments + 2 : b2_maxPolygonVertices)];
    // Longer lists are cut to 18 vertices, the bound that keeps the loop inside the buffer.
    const int32 n = count > kCircleSegments + 2 ? kCircleSegments + 2 : count;
    for (int32 i = 0; i < n; ++i) {
        pts[2 * i] = v[i].x * ratio_;
        pts[2 * i + 1] = v[i].y * ratio_;
    }
    glDisable(GL_TEXTURE_2D);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    // The colour is multiplied by alpha beforehand: (1, 0.5, 0) at 0.5 becomes (0.5, 0.25, 0,
    // 0.5).
    glColor4f(c.r * alpha, c.g * alpha, c.b * alpha, alpha);
    // GL keeps only the address of this stack array, so the draw has to happen before the method
    // returns.
    glVertexPointer(2, GL_FLOAT, 0, pts);
    qkDrawArrays(mode, 0, n);
    // The current colour persists in GL, so white is restored to keep this tint off later draws
    // that use no colour array.
    glColor4f(1, 1, 1, 1);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnable(GL_TEXTURE_2D);
}

void HXDebugDraw::DrawPolygon(const b2Vec2* v, int32 count, const b2Color& c) { lines(v, count, GL_LINE_LOOP, c, 1); }

void HXDebugDraw::DrawSolidPolygon(const b2Vec2* v, int32 count, const b2Color& c) {
    // The half-transparent fill goes first so that the opaque outline lies on top.
    lines(v, count, GL_TRIANGLE_FAN, c, 0.5f);
    lines(v, count, GL_LINE_LOOP, c, 1);
}

void HXDebugDraw::DrawCircle(const b2Vec2& centre, float radius, const b2Color& c) {
    b2Vec2 v[kCircleSegments];
    for (int i = 0; i < kCircleSegments; ++i) {
        // Sixteen steps of 22.5°: i = 4 gives π/2, the topmost point. The line loop closes itself,
        // so the first point is not repeated.
        const float a = 2.0f * b2_pi * i / kCircleSegments;
        v[i] = centre + radius * b2Vec2(std::cos(a), std::sin(a));
    }
    lines(v, kCircleSegments, GL_LINE_LOOP, c, 1);
}

void HXDebugDraw::DrawSolidCircle(const b2Vec2& centre, float radius, const b2Vec2& axis, const b2Color& c) {
    b2Vec2 v[kCircleSegments];
    for (int i = 0; i < kCircleSegments; ++i) {
        const float a = 2.0f * b2_pi * i / kCircleSegments;
        v[i] = centre + radius * b2Vec2(std::cos(a), std::sin(a));
    }
    lines(v, kCircleSegments, GL_TRIANGLE_FAN, c, 0.5f);
    lines(v, kCircleSegments, GL_LINE_LOOP, c, 1);
    // The radius along the body's axis makes its rotation visible.
    DrawSegment(centre, centre + radius * axis, c);
}

void HXDebugDraw::DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& c) {
    const b2Vec2 v[2] = {p1, p2};
    lines(v, 2, GL_LINES, c, 1);
}

void HXDebugDraw::DrawTransform(const b2Transform& xf) {
    // In world units, so the drawn length is 0.4 times ratio_.
    const float axis = 0.4f;
    DrawSegment(xf.p, xf.p + axis * xf.q.GetXAxis(), b2Color(1, 0, 0));
    DrawSegment(xf.p, xf.p + axis * xf.q.GetYAxis(), b2Color(0, 1, 0));
}

void HXDebugDraw::DrawPoint(const b2Vec2& p, float size, const b2Color& c) {
    // Checked here as well because glPointSize runs before lines() makes its own check.
    if (!qkGLContextIsCurrent()) return;
    glPointSize(size);
    lines(&p, 1, GL_POINTS, c, 1);
    glPointSize(1);
}
