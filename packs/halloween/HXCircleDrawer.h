// A circle traced through its checkpoints in either direction. The first touch within
// 3 m of a checkpoint anchors the tracing, the next point decides the direction, and from
// then on the finger must pass every checkpoint in that direction, one sector at a time,
// and come back to the first; a skipped checkpoint or a step back starts it again. Only
// touches 7 to 11 m from the centre count, whatever the circle's radius.
#pragma once

#include <string>
#include <vector>

#include "engine/cppArray.h"
#include "packs/halloween/HXFigureDrawer.h"

struct circleParameters {
    float radius = 0;  // metres
    b2Vec2 center{0, 0};
    unsigned checkpoints = 0;
    std::string spriteFrameName;
};

class HXCircleDrawer : public HXFigureDrawer {
public:
    static constexpr const char* kCircleTexture = "Star_title_0.png";
    static constexpr int kCircleZ = 900;
    static constexpr float kInnerRadius = 7.0f;  // metres
    static constexpr float kOuterRadius = 11.0f;
    static constexpr float kAnchorDistance = 3.0f;
    static constexpr unsigned kArcs = 16;
    static constexpr unsigned kArcControlPoints = 7;
    static constexpr unsigned kArcSamples = 12;
    static constexpr unsigned kOutlinePoints = kArcs * (kArcSamples - 1) + 1;  // 177

    static Ptr<HXCircleDrawer> circleDrawerWithParameters(const circleParameters& circle);
    bool initCircleDrawerWithParameters(const circleParameters& circle);

    bool sentNewPoint(b2Vec2 point) override;
    void addGraphycs() override;
    void resetCurrentParameters() override;

    void createCheckpointsFromPoint(const circleParameters& circle);
    void resetCheckpoints();
    void rebuildCheckpointsFromNumberInLeftDirection(unsigned start, bool left);
    bool allCheckpointCompleted() const;
    bool pointIsInNeededRadius(b2Vec2 point) const;
    unsigned getNearestCheckpointFromPoint(b2Vec2 point) const;
    float getDistanceToCheckpointFromPoint(unsigned index, b2Vec2 point) const;
    // YES when one lies counter-clockwise of two about the centre (the shorter way round).
    bool getDirectionForVectorsOneTwo(b2Vec2 one, b2Vec2 two) const;
    // The outline in points: 16 arcs of 7 control points, each sampled at 12 points.
    static cppArray<b2Vec2> outlinePoints(const circleParameters& circle);

    const circleParameters& circle() const { return circle_; }
    const cppArray<b2Vec2>& checkpointsArray() const { return checkpointsArray_; }
    bool checkpointCompleted(unsigned i) const { return i < checkpointsCompleted_.size() && checkpointsCompleted_[i]; }
    unsigned checkpointsCount() const { return checkpointsCount_; }
    unsigned currentCheckpoint() const { return currentCheckpoint_; }
    bool drawInLeftDirection() const { return drawInLeftDirection_; }
    bool firstTouch() const { return firstTouch_; }

    std::string className() const override { return "HXCircleDrawer"; }

private:
    circleParameters circle_;
    cppArray<b2Vec2> checkpointsArray_{10};
    std::vector<uint8_t> checkpointsCompleted_;
    unsigned checkpointsCount_ = 0;
    unsigned currentCheckpoint_ = 0;
    bool drawInLeftDirection_ = false;
    bool firstTouch_ = true;
    bool firstCircleTouchMoove_ = true;
    b2Vec2 firstCircleTouch_{0, 0};
};
