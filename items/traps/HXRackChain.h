// One chain of the rack: a static holder at a corner of the field, a loose connector on a
// rope below it, and the chain's picture between them. Chains pass through everything. Its
// connector clamps onto a limb by a weld; the holder moves away from the field's middle as
// the wheel turns, and crawls back to its corner once the doll has been torn.
#pragma once

#include <box2d/box2d.h>

#include "core/HXGameObject.h"
#include "engine/HXDestructionListenerProtocol.h"
#include "items/framework/TethixRope.h"

class HXRackChainRope : public TethixRope {
public:
    // The chain of links: segments of 1.4333 m, a small sag, links of fixed width.
    void createRopePointB(Point a, Point b) override;
};

class HXRackChain : public HXGameObject, public HXDestructionListenerProtocol {
public:
    static constexpr float kRestoreStep = -1.4f;  // degrees of wheel a frame, back to the corner
    static constexpr float kStepPerDegree = 0.01f;
    static constexpr float kMiddleX = 15.0f;

    ~HXRackChain() override;
    bool initWithHolderPosConnectorPos(const b2Vec2& holder, const b2Vec2& connector);
    void update(float dt) override;
    // The holder moved away from (15, H/2) on both axes by about 0.01 m a degree (toward it
    // for negative turning); an axis within 1 m of the middle stays put.
    void moveHolderBodyForDiff(float degrees);
    // The step of one axis for a turn: none within 1 m of the middle line.
    static float holderStep(float s, float middle, float at);
    void resetPosition();
    void connectToGrumboPart(b2Body* part);
    void freeGrumbo();
    void handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) override;
    void sayGoodByeToJoint(b2Joint* joint) override;

    b2Body* holderBody() const { return holderBody_; }
    b2Body* connectedBody() const { return connectedBody_; }
    bool isChainConnectedToGrumbo() const { return isChainConnectedToGrumbo_; }
    void setIsChainConnectedToGrumbo(bool c) { isChainConnectedToGrumbo_ = c; }
    bool isRestoringPosition() const { return isRestoringPosition_; }
    void setIsRestoringPosition(bool r) { isRestoringPosition_ = r; }
    b2Vec2 initialPosition() const { return initialPosition_; }
    b2WeldJoint* grumboJoint() const { return grumboJoint_; }
    std::string className() const override { return "HXRackChain"; }

private:
    Ptr<HXRackChainRope> chainImg_;
    b2WeldJoint* grumboJoint_ = nullptr;
    b2Joint* rope_ = nullptr;
    b2Body* holderBody_ = nullptr;
    b2Body* connectedBody_ = nullptr;
    bool isChainConnectedToGrumbo_ = false;
    b2Vec2 initialPosition_{0, 0};
    bool isRestoringPosition_ = false;
    bool listening_ = false;
};
