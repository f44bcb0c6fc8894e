// A game object holding one light particle, so that the factory and the emitters can
// make a light particle like any missile and the registry can hold it. It asks to be
// let go when its particle's node is gone.
#pragma once

#include "core/HXDecorItemProtocol.h"
#include "core/HXGameObject.h"
#include "core/HXGameObjectProtocolDefault.h"
#include "core/PhysicParticle.h"

class HXPhysicParticleContainer : public HXGameObject,
                                  public HXGameObjectProtocolDefault,
                                  public HXMissileObjectProtocol,
                                  public HXDecorItemProtocol {
public:
    ~HXPhysicParticleContainer() override;
    bool init() override;
    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override {
        return initWithDictionaryPositionVelocityAngleAngularVelocity(dict, position, b2Vec2(0, 0), 0, 0);
    }
    bool initWithDictionaryPositionVelocityAngleAngularVelocity(const Dictionary* dict, const b2Vec2& position,
                                                               const b2Vec2& velocity, float angle,
                                                               float angularVelocity) override;
    void update(float dt) override;
    const PhysicParticle& particle() const { return particle_; }

    std::string getItemID() const override { return itemID_; }
    bool shouldReleaseOnSwitchItem() const override { return false; }
    bool physicsPosition(b2Vec2& out) const override;

private:
    PhysicParticle particle_;
    std::string itemID_;
    bool suicided_ = false;
};
