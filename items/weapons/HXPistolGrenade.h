// The grenade a gun launches: heavy (twice the gravity), spin-free, continuous collision,
// boosted at launch (60 times its aim plus 20 m/s up on top of the gun's velocity), with a
// smoke tail ("PistolGrenadeEmitterSmoke.plist") 1.5 m behind it and its "fireSound".
#pragma once

#include "items/framework/HXExplosiveObject.h"

class HXPistolGrenade : public HXExplosiveObject {
public:
    static constexpr float kBoost = 60.0f;
    static constexpr float kLift = 20.0f;
    static constexpr float kGravityScale = 2.0f;
    static constexpr float kAngularDamping = 100500.0f;

    ~HXPistolGrenade() override;
    bool initWithDictionaryPositionVelocityAngleAngularVelocity(const Dictionary* dict, const b2Vec2& position,
                                                               const b2Vec2& velocity, float angle,
                                                               float angularVelocity) override;
    void update(float dt) override;
    void objectWillRemoveFromCache() override;
    QKParticleSystem* tail() const { return tail_.get(); }
    const std::string& fireSound() const { return fireSound_; }

private:
    void placeTail();
    Ptr<QKParticleSystem> tail_;
    std::string fireSound_;
};
