// The immortality power-up (type 6, adrenaline): from its creation on, a knock-out of the
// character is answered 0.01 s later with an adrenaline shot: the screen darkens and flashes
// green, and the character wakes 0.35 s after the shot began. Items that hold the character captive hear
// "kPowerUpImmortalityCallWakeUp" and let go; items that kill outright raise the manager's
// immortality switch while they act, which holds the shot off until it is lowered.
//
// The shot pulls every part to a standing pose above the trunk in 0.3 s: a part on the field on
// a mouse joint whose target flies there, a part off the field drawn flying in from its corner
// or edge and put there on arrival; the joints hold the pose until 0.85 s.
#pragma once

#include <array>

#include <box2d/box2d.h>

#include "economy/progression/HXPowerUp.h"
#include "platform/Geometry.h"

inline constexpr const char* kPowerUpImmortalityCallWakeUp = "kPowerUpImmortalityCallWakeUp";

class HXPowerUpImmortality : public HXPowerUp {
public:
    static constexpr float kTriggerDelay = 0.01f;
    static constexpr float kWakeDelay = 0.35f;
    static constexpr float kPoseFlight = 0.3f;
    static constexpr float kJointsHold = 0.5f;  // after the wake-up
    // The screen's background darkens to this brightness as the shot begins, and comes back
    // to the colour it had when the lift joints go.
    static constexpr float kShotBrightness = 0.6f, kDarkenTime = 0.3f, kLightenTime = 0.2f;

    ~HXPowerUpImmortality() override;
    bool init() override;
    void grumboWasKilled() override;
    void wakeUpGrumbo();
    void adrenalinWakeUpGrumbo();
    void grumboSplashAnimation();
    // The X-ray: each part's black silhouette and green skeleton fade in over it and go.
    void startXRayAnimation();
    void shakeScreen();
    void startFlareAnimationWithPosition(Point p);
    void startGrumboExplodeAnimationWithPosition(Point p);

    // The trunk's position (m); the world's centre below the ground when it is off the field.
    b2Vec2 grumboBodyPosition() const;
    // The body does not overlap the world's rectangle.
    static bool grumboPartOutOfScreen(const b2Body* part);
    // The pose point (m) of a part type for the trunk at p (only its x counts; 6 m further in
    // within 8 m of a side); and where a part off the field flies in from.
    static b2Vec2 partPosWithGrumboPosForPart(b2Vec2 p, int partType);
    static b2Vec2 entryPointForPart(int partType);
    b2MouseJoint* mouseJointForGrumboPart(b2Body* part);
    void destroyMouseJoint(b2MouseJoint*& joint);
    void destroyAllMouseJoints();
    void resetGrumboWakeUpPosition();
    void resetGrumboPartsWakeUpPosition();
    void createMouseJointNodeForPartWithGrumboPosition(b2Body* part, b2Vec2 grumboPosition);
    void createDrawNodeForPartWithGrumboPosition(b2Body* part, b2Vec2 grumboPosition);
    // The lift joint of a part type while it lives, else null.
    b2MouseJoint* liftJoint(int partType) const;
    unsigned liftJointsCount() const;
    unsigned flights() const { return flights_; }
    unsigned xRays() const { return xRays_; }
    unsigned silhouettesPainted() const { return silhouettesPainted_; }
    nlohmann::json dumpJson() const override;

    unsigned shots() const { return shots_; }
    unsigned wakeUpCalls() const { return wakeUpCalls_; }

private:
    bool immortalityDisabled() const;
    void liftDarkening();
    Point wakeUpAnimationPosition_;
    qkColor3B colourBeforeShot_{255, 255, 255};
    bool darkened_ = false;
    std::array<b2MouseJoint*, 6> liftJoints_{};
    unsigned shots_ = 0, wakeUpCalls_ = 0, flights_ = 0, xRays_ = 0, silhouettesPainted_ = 0;
};
