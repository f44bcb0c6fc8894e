// A Christmas bell with a swinging tongue. The bell is a simple object built from its
// definition, with a heavy sensor box 6.3 m below its origin; the tongue is a second body
// hung from that origin on a revolute joint that lets it swing 0.22 rad either way, its
// ball 7 m down. When the bell moves the tongue strikes its walls, and each new strike
// rings the definition's "HitGroundSound" louder for a faster strike (at most one a
// frame). The tongue passes through the ground.
#pragma once

#include <optional>

#include "items/framework/HXSimpleObject.h"

namespace HXBellNames {
// A strike of the tongue, kept until the frame rings it.
struct TenonCollitionParams {
    b2Vec2 point{0, 0};  // metres
    float approachVelocity = 0;
};
}  // namespace HXBellNames

class HXBell : public HXSimpleObject {
public:
    static constexpr const char* kTongueFrame = "Bell_Tongue.png";
    static constexpr int kTongueKind = 43;
    static constexpr float kSwing = 0.22f;       // rad either way
    static constexpr float kRingWindow = 0.05f;  // s
    static constexpr float kVolumeSpeed = 150;   // m/s of a strike at ln 2

    ~HXBell() override;
    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    void handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) override;
    void update(float dt) override;
    void objectWillRemoveFromCache() override;

    // The ring's volume for a strike's approach speed: min(1, ln(1 + v / 150)).
    static float volumeForApproachVelocity(float v);
    // The tongue's angle kept within the swing about the bell's angle.
    static float clampedTongueAngle(float bellAngle, float tongueAngle);

    b2Body* tenonBody() const { return tenonBody_; }
    b2RevoluteJoint* tenonJoint() const { return tenonJoint_; }
    const std::optional<HXBellNames::TenonCollitionParams>& tenonCollition() const { return tenonCollition_; }
    unsigned rings() const { return rings_; }
    float lastRingVolume() const { return lastRingVolume_; }
    std::string className() const override { return "HXBell"; }

private:
    void destroyTongue();
    b2Body* tenonBody_ = nullptr;
    b2RevoluteJoint* tenonJoint_ = nullptr;
    Ptr<QKSprite> tongueSprite_;
    std::optional<HXBellNames::TenonCollitionParams> tenonCollition_;
    unsigned rings_ = 0;
    float lastRingVolume_ = 0;
};
