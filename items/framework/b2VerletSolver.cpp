/*
 * Moves points by their implicit velocity and then corrects their positions until the constraints
 * and the volume are nearly satisfied. Step is meant to run first and SolveConstraints after it;
 * corrections change only the position, so they also change the velocity the next Step sees.
 * Points, constraints and lines are deleted with the solver, so each must come from new and be
 * added once.
 */
#include "items/framework/b2VerletSolver.h"

#include <cmath>

namespace {
constexpr float kTolerance = 0.1f;

template <class T>
void deleteFromLast(cppArray<T*>& list) {
    for (uint32_t i = list.count; i-- > 0;) delete list[i];
    list.clear();
}
}  // namespace

float b2VerletLengthConstraintTwoSide::Solve() {
    b2Vec2 d = pointB->position - pointA->position;
    float len = d.Length();
    b2Vec2 n = d;
    // Only a length above epsilon is divided by; closer points have no usable direction.
    if (len >= b2_epsilon) {
        n = (1.0f / len) * d;
    } else {
        len = 0;
    }
    float target;
    if (len < minLength) {
        target = minLength;
    } else if (len > maxLength) {
        target = maxLength;
    } else {
        return 0;
    }
    // Length 3 with a maximum of 2 gives c = 1, so each point moves 0.5 inward; a negative c
    // pushes them apart.
    const float c = len - target;
    pointA->position += (c / 2) * n;
    pointB->position -= (c / 2) * n;
    return std::fabs(c);
}

float b2VerletLineConstraint::Solve() {
    b2Vec2& p = point->position;
    // This is a true distance only for a normal of unit length: normal (0, 1), offset 0 and y -0.2
    // give -0.2, and y is set to 0.
    const float d = normalX * p.x + normalY * p.y + offset;
    if (d >= 0) return 0;
    p.x -= normalX * d;
    p.y -= normalY * d;
    // Above the tolerance whatever the real correction was, so a moved point forces another pass.
    return 1.0f;
}

b2VerletSolver::b2VerletSolver(const b2Vec2& g) : gravity(g) {}

b2VerletSolver::~b2VerletSolver() {
    deleteFromLast(points);
    deleteFromLast(constraints);
    deleteFromLast(volume.lines);
}

void b2VerletSolver::Step(float dt) {
    const b2Vec2 fall = (dt * dt) * gravity;
    for (b2VerletPoint* p : points) {
        const float e = dt * p->damping;
        const b2Vec2 now = p->position;
        // Equals now + (1 - e) * (now - previous) + fall: from 0.9 to 1 with e 0.1 and no gravity,
        // the point goes on to 1.09.
        p->position = (2 - e) * now - (1 - e) * p->previousPosition + fall;
        p->previousPosition = now;
    }
}

unsigned b2VerletSolver::SolveConstraints(unsigned maxPasses) {
    for (unsigned pass = 0; pass < maxPasses; ++pass) {
        float error = 0;
        for (b2VerletConstraint* c : constraints) error += c->Solve();
        bool moved = false;
        for (b2VerletPoint* p : points) {
            for (const b2Line* l : volume.lines) {
                const float d = b2Dot(l->normal, p->position) + l->offset;
                if (d < 0) {
                    p->position -= d * l->normal;
                    moved = true;
                    break;
                }
            }
            // A pass ends at the first point it pushes back, and the next pass looks at the
            // others.
            if (moved) break;
        }
        // Answers the index of the settled pass, so 0 means the first one was enough; maxPasses
        // means it never settled.
        if (error < kTolerance && !moved) return pass;
    }
    return maxPasses;
}
