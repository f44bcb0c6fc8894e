/*
 * Simulates a rope as a chain of verlet points in metres and draws it as a textured stroke in
 * points. Initialisation builds the solver, the points and the length constraints between
 * neighbours, then schedules update. Each update steps the solver, holds the allowed ends at the
 * positions the config reports, and passes the resulting path to the stroke's vertices. The shape
 * methods edit the same points and constraints, so their effect is drawn at the next update.
 */
#include "items/framework/HXVerletNode.h"

#include <cmath>

#include "engine/HXWorldGlobals.h"
#include "engine/QKScheduler.h"
#include "engine/QKTextureCache.h"
#include "platform/ClassRegistry.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXVerletNode, HXStrokeNode);

namespace {
// Constraint passes per update: more make the rope stiffer and cost more time.
constexpr unsigned kPasses = 10;

// The fixed value serves ropes made while no world exists.
b2Vec2 worldGravity() { return HXWorld ? HXWorld->GetGravity() : b2Vec2(0, -30); }
}  // namespace

Ptr<HXVerletNode> HXVerletNode::verletNodeWithBodyAAndBodyBPointsCountSegmentsCountAndLengthFileName(
    b2Body* a, b2Body* b, unsigned points, unsigned segments, float length, const std::string& file) {
    return verletNodeWithConfigPointsCountSegmentsCountAndLengthFileName(HXVerletNodeConfigBody(a, b), points,
                                                                         segments, length, file);
}

Ptr<HXVerletNode> HXVerletNode::verletNodeWithConfigPointsCountSegmentsCountAndLengthFileName(
    const HXVerletNodeConfig& config, unsigned points, unsigned segments, float length, const std::string& file) {
    return verletNodeWithConfigPointsCountSegmentsCountAndLengthFileNameGravity(config, points, segments, length,
                                                                                file, worldGravity());
}

// The other factories end here; a failed initialisation gives a null pointer.
Ptr<HXVerletNode> HXVerletNode::verletNodeWithConfigPointsCountSegmentsCountAndLengthFileNameGravity(
    const HXVerletNodeConfig& config, unsigned points, unsigned segments, float length, const std::string& file,
    const b2Vec2& gravity) {
    auto n = make<HXVerletNode>();
    return n->initWithConfigPointsCountSegmentsCountAndLengthFileNameGravity(config, points, segments, length, file,
                                                                             gravity)
               ? n
               : Ptr<HXVerletNode>();
}

HXVerletNode::HXVerletNode() = default;
// The solver deletes the points and constraints; the lists here only point at them.
HXVerletNode::~HXVerletNode() = default;

bool HXVerletNode::initWithConfigPointsCountSegmentsCountAndLengthFileName(const HXVerletNodeConfig& config,
                                                                           unsigned points, unsigned segments,
                                                                           float length, const std::string& file) {
    return initWithConfigPointsCountSegmentsCountAndLengthFileNameGravity(config, points, segments, length, file,
                                                                          worldGravity());
}

bool HXVerletNode::initWithConfigPointsCountSegmentsCountAndLengthFileNameGravity(
    const HXVerletNodeConfig& config, unsigned points, unsigned segments, float length, const std::string& file,
    const b2Vec2& gravity) {
    return initWithConfigPointsCountSegmentsCountAndLengthTextureGravity(
        config, points, segments, length, QKTextureCache::sharedTextureCache()->addImage(file), gravity);
}

bool HXVerletNode::initWithConfigPointsCountSegmentsCountAndLengthTextureGravity(const HXVerletNodeConfig& config,
                                                                                 unsigned points, unsigned segments,
                                                                                 float length, QKTexture2D* texture,
                                                                                 const b2Vec2& gravity) {
    // Later code divides by the number of points, so zero is refused before anything is built.
    if (points == 0) {
        QKLog("verlet node: a rope needs at least one point");
        return false;
    }
    if (!initWithTextureAndSegmentsCount(texture, segments)) return false;
    // Cloned because the caller's config may be a temporary, as in the factory that takes two
    // bodies.
    config_.reset(config.clone());
    solver_ = std::make_unique<b2VerletSolver>(gravity);
    verletPoints_ = cppArray<b2VerletPoint*>(points);
    for (unsigned i = 0; i < points; ++i) {
        auto* p = new b2VerletPoint;
        solver_->AddPoint(p);
        verletPoints_.append(p);
    }
    layOutPoints(config_->positionA(), config_->positionB());
    if (points != 1) {
        verletConstraints_ = cppArray<b2VerletLengthConstraint*>(points - 1);
        for (unsigned i = 0; i + 1 < points; ++i) {
            // The length is divided by the points, not by the gaps, which matches the spacing of
            // layOutPoints and the division in setLength.
            auto* c = new b2VerletLengthConstraintTwoSide(verletPoints_[i], verletPoints_[i + 1],
                                                          length / static_cast<float>(points));
            solver_->AddConstraint(c);
            verletConstraints_.append(c);
        }
    }
    path_ = cppArray<b2Vec2>(points);
    sagging_ = 1;
    // It simulates from now on, on the stage or not, until someone unschedules it (a
    // clean-up on removal does).
    QKScheduler::sharedScheduler()->scheduleUpdateForTargetPriorityPaused(this, 0, false);
    return true;
}

