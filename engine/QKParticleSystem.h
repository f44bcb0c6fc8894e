// The emitter node: a fixed number of particle records, emitted at a rate, moved,
// coloured, sized and rotated every frame, each live one handed to the renderer hook
// that a subclass implements (QKParticleSystemQuad draws them; the physical systems
// derive from it).
//
// Systems are configured from particle property lists: the particle designer's keys
// and our own (shake, rotation oscillation, forced fades, one-time emission, random
// scale and flips, rotation from direction, speed damping, blend names, a particle
// count for fast devices). Lengths in a file are authored for scale-2 screens and
// multiplied by the content scale factor × 0.5 when the file is applied.
//
// Live particles are packed at the front of the array; a dead one is overwritten by
// the last live one, so emission and death never allocate.
#pragma once

#include <algorithm>
#include <memory>
#include <random>
#include <string>

#include "engine/QKNode.h"
#include "engine/QKTexturedNode.h"
#include "platform/Value.h"

struct sQKParticleGravityData {
    Point direction;  // velocity, per second
    float radialAccel;
    float tangentialAccel;
};

struct sQKParticleRadiusData {
    Point center;
    float angle;             // radians
    float degreesPerSecond;  // radians per second
    float radius;
    float deltaRadius;
};

// Scratch space of the game's particle subclasses.
struct sQKParticleOtherData {
    float f[10];
};

struct sQKParticle {
    Point position;          // world space in free mode, node space otherwise
    Point previousPosition;  // before the last move
    Point shakeOffset;       // this particle's shake amplitude vector
    float shakeFrequency;    // Hz
    qkColor4F color;
    qkColor4F deltaColor;    // per second
    qkColor4F finalColor;    // at death
    float size;              // edge of the quad
    float deltaSize;         // per second
    float rotation;          // degrees, as drawn by the last update (before the free-mode correction)
    float spinAmplitude, spinFrequency;
    float endRotation, deltaRotation;
    float xScale, yScale;
    bool flipX, flipY;
    float timeToLive;        // may go below 0 while the renderer keeps the particle
    float lifeTime;          // the whole life given at birth
    bool keptAlive;          // kept by the renderer for the current frame
    bool ignoresGravity;
    unsigned frameIndex;
    bool collidable;
    union Mode {
        sQKParticleGravityData A;  // gravity mode
        sQKParticleRadiusData B;   // radius mode
        Mode() : B() {}
    } mode;
    sQKParticleOtherData otherData;
};

enum : int {
    kQKParticleModeGravity = 0,
    kQKParticleModeRadius = 1,
};

enum : int {
    kQKPositionTypeFree = 0,      // particles live in world space
    kQKPositionTypeRelative = 1,  // node space
    kQKPositionTypeGrouped = 2,   // node space
};

constexpr float kQKParticleDurationInfinity = -1;
constexpr float kQKParticleStartSizeEqualToEndSize = -1;
constexpr float kQKParticleStartRadiusEqualToEndRadius = -1;
constexpr float kQKParticleStartSpinEqualToEndSpin = -1;

// The blend type of a "blendFunction" name; Normal for an unknown or missing one.
int qkBlendTypeFromName(const std::string& name);

class QKParticleSystem : public QKNode, public QKTextureProtocol {
public:
    // ---- creation ------------------------------------------------------------------------
    // The file's dictionary through the file cache, then initWithDictionary; null on failure.
    static Ptr<QKParticleSystem> particleWithFile(const std::string& file);
    static Ptr<QKParticleSystem> particleWithDictionary(const Dictionary* dict);
    // The class named by the file's "ClassName" (by default "HXPhysicParticleSystem" when
    // "isPhysical" is set, else "QKParticleSystemQuad"), stopped, at (0, 0), not removed
    // when it finishes. Null (logged) when the class is unknown or not a particle system.
    static Ptr<QKParticleSystem> systemWithFile(const std::string& file);

    QKParticleSystem();
    ~QKParticleSystem() override;

    // Refused (a system needs a capacity): logs and answers false.
    bool init();
    bool initWithFile(const std::string& file);
    // Capacity from "maxParticles" ("maxParticles4S" on the fastest devices), then the keys.
    bool initWithDictionary(const Dictionary* dict);
    // Node state, capacity and a zeroed particle array; active, device factor 1, free
    // positions, gravity mode. A capacity above kMaxParticles is cut to it (logged).
    // False when the array cannot be allocated.
    virtual bool initWithTotalParticles(unsigned numberOfParticles);
    // The most particles one system holds (the quad renderer's 16-bit indices end there).
    static constexpr unsigned kMaxParticles = 16384;
    // Applies the keys of a particle file (subclasses add theirs).
    virtual void setValuesFromDictionary(const Dictionary* dict);

