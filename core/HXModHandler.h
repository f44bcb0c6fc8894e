// Device motion and the world's modes: tilting the device pulls gravity sideways, a
// sharp shake throws the loose objects and the character; it also holds the world's
// slow-motion factor and the side of the screen that counts as the ground. A
// singleton layer without drawing that the game scene adds to the game layer.
// Samples come from the platform's motion service every 0.1 s, on the main thread.
#pragma once

#include <cstdint>

#include <box2d/box2d.h>

#include "core/HXAcceleration.h"
#include "engine/QKLayer.h"

class HXModHandler : public QKLayer {
public:
    static constexpr float kNormalGravity = -30.0f;
    static constexpr float kSampleInterval = 0.1f;
    // The widest range of the devices' accelerometers, in g: samples beyond it are taken
    // at it, samples that are not numbers are dropped.
    static constexpr float kMaxAcceleration = 8.0f;

    // Made on first use; lives for the process.
    static HXModHandler* sharedHandler();

    HXModHandler();
    ~HXModHandler() override;
    bool init();

    // Shake test, then tilt gravity; nothing before the physics world exists.
    void applyAcceleration(HXAcceleration* sample);
    // The sample within the accelerometer's range (null for one that is not a number).
    static Ptr<HXAcceleration> boundedSample(HXAcceleration* sample);
    // Interface orientations 1..4 (portrait, upside down, landscape right, left).
    void willChangeGroundSideWithInterfaceOrientation(int orientation);
    int32_t groundSide() const { return groundSide_; }
    void setGroundSide(int32_t side) { groundSide_ = side; }
    bool isGravitationChangable() const { return isGravitationChangable_; }
    void setIsGravitationChangable(bool on);
    bool isGravitationEnabled() const { return isGravitationEnabled_; }
    // Zero gravity: NO while it is on (the items that switch gravity off set it).
    void setIsGravitationEnabled(bool on) { isGravitationEnabled_ = on; }
    void setSlowSoundSlowActionSlow(float factor, bool sound, bool action);
    void setSlowTimeFactor(float factor) { setSlowSoundSlowActionSlow(factor, false, false); }
    float slowTimeFactor() const { return slowTimeFactor_; }
    // False for the kinds that a shake leaves alone (95, 103, 106).
    static bool allowedShake(int32_t kind);
    HXAcceleration* previosAcceleration() const { return previosAcceleration_.get(); }
    void setPreviosAcceleration(HXAcceleration* a) { previosAcceleration_ = a; }
    // The gravity a sample asks for (x and y), when tilt control applies.
    static b2Vec2 tiltGravity(float x, float y, float z, int32_t groundSide);

    // Starts and stops the motion service's samples (the handler starts them in init).
    void startMotionUpdates();
    void stopMotionUpdates();

private:
    void shakeWorld(float dX, float dY);

    Ptr<HXAcceleration> previosAcceleration_;
    int32_t groundSide_ = 0;
    bool isGravitationChangable_ = true;
    bool isGravitationEnabled_ = true;
    float slowTimeFactor_ = 1.0f;
};
