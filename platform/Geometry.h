// Plain geometry and colour records shared by every layer: points, sizes,
// rectangles, affine transforms (a, b, c, d, tx, ty as the platform's), and the
// engine's byte and float colours.
#pragma once

#include <cmath>
#include <cstdint>

// Angles in floats: π, 2π, and the factors from radians to degrees and back.
inline constexpr float kAnglePi = 3.14159265358979f;
inline constexpr float kAngleTwoPi = 2 * kAnglePi;
// Both factors are rounded floats, so an angle taken to degrees and back can differ in its last
// bits; compare such angles with a tolerance.
inline constexpr float kAngleRadToDeg = 57.29578f;
inline constexpr float kAngleDegToRad = kAnglePi / 180.0f;

struct Point {
    float x = 0, y = 0;
    constexpr Point() = default;
    constexpr Point(float x_, float y_) : x(x_), y(y_) {}
    constexpr Point operator+(Point o) const { return {x + o.x, y + o.y}; }
    constexpr Point operator-(Point o) const { return {x - o.x, y - o.y}; }
    constexpr Point operator-() const { return {-x, -y}; }
    constexpr Point operator*(float s) const { return {x * s, y * s}; }
    // The divisor must not be 0: nothing checks it, and float division then gives infinities or
    // NaN.
    constexpr Point operator/(float s) const { return {x / s, y / s}; }
    Point& operator+=(Point o) { x += o.x; y += o.y; return *this; }
    Point& operator-=(Point o) { x -= o.x; y -= o.y; return *this; }
    Point& operator*=(float s) { x *= s; y *= s; return *this; }
    // Exact comparison, so results of different calculations seldom match, and a point holding NaN
    // is not even equal to itself.
    constexpr bool operator==(const Point& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const Point& o) const { return !(*this == o); }
    float length() const { return std::sqrt(x * x + y * y); }
    // Saves the square root when only comparing, but the limit must be squared too: (3, 4) gives
    // 25 here and 5 from length().
    float lengthSQ() const { return x * x + y * y; }
    float dot(Point o) const { return x * o.x + y * o.y; }
    // The sign tells the side: (1, 0) cross (0, 1) is 1, the swapped pair gives -1, and parallel
    // vectors give 0.
    float cross(Point o) const { return x * o.y - y * o.x; }
    // A zero vector has no direction and comes back as (0, 0), which avoids dividing by zero;
    // callers can't count on a length of 1.
    Point normalized() const { float l = length(); return l > 0 ? Point{x / l, y / l} : Point{}; }
    float distance(Point o) const { return (*this - o).length(); }
};

struct Size {
    float width = 0, height = 0;
    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    constexpr bool operator!=(const Size& o) const { return !(*this == o); }
    constexpr Size operator*(float s) const { return {width * s, height * s}; }
};

struct Rect {
    Point origin;
    Size size;
    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Point o, Size s) : origin(o), size(s) {}
    // Compares the stored fields, not the area covered: (10, 0, -4, 1) and (6, 0, 4, 1) cover the
    // same ground but are unequal.
    constexpr bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
    constexpr bool operator!=(const Rect& o) const { return !(*this == o); }
    // Width and height may be negative, the rectangle then reaching back from its origin. With x
    // 10 and width -4, minX is 6 and maxX is 10, so code that needs ordered edges must use these
    // four methods rather than origin and size.
    float minX() const { return size.width >= 0 ? origin.x : origin.x + size.width; }
    float maxX() const { return size.width >= 0 ? origin.x + size.width : origin.x; }
    float minY() const { return size.height >= 0 ? origin.y : origin.y + size.height; }
    float maxY() const { return size.height >= 0 ? origin.y + size.height : origin.y; }
    // Needs no test of the sign: x 10 with width -4 gives 8, halfway between 6 and 10.
    float midX() const { return origin.x + size.width / 2; }
    float midY() const { return origin.y + size.height / 2; }
    // The low edges belong to the rectangle and the high ones do not, so two rectangles side by
    // side never both claim a point on their common edge, and one of zero size contains nothing.
    bool containsPoint(Point p) const { return p.x >= minX() && p.x < maxX() && p.y >= minY() && p.y < maxY(); }
    // Rectangles that merely touch do not intersect. One of zero width lying strictly inside
    // another still does, so test isEmpty() first where that matters.
    bool intersects(const Rect& o) const {
        return !(o.minX() >= maxX() || o.maxX() <= minX() || o.minY() >= maxY() || o.maxY() <= minY());
    }
    bool isEmpty() const { return size.width == 0 || size.height == 0; }
};

