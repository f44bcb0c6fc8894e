// The stars and stripes of the Independence Day pack: a flagpole (the simple object of its
// definition, dragged by a point 3.5 m below its origin) with a cloth of ten small bodies
// around the flag's outline, tied to the pole and to each other by ropes, welds and four
// rigid struts. Every frame the picture "Flag.png" is laid on the cloth as a band of 120
// points between a curve through the five top points and one through the five bottom ones.
// The cloth collides with nothing; it waves only as the pole moves.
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
