// The toaster: a big simple object built from its definition, with a lever on its side.
// With the doll's trunk inside (within 4 m) and the lever pushed down, the doll is welded in,
// hidden and toasted for 3 s with fire sounds and fume; then the lever pops up, the doll is
// thrown out by a jump with a burnt look and the toaster recoils. A doll that comes to rest
// within 2 m is pulled wholly inside. Closing with nobody inside only clicks; an ice block
// within 2 m is melted by each closing. Other items look for it by class (a claymore does not
// dig in next to one).
#pragma once

#include "engine/HXDestructionListenerProtocol.h"
#include "items/framework/HXSimpleObject.h"
#include "items/traps/HXToasterButton.h"
#include "platform/StateDump.h"

class HXToaster : public HXSimpleObject, public HXToasterButtonDelegate, public HXDestructionListenerProtocol {
public:
    static constexpr float kInside = 4.0f;       // m from the trunk: inside
    static constexpr float kPullIn = 2.0f;       // m: a resting doll is pulled in
    static constexpr float kPullInSpeed = 3.0f;  // m/s of difference at most
    static constexpr float kPartsReach = 2.5f;   // m: parts farther are moved in
    static constexpr float kWeldDelay = 0.2f, kToastTime = 3.0f;
    static constexpr float kIceReach = 2.0f;
    static constexpr float kMoney = 2.8f;
    static constexpr float kTakenDamping = 0.5f;

    ~HXToaster() override;
    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    void setIsObjectTaken(bool taken) override;
    void update(float dt) override;
    void checkGrumboPosition();
    void toasterClosed() override;
    float toasterAngle() const override { return objBody_ ? objBody_->GetAngle() : 0.0f; }
    void weldGrumboToToaster();
    void isToastReady();
    void handUp();
    void objectWillRemoveFromCache() override;
    void sayGoodByeToJoint(b2Joint* joint) override;
    std::string className() const override { return "HXToaster"; }

    bool isGrumboInside() const { return isGrumboInside_; }
    bool isGrumboWelding() const { return isGrumboWelding_; }
    HXToasterButton* toasterButton() const { return toasterButton_.get(); }
    unsigned welds() const { return weldsMade_; }
    unsigned toasts() const { return toasts_; }

private:
    void showGrumbo(bool visible);
    void destroyWelds();
    nlohmann::json dumpJson() const;

    bool isGrumboInside_ = false;
    bool isGrumboWelding_ = false;
    b2Joint* bodyWeldJoint_ = nullptr;
    b2Joint* headWeldJoint_ = nullptr;
    bool isCheckGrumboPosition_ = true;
    bool toasting_ = false;
    bool listening_ = false;
    unsigned weldsMade_ = 0, toasts_ = 0, closings_ = 0;
    Ptr<HXToasterButton> toasterButton_;
    StateDumpEntry dumpEntry_;
};
