// The baseball item. Every finger aims a ball with a throw preview; lifting it throws the
// ball from there (impulse 4.446 x the drag on scale 1, else 2.9, and a random spin). A
// gentle throw (a drag under 200 points) asks the doll to catch: it walks towards where
// the ball comes back to its launch height, reaches up with the nearer arm once the ball
// tops out near it, and holds the ball in that hand once it is within 1.5 m (a weld), for
// 8 bucks and a happier face. One catch at a time, 0.4 s apart; grabbing the doll, another
// item or a reset drops the ball. The controller keeps "Idle" and "DisableAdditionGravity"
// raised while it lives. With the world's gravity off no landing is estimated and the doll
// keeps its waiting place. Dump section "baseball".
#pragma once

#include <cstdint>

#include <box2d/box2d.h>

#include "character/HXGrumboActionMove.h"
#include "core/HXGameItemController.h"
#include "core/HXGameObject.h"
#include "engine/HXObjcToCppMap.h"
#include "items/gadgets/HXBaseball.h"

class NewGrumbo;

struct _sHXBaseballTouchInfo {
    Point start;            // where the finger went down (GL points)
    Ptr<HXBaseball> ball;   // the ball being aimed, until the throw registers it
};

class HXBaseballController : public HXGameItemController {
public:
    static constexpr float kPreviewDivisor = 1.59f;
    static constexpr float kGentleDrag = 200.0f;     // points
    static constexpr float kCatchDistance = 1.5f;    // m, arm centre to ball centre
    static constexpr float kCoolDown = 0.4f;         // s
    static constexpr float kBelowHand = -1.0f;       // m: a ball lower than this under the hand is lost
    static constexpr float kWalkSpeedLimit = 8.0f;   // m/s
    static constexpr float kReachDistance = 2.0f;    // m
    static constexpr float kReachTrunkHeight = 8.75f;
    static constexpr float kReachForceX = 30000, kReachForceY = 100000, kReachLeastHeight = 7.35f;
    static constexpr float kStepLength = 2.0f;
    static constexpr int kWalkSpeed = 1;
    static constexpr float kCatchMoney = 8.0f;

    // The throw's impulse per point of drag on a content scale.
    static float impulseFactorForScale(float contentScale) { return contentScale == 1.0f ? 4.446f : 2.9f; }

    static HXBaseballController* current();

    HXBaseballController();
    ~HXBaseballController() override;
    bool initWithDictionary(const Dictionary* dict) override;

    void touchesBegin(const QKTouchSet& touches) override;
    void touchesMoved(const QKTouchSet& touches) override;
    void touchesEnded(const QKTouchSet& touches) override;

    void objectForCatchingThrown(HXGameObject* ball);
    void update(float dt) override;
    void checkNearObjectsForCatching();
    void cancelCatching();
    void setReadyForCatch(float dt = 0);
    void resetInteractionWithObjects();
    void removeCathingBall(HXGameObject* ball);
    void objectDidSuicide(Notification* n) override;
    void gameObjectDidDealloc(Notification* n) override;
    void gameWillResetObjects() override { resetInteractionWithObjects(); }
    void controllerWillChangedTo(const std::string*) override { resetInteractionWithObjects(); }

    // ---- state for the dump and tests ----------------------------------------------------
    HXGameObject* holdingObject() const { return holdingObject_.get(); }
    bool isObjectCatched() const { return isObjectCatched_; }
    bool isReadyForCatch() const { return isReadyForCatch_; }
    b2WeldJoint* baseballHoldJoint() const { return baseballHoldJoint_; }
    b2Body* catchingHand() const { return catchingHand_; }
    HXGrumboActionMove* catchingMoveAction() const { return catchingMoveAction_.get(); }
    const b2Vec2& waitingPosition() const { return waitingPosition_; }
    size_t aimedCount() const { return touchMap_.count(); }
    unsigned thrown() const { return thrown_; }
    unsigned catches() const { return catches_; }
    unsigned reaches() const { return reaches_; }
    NewGrumbo* grumbo() const { return grumbo_.get(); }

    std::string className() const override { return "HXBaseballController"; }

private:
    b2Body* nearerArm(b2Body* ballBody) const;
    // Lets go of the weld (the ball's taken flag cleared), when there is one.
    void releaseHoldJoint(HXGameObject* ball);
    void stopWalk();
    void scheduleReady();
    void setHoldingObject(HXGameObject* ball);
    // The tracked ball is gone: its weld went with its body; the catch ends.
    void forgetGoneBall();
    static void setBallGroup(b2Body* ballBody, int16 group);

    HXObjcToCppMap<QKTouch, _sHXBaseballTouchInfo> touchMap_;
    WeakPtr<NewGrumbo> grumbo_;
    WeakPtr<HXGameObject> holdingObject_;
    uintptr_t holdingAddress_ = 0;  // the tracked ball's address, to know it in "ObjectDidDealloc"
    bool isObjectCatched_ = false;
    b2WeldJoint* baseballHoldJoint_ = nullptr;
    b2Body* catchingHand_ = nullptr;
    bool isReadyForCatch_ = true;
    bool leaving_ = false;  // in the destructor: nothing more is scheduled
    Ptr<HXGrumboActionMove> catchingMoveAction_;
    b2Vec2 waitingPosition_{0, 0};
    unsigned thrown_ = 0, catches_ = 0, reaches_ = 0;
};
