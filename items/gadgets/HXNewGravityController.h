// The gravity field: while a finger holds the stage a glowing field sits under it, tied to
// the doll's trunk by a 1 m spring; the trunk is whirled round once every twenty frames,
// head and limbs are pulled in, the screen trembles, the doll ignores the world's edges,
// and every 0.5 s a boulder comes in from an edge or corner and spirals into the doll,
// kicked around it once it has hit. Lifting the finger collapses the field; a new one
// takes a touch at least 0.3 s after the last ended. A second finger makes no second field.
#pragma once

#include <array>

#include <box2d/box2d.h>

#include "core/HXGameItemController.h"
#include "engine/QKParticleSystem.h"
#include "engine/QKSprite.h"
#include "platform/StateDump.h"

class NewGrumbo;

class HXNewGravityController : public HXGameItemController {
public:
    static constexpr double kTouchGate = 0.3;
    static constexpr float kSpawnInterval = 0.5f;
    static constexpr float kJointLength = 1, kJointHz = 30, kJointDamping = 0;
    static constexpr float kWhirlForce = 4000, kHeadForce = 700;
    static constexpr int kAnchorKind = 54;
    static constexpr const char* kSound = "gravitation_sound.wav";
    static constexpr const char* kSystem = "megaGravity.plist";

    HXNewGravityController();
    ~HXNewGravityController() override;
    bool init() override;
    std::string className() const override { return "HXNewGravityController"; }
    void touchesBegin(const QKTouchSet& touches) override;
    void touchesMoved(const QKTouchSet& touches) override;
    void touchesEnded(const QKTouchSet& touches) override;
    void controllerWillChangedTo(const std::string* itemID) override;

    void playStartAnimationAtLocation(Point p);
    void foreverAnimationForMainSprite();
    // `going`: the controller is being released (no delayed calls on it any more).
    void playEndAnimation(bool going = false);
    void startPhisycEffects();
    void endPhisycEffects(bool going = false);
    void resetContact();
    void update(float dt) override;
    void addNewSlop(float dt);
    void startShakeScreen();

    // The spiral velocity for the trunk offset d (pull plus a quarter turn), and the kick.
    static b2Vec2 spiralVelocity(const b2Vec2& d);
    static b2Vec2 kickVelocity(const b2Vec2& d, unsigned r);

    bool isHeld() const { return currentTouch_ != nullptr; }
    b2Body* anchorBody() const { return newBody_; }
    b2Vec2 touchVec() const { return touchVec_; }
    float currentAngle() const { return currentAngle_; }
    const std::array<b2Vec2, 8>& positionArray() const { return positionArray_; }
    unsigned bouldersMade() const { return bouldersMade_; }
    QKSprite* mainSprite() const { return mainSprite_.get(); }
    static HXNewGravityController* liveController();

private:
    // The field ends as at the end of its touch; the boulders collide again at once when asked.
    void endField(bool resetBouldersNow, bool going);
    QKSprite* makeFieldSprite(const char* frame, int z);

    double startTime_ = 0;
    const QKTouch* currentTouch_ = nullptr;
    Ptr<QKSprite> mainSprite_, lastSprite_, beamSprite_;
    b2Body* newBody_ = nullptr;
    b2Vec2 touchVec_{0, 0};
    float currentAngle_ = 0;
    WeakPtr<NewGrumbo> grumbo_;
    Ptr<QKParticleSystem> system_;
    std::array<b2Vec2, 8> positionArray_{};
    unsigned bouldersMade_ = 0;
    StateDumpEntry dumpEntry_;
};