    // ---- running ---------------------------------------------------------------------------
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    // Ends emission; live particles live out.
    void stopSystem();
    // Restarts emission; every live particle dies on the next update.
    void resetSystem();
    // Removes the system at once when it is finished, else lets it finish and remove itself.
    void removeInactiveSystem();
    // Adds up to n particles (fewer when the system fills up).
    void emitParticles(unsigned n);
    bool addParticle();
    bool isFull() const { return particleCount_ == totalParticles_; }
    virtual void removeParticleAtIndex(unsigned index);
    void removeAllParticles() { particleCount_ = 0; }
    // Every live particle lives at most d more seconds (at least until the next update).
    void removeAllParticlesAfterDelay(float d);

    // ---- hooks for subclasses ----------------------------------------------------------------
    virtual void initParticle(sQKParticle* particle);
    virtual void preStep(float dt) {}
    virtual void postStep() {}
    // Called for every live, moving particle of an update once it has moved, with the rotation
    // it is about to take (degrees); a subclass may change the particle and the rotation.
    virtual void particleStepped(sQKParticle* particle, float& rotation) {}
    // Called for every live particle of an update with its drawing position (node space)
    // and drawing rotation in degrees; the record is particles()[particleIdx()]. A hook that
    // removes that particle (removeParticleAtIndex(particleIdx())) draws nothing for it, and
    // the record moved into its place is updated next.
    virtual void updateQuadWithParticleNewPositionNewRotation(sQKParticle* particle, Point newPosition,
                                                              float newRotation) {}
    virtual void setDirtyRecursively(bool) {}

    // ---- texture and blend ---------------------------------------------------------------------
    QKTexture2D* texture() const override { return texture_.get(); }
    void setTexture(QKTexture2D* texture) override { texture_ = texture; }
    void setBlendType(int type) override { blendType_ = type; }
    int blendType() const override { return blendType_; }
    // The texture's premultiplied flag; true without a texture.
    bool colorsPlemultiplied() const override;

    // ---- properties ----------------------------------------------------------------------------
    bool active() const { return active_; }
    float duration() const { return duration_; }
    void setDuration(float d) { duration_ = d; }
    float elapsed() const { return elapsed_; }
    Point centerOfGravity() const { return centerOfGravity_; }
    void setCenterOfGravity(Point p) { centerOfGravity_ = p; }
    Point posVar() const { return posVar_; }
    void setPosVar(Point p) { posVar_ = p; }
    float posRadius() const { return posRadius_; }
    void setPosRadius(float r) { posRadius_ = r; }
    Point shakeVector() const { return shakeVector_; }
    void setShakeVector(Point v) { shakeVector_ = v; }
    float shakeVectorModuloVar() const { return shakeVectorModuloVar_; }
    void setShakeVectorModuloVar(float v) { shakeVectorModuloVar_ = v; }
    float shakeFrequencyHz() const { return shakeFrequencyHz_; }
    void setShakeFrequencyHz(float v) { shakeFrequencyHz_ = v; }
    float shakeFrequencyHzVar() const { return shakeFrequencyHzVar_; }
    void setShakeFrequencyHzVar(float v) { shakeFrequencyHzVar_ = v; }
    float angle() const { return angle_; }
    void setAngle(float a) { angle_ = a; }
    float angleVar() const { return angleVar_; }
    void setAngleVar(float a) { angleVar_ = a; }
    int emitterMode() const { return emitterMode_; }
    void setEmitterMode(int m) { emitterMode_ = m; }

