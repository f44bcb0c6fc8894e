/*
 * Follows a finger round a circle and decides when the whole ring has been drawn. Checkpoints
 * stand evenly on the circle in metres; sentNewPoint anchors the first touch to one of them, takes
 * the direction from the second and renumbers the ring so that progress counts upwards from 0. A
 * skipped or backward step starts the attempt over, and drawingComplete_ is set once every
 * checkpoint is marked. The visible outline is built separately, in points, and does not affect
 * the test.
 */
#include "packs/halloween/HXCircleDrawer.h"

#include <cmath>

#include "core/HXGameLayer.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKActionIntervalAdded.h"
#include "items/framework/HXBezierCurve.h"
#include "items/framework/HXStrokeNode.h"

namespace {
constexpr float kCircleShineLoop = 2.0f;

}  // namespace

Ptr<HXCircleDrawer> HXCircleDrawer::circleDrawerWithParameters(const circleParameters& circle) {
    auto d = make<HXCircleDrawer>();
    return d->initCircleDrawerWithParameters(circle) ? d : nullptr;
}

bool HXCircleDrawer::initCircleDrawerWithParameters(const circleParameters& circle) {
    if (!init()) return false;
    checkpointsCount_ = circle.checkpoints;
    checkpointsCompleted_.assign(checkpointsCount_, 0);
    circle_ = circle;
    // circle_ and the sized checkpointsCompleted_ must be in place first: the marks are reset
    // here, and addGraphycs reads circle_.
    createCheckpointsFromPoint(circle_);
    keyForDrawer_ = circle.spriteFrameName;
    startPos_ = b2Vec2(circle.center.x, circle.center.y - circle.radius);
    startDir_ = 180;
    addGraphycs();

    const Point centre(circle.center.x * HXPTMRatio, circle.center.y * HXPTMRatio);
    // One lap and one full turn of the sprite take the same 2 s, so it keeps the same side towards
    // the centre or away from it, and each loop ends as it began.
    spriteAction_ = QKRepeatForever::actionWithAction(static_cast<QKActionInterval*>(
        QKSequence::actions({QKShow::action().get(),
                             QKSpawn::actions({QKRound::actionWithDurationCenterRightDirection(kCircleShineLoop, centre, true).get(),
                                               QKRotateBy::actionWithDurationAngle(kCircleShineLoop, 360).get()})
                                 .get(),
                             QKHide::action().get()})
            .get()));
    spriteFadeAction_ = shineFadeAction();
    return true;
}

cppArray<b2Vec2> HXCircleDrawer::outlinePoints(const circleParameters& circle) {
    cppArray<b2Vec2> path(kOutlinePoints);
    const b2Vec2 c(circle.center.x * HXPTMRatio, circle.center.y * HXPTMRatio);
    const float r = circle.radius * HXPTMRatio;
    for (unsigned k = 0; k < kArcs; ++k) {
        cppArray<b2Vec2> control(kArcControlPoints);
        for (unsigned j = 0; j < kArcControlPoints; ++j) {
            // Arcs start 22.5 degrees apart and control points 3.75 degrees, so the point with j =
            // 6 lies just where the next arc begins. Changing one step without the other would
            // open gaps or overlaps.
            const float a = static_cast<float>(k) * b2_pi / 8 + static_cast<float>(j) * b2_pi / 48;
            control.append(c + r * b2Vec2(std::cos(a), std::sin(a)));
        }
        cppArray<b2Vec2> samples(kArcSamples);
        HXBezierCurve(control).sample(kArcSamples, samples);
        for (unsigned i = 0; i + 1 < samples.count; ++i) path.append(samples[i]);  // the next arc starts at the last
    }
    // Closes the outline on its first point. A copy is passed because append may move the storage
    // that path[0] refers to.
    if (path.count > 0) path.append(b2Vec2(path[0]));
    return path;
}

void HXCircleDrawer::addGraphycs() {
    const cppArray<b2Vec2> path = outlinePoints(circle_);
    spriteFigureStrokeNode_ = HXStrokeNode::strokeNodeWithTextureNameAndSegmentsCount(kCircleTexture, path.count);
    if (!spriteFigureStrokeNode_) return;
    spriteFigureStrokeNode_->setBlendType(QKBlendAdditive);
    spriteFigureStrokeNode_->setLooped(true);
    spriteFigureStrokeNode_->updateVertices(path);
    // The stroke enters the layer invisible; its opacity has to be raised before the outline
    // shows.
    spriteFigureStrokeNode_->setOpacity(0);
    if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZ(spriteFigureStrokeNode_.get(), kCircleZ);
}

// Checkpoint 0 lies at angle 0 and the rest follow counterclockwise: with 8 of them, number 2 is
// at 90 degrees. It appends, so the array must be empty beforehand, and it clears the marks as
// well.
void HXCircleDrawer::createCheckpointsFromPoint(const circleParameters& circle) {
    for (unsigned i = 0; i < circle.checkpoints; ++i) {
        const float a = 2 * b2_pi * static_cast<float>(i) / static_cast<float>(circle.checkpoints);
        checkpointsArray_.append(circle.center + circle.radius * b2Vec2(std::cos(a), std::sin(a)));
        if (i < checkpointsCompleted_.size()) checkpointsCompleted_[i] = 0;
    }
}

void HXCircleDrawer::resetCheckpoints() {
    checkpointsArray_.clear();
    createCheckpointsFromPoint(circle_);
    firstCircleTouchMoove_ = true;
    firstTouch_ = true;
    drawInLeftDirection_ = false;
    currentCheckpoint_ = 0;
}

