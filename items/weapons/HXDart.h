// A thrown sharp item that sticks where it strikes (a pierce object) and, torn out, does
// not fall as a body but flies off as a light sprite particle for 2 s and is then gone.
// Definition keys beyond the pierce object's: "startEmmiter" (a particle file bound to the
// sprite; without it none of the next three is read), "SystemBindVector" (where the
// emitter sits, as fractions of the sprite's size; (0.5, 0.5)), "removeSystemOnCling"
// (YES), "clingStrength" (100). With an emitter the dart pushes ten times its momentum
// into what it pierces and holds with the given strength; without one it keeps the pierce
// object's 4000 and 1.
#pragma once

#include <memory>

#include "core/PhysicParticle.h"
#include "engine/QKAction.h"
#include "engine/QKParticleSystem.h"
#include "items/framework/HXSimplePierceObject.h"

class HXDart : public HXSimplePierceObject {
public:
    static constexpr float kEmitterImpulseFactor = 10.0f;
    static constexpr float kEmitterClingStrength = 100.0f;
    static constexpr float kMaxTearOutSpeed = 500.0f;  // points per second, positive components only
    static constexpr float kParticleLife = 1.0f;
    static constexpr float kParticleFade = 1.0f;
    static constexpr float kParticleSpinLoss = 0.5f;

    ~HXDart() override;

    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    void objectDidClungTo(b2Body* body) override;
    void objectDidDeclungFrom(b2Body* body) override;
    void update(float dt) override;
    void objectWillRemoveFromCache() override;

    // Replaces the dart's physical presence by its sprite flying as a particle (points per
    // second, degrees per second); the body goes in the next update.
    void createParticleWithVelocityAngularVelocity(const b2Vec2& velocity, float angularVelocity);
    void destroyPhysParticle();
    void destroySystem();
    void removeTails();
    void preStep(float dt);

    // The tear-out velocity of a weld's reaction force (N) for a frame of `interval`
    // seconds: −force ÷ interval, its larger positive components scaled down to 500; a
    // frame of 0 s or less gives none.
    static b2Vec2 tearOutVelocity(const b2Vec2& reactionForce, float interval);

    QKParticleSystem* particleSystem() const { return particleSystem_.get(); }
    b2Vec2 bindVector() const { return bindVector_; }
    bool removeSystemOnCling() const { return removeSystemOnCling_; }
    bool needDestroyObjBody() const { return needDestroyObjBody_; }
    const PhysicParticle* physicSprite() const { return physicSprite_.get(); }

    std::string className() const override { return "HXDart"; }

protected:
    WeakPtr<QKParticleSystem> particleSystem_;  // the game layer holds it
    b2Vec2 bindVector_{0.5f, 0.5f};
    bool removeSystemOnCling_ = true;
    bool needDestroyObjBody_ = false;
    std::unique_ptr<PhysicParticle> physicSprite_;
};
