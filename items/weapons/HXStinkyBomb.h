// The stink bomb: thrown with a burning match fuse ("Firecracker_match.png", a ribbon of 20
// points along a curve over the bomb; its flame "RoundedBombSparkles.plist" at the burning
// tip; "pitard_burn.wav" looping). The flame eats the fuse from its end to its root in
// 3.8 s; then the bomb pops ("stinky_bomb.wav") and 0.2 s later puffs three jets of gas
// ("StinkyBombGasSystem.plist") up, left and right, bound to the bomb, with the smoke loop
// "sm_bomb_smoke.wav". A doll running around the screen passes through stink bombs. When
// the bomb explodes or goes is its definition's business, not its own.
#pragma once

#include "items/framework/HXExplosiveObject.h"
#include "engine/cppArray.h"
#include "items/framework/HXStrokeNode.h"

class HXStinkyBomb : public HXExplosiveObject {
public:
    static constexpr const char* kGasFile = "StinkyBombGasSystem.plist";
    static constexpr unsigned kFuseSegments = 20;
    static constexpr int kFuseZ = 500;
    static constexpr float kBurnRate = 5.0f;    // fuse points a second
    static constexpr float kSmokeDelay = 0.2f;

    ~HXStinkyBomb() override;
    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    void update(float dt) override;
    void startSmoke();
    void handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) override;
    void objectWillRemoveFromCache() override;

    // The fuse's 20 points (points, the layer's space) for the body at p, angle a, after t
    // seconds of burning; tip gets where the flame sits.
    static void fusePoints(const b2Vec2& p, float a, float t, b2Vec2 (&out)[kFuseSegments], b2Vec2* tip);

    QKParticleSystem* leftStinkyBombSystem() const { return leftStinkyBombSystem_.get(); }
    QKParticleSystem* centerStinkyBombSystem() const { return centerStinkyBombSystem_.get(); }
    QKParticleSystem* rightStinkyBombSystem() const { return rightStinkyBombSystem_.get(); }
    // Gas particles of the three jets that reached the doll so far.
    unsigned particlesBreathed() const;
    HXStrokeNode* fitil() const { return fitil_.get(); }
    QKParticleSystem* flameWick() const { return flameWick_.get(); }
    float flameTime() const { return flameTime_; }
    bool smoking() const { return smoking_; }

private:
    void stopSystems();

    Ptr<QKParticleSystem> leftStinkyBombSystem_, centerStinkyBombSystem_, rightStinkyBombSystem_;
    Ptr<HXStrokeNode> fitil_;
    cppArray<b2Vec2> fusePath_{kFuseSegments};
    float flameTime_ = 0;
    Ptr<QKParticleSystem> flameWick_;
    bool smoking_ = false;
};
