// One jagged plasma ring of the plasma grenade's blast: a stroke of 20 to 36 points (an
// even number) walked about its centre, thin at both ends and ragged between, which grows
// outwards in 0.05 s steps (the stroke-node move and scale actions) and crackles once.
// Letting a ring go puts the shared scheduler's time scale back to 1.
#pragma once

#include "engine/QKAction.h"
#include "items/framework/HXStrokeNode.h"

class HXPlasmaCircle : public HXStrokeNode {
public:
    ~HXPlasmaCircle() override;
    static Ptr<HXPlasmaCircle> circleWithTextureNameAndPosition(const std::string& file, Point centre);
    bool initWithTextureNameAndPosition(const std::string& file, Point centre);

    cppArray<b2Vec2> getStartPoints();
    cppArray<b2Vec2> getPreStartPoints();
    cppArray<b2Vec2> getPoints();
    cppArray<float> getScales();
    Ptr<QKFiniteTimeAction> getSequenceActionWithDuration(float d);
    void playCircuitSound();

    // N for a random integer (the raw draw), even and from 20 to 36.
    static unsigned pointsCountForRandom(uint32_t r);

    Point centerPos() const { return centerPos_; }
    unsigned grenadeLightingPointsCount() const { return n_; }
    float radius() const { return radius_; }
    float radiusMultiplier() const { return radiusMultiplier_; }
    const cppArray<b2Vec2>& startPoints() const { return startPoints_; }
    std::string className() const override { return "HXPlasmaCircle"; }

private:
    Point centerPos_;
    unsigned n_ = 20;
    float radius_ = 0;
    float radiusMultiplier_ = 0;
    float rotAngle_ = 0;
    cppArray<b2Vec2> startPoints_{10};
};