void HXVerletNode::onExit() {
    // The base call comes first, so that a pause made there is undone by the resume.
    HXStrokeNode::onExit();
    QKScheduler::sharedScheduler()->resumeTarget(this);  // leaving the stage does not stop the rope
}

// ---- simulation ---------------------------------------------------------------------------------

void HXVerletNode::pinEnds() {
    const uint32_t n = verletPoints_.count;
    if (n == 0) return;
    // A verlet point's speed is the difference between its two positions, so both are set to hold
    // an end without giving it speed. An end that isn't allowed stays free. In a rope of one point
    // both ends are the same point, and B wins.
    if (config_->allowForA()) {
        b2VerletPoint* p = verletPoints_[0];
        p->position = p->previousPosition = config_->positionA();
    }
    if (config_->allowForB()) {
        b2VerletPoint* p = verletPoints_[n - 1];
        p->position = p->previousPosition = config_->positionB();
    }
}

void HXVerletNode::update(float dt) {
    if (!solver_) return;
    Ptr<HXVerletNode> keep(this);  // a closure may take the rope off the stage
    if (preStep_) preStep_(this);
    // Runs after the pre-step closure, so the length fits ends which that closure has moved.
    if (autoLength_) setLength(-1);
    solver_->Step(dt);
    // The step moves the end points too. They are put back before solving, so the constraints pull
    // toward the true ends, and again afterwards, because solving shifts them.
    pinEnds();
    solver_->SolveConstraints(kPasses);
    pinEnds();
    // Runs only with both ends held, and before the path is read, so changes it makes to the
    // points show in this update.
    if (specialSolve_ && allowForA() && allowForB()) specialSolve_(this);
    path_.clear();
    for (const b2VerletPoint* p : verletPoints_) path_.append(HXPTMRatio * p->position);
    // With one point per segment the path is used as it is; otherwise, say 4 points for 20
    // segments, it goes through the Bezier version.
    if (verletPoints_.count == segmentsCount_) {
        updateVertices(path_);
    } else {
        updateVerticesBezier(path_);
    }
    if (updateCallback_) updateCallback_(this);
}

// ---- shape and parameters ---------------------------------------------------------------------------

void HXVerletNode::setLength(float length) {
    // A negative length means the distance between the ends times the sagging: ends 5 m apart with
    // sagging 1.2 give 6 m, or 0.6 m per constraint with 10 points.
    if (length < 0) length = sagging_ * (positionB() - positionA()).Length();
    const float segment = length / static_cast<float>(verletPoints_.count);
    for (b2VerletLengthConstraint* c : verletConstraints_) {
        // The cast holds because initialisation creates only two-sided constraints. Equal limits
        // fix each gap at one length instead of a range.
        auto* two = static_cast<b2VerletLengthConstraintTwoSide*>(c);
        two->minLength = two->maxLength = segment;
    }
}

float HXVerletNode::length() const {
    float sum = 0;
    for (const b2VerletLengthConstraint* c : verletConstraints_)
        sum += static_cast<const b2VerletLengthConstraintTwoSide*>(c)->minLength;
    return sum;
}

void HXVerletNode::setDamping(float d) {
    for (b2VerletPoint* p : verletPoints_) p->damping = d;
}

// Reads the first point, which stands for the rest as setDamping gives them one value.
float HXVerletNode::damping() const { return verletPoints_.count ? verletPoints_[0]->damping : 0; }

void HXVerletNode::forcePointsPosition(const b2Vec2& p) {
    for (b2VerletPoint* v : verletPoints_) v->position = v->previousPosition = p;
}

void HXVerletNode::layOutPoints(const b2Vec2& a, const b2Vec2& b) {
    const auto n = static_cast<float>(verletPoints_.count);
    for (uint32_t i = 0; i < verletPoints_.count; ++i) {
        b2VerletPoint* p = verletPoints_[i];
        // Dividing by n leaves the last point one step short of b: 10 points from 0 to 10 m stand
        // at 0 to 9. An update moves it to b if that end is held.
        p->position = p->previousPosition = a + (static_cast<float>(i) / n) * (b - a);
    }
}

void HXVerletNode::resetPoints() { layOutPoints(positionA(), positionB()); }

