// A strand of minced meat pushed out of the meat grinder's face plate: a Verlet rope
// whose points are held in place and slid forward as the crank turns. A point that passes
// the grinder's board edge is let go, falls under the strand's own gravity and stays
// where it lands. When every point is let go the strand is flying and the grinder fades
// it out. HXVerletNodeConfigPoint gives its ends as two fixed points.
#pragma once

#include <vector>

#include "engine/QKSprite.h"
#include "items/framework/HXVerletNode.h"
#include "items/framework/HXVerletNodeConfig.h"

class HXVerletNodeConfigPoint : public HXVerletNodeConfig {
public:
    HXVerletNodeConfigPoint(std::vector<b2Vec2> points, bool allowA, bool allowB) : points_(std::move(points)) {
        allowForA_ = allowA;
        allowForB_ = allowB;
    }
    b2Vec2 positionA() const override { return points_.empty() ? b2Vec2(0, 0) : points_.front(); }
    b2Vec2 positionB() const override { return points_.empty() ? b2Vec2(0, 0) : points_.back(); }
    void setAnchorA(const b2Vec2&) override {}
    void setAnchorB(const b2Vec2&) override {}
    HXVerletNodeConfig* clone() const override { return new HXVerletNodeConfigPoint(points_, false, false); }

private:
    std::vector<b2Vec2> points_;
};

class HXMincer : public HXVerletNode {
public:
    static constexpr float kEndGap = 0.4f;  // the end points go this far before the board edge
    static constexpr float kLanding = 0.02f;

    bool initWithConfigPointsCountSegmentsCountAndLengthFileNameGravityGroundHeightLBoard(
        const HXVerletNodeConfig& config, unsigned points, unsigned segments, float length, const std::string& file,
        const b2Vec2& gravity, float groundHeight, float board);

    // Slides every held point by d metres along +x.
    void setShift(float d);
    void resetShiftX();
    float curShiftX() const { return curShiftX_; }
    void setCurShiftX(float x) { curShiftX_ = x; }
    bool isFly() const { return flyPoints_.size() >= pointCount(); }
    void setOpacity(uint8_t o) override;
    void createEndSprites();
    void initUpdateCallback();
    // The per-update work on the points (the update callback runs it).
    void holdAndLandPoints();

    const std::vector<unsigned>& flyPoints() const { return flyPoints_; }
    const std::vector<unsigned>& pointsInButtom() const { return pointsInButtom_; }
    const std::vector<b2Vec2>& positions() const { return positions_; }
    const std::vector<b2Vec2>& positionsInButtom() const { return positionsInButtom_; }
    float groundHeight() const { return groundHeight_; }
    float board() const { return meatGrinderBoard_; }
    bool needPlayFalling() const { return needPlayFalling_; }

    std::string className() const override { return "HXMincer"; }

private:
    bool contains(const std::vector<unsigned>& list, unsigned i) const;

    Ptr<QKSprite> endSprite_, startSprite_;
    std::vector<b2Vec2> positions_;
    std::vector<unsigned> flyPoints_;
    std::vector<b2Vec2> positionsInButtom_;
    std::vector<unsigned> pointsInButtom_;
    float curShiftX_ = 0;
    float meatGrinderBoard_ = 0;
    float groundHeight_ = 0;
    bool needPlayFalling_ = true;
};
