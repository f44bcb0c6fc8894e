// The gas chamber: a big glass box that slides in from the left over the character, rides
// on its lower right corner and drops flat with a thud and two puffs of dust. A hatch on
// its top opens and closes at a tap on the box or the hatch. With the hatch shut and the
// whole character inside, the valve (HXValve) lets gas in: two gas systems fill the box
// and poison what they touch. The chamber itself hurts nobody and pays nothing.
#pragma once

#include <string>
#include <vector>

#include "core/HXDecorItemProtocol.h"
#include "core/HXDragableItemProtocol.h"
#include "core/HXGameObject.h"
#include "core/HXGameObjectProtocolDefault.h"
#include "engine/QKParticleSystem.h"
#include "engine/QKSprite.h"
#include "items/traps/HXValve.h"
#include "platform/StateDump.h"

class JQSource;

class HXGasChamber : public HXGameObject,
                     public HXGameObjectProtocolDefault,
                     public HXDecorItemProtocol,
                     public HXValveProtocol,
                     public HXDragableItemProtocol {
public:
    static constexpr int32_t kKind = 113;
    static constexpr float kStartX = -8.0f;  // metres, the front's centre before it slides in
    static constexpr float kCenterY = 6.9f;
    static constexpr const char* kGasFile = "GasChamberSystem.plist";
    // The walls and the floor of the shape "GasChamber_FRONT" come in this category, which
    // the character's parts do not meet: the box slides in over the character and out again
    // without sweeping him along. Standing, the box turns them to the common category 1 and
    // holds him inside; its top rim is of category 1 all the time.
    static constexpr uint16 kPassingCategory = 2;

    HXGasChamber();
    ~HXGasChamber() override;

    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    void appear();
    void appearMoveFinished();
    void appearFinished();
    void disappear();
    void disappearFinished();
    void updateChamberPosition();
    void update(float dt) override;
    void showDustEffect();

    void open();
    void close();
    void coverFinishedMoving();

    void setGasOn(bool on);
    void updateGasEmitters();
    bool isGrumboInside() const;
    // Whether the walls and floor stand (the box has landed and is not leaving).
    bool wallsHold() const { return !walls_.empty(); }

    bool valveCanOpen() override;
    void valveDidRotateTo(float rotation) override;

    bool queryTouchPoint(const b2Vec2& point) override;

    void objectWillRemoveFromCache() override;
    std::string getItemID() const override { return itemID_; }
    bool shouldReleaseOnSwitchItem() const override { return true; }
    bool shouldRemoveOnOverload(const std::string&) override { return false; }

    // The gas amount the valve's rotation gives (0 closed ... 1 open).
    static float gasAmountForRotation(float rotation);

    bool isOpen() const { return isOpen_; }
    bool isCoverMoving() const { return isCoverMoving_; }
    bool isChamberMoving() const { return isChamberMoving_; }
    bool isEmittingGas() const { return isEmittingGas_; }
    float gasAmount() const { return gasAmount_; }
    float maxEmittionSpeed() const { return maxEmittionSpeed_; }
    QKSprite* frontSprite() const { return frontSprite_.get(); }
    QKSprite* coverSprite() const { return coverSprite_.get(); }
    QKParticleSystem* gasSystem(int i) const { return gasSystems_[i].get(); }
    b2Body* coverBody() const { return coverBody_; }
    JQSource* gasSound() const { return gasSound_.get(); }

private:
    b2Vec2 coverHingeWorld() const;  // points
    void holdWalls(bool hold);
    nlohmann::json dumpState() const;

    std::string itemID_;
    Ptr<QKSprite> frontSprite_, backSprite_, coverSprite_;
    b2Body* coverBody_ = nullptr;
    std::vector<b2Fixture*> walls_;  // the walls and floor while they stand
    bool isOpen_ = false;
    bool isCoverMoving_ = false;
    bool isChamberMoving_ = false;
    float gasAmount_ = 0;
    bool isEmittingGas_ = false;
    Ptr<QKParticleSystem> gasSystems_[2];
    qkColor4F initialStartColor_{}, initialEndColor_{};
    float maxEmittionSpeed_ = 0;
    Ptr<QKParticleSystem> sparkles_;
    Ptr<JQSource> gasSound_;
    float lastValveRotation_ = 0;
    bool leaving_ = false;
    StateDumpEntry dump_;
};
