// The super firework: a rocket the player sticks onto the doll's head, arms or legs (or throws
// at them) and sets off with the detonator. Stuck on, it is welded to the part pointing away
// from it; set off, it flies along its axis at 60 m/s dragging the part and the doll and bursts
// after at most a second (or as soon as it leaves the stage), hurting the doll; set off together
// with others it tears its part off and knocks the doll out. A thrown one that misses lands,
// fades and is gone; one whose part is cut off by something else goes without bursting.
//
// Definition key: "SpriteFrameName", a list of frame names taken in turn (a shorter list is
// taken in turn all the same; an empty one makes no firework, one log line).
#pragma once

#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "core/HXGameObject.h"
#include "core/HXGameObjectProtocolDefault.h"
#include "engine/QKParticleSystem.h"
#include "engine/QKSprite.h"

class HXINDSuperFirework : public HXGameObject, public HXGameObjectProtocolDefault {
public:
    static constexpr int kBodyKind = 97;
    static constexpr float kSpeed = 60.0f;

    ~HXINDSuperFirework() override;
    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    void initPhysicsWithPositionAngle(const b2Vec2& position, float angle);
    void makeJointWithBody(b2Body* part);
    void setCurrentState(int state);
    int getCurrentState() const { return currentState_; }
    void setRemoveTimerTo(float seconds) { removeTimerLimit_ = seconds; }
    void startSolo();
    bool isCollided() const;
    void update(float dt) override;
    void handleBeginContact(b2Contact* contact) override;
    void handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) override;
    std::string getItemID() const { return "SuperFirework"; }
    std::string className() const override { return "HXINDSuperFirework"; }

    // Any super firework of the registry welded to the body.
    static bool doesExistFireworkOnBody(const b2Body* body);
    // The attachment table for a part of the doll (index of the part).
    static b2Vec2 returnAnchorVectorForBody(const b2Body* part);
    static unsigned returnDifferenceForBody(const b2Body* part);
    float returnStartAngleForBody(const b2Body* part) const;
    static unsigned& frameCounter();

    QKSprite* sprite() const { return sprite_.get(); }
    b2Body* attachedBody() const { return attachedBody_; }
    bool soloStart() const { return soloStart_; }
    float removeTimer() const { return removeTimer_; }
    float removeTimerLimit() const { return removeTimerLimit_; }
    bool needDestroyJoints() const { return needDestroyJoints_; }
    void setNeedDestroyJoints(bool on) { needDestroyJoints_ = on; }
    bool spriteStartsFading() const { return spriteStartsFading_; }
    b2Fixture* mainFixture() const { return mainFixture_; }
    b2Fixture* sensorFixture() const { return sensorFixture_; }
    // Bursts so far (the dump).
    static unsigned& bursts();

private:
    void setFilterGroup(int16 group);
    void burst();

    Ptr<QKSprite> sprite_;
    int currentState_ = 0;
    float removeTimer_ = 0, removeTimerLimit_ = 1.0f;
    bool groundContactAppear_ = false, needCreateJoint_ = false, jointCreated_ = false, soloStart_ = false;
    bool firstContactProcceded_ = false, spriteStartsFading_ = false, needDestroyJoints_ = false;
    b2Body* bodyForAttach_ = nullptr;
    b2Body* attachedBody_ = nullptr;
    b2WeldJoint* joint_ = nullptr;
    b2Fixture *mainFixture_ = nullptr, *sensorFixture_ = nullptr;
    Ptr<QKParticleSystem> sparkleSystem_;
};
