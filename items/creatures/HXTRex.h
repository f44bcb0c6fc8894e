// The tyrannosaur: a tree of 20 part sprites under one node (no body of its own), moved by
// the motions of HXTRexAnimation. One touch of its item makes it: two unseen footfalls shake
// the stage (1.9 s and 3.8 s) while the doll walks to a spot 7 m from its nearer side edge;
// then it walks in from the other side, screams twice (the doll trembles), lunges and bites
// the head off (200 bucks), welds the doll's legs so that they stay standing, eats the arms
// and the trunk, screams once more and walks out. Any removal from the registry (another
// item, the limits, a reset) turns it into a run that carries it off the screen; it lives on
// (held by the call actions of its motions) until a step ends off screen.
//
// States: 0 being made, 1 approach off screen, 2 walk in, 3 first scream, 4 second scream,
// 6 lunge, 7 eating, 8 scream after eating, 5 walk out, 9 run away. Dump section "trex".
//
// Definition: "itemID" and "TRexInfo" ("stepSounds", "growlSounds", "eatingSound" and one
// dictionary per part with "SpriteFrameName", "Position" in metres, "AnchorPoint").
#pragma once

#include <array>
#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "core/HXDecorItemProtocol.h"
#include "core/HXGameObject.h"
#include "core/HXGameObjectProtocolDefault.h"
#include "engine/HXNodeDrawer.h"
#include "engine/NSBackRandomizer.h"
#include "engine/QKParticleSystem.h"
#include "engine/QKSprite.h"
#include "items/creatures/HXTRexAnimation.h"

class NewGrumbo;

