// The black widow: a spider thrown along a preview. In flight it turns along its path and
// pulses; striking the top edge it spins a strand (1 to 11 m) and hangs from it; touching a
// part of the doll it clings (a weld seated outward, 1.2 m off the torso, 0.7 to 1.7 m off the
// head, within 0.2 m of a limb's centre), bites once a second through the widows' shared
// companion (HXBlackWidowIteractionController: damage, bucks, poison) and, on the head,
// crawls into the mouth after a second. A part takes at most 6 clung objects on the head, 8 on
// the torso and 3 on a limb: a widow arriving at a full part sends the first widow there away.
// Any other edge removes a free widow with a squash ("FX_BlackWidow_0.plist").
#pragma once

#include <box2d/box2d.h>

#include "engine/QKNode.h"
#include "items/framework/HXSimpleObject.h"
#include "items/framework/HXVerletNode.h"

class NewGrumbo;

class HXBlackWidow : public HXSimpleObject {
public:
    enum State { kFree = 0, kClinging = 1, kFallen = 2 };
    static constexpr int kSqueezeTag = 113, kLegsTag = 213;
    static constexpr int kSpriteZ = 600, kWebZ = 200;
    static constexpr float kClingStrength = 300.0f;
    static constexpr float kBiteInterval = 1.0f;
    static constexpr float kHeadTime = 1.0f;         // s on the head before the mouth
    static constexpr float kMouthDamage = 105.0f, kMouthMoney = 5.0f;
    static constexpr float kHangDrop = 1.5f;         // m below the top edge
    static constexpr float kSoundWindow = 0.15f;
    static constexpr float kLegFrameTime = 0.07f;
    static constexpr const char* kWebTexture = "BlackWidow_WEB.png";
    static constexpr const char* kSquashSystem = "FX_BlackWidow_0.plist";
    static constexpr const char* kSquashFrame = "FX_BlackWidow_1.png";

    HXBlackWidow();
    ~HXBlackWidow() override;

    bool initWithDictionaryPositionVelocityAngleAngularVelocity(const Dictionary* dict, const b2Vec2& position,
                                                               const b2Vec2& velocity, float angle,
                                                               float angularVelocity) override;

    void update(float dt) override;
    void hitGround(void* groundFixtureData) override;
    bool shouldClingTo(b2Body* body) override;
    void clingTo(b2Body* body) override;
    void objectDidClungTo(b2Body* body) override;
    void objectDidDeclungFrom(b2Body* body) override;
    bool removeObjectEmitters(Point point) override;

    void initWeb();
    void locateBlackWidowOnTop();
    void initJointObjectForWeb();
    void initJointBlackWidowWithWeb();
    void initJointWebToTopWithLength(float length);
    void checkWebLength();
    void setWebOpacity(uint8_t opacity);
    void removeWeb();
    void runLegsMovingAnimationForever();
    void stopLegsAnimation();
    void initBubbleEffectWithVelocity(float speed);
    void stopBubbleEffect();
    void goInGrumboHead();
    void removeBlackWidow();

    // The pulse of a flight at speed v (m/s): the half-period and the squashed scale.
    struct Squeeze {
        float duration, scaleX, scaleY;
    };
    static Squeeze squeezeForSpeed(float v);
    // The seat's distance from the part's centre by part index, for a uniform u in [0, 1).
    static float clingDistanceFor(int partIndex, float u);
    // How many objects a part (by index) takes clinging: 6 head, 8 torso, 3 a limb.
    static int clingLimitFor(int partIndex);
    // The clung objects on a part (joints whose other body is an object).
    static int clungObjectsOn(const b2Body* part);
    bool isClingPossibleForBody(b2Body* part) const;
    void removeFirstClungObjForBody(b2Body* part);
    // The weld's angle against a part turned by its angle (radians): the whole turns
    // (degrees truncated, divided by 360) taken off.
    static float getClingAngelForBodyWithAngel(float partAngle, float angle);
    static float getAngleForPositionAWithPositionB(const b2Vec2& a, const b2Vec2& b) {
        return std::atan2(a.y - b.y, a.x - b.x);
    }

    // ---- state for the dump and tests ---------------------------------------------
    int cState() const { return cState_; }
    b2Body* webBody() const { return bodyJointWithBlackWidow_; }
    b2DistanceJoint* webDistanceJoint() const { return webDistanceJoint_; }
    b2RevoluteJoint* webRevoluteJoint() const { return webRevoluteJoint_; }
    HXVerletNode* web() const { return web_.get(); }
    float webLength() const { return webLength_; }
    uint8_t webOpacity() const { return webOpacity_; }
    b2Vec2 jointPositionOnTop() const { return jointPositionOnTop_; }
    float timeOnGrumbo() const { return timeOnGrumbo_; }
    float damageTimeout() const { return damageTimeout_; }
    float removeFromGrumboDelay() const { return removeFromGrumboDelay_; }
    b2Body* clungPart() const { return clingJoint() ? bodyToCling_ : nullptr; }
    QKNode* spriteNode() const { return spriteNode_.get(); }
    unsigned bites() const { return bites_; }
    bool wentIntoMouth() const { return wentIntoMouth_; }
    std::string className() const override { return "HXBlackWidow"; }

private:
    void setUpSprite();
    void destroyWebJoint(b2Joint*& joint);
    HXPhysicsWorld* physics() const;

    int cState_ = kFree;
    NewGrumbo* grumboRef() const;
    b2Body* bodyJointWithBlackWidow_ = nullptr;
    b2Vec2 jointPositionOnTop_{0, 0};
    float webLength_ = 0;
    uint8_t webOpacity_ = 255;
    b2DistanceJoint* webDistanceJoint_ = nullptr;
    b2RevoluteJoint* webRevoluteJoint_ = nullptr;
    Ptr<HXVerletNode> web_;
    float timeOnGrumbo_ = 0;
    Ptr<QKNode> spriteNode_;
    float removeFromGrumboDelay_ = 0;
    float damageTimeout_ = 0;
    bool counted_ = false;     // told the companion it lives
    bool poisoning_ = false;   // a poison source on the doll
    bool wentIntoMouth_ = false;
    unsigned bites_ = 0;
};
