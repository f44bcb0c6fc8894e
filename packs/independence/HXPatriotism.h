// The patriotism balls of the Independence Day pack: a light opens at the top of the stage, a
// ring of three magic balls (red, blue, white) comes down spinning, they spread and hover, then
// fly one after another on curling, speeding paths into the doll's trunk, each bursting in a
// coloured flash that jolts the trunk up. When the last one is sent a knocked-out doll wakes, the
// light closes and "patriotismRessurectionCount" goes up. A torn doll is put together at once.
// Made by the object factory from its definition (item id "Patriotizm"). Dump section
// "patriotism".
#pragma once

#include <string>
#include <vector>

#include "core/HXDecorItemProtocol.h"
#include "core/HXGameObject.h"
#include "core/HXGameObjectProtocolDefault.h"
#include "engine/QKParticleSystem.h"
#include "engine/QKSprite.h"
#include "platform/StateDump.h"

class NewGrumbo;

// One ball: its sprite in the ring, its tail and its flight to the trunk.
class HXPatriotismBall : public Object {
public:
    ~HXPatriotismBall() override;
    bool initWithSpriteFrameSplashColorTailColorPosition(const std::string& frame, qkColor3B splash, qkColor4F tail,
                                                          Point position);
    void update(float dt);
    void splash();
    void removeTail();
    void invalidate();
    void runIdleAnimation();
    void startBallOutAnimation();
    void setIsRunIdleAction(bool on);
    void setIsMoveToGrumbo(bool on) { isMoveToGrumbo_ = on; }
    QKSprite* sprite() const { return sprite_.get(); }
    bool isMoveToGrumbo() const { return isMoveToGrumbo_; }
    bool isRunIdleAction() const { return isRunIdleAction_; }
    bool splashed() const { return splashed_; }
    float time() const { return time_; }
    float deltaAngle() const { return deltaAngle_; }
    void setDeltaAngle(float a) { deltaAngle_ = a; }
    QKParticleSystem* tailSystem() const { return tailSystem_.get(); }
    // One step of the flight from p towards the target T (both in the parent's points) after t
    // seconds of flight, with the curl and the speed factor K; p itself when p is on T.
    static Point flightStep(Point p, Point T, float t, float curl, float K);

private:
    Ptr<QKSprite> sprite_;
    qkColor3B splashColor_{255, 255, 255};
    Ptr<QKParticleSystem> tailSystem_;
    Ptr<QKSprite> splashSprite_;
    float time_ = 0;
    bool isRunIdleAction_ = false, isMoveToGrumbo_ = false, splashed_ = false;
    float deltaAngle_ = 0.001f;
};

class HXPatriotism : public HXGameObject, public HXDecorItemProtocol, public HXGameObjectProtocolDefault {
public:
    static constexpr int kCircleZ = 1000, kCircleTag = 49, kLightZ = 750;
    static constexpr const char* kCounter = "patriotismRessurectionCount";

    ~HXPatriotism() override;
    std::string className() const override { return "HXPatriotism"; }
    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    void startBallMagicSound();
    void startBallsIdleAnimation();
    void startBallsOutAnimation();
    void startBallsCircleMoving();
    void runNextBall(float dt = 0);
    void awakeGrumbo();
    std::string getItemID() const override { return "Patriotizm"; }
    bool shouldReleaseOnSwitchItem() const override { return true; }
    bool shouldRemoveOnOverload(const std::string&) override { return false; }
    void objectWillRemoveFromCache() override;

    const std::vector<Ptr<HXPatriotismBall>>& balls() const { return balls_; }
    const std::vector<Ptr<HXPatriotismBall>>& removedBalls() const { return removedBalls_; }
    HXPatriotismBall* movingBall() const { return movingBall_.get(); }
    QKNode* ballsCircle() const { return ballsCircle_.get(); }
    QKSprite* light() const { return light_.get(); }
    bool finished() const { return finished_; }
    bool woke() const { return woke_; }
    nlohmann::json dumpJson() const;

private:
    Ptr<QKNode> ballsCircle_;
    Ptr<QKSprite> light_;
    Ptr<HXPatriotismBall> movingBall_;
    std::vector<Ptr<HXPatriotismBall>> balls_, removedBalls_;
    bool finished_ = false, woke_ = false;
    StateDumpEntry dumpEntry_;
};
