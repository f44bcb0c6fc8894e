// The switched saw: a buzzsaw fixed where it was made (kinematic), run by the button beside
// it. A tap on the button plate switches it (it starts running); running it spins up to
// "MaxOmega" at "AngularAccel", stopped it brakes at "AngularBreakes" down to 0. It never
// follows a drag and a lifted finger leaves it. Definition keys besides the saw's:
// "ButtonSpriteFrameName" (the plate), "TrapSound" (played when it is set, may be absent).
#pragma once

#include <string>

#include "items/weapons/HXBuzzsaw.h"

class HXBuzzsawAuto : public HXBuzzsaw {
public:
    static constexpr const char* kPressedFrame = "FireWheel_butt-pressed.png";
    static constexpr const char* kNormalFrame = "FireWheel_butt-normal.png";
    static constexpr const char* kSwitchSound = "Buzzsaw_auto_switch.wav";

    ~HXBuzzsawAuto() override;
    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    void angularVelocityControlInUpdate(float dt) override;
    bool queryTouchPoint(const b2Vec2& point) override;
    void attachToPoint(const b2Vec2& point) override;
    void moveAttachPointTo(const b2Vec2&) override {}
    void deattach() override {}
    bool shouldReleaseOnSwitchItem() const override { return false; }
    virtual void buttonPressed();
    void changeVisibleButton();

    void setItemID(std::string itemID) { itemID_ = std::move(itemID); }
    bool buttonIsPressed() const { return buttonIsPressed_; }
    void setButtonIsPressed(bool v) { buttonIsPressed_ = v; }
    const std::string& nameTrapSound() const { return nameTrapSound_; }
    QKSprite* buttomSprite() const { return buttomSprite_.get(); }
    QKSprite* buttonPress() const { return buttonPress_.get(); }
    QKSprite* buttonNormal() const { return buttonNormal_.get(); }
    void addSawState(nlohmann::json& state) const override;

    std::string className() const override { return "HXBuzzsawAuto"; }

protected:
    bool buttonIsPressed_ = false;
    std::string nameTrapSound_;
    Ptr<QKSprite> buttomSprite_, buttonPress_, buttonNormal_;
};