    // Gravity mode.
    Point gravity() const { return gravity_; }
    void setGravity(Point g) { gravity_ = g; }
    float speed() const { return speed_; }
    void setSpeed(float s) { speed_ = s; }
    float speedDamping() const { return speedDamping_; }
    void setSpeedDamping(float s) { speedDamping_ = s; }
    float speedVar() const { return speedVar_; }
    void setSpeedVar(float s) { speedVar_ = s; }
    float tangentialAccel() const { return tangentialAccel_; }
    void setTangentialAccel(float a) { tangentialAccel_ = a; }
    float tangentialAccelVar() const { return tangentialAccelVar_; }
    void setTangentialAccelVar(float a) { tangentialAccelVar_ = a; }
    float radialAccel() const { return radialAccel_; }
    void setRadialAccel(float a) { radialAccel_ = a; }
    float radialAccelVar() const { return radialAccelVar_; }
    void setRadialAccelVar(float a) { radialAccelVar_ = a; }
    // Radius mode.
    float startRadius() const { return startRadius_; }
    void setStartRadius(float r) { startRadius_ = r; }
    float startRadiusVar() const { return startRadiusVar_; }
    void setStartRadiusVar(float r) { startRadiusVar_ = r; }
    float endRadius() const { return endRadius_; }
    void setEndRadius(float r) { endRadius_ = r; }
    float endRadiusVar() const { return endRadiusVar_; }
    void setEndRadiusVar(float r) { endRadiusVar_ = r; }
    float rotatePerSecond() const { return rotatePerSecond_; }
    void setRotatePerSecond(float d) { rotatePerSecond_ = d; }
    float rotatePerSecondVar() const { return rotatePerSecondVar_; }
    void setRotatePerSecondVar(float d) { rotatePerSecondVar_ = d; }

    float startSize() const { return startSize_; }
    void setStartSize(float s) { startSize_ = s; }
    float startSizeVar() const { return startSizeVar_; }
    void setStartSizeVar(float s) { startSizeVar_ = s; }
    float endSize() const { return endSize_; }
    void setEndSize(float s) { endSize_ = s; }
    float endSizeVar() const { return endSizeVar_; }
    void setEndSizeVar(float s) { endSizeVar_ = s; }
    float life() const { return life_; }
    void setLife(float l) { life_ = l; }
    float lifeVar() const { return lifeVar_; }
    void setLifeVar(float l) { lifeVar_ = l; }
    const qkColor4F& startColor() const { return startColor_; }
    void setStartColor(const qkColor4F& c) { startColor_ = c; }
    const qkColor4F& startColorVar() const { return startColorVar_; }
    void setStartColorVar(const qkColor4F& c) { startColorVar_ = c; }
    const qkColor4F& endColor() const { return endColor_; }
    void setEndColor(const qkColor4F& c) { endColor_ = c; }
    const qkColor4F& endColorVar() const { return endColorVar_; }
    void setEndColorVar(const qkColor4F& c) { endColorVar_ = c; }
    float startSpin() const { return startSpin_; }
    void setStartSpin(float s) { startSpin_ = s; }
    float startSpinVar() const { return startSpinVar_; }
    void setStartSpinVar(float s) { startSpinVar_ = s; }
    float endSpin() const { return endSpin_; }
    void setEndSpin(float s) { endSpin_ = s; }
    float endSpinVar() const { return endSpinVar_; }
    void setEndSpinVar(float s) { endSpinVar_ = s; }
    float spinAmplitude() const { return spinAmplitude_; }
    void setSpinAmplitude(float a) { spinAmplitude_ = a; }
    float spinAmplitudeVar() const { return spinAmplitudeVar_; }
    void setSpinAmplitudeVar(float a) { spinAmplitudeVar_ = a; }
    float spinFrequencyHz() const { return spinFrequencyHz_; }
    void setSpinFrequencyHz(float f) { spinFrequencyHz_ = f; }
    float spinFrequencyHzVar() const { return spinFrequencyHzVar_; }
    void setSpinFrequencyHzVar(float f) { spinFrequencyHzVar_ = f; }
    float xScale() const { return xScale_; }
    void setXScale(float s) { xScale_ = s; }
    float yScale() const { return yScale_; }
    void setYScale(float s) { yScale_ = s; }
    bool isXFlipRandom() const { return isXFlipRandom_; }
    void setIsXFlipRandom(bool f) { isXFlipRandom_ = f; }
    bool isYFlipRandom() const { return isYFlipRandom_; }
    void setIsYFlipRandom(bool f) { isYFlipRandom_ = f; }

