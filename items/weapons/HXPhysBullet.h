// The physical bullet: a small fast body (continuous collision) that flies from the
// muzzle, hits, bounces or passes through the character and is destroyed at impact or
// three seconds after its first real contact (fading in the last second). Where it hits
// the character it deals its damage ("Firearms"), pays its money and leaves a bruise or
// a blot; it sets off explosives, sets gasoline on fire and bursts into its impact
// particles with a flash. Contacts only record; removal happens in update.
//
// The contact steps are hooks for subclasses (the plasma shot).
#pragma once

#include <memory>

#include "engine/QKParticleSystem.h"
#include "engine/QKSprite.h"
#include "items/weapons/HXBullet.h"

class NewGrumbo;
struct GameObjectData;

struct PistolPhysBulletContactData {
    b2Vec2 contactPoint{0, 0};  // metres, world
    b2Fixture* otherFixture = nullptr;
    const GameObjectData* otherData = nullptr;  // valid only inside the step that recorded it
    int32_t otherType = 0;                      // the other party's type, for after the step
};

class HXPhysBullet : public HXBullet {
public:
    static constexpr float kLifeAfterContact = 3.0f;
    static constexpr float kGravityScale = 0.3f;
    static constexpr int16_t kGroup = -7;
    static constexpr int kFlareZ = 750;
    static constexpr int kTailZ = 200;
    static constexpr float kDropSoundWindow = 0.1f;
    static constexpr float kRestoreContactDelay = 0.2f;

    HXPhysBullet();
    ~HXPhysBullet() override;

    bool initPatronAtPositionWithDirectionGunData(const b2Vec2& position, const b2Vec2& direction,
                                                  const PistolPhysBulletData& data) override;
    void update(float dt) override;
    void handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) override;

    // ---- hooks ----------------------------------------------------------------------
    virtual void hitGround(b2Contact* contact, const GameObjectData* ground) {}
    virtual void groundWasHit() {}
    virtual void playDropSoundAfterContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold,
                                                      float approachSpeed, const b2Vec2& point);
    virtual void passThroughBodyAfterContact(b2Body* other, b2Contact* contact);
    virtual void explodeCollidedExplosive(Object* object);
    virtual void hitGrumboPart(b2Body* part);
    virtual void prepareDestroyOnContact();
    virtual void animateContactFlare();
    void restoreContact();

    // ---- rules ------------------------------------------------------------------------
    // Whether a contact with a ground fixture counts for a bullet moving at v: an edge
    // counts only when the bullet moves into it; other ground fixtures always count.
    static bool groundContactCounts(const b2Fixture* groundFixture, const b2Vec2& v);
    static qkColor3B blotColorForType(int colorType);
    // The drop sound's volume at an approach speed (m/s); 0 at 1 m/s or slower.
    static float dropVolumeForSpeed(float v);

    // ---- state (tests, dump) ------------------------------------------------------------
    QKSprite* sprite() const { return sprite_.get(); }
    QKSprite* contactFlare() const { return contactFlare_.get(); }
    QKParticleSystem* destroySystem() const { return destroySystem_.get(); }
    int colorType() const { return colorType_; }
    int passThroughChance() const { return passThrough_chance_; }
    void setPassThroughChance(int c) { passThrough_chance_ = c; }
    bool firstContactAppear() const { return firstContactAppear_; }
    bool doesContact() const { return doesContact_; }
    bool needToDestroy() const { return needToDestroy_; }
    float destroyTime() const { return destroyTime_; }
    const PistolPhysBulletContactData* contactData() const { return contactData_.get(); }

protected:
    Ptr<QKParticleSystem> destroySystem_;
    bool firstContactAppear_ = false;
    bool groundWasHit_ = false;
    bool doesContact_ = true;
    bool needToDestroy_ = false;
    int passThrough_chance_ = 0;
    bool buletDestroyed_ = false;
    int colorType_ = 0;
    float destroyTime_ = kLifeAfterContact;
    Ptr<QKSprite> sprite_;
    bool spriteFaded_ = false;
    Ptr<QKSprite> contactFlare_;
    std::unique_ptr<PistolPhysBulletContactData> contactData_;
};
