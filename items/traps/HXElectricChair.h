// The electric chair: it slides in from the left onto the middle of the stage and rocks
// once. Once both of the character's feet rest on its seat the arms are strapped to the
// armrests; a touch on the cap lowers a metal cap over the head, which welds the doll in.
// With the cap down, the controller's lever runs the current: the chair and cap shake,
// the doll shows the shock look, takes damage every call, gets burn marks and earns
// bucks, until it is knocked out. With the cap raised, a strong pull on the doll tears it
// out of the straps. Chosen away, the chair tips and slides out, letting the doll go.
//
// The game scene calls update once a frame for every body that names the chair: once
// for the chair body, and a second time once the cap body exists; every amount is per call.
#pragma once

#include <memory>

#include <box2d/box2d.h>

#include "core/CNodeBinder.h"
#include "core/HXDecorItemProtocol.h"
#include "core/HXGameObject.h"
#include "core/HXGameObjectProtocolDefault.h"
#include "engine/QKSprite.h"
#include "platform/StateDump.h"

class NewGrumbo;

class HXElectricChair : public HXGameObject, public HXDecorItemProtocol, public HXGameObjectProtocolDefault {
public:
    static constexpr int32_t kKind = 76;
    static constexpr float kStrapBreakForce = 5000.0f;

    HXElectricChair();
    ~HXElectricChair() override;
    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;

    void update(float dt) override;
    void handleBeginContact(b2Contact* contact) override;
    void handleEndContact(b2Contact* contact) override;

    void sitGrumboOnAChair();
    void createGrumboWeldJoints();
    void destroyGrumboWeldJoints();
    void createCapBody();
    void moveCapBody();
    void electroshokGrumbo();
    void switchOfElectroshockGrumbo();
    void meltAllGrumboParts(NewGrumbo* grumbo);
    void setStatic();
    void torqueRightAndGoAway();
    void prepareBeforeDealloc();
    void removeChair();

    std::string getItemID() const override { return "ElectricChair"; }
    bool shouldReleaseOnSwitchItem() const override { return true; }
    bool shouldRemoveOnOverload(const std::string&) override { return false; }
    void objectWillRemoveFromCache() override;

    bool isGrumboSitting() const { return isGrumboSitting_; }
    bool isCapMoving() const { return isCapMoving_; }
    bool isCapDown() const { return isCapDown_; }
    bool isElectroshockOn() const { return isElectroshockOn_; }
    bool isSwitchOn() const { return isSwitchOn_; }
    void setIsSwitchOn(bool on) { isSwitchOn_ = on; }
    bool isChairGoIn() const { return isChairGoIn_; }
    bool isChairGoAway() const { return isChairGoAway_; }
    bool isLeftLegOnChair() const { return isLeftLegOnChair_; }
    bool isRightLegOnChair() const { return isRightLegOnChair_; }
    b2Body* chairBody() const { return chairBody_; }
    b2Body* capBody() const { return capBody_; }
    b2Joint* rightArmBodyJoint() const { return rightArmBodyJoint_; }
    b2Joint* leftArmBodyJoint() const { return leftArmBodyJoint_; }
    b2Joint* bodyWeldJoint() const { return bodyWeldJoint_; }
    b2Joint* headWeldJoint() const { return headWeldJoint_; }
    unsigned calls() const { return calls_; }
    unsigned executions() const { return executions_; }
    std::string className() const override { return "HXElectricChair"; }

private:
    void raiseSeatFlags();
    void dropSeatFlags();
    b2Joint* strapArm(b2Body* arm, const b2Vec2& at);

    bool isLeftLegOnChair_ = false;
    bool isRightLegOnChair_ = false;
    bool isGrumboSitting_ = false;
    Ptr<QKSprite> chairCapSprite_;
    Ptr<QKSprite> chairSprite1_;
    Ptr<QKSprite> chairSpriteForRectChange_;
    b2Joint* rightArmBodyJoint_ = nullptr;
    b2Joint* leftArmBodyJoint_ = nullptr;
    b2Joint* bodyWeldJoint_ = nullptr;
    b2Joint* headWeldJoint_ = nullptr;
    b2Body* capBody_ = nullptr;
    b2Body* chairBody_ = nullptr;
    b2Fixture* seatFixture_ = nullptr;
    bool isCapMoving_ = false;
    bool isCapDown_ = false;
    bool isSwitchOn_ = false;
    bool isElectroshockOn_ = false;
    int sign_ = 1;
    double dateBetweenTransform_ = 0;
    bool isChairGoAway_ = false;
    bool isChairGoIn_ = false;
    bool isGrumboSitted_ = false;
    bool shockHeld_ = false;
    float rodHeight_ = 0;  // the rod's shown height in points
    std::unique_ptr<CNodeBinder<b2Body*>> rodBinder_;
    unsigned calls_ = 0, executions_ = 0;
    StateDumpEntry dump_;
};