// The platform's affine transform: (x, y) maps to (a x + c y + tx, b x + d y + ty).
struct AffineTransform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    static constexpr AffineTransform identity() { return {}; }
    static constexpr AffineTransform make(float a, float b, float c, float d, float tx, float ty) {
        AffineTransform t;
        t.a = a; t.b = b; t.c = c; t.d = d; t.tx = tx; t.ty = ty;
        return t;
    }
    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Leaves out tx and ty, as directions and offsets must not move with the origin: under a shift
    // of (5, 0), (1, 0) stays (1, 0), while apply gives (6, 0).
    Point applyVector(Point p) const { return {a * p.x + c * p.y, b * p.x + d * p.y}; }
    Rect apply(const Rect& r) const;  // the axis-aligned box of the four transformed corners
    // This transform followed by o (the platform's concatenation order).
    AffineTransform concat(const AffineTransform& o) const {
        // Order matters: doubling and then shifting by 10 takes x = 1 to 12, while shifting first
        // and then doubling takes it to 22.
        return make(a * o.a + b * o.c, a * o.b + b * o.d, c * o.a + d * o.c, c * o.b + d * o.d,
                    tx * o.a + ty * o.c + o.tx, tx * o.b + ty * o.d + o.ty);
    }
    AffineTransform inverted() const;
    bool operator==(const AffineTransform& o) const {
        return a == o.a && b == o.b && c == o.c && d == o.d && tx == o.tx && ty == o.ty;
    }
};

inline Rect AffineTransform::apply(const Rect& r) const {
    // All four corners are needed, since a rotation can make any of them the extreme one. A
    // quarter turn (b = 1, c = -1, a = d = 0) takes (0, 0, 2, 1) to (-1, 0, 1, 2).
    Point p[4] = {apply(Point(r.minX(), r.minY())), apply(Point(r.maxX(), r.minY())),
                  apply(Point(r.minX(), r.maxY())), apply(Point(r.maxX(), r.maxY()))};
    // Starts from a real corner; starting from zeros would stretch the box to the origin.
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (auto& q : p) {
        x0 = std::fmin(x0, q.x); x1 = std::fmax(x1, q.x);
        y0 = std::fmin(y0, q.y); y1 = std::fmax(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

inline AffineTransform AffineTransform::inverted() const {
    float det = a * d - b * c;
    if (det == 0) return *this;  // the platform answers the transform unchanged
    float id = 1.0f / det;
    // The shift is undone through the inverse matrix: for scale 2 and tx 10, det is 4 and the
    // result has scale 0.5 and tx -5, which takes 12 back to 1.
    return make(d * id, -b * id, -c * id, a * id, (c * ty - d * tx) * id, (b * tx - a * ty) * id);
}

struct qkColor3B {
    uint8_t r = 0, g = 0, b = 0;
    constexpr bool operator==(const qkColor3B& o) const { return r == o.r && g == o.g && b == o.b; }
    constexpr bool operator!=(const qkColor3B& o) const { return !(*this == o); }
};
struct qkColor4B {
    // The default has alpha 0 as well, so an unset colour is transparent black.
    uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const qkColor4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    constexpr bool operator!=(const qkColor4B& o) const { return !(*this == o); }
};
struct qkColor4F {
    float r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const qkColor4F& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    constexpr bool operator!=(const qkColor4F& o) const { return !(*this == o); }
};

constexpr qkColor3B qkWHITE{255, 255, 255};
constexpr qkColor3B qkBLACK{0, 0, 0};
