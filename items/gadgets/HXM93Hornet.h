// The M93 Hornet: a ground launcher the player drops on the stage. It falls as an ordinary
// object with three landing sensors welded to it; when one of them touches the floor it
// plants itself (kinematic, snapped to upright or to a side at a fixed height), opens its
// side fans, front flap and sensor arms with small bounces, stands itself up when it lay
// on a side (shifted clear of a near screen edge), aims its turret at the doll and fires
// one homing bomb ("BombData", an HXM93HornetBomb definition) up its tube; three seconds
// later it fades out and goes.
//
// Its frame comes once for every body that names it: four calls a frame while the sensors
// live, one while it opens, two (main body and the turret's support) from the aiming on,
// and its counters run at each call: the 3.5 s of aiming pass in 1.75 s.
//
// Definition keys: those of the simple object, and "BombData" (the bomb's definition).
#pragma once

#include <string>
#include <vector>

#include "items/framework/HXSimpleObject.h"
#include "platform/StateDump.h"

class HXM93Hornet : public HXSimpleObject {
public:
    enum State { kFalling = 0, kLanded = 1, kPlanted = 2, kOpening = 3, kAiming = 4, kFiring = 5 };
    static constexpr float kAimingTime = 3.5f;
    static constexpr float kAimingDelay = 1.0f;
    static constexpr float kAimLimit = 30.0f;        // degrees from the vertical
    static constexpr float kLoudTurn = 20.0f;        // degrees: a turn past this clanks
    static constexpr float kUprightHeight = 3.25f;   // m, the body's height planted upright
    static constexpr float kSideHeight = 3.5f;       // m, planted on a side
    static constexpr float kStandUpAngle = 1.658f;   // rad, the turn that stands it up
    static constexpr float kStandUpTime = 0.1485f;   // s
    static constexpr float kEdgeMargin = 139.0f;     // points kept from a screen edge
    static constexpr float kBombSpeed = 50.0f;       // m/s out of the tube

    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    void update(float dt) override;
    void handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) override;
    void objectWillRemoveFromCache() override;
    std::string className() const override { return "HXM93Hornet"; }

    // ---- the launch ----------------------------------------------------------------
    void prepareToOpen();
    void openFans();
    void fansOpened();
    void aimGrumbo();
    void preShot();
    void shot();
    void emitSteam();
    void removeBase();
    void updatePivot();
    void updateJointSpriteWithTopPoint(QKSprite* joint, Point top);

    // ---- bodies --------------------------------------------------------------------
    void initSensorBodiesWithPosition(const b2Vec2& position);
    void destroySensorBodies();
    void initSupportBody();

    // ---- turning in place ------------------------------------------------------------
    void rotateBodyByAngleAroundLocalPointWithMoveByX(b2Body* body, float angle, const b2Vec2& local, float dx);
    void rotateByAngleAroundLocalPointWithMoveByX(float angle, const b2Vec2& local, float dx) {
        rotateBodyByAngleAroundLocalPointWithMoveByX(objBody_, angle, local, dx);
    }
    void rotateLeftForAngleWithDuration(float angle, float duration);
    void rotateLeftForAngleWithMoveByXWithDuration(float angle, float dx, float duration);
    void rotateRightForAngleWithDuration(float angle, float duration);
    void rotateRightForAngleWithMoveByXWithDuration(float angle, float dx, float duration);
    void rotateLeft(float);
    void rotateLeftWithShiftX(float);
    void rotateRight(float);
    void rotateRightWithShiftX(float);

    // ---- bounces -------------------------------------------------------------------
    void bounceBaseSpriteWithTopPositionMiddlePositionAngle(Point top, Point middle, float angle);
    void bounceSpriteUp();
    void bounceSpriteLeft();
    void bounceSpriteRight();
    Ptr<QKFiniteTimeAction> bounceSpriteSkewXActionWithDirectionPositive(bool positive);
    Ptr<QKFiniteTimeAction> bounceSpriteSkewYActionWithDirectionPositiveAmplitude(bool positive, float amplitude);
    Ptr<QKFiniteTimeAction> bounceSpriteSkewYActionWithDirectionPositive(bool positive) {
        return bounceSpriteSkewYActionWithDirectionPositiveAmplitude(positive, 1);
    }
    void bounceAfterAimingWithAmplitude(float e);

    // ---- rules (radians and metres) ---------------------------------------------------
    // The landing angle snapped to -90, 0 or 90 degrees (a launcher on its roof is upright).
    static float snappedAngle(float angle);
    // The turret's rotation (degrees, clockwise) towards the trunk, within 30 of upright.
    static float aimAngle(const b2Vec2& trunk, const b2Vec2& launcher);

    // ---- state for the dump and tests ---------------------------------------------------
    int curState() const { return curState_; }
    float aimingTime() const { return aimingTime_; }
    float aimingDelay() const { return aimingDelay_; }
    float deltaAngle() const { return deltaAngle_; }
    float deltaShiftX() const { return deltaShiftX_; }
    b2Body* sensorBody(int i) const { return sensorBodies_[i]; }
    b2Body* supportBody() const { return supportBody_; }
    bool hasBombData() const { return bombDictionary_ != nullptr; }
    QKSprite* baseBodySprite() const { return baseBodySprite_.get(); }
    QKSprite* pivotSprite() const { return pivotSprite_.get(); }
    QKSprite* pivotSprite2() const { return pivotSprite2_.get(); }
    QKSprite* baseTopSprite() const { return baseTopSprite_.get(); }
    QKSprite* bombSprite() const { return bombSprite_.get(); }
    QKSprite* jointSprite(int i) const { return i >= 0 && i < static_cast<int>(jointSprites_.size()) ? jointSprites_[i].get() : nullptr; }
    // Sounds played, in order; aims taken; bombs fired.
    const std::vector<std::string>& soundsPlayed() const { return soundsPlayed_; }
    unsigned aims() const { return aims_; }
    unsigned bombsFired() const { return bombsFired_; }

private:
    void play(const std::string& sound);
    void standUp();
    // The turn's step (and the shift's, when given) per tick, and the tick scheduled.
    void startTurn(float angle, const float* dx, float duration, SEL_SCHEDULE tick);
    Ptr<QKSprite> part(const char* frame, QKNode* parent, int z, bool registered = true);
    static float u(float v);

    int curState_ = kFalling;
    Ptr<QKSprite> baseBodySprite_, pivotSprite_, pivotSprite2_, baseTopSprite_, baseTopBurnedSprite_, bombSprite_;
    std::vector<Ptr<QKSprite>> jointSprites_;
    Ptr<QKSprite> leftFanSprite_, rightFanSprite_, frontFanSprite_, frontFanTopSprite_;
    Ptr<QKSprite> leftSensorSprite_, rightSensorSprite_;
    Ptr<QKParticleSystem> steamSystem_, smokeSystem_;
    Ptr<Dictionary> bombDictionary_;
    b2Body* sensorBodies_[3] = {nullptr, nullptr, nullptr};  // left, right, bottom
    b2Body* supportBody_ = nullptr;
    float aimingTime_ = kAimingTime;
    float aimingDelay_ = kAimingDelay;
    float deltaAngle_ = 0, deltaShiftX_ = 0;
    std::vector<std::string> soundsPlayed_;
    unsigned aims_ = 0, bombsFired_ = 0;
    StateDumpEntry dump_;
};
