// The plasma shot: a physical bullet with a glowing flare that follows it, a plasma burn
// on the character part it hits, a burst where it lands and a scorch mark on the stage
// walls and floor.
#pragma once

#include "items/weapons/HXPhysBullet.h"

class HXPlasmaGunBullet : public HXPhysBullet {
public:
    HXPlasmaGunBullet();
    ~HXPlasmaGunBullet() override;

    bool initPatronAtPositionWithDirectionGunData(const b2Vec2& position, const b2Vec2& direction,
                                                  const PistolPhysBulletData& data) override;
    void handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) override;
    void prepareDestroyOnContact() override;
    // The scorch mark's direction for the recorded ground fixture.
    int getPlasmaHoleDirection() const;
    static int plasmaHoleDirectionForFixture(const b2Fixture* groundFixture);

    QKSprite* flare() const { return flare_.get(); }
    unsigned marksLeft() const { return marksLeft_; }

private:
    Ptr<QKSprite> flare_;
    unsigned marksLeft_ = 0;
};