// Finds x in degrees with sin(x) / x = s by trying whole degrees upward from minX, which must not
// be 0. It returns the first within 0.001, not the nearest: for s = 0.01111 in 1 to 90 it stops at
// 82, where the quotient is 0.01208. With no match it ends at maxX for whole-degree limits.
float HXVerletNode::solveSinXDivideByXWithSolutionMinXMaxX(float s, float minX, float maxX) {
    float x = minX;
    const auto tries = static_cast<long>(std::trunc(maxX - minX));
    for (long i = 0; i < tries; ++i) {
        if (std::fabs(std::sin(x * kAngleDegToRad) / x - s) < 0.001f) break;
        x += 1;
    }
    return x;
}

// Bends the chain into a circular arc over the chord from A to B, with point 0 on A for either
// side. With A to the left of B, left bulges downward and the other choice upward. The constraints
// keep their own lengths, so the next update pulls the arc out of shape unless these agree with
// it.
void HXVerletNode::formArcWithLengthLeft(float length, bool left) {
    const uint32_t n = verletPoints_.count;
    if (n == 0) return;
    const b2Vec2 a = positionA(), b = positionB();
    const float d = (a - b).Length();
    if (n == 1 || d < 1.1920929e-7f) {
        // No chord to bend: the whole chain on end A.
        forcePointsPosition(a);
        if (n > 1 && d > 0) verletPoints_[n - 1]->position = verletPoints_[n - 1]->previousPosition = b;
        return;
    }
    const b2Vec2 m = 0.5f * (a + b);
    // For half-angle theta the chord is 2r·sin(theta) and the arc 2r·theta, so sin(theta) / theta,
    // in degrees, equals d·pi / (180·length). A length well below the chord has no solution, and
    // theta ends at 90.
    const float s = d * kAnglePi / (180 * length);
    // An arc longer than pi / 2 times its chord is more than a half circle, so its half-angle is
    // sought above 90 degrees.
    const bool overHalf = length / d > kAnglePi / 2;
    const float theta = solveSinXDivideByXWithSolutionMinXMaxX(s, overHalf ? 91.0f : 1.0f, overHalf ? 180.0f : 90.0f);
    const float sinTheta = std::sin(theta * kAngleDegToRad);
    // Near 180 degrees the sine approaches 0 and the radius would grow without bound; half the
    // chord is used instead.
    const float r = std::fabs(sinTheta) > 1e-6f ? d / (2 * sinTheta) : d / 2;
    // Offset of the circle's centre from the chord's middle: against the bulge below 90 degrees,
    // toward it above.
    const float h = -r * std::cos(theta * kAngleDegToRad);
    float phi = std::atan2(a.y - b.y, a.x - b.x);
    if (!left) phi -= kAnglePi;
    // Spread over n - 1 gaps so that the first and last points land on the ends; n is at least 2
    // here.
    const float step = 2 * theta / static_cast<float>(n - 1);
    const float c = std::cos(phi), sn = std::sin(phi);
    for (uint32_t i = 0; i < n; ++i) {
        const float alpha = left ? (90 - theta) + static_cast<float>(i) * step : (90 + theta) - static_cast<float>(i) * step;
        const float u = h + r * std::sin(alpha * kAngleDegToRad);
        const float v = r * std::cos(alpha * kAngleDegToRad);
        b2VerletPoint* p = verletPoints_[i];
        // Turns the local pair, v along the chord and u across it, into the world. Equal positions
        // leave the arc at rest.
        p->position = p->previousPosition = m + b2Vec2(v * c - u * sn, v * sn + u * c);
    }
}

// ---- drawn geometry ------------------------------------------------------------------------------------

Point HXVerletNode::pointAtIndex(unsigned i) const {
    // Vertices come in pairs, one on each edge of the stroke, and their middle is the point on its
    // centre line.
    if (i >= segmentsCount_) return Point();
    const qkVertex3F& a = vertices_[2 * i].vertices;
    const qkVertex3F& b = vertices_[2 * i + 1].vertices;
    return Point((a.x + b.x) / 2, (a.y + b.y) / 2);
}

float HXVerletNode::getLastAngleForSnake() const {
    if (normSegmentsVectors_.count == 0) return 0;
    const b2Vec2 v = normSegmentsVectors_[normSegmentsVectors_.count - 1];
    // With x as the first argument the angle is measured clockwise from straight up: (0, 1) gives
    // 0 and (1, 0) gives 90 degrees.
    return std::atan2(v.x, v.y) * 57.29578f;
}

float HXVerletNode::angleAtIndex(unsigned i) const {
    if (i >= segmentsCount_) return 0;
    const qkVertex3F& a = vertices_[2 * i].vertices;
    const qkVertex3F& b = vertices_[2 * i + 1].vertices;
    // The angle of the line across the stroke, in degrees and negated so that clockwise is
    // positive: a second vertex straight above the first gives -90.
    return -std::atan2(b.y - a.y, b.x - a.x) / kAngleDegToRad;
}
