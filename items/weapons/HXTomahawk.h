// The cruise missile: it rides along a drawn path of dots (one dot a frame, on a kinematic
// body moved by SetTransform), leaves the path just before its first turn of more than 30
// degrees (or at its end) and flies straight on at 56 m/s, or, when the path reached the
// doll, homes in on the doll's trunk and turns faster every two seconds. It explodes at its
// first contact with an object or the doll and, when it is not homing, as soon as it leaves
// the screen. While it is out of view an arrow at the screen edge points at it.
//
// Definition keys besides the explosive object's: "TailSmoke" and "TailFire", the particle
// files of the exhaust (none: no exhaust; a file that is named but missing: one log line).
#pragma once

#include <string>
#include <vector>

#include "items/framework/HXExplosiveObject.h"

class HXWeaponTrajectory;
class HXOutScreenPointer;
class NewGrumbo;

class HXTomahawk : public HXExplosiveObject {
public:
    static constexpr float kSpeed = 56.0f;           // m/s once free
    static constexpr float kFreeTurn = 0.5235988f;   // a turn above this (pi / 6) ends the path
    static constexpr float kTurnRateStep = 0.3f;     // the turning factor's growth
    static constexpr float kTurnRateInterval = 2.0f; // seconds between growths
    static constexpr float kRightBound = 32.0f;      // the screen's right bound, metres
    static constexpr int kPointerZ = 101;
    static constexpr const char* kFlySound = "tomahawk_fly.wav";
    static constexpr const char* kStartSound = "tomahawk_start.wav";

    enum State { kFollowingPath = 0, kFlyingStraight = 1, kHoming = 2 };

    HXTomahawk();
    ~HXTomahawk() override;

    // The user data is the drawn path (HXWeaponTrajectory), read while the missile follows it.
    bool initWithDictionaryPositionUserData(const Dictionary* dict, const b2Vec2& position, Object* userData) override;
    // The segment directions of the dots (points) and the index after which the missile
    // flies free (the first pair of segments turning by more than 30 degrees; else n - 1).
    struct PathAngles {
        std::vector<float> angles;
        unsigned freeDot = 0;
    };
    static PathAngles angleArrayForPoints(const std::vector<Point>& dots);
    void createAngleArray(const std::vector<Point>& dots);
    void initTailParticleSystemsFromDictionary(const Dictionary* dict);
    void update(float dt) override;
    bool outOfScreen() const;
    void explode() override;

    void handleBeginContact(b2Contact* contact) override;
    void grumboWasHit() override;
    void otherObjectWasHit() override;
    void objectWillRemoveFromCache() override;

    // The state dump's "tomahawk" section (the missiles, the drawn path); published once.
    static void publishDumpSection();
    // The turning rate (rad/s, before the factor) from a heading to a bearing (radians).
    static float turnRateForHeadingBearing(float heading, float bearing);

    bool grumboInTarget() const { return grumboInTarget_; }
    void setGrumboInTarget(bool on) { grumboInTarget_ = on; }
    int currentState() const { return currentState_; }
    unsigned currentDot() const { return currentDot_; }
    unsigned freeDotNumber() const { return free_dotNumber_; }
    const std::vector<float>& angleArray() const { return angleArray_; }
    float firstAngle() const { return firstAngle_; }
    float speedDirection() const { return speedDirection_; }
    float timeToDirectionChange() const { return timeToDirectionChange_; }
    bool wasCorrected() const { return wasCorrected_; }
    QKParticleSystem* tailSmoke() const { return tailSmoke_.get(); }
    QKParticleSystem* tailFire() const { return tailFire_.get(); }
    HXOutScreenPointer* pointer() const { return pointer_.get(); }

    std::string className() const override { return "HXTomahawk"; }

private:
    Point dotPosition(unsigned index) const;
    unsigned dotCount() const;
    void releasePointer();
    void stopTails();

    unsigned currentDot_ = 0;
    std::vector<float> angleArray_;
    float firstAngle_ = 0;
    float tomahawkSpeed_ = kSpeed;
    b2Vec2 tomahawkSpeedVector_{0, 0};
    b2Vec2 lastTomahawkSpeedVector_{0, 0};
    Ptr<HXWeaponTrajectory> trajectory_;  // the path's live dots
    unsigned free_dotNumber_ = 0;
    bool wasCorrected_ = false;
    bool grumboInTarget_ = false;
    float timeToDirectionChange_ = kTurnRateInterval;
    float speedDirection_ = 1;
    Ptr<QKParticleSystem> tailSmoke_, tailFire_;
    int currentState_ = kFollowingPath;
    Ptr<HXOutScreenPointer> pointer_;
};
