/*
 * Takes the points of the strand through three states: held, flying, landed. positions_ is where a
 * held point rests and curShiftX_ a slide added on top; flyPoints_ and pointsInButtom_ list by
 * index the points that have moved on, and positionsInButtom_ keeps where they stopped.
 * holdAndLandPoints, called back by the Verlet node, applies the states, and a point doesn't
 * return to an earlier one.
 */
#include "items/traps/HXMincer.h"

#include <algorithm>

#include "audio/HXAudioPlayer.h"
#include "engine/HXWorldGlobals.h"
#include "items/weapons/HXGunSprites.h"

bool HXMincer::initWithConfigPointsCountSegmentsCountAndLengthFileNameGravityGroundHeightLBoard(
    const HXVerletNodeConfig& config, unsigned points, unsigned segments, float length, const std::string& file,
    const b2Vec2& gravity, float groundHeight, float board) {
    if (!initWithConfigPointsCountSegmentsCountAndLengthFileNameGravity(config, points, segments, length, file, gravity))
        return false;
    needPlayFalling_ = true;
    meatGrinderBoard_ = board;
    groundHeight_ = groundHeight;
    curShiftX_ = 0;
    createEndSprites();
    const unsigned n = pointCount();
    // Stiffness: every point is held at twice the segment length from the next but one.
    if (n > 2)
        for (unsigned i = 0; i + 2 < n; ++i)
            solver_->AddConstraint(
                new b2VerletLengthConstraintTwoSide(verletPoints_[i], verletPoints_[i + 2], 2 * length / n));
    // An upward normal with the offset -groundHeight_ describes the line y = groundHeight_. Both
    // arrays get one entry per point, so a point's index works in either.
    for (unsigned i = 0; i < n; ++i) {
        b2Line floor;
        floor.normal = b2Vec2(0, 1);
        floor.offset = -groundHeight_;
        solver_->AddConstraint(new b2VerletLineConstraint(verletPoints_[i], floor));
        positions_.push_back(verletPoints_[i]->position);
        positionsInButtom_.push_back(b2Vec2(0, 0));
    }
    // Set last, since the callback indexes the arrays filled above.
    initUpdateCallback();
    return true;
}

void HXMincer::createEndSprites() {
    endSprite_ = HXGunSprites::looseSprite("MeatGrinder_MEAT_left.png");
    startSprite_ = HXGunSprites::looseSprite("MeatGrinder_MEAT_right.png");
    const unsigned n = pointCount();
    if (endSprite_ && n) {
        endSprite_->setAnchorPoint(Point(0.5f, 0));
        const b2Vec2 p = verletPoints_[n - 1]->position;
        endSprite_->setPosition(Point(p.x * HXPTMRatio, p.y * HXPTMRatio));
        addChildZ(endSprite_.get(), 1);
    }
    if (startSprite_ && n) {
        startSprite_->setAnchorPoint(Point(0.5f, 1));
        const b2Vec2 p = verletPoints_[0]->position;
        startSprite_->setPosition(Point(p.x * HXPTMRatio, p.y * HXPTMRatio));
        addChildZ(startSprite_.get(), 1);
    }
}

void HXMincer::initUpdateCallback() {
    // The cast holds because the callback is set on this very strand, which is a HXMincer.
    setUpdateCallback([](HXVerletNode* node) { static_cast<HXMincer*>(node)->holdAndLandPoints(); });
}

bool HXMincer::contains(const std::vector<unsigned>& list, unsigned i) const {
    return std::find(list.begin(), list.end(), i) != list.end();
}

void HXMincer::holdAndLandPoints() {
    const unsigned n = pointCount();
    if (!n) return;
    if (startSprite_) {
        startSprite_->setPosition(pointAtIndex(0));
        startSprite_->setRotation(angleAtIndex(0));
    }
    if (endSprite_) {
        endSprite_->setPosition(lastPoint());
        endSprite_->setRotation(lastAngle());
    }
    for (unsigned i = 0; i < n; ++i) {
        b2VerletPoint* p = verletPoints_[i];
        // Landed is tested before flying because a landed point stays in flyPoints_ too. Setting
        // previousPosition to the same place leaves a Verlet point without velocity.
        if (contains(pointsInButtom_, i)) {
            p->position = p->previousPosition = positionsInButtom_[i];
        } else if (contains(flyPoints_, i)) {
            // With the ground at 0.5 a point at 0.515 lands and is pinned right there, not pulled
            // down to the ground; one at 0.53 flies on.
            if (p->position.y - groundHeight_ < kLanding) {
                positionsInButtom_[i] = p->position;
                pointsInButtom_.push_back(i);
                if (needPlayFalling_) {
                    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer())
                        audio->playSingleSoundWithDelayAndPos("tomato_drop.wav", 0.1f,
                                                              Point(p->position.x * HXPTMRatio, p->position.y * HXPTMRatio));
                    // One sound serves the whole strand, at its first landing.
                    needPlayFalling_ = false;
                }
            }
        } else {
            const bool end = i < 2 || i == n - 1;
            // The first two points and the last are let go 0.4 earlier: with the board at 5, they
            // go at 4.6.
            const float edge = end ? meatGrinderBoard_ - kEndGap : meatGrinderBoard_;
            if (p->position.x < edge)
                p->position = p->previousPosition = positions_[i] + b2Vec2(curShiftX_, 0);
            else
                flyPoints_.push_back(i);
        }
    }
}

// Moves the held points and their rest places together, so this slide is lasting. curShiftX_
// instead is added anew on each update until resetShiftX takes it into the rest places.
void HXMincer::setShift(float d) {
    for (unsigned i = 0; i < pointCount(); ++i) {
        if (contains(flyPoints_, i)) continue;
        b2VerletPoint* p = verletPoints_[i];
        p->position = p->previousPosition = positions_[i] + b2Vec2(d, 0);
        positions_[i].x += d;
    }
}

void HXMincer::resetShiftX() {
    // A rest place of 1 with a slide of 0.3 becomes 1.3 with no slide, so a held point doesn't
    // jump. A slide below zero is dropped, not added.
    if (curShiftX_ > 0)
        for (unsigned i = 0; i < pointCount(); ++i)
            if (!contains(flyPoints_, i)) positions_[i].x += curShiftX_;
    curShiftX_ = 0;
}

void HXMincer::setOpacity(uint8_t o) {
    HXVerletNode::setOpacity(o);
    if (endSprite_) endSprite_->setOpacity(o);
    if (startSprite_) startSprite_->setOpacity(o);
}
