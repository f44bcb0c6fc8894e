// A party popper fired by pulling its string. It is made where the touch went down and
// stays attached to that touch: as the finger moves away the popper turns to point away
// from it and its string comes out of its bottom; past 1.04 string heights of pull the
// popper squeezes and the string stretches; at 2.015 string heights it fires (a pop, a
// burst of confetti, a flash and steam from its mouth) and the string snaps back in. It
// has no body. When the touch ends it goes; the confetti finishes falling on its own.
// A move exactly onto the start point has no direction: the popper keeps its last aim and
// neither pulls nor fires.
#pragma once

#include "engine/QKParticleSystem.h"
#include "items/framework/HXSimpleObject.h"
#include "ui/HXConfettiSystem.h"

class HXConfetti : public HXSimpleObject {
public:
    static constexpr const char* kRopeFrame = "Party popper_Rope.png";
    static constexpr const char* kConfettiFile = "ConfettiSystem.plist";
    static constexpr const char* kExplodeFile = "FX_PartyPopper_EXPLODE.plist";
    static constexpr const char* kSteamFile = "FX_PartyPopper_STEAM.plist";
    static constexpr const char* kPopSound = "party_poppers.wav";
    static constexpr int kMainZ = 600, kConfettiZ = 750, kSteamZ = 500;
    static constexpr float kStringShows = 0.3f;   // of the string's height below the popper
    static constexpr float kPullUnit = 1.3f;      // string heights of one pull unit v
    static constexpr float kSqueezeFrom = 0.8f;   // of v
    static constexpr float kFireAt = 1.55f;       // of v

    ~HXConfetti() override;
    bool needsBody() const override { return false; }
    void createPhysicsWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;

    bool queryTouchPoint(const b2Vec2& point) override { return !isObjectTaken(); }
    void attachToPoint(const b2Vec2& point) override { setDirectIsObjectTaken(true); }
    void moveAttachPointTo(const b2Vec2& point) override;
    void deattach() override;
    void shootInPositionWithDirection(Point mouth, Point dir);
    void objectWillRemoveFromCache() override;

    // How far the string comes out for a pull of t points (string height rh), and the
    // squeeze k (0 outside the squeeze band); fires says whether t reaches the limit.
    struct Pull {
        float out = 0, k = 0;
        bool squeeze = false, fires = false;
    };
    static Pull pullForDistance(float t, float ropeHeight);

    QKNode* mainNode() const { return mainNode_.get(); }
    QKSprite* rope() const { return rope_.get(); }
    HXConfettiSystem* confettiSystem() const { return confettiSystem_.get(); }
    QKParticleSystem* explodeSystem() const { return explodeSystem_.get(); }
    QKParticleSystem* smokeSystem() const { return smokeSystem_.get(); }
    b2Vec2 initialPoint() const { return initialPoint_; }
    bool isShooted() const { return isShooted_; }
    float lastPull() const { return lastPull_; }
    std::string className() const override { return "HXConfetti"; }

private:
    void releaseSystems();
    Ptr<QKNode> mainNode_;
    Ptr<QKParticleSystem> explodeSystem_, smokeSystem_;
    Ptr<HXConfettiSystem> confettiSystem_;
    Ptr<QKSprite> rope_;
    b2Vec2 initialPoint_{0, 0};
    bool isShooted_ = false;
    bool released_ = false;
    float lastPull_ = 0;  // points
};
