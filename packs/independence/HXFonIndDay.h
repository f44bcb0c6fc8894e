// The Independence Day background: a full-screen picture with four decorations hanging in
// front of it (left, right and top curtains and a row of pennants) that sway softly on
// their own, swing when the device is shaken and lean when it is tilted. Each part's
// horizontal skew and vertical scale are driven by damped oscillators. The class is the
// base of other backgrounds with swaying parts: a subclass passes its own parts table and
// overrides partsAnchorPoint, idleImpulse and applyGravity. Bullet holes that land on it
// go onto its main picture.
#pragma once

#include <string>
#include <vector>

#include "engine/HXPropertyOccilator.h"
#include "engine/QKSprite.h"
#include "wardrobe/HXFon.h"

// One swaying part: its frame, where its anchor goes (window coordinates) and the
// parameters of its skew (degrees) and vertical-scale oscillators.
struct sFonIndDayPart {
    std::string frameName;
    Point (*positionFunction)() = nullptr;
    sOccilatorParameters skewParameters;
    sOccilatorParameters scaleParameters;
};

class HXFonIndDay : public HXFon {
public:
    static constexpr const char* kFrame = "BGIndDay.png";
    // The longest time step the oscillators are fed, seconds.
    static constexpr float kMaxStep = 0.025f;
    // How much a change of the accelerometer sample (g a second) kicks the parts.
    static constexpr float kShakeImpulseFactor = 0.002f;

    HXFonIndDay();
    ~HXFonIndDay() override;
    // The designated initialiser; false (logged) when the main picture is missing: an
    // empty node then carries the bullet holes and the parts still hang.
    bool initWithMainColorNoMoneyColorMainSpriteFramePartsParameters(qkColor3B mainColor, qkColor3B noMoneyColor,
                                                                     const std::string& frameName,
                                                                     const std::vector<sFonIndDayPart>& parts);
    static const std::vector<sFonIndDayPart>& indDayParts();

    virtual Point partsAnchorPoint() const { return Point(0.5f, 1.0f); }
    virtual float idleImpulse() const { return 0.1f; }
    virtual bool applyGravity() const { return true; }

    void update(float dt) override;
    // The node that carries a bullet hole at the point: the main picture. Never null.
    QKNode* getSpriteForBulletPos(Point pointsPos);

    const std::vector<Ptr<QKSprite>>& parts() const { return parts_; }
    const std::vector<Ptr<HXPropertyOccilator>>& skewOccilators() const { return skewOccilators_; }
    const std::vector<Ptr<HXPropertyOccilator>>& allOccilators() const { return allOccilators_; }
    Point prevAccel() const { return prevAccel_; }

    void addToDump(nlohmann::json& j) const override;
    std::string className() const override { return "HXFonIndDay"; }

protected:
    struct NoParts {};
    explicit HXFonIndDay(NoParts) {}

private:
    std::vector<Ptr<QKSprite>> parts_;
    std::vector<std::string> partFrames_;
    std::vector<Ptr<HXPropertyOccilator>> skewOccilators_;
    std::vector<Ptr<HXPropertyOccilator>> allOccilators_;
    Ptr<QKNode> holesCarrier_;  // the main picture, or an empty node without it
    Point prevAccel_;
};
