// The Christmas background: a night picture with a roof in front, smoke rising from its
// chimney that drifts sideways when the device is tilted, and a moon that crosses the sky
// on a wide arc, fourteen minutes each way (right to left, then back). Bullet holes do not
// stay on it, and the help bubbles write in white on it.
#pragma once

#include "engine/QKParticleSystem.h"
#include "engine/QKSprite.h"
#include "wardrobe/HXFon.h"

class HXFonXmas : public HXFon {
public:
    static constexpr const char* kFrame = "HXFonYulvane.png";
    static constexpr const char* kSmokeFile = "smokeYulvane.plist";
    static constexpr const char* kRoofFrame = "roof.png";
    static constexpr const char* kMoonFrame = "moon.png";
    static constexpr float kMoonSwingTime = 840.0f;  // seconds each way
    static constexpr float kSmokeDrift = 200.0f;     // sideways gravity of a full tilt

    // The layout of one device class (window coordinates): the smoke's place, the left and
    // right ends of the moon's path, its height and the radius of its arc.
    struct Layout {
        Point smoke;
        float R, E, T, D;
    };
    static Layout layoutForDevice(DeviceClass device);
    // The pivot's swing, degrees: at it the moon is at the right end, at minus it the left.
    static float maxMoonAngleForLayout(const Layout& l);

    HXFonXmas();
    ~HXFonXmas() override;
    bool initWithMainColorNoMoneyColorMainSpriteFrameScene(qkColor3B mainColor, qkColor3B noMoneyColor,
                                                           const std::string& frameName);
    void update(float dt) override;

    QKParticleSystem* smoke() const { return smoke_.get(); }
    QKSprite* moon() const { return moon_.get(); }
    QKNode* moonAnchor() const { return moonAnchor_.get(); }
    QKSprite* roof() const { return roof_.get(); }
    float maxMoonAngle() const { return maxMoonAngle_; }
    float minMoonAngle() const { return minMoonAngle_; }

    void addToDump(nlohmann::json& j) const override;
    std::string className() const override { return "HXFonXmas"; }

private:
    Ptr<QKParticleSystem> smoke_;
    Ptr<QKSprite> moon_, roof_;
    Ptr<QKNode> moonAnchor_;
    float maxMoonAngle_ = 0, minMoonAngle_ = 0;
};