    sQKParticle* particles() const { return particles_.get(); }
    unsigned totalParticles() const { return totalParticles_; }
    // Fewer particles at most (never more than there is room for); live ones past the new
    // total stay until they die.
    void setTotalParticles(unsigned n) { totalParticles_ = std::min(n, totalParticles_); }
    unsigned particleCount() const { return particleCount_; }
    float emissionRate() const { return emissionRate_; }
    void setEmissionRate(float r) { emissionRate_ = r; }
    float emitCounter() const { return emitCounter_; }
    int positionType() const { return positionType_; }
    void setPositionType(int t) { positionType_ = t; }
    bool autoRemoveOnFinish() const { return autoRemoveOnFinish_; }
    void setAutoRemoveOnFinish(bool r) { autoRemoveOnFinish_ = r; }
    // Particles drawn from a random source of the system's own, seeded so (decorations that
    // must leave the game's one random sequence as it is); by default the game's source.
    void setOwnRandomSeed(uint32_t seed);
    bool hasOwnRandom() const { return ownRandom_ != nullptr; }
    unsigned particleIdx() const { return particleIdx_; }
    float deviceFactor() const { return deviceFactor_; }
    void setDeviceFactor(float f) { deviceFactor_ = f; }
    bool rotationFromDirection() const { return rotationFromDirection_; }
    void setRotationFromDirection(bool r) { rotationFromDirection_ = r; }
    bool oneTimeEmission() const { return oneTimeEmission_; }
    void setOneTimeEmission(bool o) { oneTimeEmission_ = o; }
    bool dontPremuliplyColors() const { return dontPremuliplyColors_; }
    void setDontPremuliplyColors(bool d) { dontPremuliplyColors_ = d; }
    float forcedFadeInTime() const { return forcedFadeInTime_; }
    void setForcedFadeInTime(float t) { forcedFadeInTime_ = t; }
    bool forcedFadeIn() const { return forcedFadeIn_; }
    void setForcedFadeIn(bool f) { forcedFadeIn_ = f; }
    bool forcedFadeOut() const { return forcedFadeOut_; }
    void setForcedFadeOut(bool f) { forcedFadeOut_ = f; }

    std::string description() const override;

protected:
    // The texture of "textureFileName": the cached one, the image file, or the image
    // embedded in "textureImageData" (base64 of a gzip'd or plain image file); null when
    // there is none (logged).
    static Ptr<QKTexture2D> textureFromDictionary(const Dictionary* dict);
    // Removes the node from its parent; the object lives on until the autorelease pool drains.
    void removeFromParentKeepingAlive();

    bool active_ = false;
    float duration_ = 0;
    float elapsed_ = 0;
    Point centerOfGravity_;
    Point posVar_;
    float posRadius_ = 0;
    Point shakeVector_;
    float shakeVectorModuloVar_ = 0;
    float shakeFrequencyHz_ = 0, shakeFrequencyHzVar_ = 0;
    float angle_ = 0, angleVar_ = 0;
    int emitterMode_ = kQKParticleModeGravity;
    // Gravity mode.
    Point gravity_;
    float speed_ = 0, speedDamping_ = 0, speedVar_ = 0;
    float tangentialAccel_ = 0, tangentialAccelVar_ = 0;
    float radialAccel_ = 0, radialAccelVar_ = 0;
    // Radius mode.
    float startRadius_ = 0, startRadiusVar_ = 0, endRadius_ = 0, endRadiusVar_ = 0;
    float rotatePerSecond_ = 0, rotatePerSecondVar_ = 0;

    float startSize_ = 0, startSizeVar_ = 0, endSize_ = 0, endSizeVar_ = 0;
    float life_ = 0, lifeVar_ = 0;
    qkColor4F startColor_, startColorVar_, endColor_, endColorVar_;
    float startSpin_ = 0, startSpinVar_ = 0, endSpin_ = 0, endSpinVar_ = 0;
    float spinAmplitude_ = 0, spinAmplitudeVar_ = 0, spinFrequencyHz_ = 0, spinFrequencyHzVar_ = 0;
    float xScale_ = 0, yScale_ = 0;
    bool isXFlipRandom_ = false, isYFlipRandom_ = false;
    std::unique_ptr<sQKParticle[]> particles_;
    unsigned totalParticles_ = 0;
    unsigned particleCount_ = 0;
    float emissionRate_ = 0;
    float emitCounter_ = 0;
    Ptr<QKTexture2D> texture_;
    int blendType_ = QKBlendNormal;
    int positionType_ = kQKPositionTypeFree;
    bool autoRemoveOnFinish_ = false;
    std::unique_ptr<std::mt19937> ownRandom_;
    unsigned particleIdx_ = 0;
    float deviceFactor_ = 1;
    bool rotationFromDirection_ = false;
    bool oneTimeEmission_ = false;
    bool dontPremuliplyColors_ = false;
    float forcedFadeInTime_ = 0;
    bool forcedFadeIn_ = false, forcedFadeOut_ = false;
};
