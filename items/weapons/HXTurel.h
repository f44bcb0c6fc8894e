// The sentry turret: a machine gun on a post in the middle of the stage that turns to
// the character every frame, fires a bullet every 0.1 s for 15 s (cases flying, the field
// shaking) and then smokes for 5 s while it cools, over and over. The stand is the
// object's own body; the gun turns on a revolute joint and only the aiming turns it.
// Removing it takes every case and bullet on the stage with it.
#pragma once

#include <string>

#include "core/HXDecorItemProtocol.h"
#include "core/HXGameObject.h"
#include "core/HXGameObjectProtocolDefault.h"
#include "engine/QKParticleSystem.h"
#include "engine/QKSprite.h"
#include "items/weapons/PistolObjectData.h"

class NewGrumbo;

class HXTurel : public HXGameObject, public HXDecorItemProtocol, public HXGameObjectProtocolDefault {
public:
    static constexpr int32_t kKind = 47;
    static constexpr float kFightTime = 15.0f;
    static constexpr float kReloadTime = 5.0f;
    static constexpr float kShootInterval = 0.1f;
    static constexpr int kShotSpriteZ = 615;

    HXTurel();
    ~HXTurel() override;

    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    void initPhysics();
    void findAliveGrumbo();
    void getNewAngle();
    std::string getRandomFrameName();
    void startFireAnimationAndSound();
    void update(float dt) override;
    void removeTurel();
    void removeHilzAndBullets();

    std::string getItemID() const override { return itemID_; }
    bool shouldReleaseOnSwitchItem() const override { return shouldRemoveOnSwitchItem_; }
    bool shouldRemoveOnOverload(const std::string&) override {
        return shouldRemoveOnOverload_ && (!isDragableItem_ || !isObjectTaken());
    }

    // The shake of the k-th bullet of a phase: x amplitude in points.
    static float shakeAmplitudeForBullet(int bulletNum, float contentScale);

    b2Body* gunBody() const { return gunBody_; }
    QKParticleSystem* smoke() const { return smoke_.get(); }
    bool isReadyForFight() const { return isReadyForFight_; }
    bool smokeIsRunning() const { return smokeIsRunning_; }
    float fightTime() const { return fightTime_; }
    float reloadTime() const { return reloadTime_; }
    int bulletNum() const { return bulletNum_; }
    NewGrumbo* targetedGrumbo() const { return targetedGrumbo_.get(); }
    const PistolObjectData& pistolInfo() const { return pistolInfo_; }

private:
    Ptr<QKParticleSystem> smoke_;
    WeakPtr<NewGrumbo> targetedGrumbo_;
    b2Body* gunBody_ = nullptr;
    bool isReadyForFight_ = true;
    bool smokeIsRunning_ = false;
    float fightTime_ = kFightTime;
    float reloadTime_ = kReloadTime;
    float shootInterval_ = kShootInterval;
    PistolObjectData pistolInfo_;
    Ptr<QKSprite> legSprite_;
    Ptr<QKSprite> gunSprite_;
    Ptr<QKSprite> shotSprite_;
    int lastNum_ = 0;
    int bulletNum_ = 0;
    std::string itemID_;
    bool shouldRemoveOnSwitchItem_ = true;
    bool shouldRemoveOnOverload_ = true;
    bool isDragableItem_ = false;
};
