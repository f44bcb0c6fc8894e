// A set of chattering false teeth: they hop, leap, weld, tug and bite as the biting jaws
// do, with their own fixed pictures, sounds and numbers and without an explosion. The
// picture is a node of its own on the game layer that the body carries (the definition's
// sprite is not shown). The search walks the world's bodies newest first and leaps at every
// free limb or head in reach it meets before the trunk or a taken part stops it.
#pragma once

#include <string>

#include "items/framework/HXSimpleObject.h"

class HXFalseTeeth : public HXSimpleObject {
public:
    static constexpr int kNodeZ = 650;
    static constexpr float kBiteMoney = 0.6f;
    static constexpr float kBiteDamage = 7.0f;
    static constexpr const char* kBottomJawFrame = "FakeTeeth_bottom-jaw.png";
    static constexpr const char* kTopJawFrame = "FakeTeeth_top-jaw.png";
    static constexpr const char* kClancSound = "jaws_clanc.wav";
    static constexpr const char* kBiteSound = "jaws_eat.wav";

    HXFalseTeeth();
    ~HXFalseTeeth() override;
    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    std::string className() const override { return "HXFalseTeeth"; }

    virtual void setAdditionalSpritesAndAnimations();
    virtual void runAnimation(int rhythm);
    virtual bool checkBodyAvailability(b2Body* body);
    bool shouldClingTo(b2Body* body) override { return true; }
    void clingTo(b2Body* body) override;
    void objectDidClungTo(b2Body* body) override;
    void objectDidDeclungFrom(b2Body* body) override;
    virtual void jump();
    virtual void pull();
    virtual void checkDistanceToGrumboAndBite();
    void update(float dt) override;
    void handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) override;

    // ---- state for the dump and tests -----------------------------------------------
    QKNode* teethNode() const { return node_.get(); }
    QKSprite* bottomJawSprite() const { return bottomJawSprite_.get(); }
    QKSprite* topJawSprite() const { return topJawSprite_.get(); }
    bool flipped() const { return flipped_; }
    bool clung() const { return isClung_; }
    bool onGround() const { return onGround_; }
    float actionTime() const { return actionTime_; }
    float checkBiteTime() const { return checkBiteTime_; }
    float damageTimeout() const { return damageTimeout_; }
    float normalAngle() const { return normalAngle_; }
    int rhythm() const { return rhythm_; }
    unsigned bites() const { return bites_; }
    unsigned leaps() const { return leaps_; }
    b2Body* bittenBody() const { return clingJoint_ ? clingJoint_->GetBodyA() : nullptr; }

protected:
    float actionTime_ = 0, checkBiteTime_ = 0, damageTimeout_ = 0;
    bool flipped_ = false;
    Ptr<QKNode> node_;
    Ptr<QKSprite> topJawSprite_, bottomJawSprite_;
    bool isClung_ = false;
    bool torqueClockwise_ = false;
    float normalAngle_ = 0;
    bool onGround_ = false;
    int rhythm_ = -1;
    unsigned bites_ = 0, leaps_ = 0;
};
