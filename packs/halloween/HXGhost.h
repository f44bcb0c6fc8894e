// A ghost of the ghost storm: a translucent figure (body, head and two waving arms of its
// type) dragged by a mouse joint along a straight line from its start towards its end point
// with a sideways wave of 1 m, blinking out once on the way and trailing glowing tails. It
// touches nothing. Gone once its body is more than 53 m from its start.
//
// User data (a dictionary of strings): "endPosition" ("{x, y}", metres) and "ghostType"
// (0, 1 or 2). Definition keys besides the simple object's: "Ghosts" (per type the frame
// names "Body", "Head", "ArmRight", "ArmLeft") and "AllTails" (per type a list of tails).
#pragma once

#include <box2d/box2d.h>

#include "items/framework/HXSimpleObject.h"

// Ghosts and the finger light touch nothing: category 0, mask 0, group -7.
inline void HXGhostTouchNothing(b2Fixture* fixture) {
    b2Filter filter;
    filter.categoryBits = 0;
    filter.maskBits = 0;
    filter.groupIndex = -7;
    fixture->SetFilterData(filter);
}

class HXGhost : public HXSimpleObject {
public:
    static constexpr float kMaxDistance = 53.0f;  // metres from the start
    static constexpr uint8_t kPartOpacity = 150;
    static constexpr float kBlinkFade = 0.3f;
    enum { kTagBody = 1, kTagHead = 2, kTagArmRight = 3, kTagArmLeft = 4 };

    ~HXGhost() override;
    std::string className() const override { return "HXGhost"; }
    bool initWithDictionaryPositionUserData(const Dictionary* dict, const b2Vec2& position, Object* userData) override;
    void update(float dt) override;
    void fadeOutGhost();
    void fadeInGhost();
    void objectWillRemoveFromCache() override;

    unsigned ghostType() const { return type_; }
    b2Vec2 startPosition() const { return startPos_; }
    b2Vec2 endPosition() const { return endPosition_; }
    float ghostSpeed() const { return ghostSpeed_; }
    float sinCoeff() const { return sinCoeff_; }
    float moveTime() const { return moveTime_; }
    b2MouseJoint* ghostJoint() const { return ghostJoint_; }
    bool flipped() const { return sprite_ && sprite_->flipRelativeX(); }
    bool blinkedOut() const { return blinkedOut_; }
    unsigned blinks() const { return blinks_; }
    // The part of the tag (1 body … 4 left arm), null when the type had none.
    QKSprite* partWithTag(int tag) const;
    // The mouse-joint target after t seconds of flight.
    b2Vec2 pathTargetAtTime(float t) const;

protected:
    void destroyGhostJoint();
    const Dictionary* ghost() const { return ghost_.get(); }

    b2Vec2 startPos_{0, 0};
    b2Vec2 endPosition_{0, 0};
    unsigned type_ = 0;
    Ptr<Dictionary> ghost_;
    b2MouseJoint* ghostJoint_ = nullptr;
    float ghostSpeed_ = 17;
    float sinCoeff_ = 3.5f;
    float moveTime_ = 0;
    bool blinkedOut_ = false;
    unsigned blinks_ = 0;
    Ptr<QKSprite> parts_[4];
    bool removed_ = false;
};
