// The icicle gun: a pistol firing icicles (`HXIcicleBullet`) with cold steam at its muzzle.
// An icicle stops in the ground where it lands (its body goes, the sprite stays until it
// fades); one that hits the character stays in the part as a welded needle
// (`HXIcicleNeedle`, at most six). Every such hit on a character with no frozen part counts
// in its custom data ("IcicleHitCount"); when the gun goes away (the finger lifts) after
// more than six counted hits the character freezes whole, unless it is burning. An icicle does
// not break that ice.
#pragma once

#include "items/framework/HXFreezingItemProtocol.h"
#include "items/weapons/HXPhysBullet.h"
#include "items/weapons/Pistol.h"

class NewGrumbo;

class HXIciclePistol : public Pistol {
public:
    static constexpr const char* kSteamFile = "FX_IciclesGun_STEAM.plist";
    static constexpr int kSteamZ = 700;
    static constexpr unsigned kFreezeHits = 6;
    static constexpr const char* kHitCountKey = "IcicleHitCount";

    bool initWithStartPositionTargetAndInfo(const b2Vec2& position, b2Body* target, const Dictionary* info) override;
    void movePistolTo(const b2Vec2& p) override;
    void objectWillRemoveFromCache() override;
    void updateSystemPosition();
    // The gun goes: more than six counted hits freeze the main character whole.
    static void tryFreezeGrumbo();
    static unsigned hitCount(const NewGrumbo* grumbo);
    static void setHitCount(NewGrumbo* grumbo, unsigned n);
    QKParticleSystem* fireSystem() const { return fireSystem_.get(); }

    std::string className() const override { return "HXIciclePistol"; }

private:
    Ptr<QKParticleSystem> fireSystem_;
};

class HXIcicleBullet : public HXPhysBullet, public HXFreezingItemProtocol {
public:
    static constexpr unsigned kNeedleCap = 6;
    static constexpr const char* kSplashFile = "FX_IciclesGun_SPLASH.plist";

    ~HXIcicleBullet() override;
    bool initPatronAtPositionWithDirectionGunData(const b2Vec2& position, const b2Vec2& direction,
                                                  const PistolPhysBulletData& data) override;
    void update(float dt) override;
    void handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) override;
    void playDropSoundAfterContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold, float approachSpeed,
                                              const b2Vec2& point) override;
    void hitGrumboPart(b2Body* part) override;
    void hitGround(b2Contact* contact, const GameObjectData* ground) override;
    void groundWasHit() override;
    void prepareDestroyOnContact() override;
    void addPartsOfPatronToGrumboPart(b2Body* part);
    // A hit counts unless the main character already has a frozen part.
    void freezeGrumbo() override;

    bool firstContact() const { return firstContact_; }
    bool needPierce() const { return needPierce_; }
    b2Vec2 contactPoint() const { return contactPoint_; }

    std::string className() const override { return "HXIcicleBullet"; }

private:
    bool neeAddIcicleToGrumboPart_ = false;
    b2Body* grumboPart_ = nullptr;
    b2Vec2 contactPoint_{0, 0};
    bool firstContact_ = true;
    bool needPierce_ = false;
};
