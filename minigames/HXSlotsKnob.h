// The slot machine's lever: a switch grip (the red knob on its housing) with a chrome rod
// that shortens and turns over as the knob comes down, a shadow, a light spot on the
// housing, a knob that swells by up to 15 % as it swings past the housing, and a star that
// twinkles on the knob every 2.5 to 3 s while no finger holds it.
#pragma once

#include <string>

#include "engine/HXSwitchGrip.h"

class HXSlotsKnob : public HXSwitchGrip {
public:
    static constexpr float kBounceDuration = 0.15f;
    static Ptr<HXSlotsKnob> knobWithGripSpriteNameBgrSpriteNameGripOffset(const std::string& grip,
                                                                        const std::string& background, Point offset);
    bool initWithGripSpriteNameBgrSpriteNameGripOffset(const std::string& grip, const std::string& background,
                                                       Point offset);
    ~HXSlotsKnob() override;

    void update(float dt) override;
    void showFlashingStar();
    // The point of the star for a draw r in [0, 1): the right half of a circle of radius 7a
    // (a the content scale cut to an integer) above the star's centre point.
    Point flashingStarPositionForRandom(float r) const;

    QKSprite* stick() const { return stick_.get(); }
    QKSprite* gripShadow() const { return gripShadow_.get(); }
    QKSprite* baseSpecular() const { return baseSpecular_.get(); }
    QKSprite* flashingStar() const { return flashingStar_.get(); }
    Point centerPositionFlashingStar() const { return centerPositionFlashingStar_; }
    unsigned starsShown() const { return starsShown_; }
    std::string className() const override { return "HXSlotsKnob"; }

private:
    Ptr<QKSprite> stick_, gripShadow_, baseSpecular_, flashingStar_;
    Point centerPositionFlashingStar_;
    Point offset_;
    float stickPosOffsetCoef_ = 0;
    unsigned starsShown_ = 0;
};
