// A ball lightning: no physics body, a pulsing sprite with a flickering halo that
// wanders over the screen, turning a little at regular intervals and heading back to the
// middle when it comes near an edge. Each call it probes its surroundings with 36 rays;
// the first part of the character a ray meets takes the discharge (damage, bucks, a burn
// mark, three seconds of the shock look) and the ball flashes and vanishes. A ball that
// meets nothing fades away after 20 s. Every timer counts 0.01 a call, whatever time has
// passed (the call is scheduled every 0.01 s, at most once per engine tick).
#pragma once

#include <box2d/box2d.h>

#include "core/HXDecorItemProtocol.h"
#include "core/HXGameObject.h"
#include "engine/QKSprite.h"
#include "platform/StateDump.h"

class HXNewLightningBall : public HXGameObject, public HXDecorItemProtocol {
public:
    static constexpr float kTick = 0.01f;
    static constexpr int kRays = 36;
    static constexpr const char* kElectrocuteSound = "Taser_electrocute.wav";

    HXNewLightningBall();
    ~HXNewLightningBall() override;
    bool initAtPosition(const b2Vec2& metres);

    void initGraphyc();
    void startAnimation();
    void splash();
    void destroyEffect();
    void setRandomDirection();
    void setOppositeDirection();
    bool intoScreenBounds() const;
    void update(float dt) override;
    void tick(float dt) { update(dt); }
    void playingSound();
    void startSound();
    void endSound();
    void objectWillRemoveFromCache() override;

    // The first part of the character met by the rays from the point (metres), in ray
    // order (10° first), each body looked at once; null when none. The hit point goes out.
    static b2Body* probe(const b2Vec2& from, b2Vec2* hitPoint);

    std::string getItemID() const override { return "Fireball"; }
    bool shouldReleaseOnSwitchItem() const override { return true; }
    bool shouldRemoveOnOverload(const std::string&) override { return true; }
    bool physicsPosition(b2Vec2& out) const override;

    b2Vec2 position() const;
    bool contactWithGrumbo() const { return contactWithGrumbo_; }
    bool needToDestroy() const { return needToDestroy_; }
    bool ballDestroyed() const { return ballDestroyed_; }
    float livingTime() const { return livingTime_; }
    float lastDirection() const { return lastDirection_; }
    unsigned hits() const { return hits_; }
    unsigned calls() const { return calls_; }
    QKSprite* mainSprite() const { return mainSprite_.get(); }
    std::string className() const override { return "HXNewLightningBall"; }

private:
    b2Vec2 startPosition_{0, 0};
    float lastDirection_ = 0;
    bool contactWithGrumbo_ = false;
    float timeToDestroy_ = 0;
    float animatingGaloTime_ = 0;
    float directionChangeTime_ = 0.7f;
    float outOfScreenCheckTime_ = 0.2f;
    float livingTime_ = 0;
    bool animatingGaloPhase_ = false;
    bool needToDestroy_ = false;
    bool ballDestroyed_ = false;
    bool removeAnimated_ = false;
    bool shockStarted_ = false;
    float money_ = 7;
    float damage_ = 100;
    float blitzPoints_ = 7;
    Ptr<QKSprite> mainSprite_;
    Ptr<QKSprite> galoSprite_;
    Ptr<QKSprite> whiteCenter_;
    Ptr<QKSprite> splashSprite_;
    bool graphicInited_ = false;
    bool shockHeld_ = false;
    unsigned hits_ = 0, calls_ = 0;
    StateDumpEntry dump_;
};
