// The one firearm of the game: every handgun, rifle, shotgun, machine gun, paintball gun
// and launcher is a Pistol configured by its item definition. It exists while a finger
// holds it (the pistol controller), is pulled to the finger by a mouse joint, and fires
// on its own clock: first load, a clip of shots, a reload, again. A shot plays its
// sound, flashes at the muzzle, shakes the field, ejects a case and fans out its
// projectiles (and a grenade now and then). The gun has no picture of its own.
//
// Made by the object factory (createPistolObjectPositionTarget) from the class its
// definition's "ClassName" names.
#pragma once

#include <string>
#include <vector>

#include "core/HXDecorItemProtocol.h"
#include "core/HXGameObject.h"
#include "core/HXGameObjectProtocolDefault.h"
#include "engine/NSBackRandomizer.h"
#include "engine/QKParticleSystem.h"
#include "engine/QKSprite.h"
#include "items/weapons/PistolObjectData.h"

class HXGrumboActionRunning;
class HXTrajectoryDrawer;

class Pistol : public HXGameObject, public HXPistolObjectProtocol, public HXDecorItemProtocol {
public:
    static constexpr int32_t kKind = 14;
    static constexpr float kMouseForce = 100500.0f;
    static constexpr float kMouseFrequency = 30.0f;
    static constexpr float kMouseDampingRatio = 0.7f;
    static constexpr float kDamping = 100500.0f;
    static constexpr float kSoundWindow = 1.3f;
    static constexpr float kFanStepDegrees = 5.0f;
    static constexpr unsigned kPancorOffsets = 6;
    static constexpr int kShotSpriteZ = 615;  // over the sprite batches (600)

    Pistol();
    ~Pistol() override;

    bool initWithStartPositionTargetAndInfo(const b2Vec2& position, b2Body* target, const Dictionary* info) override;

    // ---- the clock ---------------------------------------------------------------------
    void update(float dt) override;
    void fireBullet(float dt);
    bool checkForReload();
    void firstLoad();
    void reload();
    void startLoopedSound();
    virtual void playShootEffect();
    void projectileDamage();

    // ---- cases ---------------------------------------------------------------------------
    void throwHilzeDirection(const b2Vec2& point, const b2Vec2& direction);
    void throwRandomHilze();

    // ---- moving --------------------------------------------------------------------------
    virtual void movePistolTo(const b2Vec2& p);
    void setPositionAndAngle(const b2Vec2& p, float angle);
    void setTrajectoryAnimated(bool animated);
    HXTrajectoryDrawer* trajectoryDrawer() const { return trajectoryDrawer_.get(); }
    bool didReload() const { return reloadTime_ < 0; }
    b2Vec2 direction() const;

    std::string getRandomFrameName();
    void createPositionArray();

    // ---- registry ------------------------------------------------------------------------
    std::string getItemID() const override { return info_.name; }
    bool shouldReleaseOnSwitchItem() const override { return true; }
    bool shouldRemoveOnOverload(const std::string&) override { return info_.shouldRemoveOnOverload; }
    void objectWillRemoveFromCache() override;

    // ---- rules ------------------------------------------------------------------------------
    // The directions of one shot's n projectiles about d: centred, 5 degrees apart.
    static std::vector<b2Vec2> fanDirections(unsigned n, const b2Vec2& d);
    // The shake of a shot: x amplitude in points and damp time.
    static Point shakeForShot(unsigned bulletsPerShoot, unsigned bullets, unsigned curBulletCount, float contentScale,
                              float* dampTime);
    // Whether the shot taken with curBulletCount cartridges left launches a grenade.
    static bool launchesGrenade(const PistolObjectData& info, unsigned curBulletCount);
    // Every live gun, oldest first (the dump).
    static const std::vector<Pistol*>& liveGuns();

    // ---- state ---------------------------------------------------------------------------------
    const PistolObjectData& info() const { return info_; }
    float fireTime() const { return fireTime_; }
    float reloadTime() const { return reloadTime_; }
    unsigned curBulletCount() const { return curBulletCount_; }
    bool firstLoadDone() const { return firstLoadDone_; }
    float posCoeff() const { return posCoeff_; }
    b2MouseJoint* mouseJoint() const { return mJoint_; }
    QKSprite* shotSprite() const { return shotSprite_.get(); }
    QKSprite* laserSprite() const { return sprite_.get(); }
    const std::vector<Ptr<QKParticleSystem>>& particleSystems() const { return particleSystems_; }
    b2Vec2 positionAt(unsigned i) const { return i < kPancorOffsets ? positionArray_[i] : b2Vec2(0, 0); }
    unsigned shotsFired() const { return shotsFired_; }
    unsigned bulletsFired() const { return bulletsFired_; }

private:
    Point muzzlePoint() const;
    void placeLaserSight(const b2Vec2& p);
    void aimPreviewFrom(const b2Vec2& p);

    PistolObjectData info_;
    b2MouseJoint* mJoint_ = nullptr;
    float fireTime_ = 0;
    float reloadTime_ = 0;
    unsigned curBulletCount_ = 0;
    Ptr<QKSprite> shotSprite_;
    Ptr<QKSprite> sprite_;
    Ptr<NSBackRandomizer> shotParticleRandomizer_;
    float posCoeff_ = 0;
    b2Vec2 positionArray_[kPancorOffsets];
    Ptr<HXTrajectoryDrawer> trajectoryDrawer_;
    std::vector<Ptr<QKParticleSystem>> particleSystems_;
    bool firstLoadDone_ = false;
    Ptr<HXGrumboActionRunning> runningAction_;
    unsigned shotsFired_ = 0;
    unsigned bulletsFired_ = 0;
};