class HXTRex : public HXGameObject,
               public HXGameObjectProtocolDefault,
               public HXDecorItemProtocol,
               public HXTrexAnimationDelegate {
public:
    static constexpr int kNodeZ = 500, kRunZ = 750, kSpitZ = 400, kSplutterZ = 600, kSplutterAttackZ = 400,
                         kDustZ = 500, kCopyZ = 300;
    static constexpr float kStartY = 7.8f;           // m
    static constexpr float kStepLength = 7.5f;       // m
    static constexpr float kFakeStepDelay = 1.9f;    // s
    static constexpr float kScreamNear = 23, kScreamFar = 30.5f;
    static constexpr float kOutOfScreen = 20.2f;
    static constexpr float kHeadMoney = 200, kKnockOut = 15;
    static constexpr float kShakeImpulse = 6000, kShakeInterval = 0.04f, kShakeRedirect = 2;
    static constexpr float kMoveRetry = 0.3f;
    static constexpr int kGrowlMemory = 4;
    static constexpr const char* kSpitFile = "TRexSpitSystem.plist";
    static constexpr const char* kSplutterFile = "FX_T-Rex_SPLUTTER.plist";
    static constexpr const char* kDustRightFile = "droidDustRight.plist";
    static constexpr const char* kDustLeftFile = "droidDustLeft.plist";
    // The part keys in the order the tree is built.
    static const std::array<const char*, 20>& partKeys();

    HXTRex();
    ~HXTRex() override;
    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    std::string className() const override { return "HXTRex"; }

    // ---- placement -----------------------------------------------------------------------
    void locateTRexAtPosition(QKNode* node, Point position);
    static Point getTRexLocationWithGrumboPosition(float x);  // points
    static Point getTRexLocationWithFakeStepsCount(unsigned n);
    float getNewPositionForGrumbo(NewGrumbo* grumbo);

    // ---- motions ---------------------------------------------------------------------------
    void stepAnimation();
    void stepRunningAnimation();
    void firstScreamAnimation();
    void secondScreamAnimation();
    void interruptScreamAnimation();
    void screamAnimationAfterAttack();
    void startAttackAnimation();
    void interruptStartAttackAnimation();
    void attackAnimation();
    void stopAnimation();

    // ---- effects and sounds ------------------------------------------------------------------
    void initSpitSystem();
    void initSplutterSystem();
    void initDustSystems();
    void removeSpitSystem();
    void removeSplutterSystem();
    void removeDustSystems();
    void pupilAnimation();
    void playStepSoundWithVolume(float v);
    void playGrowlSoundWithVolume(float v);
    // The footfall's shake amplitude (m) and volume for the node's x (m); r in [-1, 1).
    static float footfallShake(float t, float r);
    static float footfallVolume(float t);

    // ---- the animation's callbacks ----------------------------------------------------------------
    void showSpitOnSnap() override;
    void showSplutterOnFirstScream() override;
    void showSplutterOnSecondScream() override;
    void showSplutterOnAttack() override;
    void showSplutterAfterAttack() override;
    void hideSplutter() override;
    void showDustUnderLeg(QKNode* node) override;
    void shakeScreen() override;
    void playStepSound() override;
    void checkTRexLocation() override;
    void setGrumboIsFear() override;
    void setStateWithString(const std::string& state) override;
    void tearOffGrumboHeadWithSpeed(float s) override;
    void tearOffGrumboBodyWithSpeed(float s) override;
    void playGrowlSound() override;

    // ---- the doll --------------------------------------------------------------------------------
    void updateGrumboFear(float dt);
    void jointLegsWithGrumbo(NewGrumbo* grumbo);
    void destroyJointLegs();
    bool checkCurrentPositionForGrumboWithDestination(NewGrumbo* grumbo, float x);
    void removeSnowFromGrumboPart(b2Body* part);
    Ptr<HXNodeDrawer> tearOffGrumboPartWithDurationWithDelayAtPosition(const std::string& name, float d, float t, Point p);
    void removeFakeParts();

    // ---- state -------------------------------------------------------------------------------------
    void setState(int state);
    void initFakeStep();
    void initWalk();
    bool trexIsCanScreamWithPosition(float x);
    bool trexIsOutOfScreen();
    void update(float dt) override;
    void removeTRex();

    std::string getItemID() const override { return itemID_; }
    bool shouldReleaseOnSwitchItem() const override { return true; }
    // One at a time: a live T-Rex never makes room for another.
    bool shouldRemoveOnOverload(const std::string&) override { return false; }
    void objectWillRemoveFromCache() override { setState(9); }

    // ---- for the dump and tests ----------------------------------------------------------------------
    int curState() const { return curState_; }
    unsigned fakeStepsCount() const { return fakeStepsCount_; }
    int trexMovingDirection() const { return trexMovingDirection_; }
    float grumboPosition() const { return grumboPosition_; }
    bool needMoveToDest() const { return needMoveToDest_; }
    bool grumboIsFear() const { return grumboIsFear_; }
    b2Vec2 curShakeVector() const { return curShakeVector_; }
    b2Joint* legsJoint() const { return legsJoint_; }
    QKNode* trex() const { return trex_.get(); }
    QKSprite* part(const std::string& key) const;
    HXNodeDrawer* fakeHead() const { return fakeHead_.get(); }
    HXNodeDrawer* fakeBody() const { return fakeBody_.get(); }
    HXNodeDrawer* fakeLarm() const { return fakeLarm_.get(); }
    HXNodeDrawer* fakeRarm() const { return fakeRarm_.get(); }
    QKParticleSystem* spitSystem() const { return spitSystem_.get(); }
    QKParticleSystem* splutterSystem() const { return splutterSystem_.get(); }
    const std::vector<Ptr<QKParticleSystem>>& dustParticleSystems() const { return dustParticleSystems_; }
    HXTRexAnimation* animation() const { return animation_.get(); }
    unsigned footfalls() const { return footfalls_; }
    float lastShake() const { return lastShake_; }
    float lastStepVolume() const { return lastStepVolume_; }
    float moneyEarned() const { return moneyEarned_; }
    // The T-Rexes alive, oldest first.
    static const std::vector<HXTRex*>& liveTRexes();

private:
    bool buildPartTree(const Dictionary* info);
    void removeGrumboFlags();
    NewGrumbo* grumbo() const { return grumbo_.get(); }
    void bindSplutter(float angle);
    Point headPointInWorld(Point metres) const;

    std::string itemID_;
    WeakPtr<NewGrumbo> grumbo_;
    float grumboPosition_ = 0;
    int trexMovingDirection_ = -1;
    int curState_ = 0;
    unsigned fakeStepsCount_ = 0;
    float lastMoveActionStarted_ = 0;
    bool needMoveToDest_ = false;
    bool grumboIsFear_ = false;
    b2Vec2 curShakeVector_{0, 0};
    float shakingRandomizeTime_ = 0;
    float shakingTime_ = 0;
    b2Joint* legsJoint_ = nullptr;
    WeakPtr<HXNodeDrawer> fakeHead_, fakeBody_, fakeLarm_, fakeRarm_;
    Ptr<HXTRexAnimation> animation_;
    std::vector<Ptr<QKParticleSystem>> dustParticleSystems_;
    Ptr<QKParticleSystem> spitSystem_;
    Ptr<QKParticleSystem> splutterSystem_;
    Ptr<NSBackRandomizer> growlSoundsRandomizer_;
    std::vector<std::string> stepSounds_, growlSounds_;
    std::string eatingSound_;
    Ptr<QKNode> trex_;
    std::array<Ptr<QKSprite>, 20> parts_{};
    QKSprite *body_ = nullptr, *tail_ = nullptr, *neck_ = nullptr, *head_ = nullptr, *jaw_ = nullptr, *pupil_ = nullptr;
    QKSprite *thingL_ = nullptr, *shankL_ = nullptr, *footL_ = nullptr, *fingersL_ = nullptr;
    QKSprite *thingR_ = nullptr, *shankR_ = nullptr, *footR_ = nullptr, *fingersR_ = nullptr;
    QKSprite *shoulderL_ = nullptr, *forearmL_ = nullptr, *handL_ = nullptr;
    QKSprite *shoulderR_ = nullptr, *forearmR_ = nullptr, *handR_ = nullptr;
    unsigned footfalls_ = 0;
    float lastShake_ = 0, lastStepVolume_ = 0, moneyEarned_ = 0;
    bool headPaid_ = false;
};
