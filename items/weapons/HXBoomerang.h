// A thrown boomerang: it speeds itself up and spins faster every frame (the physics
// library's limits per step bound both), flies through the ground, the screen edges and
// the character's head and limbs (wounding them), bounces off the character's trunk
// (hurting and paying) and off other objects, and, once off screen, is pulled back to the
// screen's centre with its flight sound playing. After 10 s of flight it goes the next
// time it is off screen. Not built from a definition.
#pragma once

#include <memory>

#include <box2d/box2d.h>

#include "core/HXDecorItemProtocol.h"
#include "core/HXGameObject.h"
#include "platform/Geometry.h"

class QKSprite;
struct FixtureData;

class HXBoomerang : public HXGameObject, public HXDecorItemProtocol {
public:
    static constexpr int kKind = 88;
    static constexpr float kLifeTime = 10.0f;         // seconds of flight before it may go
    static constexpr float kSoundMargin = 150.0f;     // points outside the window
    static constexpr float kPullPerMass = 300.0f;
    static constexpr float kSpeedFactor = 5.0f, kSpeedAdd = 0.5f;
    static constexpr float kSpinFactor = 1.5f;
    static constexpr float kWoundDamage = 50.0f;
    static constexpr float kTrunkDamage = 1.1f;
    static constexpr float kTrunkMoney = 0.092f;
    static constexpr float kHitSoundGuard = 0.5f;
    static constexpr const char* kFlySound = "boomerang_fly.wav";
    static constexpr const char* kHitSound = "boomerang_hit.wav";
    static constexpr const char* kDamageCategory = "Objects";

    HXBoomerang();
    ~HXBoomerang() override;

    // Q in points.
    bool initWithPosition(const Point& q);
    void update(float dt) override;
    void handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) override;
    void removeBoomerang();

    // ---- the registry -------------------------------------------------------------------
    std::string getItemID() const override { return "Boomerang"; }
    bool shouldReleaseOnSwitchItem() const override { return true; }
    bool shouldRemoveOnOverload(const std::string&) override { return true; }

    // The velocity after a frame's growth (m/s).
    static b2Vec2 grownVelocity(const b2Vec2& v);

    float flyTime() const { return flyTime_; }
    bool flySoundPlaying() const { return flySoundPlaying_; }
    unsigned trunkHits() const { return trunkHits_; }
    unsigned wounds() const { return wounds_; }
    QKSprite* sprite() const { return sprite_.get(); }
    std::string className() const override { return "HXBoomerang"; }

private:
    Ptr<QKSprite> sprite_;
    std::unique_ptr<FixtureData> fixtureData_;
    float flyTime_ = 0;
    bool flySoundPlaying_ = false;
    unsigned pendingTrunkHits_ = 0;
    unsigned trunkHits_ = 0;
    unsigned wounds_ = 0;
};
