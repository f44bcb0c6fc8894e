// The salute cannon: a big wheeled cannon that rolls in from the left, nods and settles, herds
// the doll dragged near its muzzle into the bore with five force fields, lets the player aim
// while its fuse burns (1.8 s), fires the doll across the stage into a burst with slow motion,
// pays, recoils and rolls back, reloads when the doll wakes up and rolls off to the left when
// another item is picked. Its bodies are its own: base, barrel (turned by π: local −x fires,
// local −y is up), shield, wheel and a ground of its own, none of which touch each other.
//
// States: 1 arriving, 2 settling, 3 ready, 4 loading, 5 aiming with the fuse burning, 6 recoil,
// 7 returning, 8 leaving, 0 gone.
#pragma once

#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "core/HXDecorItemProtocol.h"
#include "core/HXGameObject.h"
#include "engine/QKParticleSystem.h"
#include "engine/QKSprite.h"
#include "engine/cppArray.h"
#include "packs/independence/HXGravityField.h"

class HXStrokeNode;
class HXTrajectoryDrawer;
class NewGrumbo;

class HXGunSalute : public HXGameObject, public HXDecorItemProtocol {
public:
    static constexpr int kBodyKind = 95;
    static constexpr float kMinAim = -0.25f, kMaxAim = 0.35f;
    static constexpr float kPayout = 100;

    HXGunSalute();
    ~HXGunSalute() override;

    bool init() override;
    void update(float dt) override;
    // Aims at the point (metres); only while the fuse burns.
    void setTarget(const b2Vec2& target);
    void handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) override;
    void objectWillRemoveFromCache() override;
    std::string getItemID() const override { return "GunSalute"; }
    bool shouldReleaseOnSwitchItem() const override { return true; }
    bool shouldRemoveOnOverload(const std::string&) override { return true; }
    std::string className() const override { return "HXGunSalute"; }

    // ---- the cycle's rules -------------------------------------------------------------------
    // The aim for a target seen from the pivot: π/2 − atan2(dx, dy), kept to [−0.25, 0.35].
    static float aimAngleFromPivotToTarget(const b2Vec2& pivot, const b2Vec2& target);
    // Where the shot bursts: 80% of the way from the torso to where the firing line leaves the
    // stage (the right or top edge, or the floor line).
    static b2Vec2 burstPointFromTorsoDirection(const b2Vec2& torso, const b2Vec2& direction, const b2Vec2& worldSize,
                                                float floorY);
    // The slow-motion factor after `elapsed` seconds of burst (0.1, then +0.02 steps to 0.3, then 1).
    static float slowFactorAfter(float elapsed, float current);
    bool isGrumboPartInGun(const b2Body* part) const;
    void gunIteractionWithGrumbo(bool on);

    int cState() const { return cState_; }
    float targetAngle() const { return targetAngle_; }
    float currentGunRef() const { return currentGunRef_; }
    float flameTime() const { return flameTime_; }
    bool isCanSetGrumboInGun() const { return isCanSetGrumboInGun_; }
    bool isOutOfScreen() const { return isOutOfScreen_; }
    b2Vec2 fireWorkPos() const { return fireWorkPos_; }
    float explosionDuration() const { return explosionDuration_; }
    b2Body* base() const { return base_; }
    b2Body* gun() const { return gun_; }
    b2Body* wheel() const { return wheel_; }
    b2Body* shield() const { return shield_; }
    b2Body* bodyForAdrenalin() const { return bodyForAdrenalin_; }
    const std::vector<Ptr<HXGravityField>>& fields() const { return fields_; }
    HXTrajectoryDrawer* trajectoryDrawer() const { return trajectoryDrawer_.get(); }
    unsigned shots() const { return shots_; }
    unsigned reloads() const { return reloads_; }
    // The cannon on the stage (the dump).
    static HXGunSalute* liveCannon();

private:
    b2Vec2 gunPoint(float a, float b) const;  // gun + R(a, b)
    b2Body* makeBody(b2BodyType type, b2Vec2 at, float angle, float damping, bool sleep, QKSprite* sprite,
                     bool handler);
    Ptr<QKSprite> cannonSprite(const char* frame, Point anchor, bool flipX);
    void buildFuse();
    void drawFuse(float dt);
    void followBarrel(float dt);
    void loadGrumbo();
    void makeAnimation();
    void animationFinished();
    void updateTrajectory();
    void fire();
    void explode();
    void resetSlowFactor(float dt);
    void createBodyForAdrenaline();
    void destroyBodyForAdrenaline();
    void reorderGun(int z);
    void reorderGunBehindGrumbo();
    void reloadCheck();
    void grumboReloaded();
    void gunReloaded();
    void restoreGrumbo();
    void restoreGrumboPart(b2Body* part);
    void setVisibleGrumbo(bool visible);
    void setWheelStatic(bool on);

    int cState_ = 0;
    b2Body *base_ = nullptr, *gun_ = nullptr, *shield_ = nullptr, *wheel_ = nullptr, *groundBody_ = nullptr;
    Ptr<QKSprite> baseSprite_, gunSprite_, shieldSprite_, wheelSprite_;
    std::vector<Ptr<QKParticleSystem>> explosionParticleSystems_;
    b2RevoluteJoint *gunJoint_ = nullptr, *shieldJoint_ = nullptr;
    float targetAngle_ = 0, currentGunRef_ = 0, currentShieldRef_ = 0;
    std::vector<Ptr<HXGravityField>> fields_;
    cppArray<b2Body*> grumboParts_{6};
    cppArray<b2Body*> fitilBodies_{4};
    cppArray<b2Joint*> fitilJoints_{12};
    Ptr<QKParticleSystem> gunSmoke_;
    Ptr<HXTrajectoryDrawer> trajectoryDrawer_;
    float shakeTime_ = 0;
    b2Vec2 fireWorkPos_{0, 0};
    bool isOutOfScreen_ = false, isOnFire_ = false, isCanSetGrumboInGun_ = true;
    std::vector<Ptr<QKSprite>> animationSprite_;
    Ptr<HXStrokeNode> fitil_;
    float flameTime_ = 0;
    Ptr<QKParticleSystem> flameWick_;
    float explosionDuration_ = 0;
    b2Body* bodyForAdrenalin_ = nullptr;
    float groundY_ = 1.6f;
    unsigned shots_ = 0, reloads_ = 0;
};