// Renumbers the ring so that start becomes 0 and numbers grow the way the finger moves. With n = 8
// and start = 3, left gives 3, 4, 5, 6, 7, 0, 1, 2 and otherwise 3, 2, 1, 0, 7, 6, 5, 4. Adding n
// before subtracting i keeps the unsigned value from wrapping below zero.
void HXCircleDrawer::rebuildCheckpointsFromNumberInLeftDirection(unsigned start, bool left) {
    const unsigned n = checkpointsArray_.count;
    if (n == 0) return;
    start %= n;
    const cppArray<b2Vec2> before = checkpointsArray_;
    for (unsigned i = 0; i < n; ++i) checkpointsArray_[i] = before[left ? (start + i) % n : (start + n - i) % n];
    currentCheckpoint_ = 0;
}

bool HXCircleDrawer::allCheckpointCompleted() const {
    for (uint8_t done : checkpointsCompleted_)
        if (!done) return false;
    return true;
}

// The band comes from constants, not from the circle's radius, so the radius must lie between them
// or touches on the line itself are refused.
bool HXCircleDrawer::pointIsInNeededRadius(b2Vec2 point) const {
    const float d = (point - circle_.center).Length();
    return d >= kInnerRadius && d <= kOuterRadius;
}

unsigned HXCircleDrawer::getNearestCheckpointFromPoint(b2Vec2 point) const {
    unsigned best = 0;
    float bestDistance = 0;
    for (unsigned i = 0; i < checkpointsArray_.count; ++i) {
        const float d = getDistanceToCheckpointFromPoint(i, point);
        // The strict comparison gives a tie to the lower number; an empty ring yields 0.
        if (i == 0 || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

float HXCircleDrawer::getDistanceToCheckpointFromPoint(unsigned index, b2Vec2 point) const {
    return index < checkpointsArray_.count ? (point - checkpointsArray_[index]).Length() : 0;
}

// True when one lies counterclockwise of two: about the origin, one = (0, 1) and two = (1, 0) give
// a cross product of 1.
bool HXCircleDrawer::getDirectionForVectorsOneTwo(b2Vec2 one, b2Vec2 two) const {
    // The turn from two to one about the centre, the shorter way round: comparing the polar
    // angles alone would read a small step across angle 0 as nearly a whole turn the other way.
    return b2Cross(two - circle_.center, one - circle_.center) > 0;
}

// Every path ends in the base method, and figureIsDrawing_ is set before that call.
bool HXCircleDrawer::sentNewPoint(b2Vec2 p) {
    if (drawingComplete_) {
        figureIsDrawing_ = false;
        return HXFigureDrawer::sentNewPoint(p);
    }
    figureIsDrawing_ = pointIsInNeededRadius(p);
    if (!figureIsDrawing_) return HXFigureDrawer::sentNewPoint(p);
    if (checkpointsCount_ == 0) return HXFigureDrawer::sentNewPoint(p);

    // A stroke has to begin within kAnchorDistance of a checkpoint; until a touch does,
    // firstTouch_ stays true and nothing is counted.
    if (firstTouch_) {
        currentCheckpoint_ = getNearestCheckpointFromPoint(p);
        if (getDistanceToCheckpointFromPoint(currentCheckpoint_, p) <= kAnchorDistance) {
            firstCircleTouch_ = p;
            drawInLeftDirection_ = false;
            firstCircleTouchMoove_ = true;
            firstTouch_ = false;
        }
        return HXFigureDrawer::sentNewPoint(p);
    }
    if (firstCircleTouchMoove_) {
        firstCircleTouchMoove_ = false;
        drawInLeftDirection_ = getDirectionForVectorsOneTwo(p, firstCircleTouch_);
        currentCheckpoint_ = getNearestCheckpointFromPoint(p);
        rebuildCheckpointsFromNumberInLeftDirection(currentCheckpoint_, drawInLeftDirection_);
    }

    const unsigned n = getNearestCheckpointFromPoint(p), c = currentCheckpoint_, N = checkpointsCount_;
    // The finger may stay, go one checkpoint on, or cross the seam between N - 1 and 0. With N =
    // 8, 3 to 4, 7 to 0 and 0 to 7 pass, while 3 to 5 and 4 to 3 reset the attempt.
    const bool allowed = n < c ? c - n == N - 1 : (n - c <= 1 || n - c == N - 1);
    if (!allowed) {
        resetCurrentParameters();
    } else if (n != c) {
        checkpointsCompleted_[n] = 1;
        // A wobble back over the start, 0 to 7 to 0, marks 0 too early. Reaching 1 takes that mark
        // away, so the ring completes only when the finger comes round to 0 again.
        if (n == 1) checkpointsCompleted_[0] = 0;
        if (allCheckpointCompleted()) {
            // resetCheckpoints wipes the marks, so from here on drawingComplete_ alone records the
            // success.
            drawingComplete_ = true;
            resetCheckpoints();
        }
    }
    // After a reset this value is not used, since firstTouch_ is true again and the next touch
    // looks up its own nearest checkpoint.
    currentCheckpoint_ = n;
    return HXFigureDrawer::sentNewPoint(p);
}

void HXCircleDrawer::resetCurrentParameters() {
    resetCheckpoints();
    std::fill(checkpointsCompleted_.begin(), checkpointsCompleted_.end(), 0);
    HXFigureDrawer::resetCurrentParameters();
}
