// A pair of chattering jaws built wholly from its item definition. Free on the floor it
// clanks and hops; two seconds after it was made (or let go) it looks for a limb or the
// head of the doll within reach, leaps at it, welds itself on, tugs and bites once a second
// for money and damage. An item may make it explode a fixed time after each new weld.
// Held by a finger, every timer but the leap wait stands still.
//
// Definition keys besides the explosive's: "BottomJawSprite", "TopJawSprite",
// "BottomJawAnchor", "TopJawAnchor", "BottomJawZOrder", "TopJawZOrder", "ClancSoundName"
// (looped while free), "BiteSoundName" (looped while clinging), "ClingOffsetForHead",
// "ClingOffsetForParts" (metres, the jaw point welded on), "ExplodeAfterBiteDelay" (−1:
// none), and the rhythms "BitingAnimationIdle", "BitingAnimationParts",
// "BitingAnimationHead" ("BottomJawLowAngle", "BottomJawHighAngle",
// "BottomAnimationDuration", "BottomAnimationDurationVar" and the same for "Top...").
//
// Every operation may be overridden; an override of update, the pre-solve hook or the
// two cling hooks calls this class's version.
#pragma once

#include <string>
#include <vector>

#include "items/framework/HXExplosiveObject.h"
#include "platform/StateDump.h"

class HXBitingObject : public HXExplosiveObject {
public:
    static constexpr float kClingStrength = 2000;
    static constexpr float kHopInterval = 0.5f;       // more than this, and on the ground
    static constexpr float kTugInterval = 0.25f;      // more than this
    static constexpr float kBiteInterval = 1.0f;
    static constexpr float kSearchWait = 2.0f;        // more than this after a leap or letting go
    static constexpr float kReach = 25.0f;            // metres between body positions, less than this
    static constexpr float kHopImpulse = 5000;
    static constexpr float kHopTorque = 20000;
    static constexpr float kTugImpulse = 25000;
    static constexpr float kLeapImpulse = 8000;
    static constexpr int kBottomJawTag = 1, kTopJawTag = 2;

    HXBitingObject();
    ~HXBitingObject() override;
    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    std::string className() const override { return "HXBitingObject"; }

    virtual void runAnimation(const std::string& rhythm);
    virtual bool checkBodyAvailability(b2Body* body);
    bool shouldClingTo(b2Body* body) override;
    void clingTo(b2Body* body) override;
    void objectDidClungTo(b2Body* body) override;
    void objectDidDeclungFrom(b2Body* body) override;
    virtual void jump();
    virtual void pull();
    virtual void checkDistanceToGrumboAndBite();
    void update(float dt) override;
    void handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) override;
    void explode() override;
    bool isClung() const { return isClung_; }
    void setIsClung(bool clung) { isClung_ = clung; }

    // ---- shared with the false teeth ------------------------------------------------
    // YES when no game object (user-data type 1) is jointed to the body.
    static bool bodyHasNoObjectJointed(b2Body* body);
    // A character part other than the trunk, or null.
    static const GameObjectData* limbOrHeadData(b2Body* body);
    // The angle (radians) of the contact point seen from the part, in the part's frame.
    static float contactAngleOnPart(b2Body* part, const b2Vec2& worldPoint);
    // The doll's trunk is left of x (metres): the jaws made there face left.
    static bool startsRightOfTorso(float x);
    // The frame's money and damage of a bite on the part's doll; answers that doll.
    static NewGrumbo* biteDoll(b2Body* part, float money, unsigned level, float damage, const std::string& category);

    // ---- state for the dump and tests -----------------------------------------------
    QKSprite* bottomJawSprite() const { return bottomJawSprite_.get(); }
    QKSprite* topJawSprite() const { return topJawSprite_.get(); }
    bool flipped() const { return flipped_; }
    bool onGround() const { return onGround_; }
    bool torqueClockwise() const { return torqueClockwise_; }
    float normalAngle() const { return normalAngle_; }
    float actionTime() const { return actionTime_; }
    float checkBiteTime() const { return checkBiteTime_; }
    float damageTimeout() const { return damageTimeout_; }
    b2Vec2 clingOffsetForHead() const { return clingOffsetForHead_; }
    b2Vec2 clingOffsetForParts() const { return clingOffsetForParts_; }
    float explodeAfterBiteDelay() const { return explodeAfterBiteDelay_; }
    const std::string& currentRhythm() const { return currentRhythm_; }
    b2Body* bittenBody() const { return clingJoint_ ? clingJoint_->GetBodyA() : nullptr; }
    unsigned bites() const { return bites_; }
    unsigned leaps() const { return leaps_; }
    float lastLeapAngularImpulse() const { return lastLeapAngularImpulse_; }
    b2Body* lastLeapTarget() const { return lastLeapTarget_; }
    static const std::vector<HXBitingObject*>& liveBiters();

protected:
    // What a kind of jaws adds to its entry of the dump.
    virtual void addToDump(nlohmann::json&) const {}

    Ptr<Dictionary> itemDictionary_;
    Ptr<QKSprite> bottomJawSprite_, topJawSprite_;
    bool flipped_ = false;
    bool isClung_ = false;
    bool onGround_ = false;
    bool torqueClockwise_ = false;
    float normalAngle_ = 0;
    float actionTime_ = 0;
    float checkBiteTime_ = 0;
    float damageTimeout_ = 0;
    std::string clancSoundName_, biteSoundName_;
    b2Vec2 clingOffsetForHead_{0, 0}, clingOffsetForParts_{0, 0};
    float explodeAfterBiteDelay_ = -1;
    std::string currentRhythm_;
    unsigned bites_ = 0, leaps_ = 0;
    float lastLeapAngularImpulse_ = 0;
    b2Body* lastLeapTarget_ = nullptr;  // for tests; never followed

private:
    Ptr<QKSprite> makeJaw(const Dictionary* d, const char* frameKey, const char* anchorKey, const char* zKey);
    StateDumpEntry dump_;
};
