// A missile of the air strike: an explosive object with a fire tail that bursts on the
// first body it hits (anything movable, any static body but the world's edges, or the
// floor) with a shock wave rippling over the stage; it flies through the top and side edges.
#pragma once

#include "items/framework/HXExplosiveObject.h"

class HXAirStrikeMissile : public HXExplosiveObject {
public:
    static constexpr unsigned kSmokeParticles = 50;  // the fire tail's particles at most

    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    std::string className() const override { return "HXAirStrikeMissile"; }
    void handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) override;
    void update(float dt) override;
    void explosionAction() override;
    void objectWillRemoveFromCache() override;
    // Whether a contact with a body of the record (null: none) and the touched edge side
    // (0: no edge record) sets the missile off.
    static bool explodesOn(bool otherIsStatic, const struct GameObjectData* otherData, int edgeSide);

    bool needToDestroy() const { return needToDestroy_; }
    QKParticleSystem* smokeSystem() const { return smokeSystem_.get(); }
    static unsigned waves();

private:
    Ptr<QKParticleSystem> smokeSystem_;
    bool needToDestroy_ = false;
};
