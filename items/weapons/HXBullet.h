// The base of every projectile: its own copy of the gun's bullet record and its start
// point. Made by the class a gun's data names ("bulletClassName") through
// initPatronAtPositionWithDirectionGunData; the guns hand it to the bullet collection
// (or, for bullets that stay on the stage, to the object registry).
#pragma once

#include <string>

#include "core/HXDecorItemProtocol.h"
#include "core/HXGameObject.h"
#include "items/weapons/PistolObjectData.h"

class NewGrumbo;

class HXBullet : public HXGameObject, public HXDecorItemProtocol {
public:
    static constexpr int32_t kKind = 6;
    static constexpr float kImpulseFactor = 7000.0f;

    HXBullet();
    ~HXBullet() override;

    // Start point in metres, unit direction, the gun's bullet record.
    virtual bool initPatronAtPositionWithDirectionGunData(const b2Vec2& position, const b2Vec2& direction,
                                                          const PistolPhysBulletData& data);
    b2Vec2 getInitPos() const { return initialPosition_; }
    const PistolPhysBulletData& info() const { return info_; }

    std::string getItemID() const override { return info_.name; }
    bool shouldReleaseOnSwitchItem() const override { return true; }

    // A bullet of the named class (null, logged, for a name that is no bullet class).
    static Ptr<HXBullet> bulletOfClass(const std::string& className, const b2Vec2& position, const b2Vec2& direction,
                                       const PistolPhysBulletData& data);

protected:
    // A hit on a part of the character: the damage and the bucks of the bullet's record,
    // with their reports (the hit, the bucks, the experience, a kill). True when it knocked
    // the character out.
    bool hurtGrumboPartWithBody(NewGrumbo* grumbo, b2Body* part);
    // The bullet set off an explosive it hit.
    void reportExplosiveSetOff();

    PistolPhysBulletData info_;
    b2Vec2 initialPosition_{0, 0};
};
