// The stars and stripes of the Independence Day pack: a flagpole (the simple object of its
// definition, dragged by a point 3.5 m below its origin) with a cloth of ten small bodies
// around the flag's outline, tied to the pole and to each other by ropes, welds and four
// rigid struts. Every frame the picture "Flag.png" is laid on the cloth as a band of 120
// points between a curve through the five top points and one through the five bottom ones.
// The cloth collides with nothing; it waves only as the pole moves.
//
// A flag reads as a flag when it stands still too: the pole rights itself (a motor joint to
// the ground turns it upright with a torque that outweighs it, so it stands on its foot or up
// from the finger that holds it, and tilts only as far as a swing throws it), and each free
// cloth point is drawn back to its place beside the pole by a motor joint with a few times its
// weight: the cloth is held out from the pole above its foot, lags behind a swing and waves
// back.
#pragma once

#include <array>

#include "engine/HXStretchableSprite.h"
#include "items/framework/HXSimpleObject.h"

class HXStarsAndStripes : public HXSimpleObject {
public:
    static constexpr int kKind = 94;
    static constexpr int kPoints = 10;
    static constexpr int kColumns = 60;
    static constexpr float kFlagWidth = 188, kFlagHeight = 116;  // flag pixels at scale 1
    // The cloth's hold: a free point is drawn to its place with up to this many times its
    // weight, closing this share of the gap a step; the pole rights itself with up to this
    // many times the torque its weight has lying flat.
    static constexpr float kClothHoldWeights = 3, kClothHoldCorrection = 0.1f;
    static constexpr float kUprightTorques = 2, kUprightCorrection = 0.08f;

    ~HXStarsAndStripes() override;
    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    void update(float dt) override;

    // The 120 texture points (top then bottom for each column) at that content scale.
    static cppArray<Point> texturePointsForScale(float scale);
    HXStretchableSprite* flag() const { return flag_.get(); }
    const std::array<b2Body*, kPoints>& bodies() const { return bodies_; }
    std::string className() const override { return "HXStarsAndStripes"; }

private:
    Ptr<HXStretchableSprite> flag_;
    std::array<b2Body*, kPoints> bodies_{};
};
