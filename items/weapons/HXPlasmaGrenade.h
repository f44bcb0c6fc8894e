// The plasma grenade: an explosive with a blinking light. It sticks to the doll as soon as
// it touches one of his parts or, from 2 s after it was made, to the floor, a wall or the
// ceiling it touches, freezing there with a wobble; 1.2 s later it blows up: smoke at
// 0.3 s, a laser sound and a flash of its light at 0.7 s, then the explosion of its
// definition with six jagged plasma rings and a shock wave. A grenade held by a finger
// sticks to nothing.
//
// Definition keys: those of the explosive object (its "ExplosionDelay" is replaced by 1.2 s).
#pragma once

#include "items/framework/HXExplosiveObject.h"
#include "platform/StateDump.h"

class HXPlasmaGrenade : public HXExplosiveObject {
public:
    static constexpr int kBlinkTag = 54;
    static constexpr int kRings = 6;
    static constexpr float kDelay = 1.2f;
    // The shock wave (metres): a narrow, low ripple that starts outside the rings (they reach
    // about 130 points from the blast on a retina screen) and runs out from them, so that it
    // rocks the stage around the blast without magnifying the rings.
    static constexpr float kWaveStartRadius = 9.0f, kWaveWidth = 2.0f, kWaveHeight = 0.5f;

    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    void setReadyClingToWall();
    bool shouldClingTo(b2Body* body) override;
    void objectDidClungTo(b2Body* body) override;
    bool clingOverloads(float) override { return false; }
    void hitGround(void* groundFixtureData) override;
    void handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) override;
    void update(float dt) override;
    void startExplosionAction();
    void preExplosionAction();
    void preExplosionSound();
    void playPreStaticAnimation();
    void explosionAction() override;
    void objectWillRemoveFromCache() override;
    ~HXPlasmaGrenade() override;

    // The wobble (degrees, signed) for an edge, the body's speed and spin and the speed
    // before the contact.
    static float wobbleForEdge(int edge, const b2Vec2& velocity, float angularVelocity, const b2Vec2& before);

    bool readyClingToWall() const { return readyClingToWall_; }
    int groundEdge() const { return groundEdge_; }
    bool isCountingDown() const { return countingDown_; }
    unsigned ringsMade() const { return ringsMade_; }
    const std::vector<float>& ringDelays() const { return ringDelays_; }
    QKSprite* light() const { return light_.get(); }
    QKNode* pivot() const { return pivot_.get(); }
    std::string className() const override { return "HXPlasmaGrenade"; }

private:
    Ptr<QKSprite> light_;
    Ptr<QKParticleSystem> smokeSystem_, expSmoke_;
    Ptr<QKNode> pivot_;
    bool readyClingToWall_ = false;
    bool needSetStatic_ = false;
    bool countingDown_ = false;
    int groundEdge_ = 0;
    unsigned ringsMade_ = 0;
    std::vector<float> ringDelays_;
    StateDumpEntry dump_;
};
