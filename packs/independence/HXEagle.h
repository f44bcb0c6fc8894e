// The bald eagle of the Independence Day pack: a drawn bird with no body of its own that
// enters from a side edge at the doll's height, flies across homing on the head and, once
// within 1.5 m, seizes the head with a mouse joint (200 damage, 10 bucks, wounds), carries
// the doll up and forward and lets go at the edge of the screen, throwing it at twice its
// speed. Its controller (HXEagleController) counts the passes of a series.
#pragma once

#include <array>
#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "core/HXGameObject.h"
#include "engine/QKSprite.h"
#include "platform/Geometry.h"

class NewGrumbo;
#include "items/framework/HXItemTail.h"

class HXEagleProtocol {
public:
    virtual ~HXEagleProtocol() = default;
    virtual void flightFinished() = 0;
};

class HXEagle : public HXGameObject {
public:
    static constexpr float kCatchDistance = 1.5f;  // metres from the head
    static constexpr float kDamage = 200, kMoney = 10;
    static constexpr float kSpeed = 1000, kCarrySpeedX = 800, kCarrySpeedY = 400;  // points a second
    static constexpr float kApproachStep = 18;                                     // points a frame
    static constexpr int kTailsCount = 5;

    ~HXEagle() override;
    bool init() override;
    std::string className() const override { return "HXEagle"; }
    void setObjectDefinitionName(const std::string& name) override;

    void createWingTails();
    void setAttackPosition();
    void setFlyAwayPosition();
    void flipEagle();
    void startGrumboChasing();
    void catchGrumbo();
    void updateTail();
    void updateChasing(float dt);
    // The eagle's new position after a frame of dt from E, homing on the head at H (points);
    // on the head itself it takes no vertical step.
    static Point chasingStep(Point E, Point H, float dt, float direction, bool caught, float scale);

    // The delegate, while selected held by the layer; a released eagle in flight holds it
    // until the end of its pass, so that the series' count is still kept.
    void setDelegate(Object* delegate);
    HXEagleProtocol* delegate() const { return delegate_.lock() ? delegateProtocol_ : nullptr; }
    bool eagleShouldBeReleased() const { return eagleShouldBeReleased_; }
    void setEagleShouldBeReleased(bool b);
    bool isEagleFlipped() const { return isEagleFlipped_; }
    float directionMultiplier() const { return directionMultiplier_; }
    bool isGrumboCatched() const { return isGrumboCatched_; }
    bool isChasing() const { return chasing_; }
    b2MouseJoint* grumboHoldJoint();
    unsigned gradeLevel() const { return gradeLevel_; }
    Point position() const;
    QKSprite* legs() const { return sprites_[0].get(); }
    QKSprite* spriteAt(int i) const { return i >= 0 && i < 11 ? sprites_[static_cast<size_t>(i)].get() : nullptr; }
    const std::vector<Ptr<HXItemTail>>& wingTails() const { return wingTails_; }
    unsigned catches() const { return catches_; }
    unsigned throws() const { return throws_; }

private:
    void releaseJoint();
    QKSprite* s(int i) const { return sprites_[static_cast<size_t>(i)].get(); }
    // eagleLegs, eagleLegs1, eagleBody, eagleTail, eagleNeck, eagleHead, eagleNib,
    // eagleFrontWing, eagleBackWing, eagleFrontWing1, eagleBackWing1
    std::array<Ptr<QKSprite>, 11> sprites_;
    float directionMultiplier_ = -1;
    bool isEagleFlipped_ = false;
    WeakPtr<NewGrumbo> grumbo_;
    b2Body* grumboPart_ = nullptr;
    bool isGrumboCatched_ = false;
    b2MouseJoint* grumboHoldJoint_ = nullptr;
    WeakPtr<Object> delegate_;
    Ptr<Object> heldDelegate_;
    HXEagleProtocol* delegateProtocol_ = nullptr;
    bool eagleShouldBeReleased_ = false;
    bool chasing_ = false;
    std::vector<Ptr<HXItemTail>> wingTails_;
    unsigned gradeLevel_ = 0;
    unsigned catches_ = 0, throws_ = 0;
};
