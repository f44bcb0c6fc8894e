// The witch cauldron of the Halloween pack. It slides in from the left to x = 10 m, lights
// a fire under itself, steams and bubbles, and waits: a doll whose trunk comes into the
// 3.5 m circle 5 m above the pot is pulled down, and within 3 m of the pot's centre he is
// swallowed (copies of his parts fly into the pot). After boiling, at random and never
// for a knocked-out doll, he jumps out as an armless frog and the cauldron leaves; or a
// ray rises from the pot and throws out a burnt skeleton while the doll lies hidden and
// knocked out for 10 s, after which he is put back at (24, 12.06) m and the cauldron
// waits again. Picking another item puts him back and undoes a frog.
//
// Both bodies name the cauldron as their handler (the frame loop updates it twice a
// frame); the pot's picture drives them. Definition keys: "itemID".
#pragma once

#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "core/HXDecorItemProtocol.h"
#include "core/HXDragableItemProtocol.h"
#include "core/HXGameObject.h"
#include "core/HXGameObjectProtocolDefault.h"
#include "platform/StateDump.h"

class HXCauldronRay;
class HXWitchCauldronBones;
class HXWitchCauldronFrog;
class NewGrumbo;
class QKParticleSystem;
class QKSprite;

class HXWitchCauldron : public HXGameObject,
                        public HXGameObjectProtocolDefault,
                        public HXDecorItemProtocol,
                        public HXDragableItemProtocol {
public:
    enum State { kIdle = 0, kArriving = 1, kWaiting = 2, kSwallowing = 3, kBoiling = 4, kFrog = 5, kSkeleton = 6, kLeaving = 7 };
    static constexpr int kKind = 115;
    static constexpr float kX = 10, kOffX = -8;
    static constexpr float kPullRadius = 3.5f, kPullHeight = 5, kCaptureRadius = 3;
    static constexpr float kPullForce = 50000;
    static constexpr int kPayment = 150;
    static constexpr float kKnockOutTime = 10;

    HXWitchCauldron();
    ~HXWitchCauldron() override;

    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    void update(float dt) override;
    void handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) override;
    void objectWillRemoveFromCache() override;
    bool queryTouchPoint(const b2Vec2&) override { return false; }
    void attachToPoint(const b2Vec2&) override {}
    void moveAttachPointTo(const b2Vec2&) override {}
    void deattach() override {}

    std::string getItemID() const override { return curItemID_; }
    bool shouldReleaseOnSwitchItem() const override { return true; }
    bool shouldRemoveOnOverload(const std::string&) override { return false; }

    void appear();
    void appearFinished();
    void addFirewood();
    void startFire();
    void stopFire();
    void startSteam();
    void stopSteam();
    void startBubbles();
    void stopBubbles();
    void startSplashes();
    void stopSplashes();
    void startMagicEffect();
    void updateCauldronPosition();
    void updateFireGravity();
    void pullGrumbo();
    void pushIntoCauldronWithAnimation();
    void startBoiling();
    void holdGrumbo();
    void prepareFrog();
    void prePushOutFrog();
    void pushOutFrog();
    void prepareBones();
    void prePushOutBones();
    void pushOutBones();
    void startRay();
    void rayScaleAction();
    void throwBones();
    void stopRay();
    void removeRay();
    void restoreCauldron();
    void restoreGrumbo();
    void setVisibleGrumbo(bool visible);
    void disappear();
    void disappearFinished();

    // The pot at rest (points) and the height (metres) of the named spots over it.
    Point restPosition() const;
    float restHeight() const;

    int currentState() const { return currentState_; }
    b2Body* cauldronBody() const { return cauldronBody_; }
    b2Body* cauldronCircleBody() const { return cauldronCircleBody_; }
    QKSprite* mainSprite() const { return mainSprite_.get(); }
    HXCauldronRay* raySprite() const { return raySprite_.get(); }
    HXWitchCauldronFrog* frog() const { return frog_.get(); }
    HXWitchCauldronBones* bones() const { return bones_.get(); }
    QKParticleSystem* fireSystem() const { return fireSystem_.get(); }
    QKParticleSystem* steamSystem() const { return steamSystem_.get(); }
    QKParticleSystem* bubbleSystem() const { return bubbleSystem_.get(); }
    QKParticleSystem* splashSystem() const { return splashSystem_.get(); }
    size_t flyingParts() const { return animationSprite_.size(); }
    bool isOutOfScreen() const { return isOutOfScreen_; }
    bool cauldronRemoved() const { return cauldronRemoved_; }
    // "frog", "skeleton" or "" (the last outcome chosen).
    const std::string& outcome() const { return outcome_; }
    unsigned catches() const { return catches_; }
    std::string className() const override { return "HXWitchCauldron"; }

private:
    NewGrumbo* grumbo() const;
    Ptr<QKParticleSystem> effect(const std::string& file, int z, const b2Vec2& at, bool autoRemove);
    static void stopEffect(Ptr<QKParticleSystem>& system);

    std::string curItemID_;
    Ptr<QKSprite> mainSprite_, lightSprite_, blinkSprite_, firewoodSprite_, firewoodSpriteADD1_, firewoodSpriteADD2_;
    b2Body* cauldronBody_ = nullptr;
    b2Body* cauldronCircleBody_ = nullptr;
    std::vector<b2Body*> grumboParts_;
    int currentState_ = kIdle;
    std::vector<Ptr<QKSprite>> animationSprite_;
    Ptr<HXWitchCauldronFrog> frog_;
    Ptr<HXWitchCauldronBones> bones_;
    bool isOutOfScreen_ = false;
    bool needToRemove_ = false;
    bool cauldronRemoved_ = false;
    Ptr<QKParticleSystem> fireSystem_, steamSystem_, bubbleSystem_, splashSystem_, raySystem_;
    Ptr<HXCauldronRay> raySprite_;
    std::string outcome_;
    unsigned catches_ = 0;
    StateDumpEntry dump_;
};
