// An emitter whose particles are wasps: it reads the emitter keys of a particle designer's
// property list ("wasp.plist" for the hive), gives birth to wasps around a movable centre
// of gravity and moves every wasp that flies in the swarm (state 1) by the gravity-mode or
// radius-mode rules of the engine's particle systems. Moving the centre drags every
// particle with it; a fast drag of the swarm (the hive speed) sends up to 30 % of the wasps
// on their own flight back to their place; a wandering wasp near the centre rejoins.
//
// The emission flag is set again at the end of every frame, so a stop holds one frame.
// Radius mode orbits the layer's origin, not the centre. Positions are points in the play
// field, speeds points per second, angles in the list degrees.
#pragma once

#include <string>
#include <vector>

#include "engine/QKNode.h"
#include "items/creatures/HXWasp.h"
#include "platform/Value.h"

class QKSpriteBatchNode;

struct sQKParticleSprite {
    Point pos{0, 0};
    Point startPos{0, 0};
    float size = 0, deltaSize = 0;
    float rotation = 0, deltaRotation = 0;
    float timeToLive = 0;
    Ptr<HXWasp> wasp;
    // Gravity mode.
    Point dir{0, 0};
    float radialAccel = 0, tangentialAccel = 0;
    // Radius mode.
    float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;
};

class HXSpriteParticleSystem : public QKNode {
public:
    enum { kModeGravity = 0, kModeRadius = 1 };
    static constexpr float kBreakAwayShare = 0.3f;
    static constexpr float kRejoinDistance = 40;  // × scale points

    HXSpriteParticleSystem();
    ~HXSpriteParticleSystem() override;
    // A system is made with its capacity (initWithTotalParticles and the two readers).
    bool init();
    bool initWithFile(const std::string& file);
    bool initWithDictionary(const Dictionary* dict);
    bool initWithTotalParticles(int n);
    std::string className() const override { return "HXSpriteParticleSystem"; }

    bool addParticle();
    void initParticle(sQKParticleSprite& p);
    void update(float dt) override;
    virtual void preStep(float dt) {}
    virtual void postStep() {}
    void setCenterOfGravity(Point c);
    Point centerOfGravity() const { return centerOfGravity_; }
    void setHiveSpeed(Point v);
    Point hiveSpeed() const { return hiveSpeed_; }
    void stopSystem();
    void resetSystem();
    bool isFull() const { return particleCount_ == totalParticles_; }

    bool active() const { return active_; }
    float duration() const { return duration_; }
    void setDuration(float d) { duration_ = d; }
    Point posVar() const { return posVar_; }
    void setPosVar(Point p) { posVar_ = p; }
    float life() const { return life_; }
    void setLife(float l) { life_ = l; }
    float lifeVar() const { return lifeVar_; }
    void setLifeVar(float l) { lifeVar_ = l; }
    bool infinityLife() const { return infinityLife_; }
    void setInfinityLife(bool on) { infinityLife_ = on; }
    float angle() const { return angle_; }
    void setAngle(float a) { angle_ = a; }
    float angleVar() const { return angleVar_; }
    void setAngleVar(float a) { angleVar_ = a; }
    float emissionRate() const { return emissionRate_; }
    void setEmissionRate(float r) { emissionRate_ = r; }
    int totalParticles() const { return totalParticles_; }
    int particleCount() const { return particleCount_; }
    int emitterMode() const { return emitterMode_; }
    void setEmitterMode(int m) { emitterMode_ = m; }
    int positionType() const { return positionType_; }
    void setPositionType(int t) { positionType_ = t; }
    bool autoRemoveOnFinish() const { return autoRemoveOnFinish_; }
    void setAutoRemoveOnFinish(bool on) { autoRemoveOnFinish_ = on; }
    bool isNewTarget() const { return isNewTarget_; }
    void setIsNewTarget(bool on) { isNewTarget_ = on; }
    Point tagretPos() const { return tagretPos_; }
    void setTagretPos(Point p) { tagretPos_ = p; }
    Point gravity() const { return gravity_; }
    void setGravity(Point g) { gravity_ = g; }
    float speed() const { return speed_; }
    void setSpeed(float s) { speed_ = s; }
    float speedVar() const { return speedVar_; }
    void setSpeedVar(float s) { speedVar_ = s; }
    float radialAccel() const { return radialAccel_; }
    void setRadialAccel(float a) { radialAccel_ = a; }
    float tangentialAccel() const { return tangentialAccel_; }
    void setTangentialAccel(float a) { tangentialAccel_ = a; }
    float startRadius() const { return startRadius_; }
    void setStartRadius(float r) { startRadius_ = r; }
    float endRadius() const { return endRadius_; }
    void setEndRadius(float r) { endRadius_ = r; }
    float rotatePerSecond() const { return rotatePerSecond_; }
    void setRotatePerSecond(float r) { rotatePerSecond_ = r; }
    float startSize() const { return startSize_; }
    void setStartSize(float s) { startSize_ = s; }
    float endSize() const { return endSize_; }
    void setEndSize(float s) { endSize_ = s; }
    // The live particles (the first particleCount records).
    const sQKParticleSprite& particle(int i) const { return particles_[static_cast<size_t>(i)]; }
    HXWasp* waspAt(int i) const { return particles_[static_cast<size_t>(i)].wasp.get(); }
    // Live wasps per state 1..8 (index 0 unused).
    std::vector<int> waspsPerState() const;

private:
    void removeParticleAt(int index);

    QKSpriteBatchNode* batch_ = nullptr;  // handed to every wasp; never set
    bool active_ = false;
    float duration_ = 0;
    float elapsed_ = 0;
    Point tagretPos_{0, 0};
    Point centerOfGravity_{0, 0};
    Point posVar_{0, 0};
    Point hiveSpeed_{0, 0};
    float angle_ = 0, angleVar_ = 0;
    int emitterMode_ = kModeGravity;
    // Gravity mode.
    Point gravity_{0, 0};
    float speed_ = 0, speedVar_ = 0, tangentialAccel_ = 0, tangentialAccelVar_ = 0, radialAccel_ = 0, radialAccelVar_ = 0;
    // Radius mode.
    float startRadius_ = 0, startRadiusVar_ = 0, endRadius_ = 0, endRadiusVar_ = 0, rotatePerSecond_ = 0,
          rotatePerSecondVar_ = 0;
    float startSize_ = 0, startSizeVar_ = 0, endSize_ = 0, endSizeVar_ = 0;
    float life_ = 0;
    bool infinityLife_ = false;
    float lifeVar_ = 0;
    float startSpin_ = 0, startSpinVar_ = 0, endSpin_ = 0, endSpinVar_ = 0;
    std::vector<sQKParticleSprite> particles_;
    int totalParticles_ = 0;
    int particleCount_ = 0;
    float emissionRate_ = 0;
    float emitCounter_ = 0;
    int positionType_ = 0;
    bool autoRemoveOnFinish_ = false;
    int particleIdx_ = 0;
    bool isNewTarget_ = false;
};
