// An asteroid of the rain: a burning rock of random size thrown down hard, with flames, a
// glowing flare and four tail emitters. At its first counted impact (the doll, the ground
// but for the top edge, any object but a fragment) it explodes once: smoke and fire, a
// damped shake, a vibration (sound switch on) and three to five smoking fragments that pass
// through everything and go 1.5 s later. It sets gasoline (and the doll, once) on fire and
// pays at every fast touch of the doll; its fire goes out 7 s after it was made.
#pragma once

#include <vector>

#include "items/framework/HXSimpleObject.h"
#include "items/gadgets/HXAsteroidPart.h"

class HXAsteroid : public HXSimpleObject {
public:
    static constexpr int kKind = 53;
    static constexpr float kHitSpeed = 25;
    static constexpr float kBurnTime = 7.0f;
    static constexpr float kContactLock = 0.2f;
    static constexpr float kFragmentsLife = 1.5f;
    static constexpr int kGlowTag = 20, kGlowPulseTag = 10;

    HXAsteroid();
    ~HXAsteroid() override;
    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    std::string className() const override { return "HXAsteroid"; }
    void createFixtureWithDictionary(const Dictionary* dict) override;
    void update(float dt) override;

    void initFireSystem();
    void startNewBinkAction();
    void startSmallBinkAction();
    void initAteroidTail();
    void removeAsteroidTail();
    void explodeEffect();
    void randomShake();
    void explodeAsteroid();
    void emitAsteroidParticles();
    void removeAsteroidParticles();
    void setFireInPosition();
    void hitGrumbo(NewGrumbo* grumbo) override;
    void otherObjectWasHit() override;
    void hitGroundOnce();
    void asteroidContacted();
    void handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) override;
    void handleBeginContact(b2Contact*) override {}
    void handleEndContact(b2Contact* contact) override;
    void removeFireInPosition(Point p) override;
    void putOutFire();
    void objectWillRemoveFromCache() override;

    // The first-impulse x for a random number, and the explosion shake's amplitude.
    static float impulseXFor(unsigned r) { return static_cast<float>(r % 10) * 50000.0f - 250000.0f; }
    static int shakeAmplitudeFor(unsigned r, int contentScale);
    // Whether a point (points) is close enough to the asteroid's (points) to put it out.
    static bool putsOut(Point asteroid, Point p);

    bool isBurning() const { return isBurning_; }
    void setIsBurning(bool b) { isBurning_ = b; }
    bool isExploded() const { return isExploded_; }
    bool asteroidTaleActive() const { return asteroidTaleActive_; }
    bool isThrow() const { return isThrow_; }
    bool isWasContact() const { return isWasContact_; }
    float asteroidDistance() const { return asteroidDistance_; }
    size_t fragments() const { return asteroidParticles_.size(); }
    size_t tailEmitters() const { return emmitersArray_.size(); }
    QKParticleSystem* fireSystem() const { return system_.get(); }
    QKSprite* glow() const { return binkSprite_.get(); }
    const Dictionary* emittedObjects() const { return emittedObjects_.get(); }
    static unsigned explosions();

private:
    Ptr<QKParticleSystem> system_;
    Ptr<Dictionary> emittedObjects_;
    bool isExploded_ = false;
    bool asteroidTaleActive_ = false;
    bool isBurning_ = true;
    std::vector<Ptr<HXAsteroidPart>> asteroidParticles_;
    std::vector<Ptr<QKParticleSystem>> emmitersArray_;
    b2Vec2 previousPosition_{0, 0};
    float asteroidDistance_ = 0;
    bool isThrow_ = false;
    bool isWasContact_ = false;
    Ptr<QKSprite> binkSprite_;
    float decreaseScaleCoeff_ = 1;
};
