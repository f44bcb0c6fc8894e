// A small position-based Verlet solver in metres, independent of the physics world:
// points with an implicit velocity (position minus previous position) and a per-point
// damping, distance constraints, single-point half-plane constraints, a volume of
// half-planes that keeps every point inside, and gravity. The solver owns everything
// added to it. Ropes (HXVerletNode) and liquids drive it.
#pragma once

#include <box2d/box2d.h>

#include "engine/cppArray.h"

// A half-plane: inside where normal·p + offset ≥ 0.
struct b2Line {
    b2Vec2 normal{0, 0};
    float offset = 0;
};

struct b2VerletPoint {
    b2Vec2 position{0, 0};
    b2Vec2 previousPosition{0, 0};
    float damping = 0;  // fraction of the velocity removed per second
};

class b2VerletConstraint {
public:
    // Moves its points; answers the size of the correction (≥ 0).
    virtual float Solve() = 0;
    virtual ~b2VerletConstraint() = default;
};

// A distance constraint between two points.
class b2VerletLengthConstraint : public b2VerletConstraint {};

// Keeps two points between a minimum and a maximum distance, each taking half the correction.
class b2VerletLengthConstraintTwoSide : public b2VerletLengthConstraint {
public:
    b2VerletLengthConstraintTwoSide(b2VerletPoint* a, b2VerletPoint* b, float length)
        : minLength(length), maxLength(length), pointA(a), pointB(b) {}
    float Solve() override;

    float minLength, maxLength;
    b2VerletPoint* pointA;
    b2VerletPoint* pointB;
};

// Keeps one point inside a half-plane.
class b2VerletLineConstraint : public b2VerletConstraint {
public:
    b2VerletLineConstraint(b2VerletPoint* p, const b2Line& line)
        : point(p), normalX(line.normal.x), normalY(line.normal.y), offset(line.offset) {}
    float Solve() override;

    b2VerletPoint* point;
    float normalX, normalY, offset;
};

struct b2Volume {
    cppArray<b2Line*> lines{4};
};

class b2VerletSolver {
public:
    explicit b2VerletSolver(const b2Vec2& gravity);
    ~b2VerletSolver();
    b2VerletSolver(const b2VerletSolver&) = delete;
    b2VerletSolver& operator=(const b2VerletSolver&) = delete;

    void AddPoint(b2VerletPoint* p) { points.append(p); }
    void AddConstraint(b2VerletConstraint* c) { constraints.append(c); }
    void AddLine(b2Line* l) { volume.lines.append(l); }

    // One Verlet step of every point (damped, with gravity).
    void Step(float dt);
    // Passes of every constraint and the volume until the total correction is under
    // 0.1 m with no point outside the volume, at most maxPasses; answers the passes used.
    unsigned SolveConstraints(unsigned maxPasses);

    cppArray<b2VerletPoint*> points{10};
    cppArray<b2VerletConstraint*> constraints{10};
    b2Volume volume;
    b2Vec2 gravity;
};
