// Draws the physics world over the scene for debugging: shapes and joints in
// points (metres times the ratio). Draws only while a GL context is current.
#pragma once

#include <box2d/box2d.h>

class HXDebugDraw : public b2Draw {
public:
    explicit HXDebugDraw(float pointsPerMetre) : ratio_(pointsPerMetre) {}
    float ratio() const { return ratio_; }

    void DrawPolygon(const b2Vec2* vertices, int32 count, const b2Color& color) override;
    void DrawSolidPolygon(const b2Vec2* vertices, int32 count, const b2Color& color) override;
    void DrawCircle(const b2Vec2& center, float radius, const b2Color& color) override;
    void DrawSolidCircle(const b2Vec2& center, float radius, const b2Vec2& axis, const b2Color& color) override;
    void DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& color) override;
    void DrawTransform(const b2Transform& xf) override;
    void DrawPoint(const b2Vec2& p, float size, const b2Color& color) override;

private:
    void lines(const b2Vec2* v, int32 count, unsigned mode, const b2Color& c, float alpha);
    float ratio_;
};
