// The axe psycho of the Halloween pack: a madman puppet (a root node, two group nodes and
// twelve sprites, moved by actions only) that runs in from off screen, pens the doll between
// two invisible walls, hacks it apart by the cut recipe "HXPsycho" with a bite every 0.105 s
// and an axe swing every 0.3 s, pays 7.68 bucks a bite and, once nothing is left to cut, runs
// off on the far side and removes itself. At a knocked-out doll it only runs across.
//
// States: 0 none yet, 1 running in, 2 attacking, 3 leaving. The pen is a static body of kind
// 119 (physical particles fly through it) naming the psycho, so the game scene updates the
// psycho while the pen stands. Distances in metres, dir +1 running right, -1 running left.
// Dump section "psycho".
#pragma once

#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "core/HXDecorItemProtocol.h"
#include "core/HXGameObject.h"
#include "core/HXGameObjectProtocolDefault.h"
#include "engine/QKSprite.h"
#include "items/framework/HXItemTail.h"

class NewGrumbo;

class HXPsycho : public HXGameObject, public HXGameObjectProtocolDefault, public HXDecorItemProtocol {
public:
    enum { kAnimationNone = 0, kAnimationRunning = 1, kAnimationAttacking = 2, kAnimationLeaving = 3 };
    static constexpr const char* kCutKey = "HXPsycho";
    static constexpr int kFigureZ = 10;
    static constexpr int kPenKind = 119;
    static constexpr int kBodyPulseTag = 776;
    static constexpr float kStartY = 6.8f;
    static constexpr float kAttackDistance = 12.0f;
    static constexpr float kBiteInterval = 0.105f, kSwingInterval = 0.3f, kPoseTime = 0.07f;
    static constexpr float kBiteDamage = 1.0f, kWoundDamage = 200.0f, kBitePay = 7.68f, kBiteImpulse = 2000.0f;
    static constexpr float kLateWakeUp = 15.0f;
    static constexpr float kSecondsPerMetre = 0.07f * 0.5f;
    static constexpr const char* kAxeSound = "axe_hit2.wav";

    HXPsycho();
    ~HXPsycho() override;

    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    std::string className() const override { return "HXPsycho"; }
    std::string getItemID() const override { return itemID_; }
    bool shouldReleaseOnSwitchItem() const override { return true; }
    void objectWillRemoveFromCache() override;
    void update(float dt) override;

    // ---- what the figure's motion and aim come to (pure) ------------------------
    // Seconds to run from the root's x to one metre past the screen edge ahead.
    static float delayForSuicide(float rootX, int dir);
    // The head's aim while running and the pupil's while attacking (radians), R the root
    // and T the torso (metres).
    static float runningAim(b2Vec2 R, b2Vec2 T, int dir);
    static float attackAim(b2Vec2 R, b2Vec2 T, int dir);
    // The head's bob m (metres) at l seconds into a swing.
    static float headBob(float l);

    // ---- the state machine and the attack -----------------------------------------
    void setAnimation(int n);
    float getDelayForSuicide() const;
    void initBiteGrumboAnimation();
    void biteGrumbo(float dt);
    b2Body* getRandomGrumboPart();
    void initGrumboBoundsAtPositionX(float x);
    void removeGrumboBounds();
    // Stops the voices, drops the figure and lets the registry go of the psycho.
    void removePsycho();

    // ---- the figure ---------------------------------------------------------------
    void initRandomJawRotation();
    void initAxeTails();
    void showAxeTails();
    void hideAxeTails();
    void removeAxeTails();
    void updateAxeTail();
    void startRunningAnimation();
    void runningAnimation();
    void stopRunningAnimation();
    void startBiteAnimation();
    void hitAnimation(float dt = 0);
    void stopBiteAnimation();
    void shakeScreen();
    void shakeScreenWhenBite();
    void playRunSound();
    void playAxeHitSound();

    // ---- state for the dump and tests --------------------------------------------
    int curAnimation() const { return curAnimation_; }
    int direction() const { return psychoMovingDirection_; }
    b2Body* bodyBounds() const { return bodyBounds_; }
    bool isPsychoRemoved() const { return isPsychoRemoved_; }
    QKNode* root() const { return psycho_.get(); }
    QKSprite* head() const { return head_.get(); }
    QKSprite* pupil() const { return pupil_.get(); }
    QKNode* upperBody() const { return upperBody_.get(); }
    QKSprite* thighR() const { return thighR_.get(); }
    QKSprite* thighL() const { return thighL_.get(); }
    float changeHeadPos() const { return changeHeadPos_; }
    float shakeScreenAmplitude() const { return shakeScreenAmplitude_; }
    const std::vector<Ptr<HXItemTail>>& axeTails() const { return axeTails_; }
    unsigned bites() const { return bites_; }
    unsigned swings() const { return swings_; }
    float paid() const { return paid_; }
    const std::vector<int>& bittenParts() const { return bittenParts_; }
    const std::string& runVoiceSound() const { return runVoiceSound_; }
    const std::string& biteVoiceSound() const { return biteVoiceSound_; }
    static const std::vector<HXPsycho*>& livePsychos();

private:
    Ptr<QKSprite> sprite(const char* frame, QKNode* parent, int z, b2Vec2 at, Point anchor);
    void buildFigure(const b2Vec2& position);
    b2Vec2 rootMetres() const;
    b2Vec2 torsoMetres() const;

    std::string itemID_;
    WeakPtr<NewGrumbo> grumbo_;
    int psychoMovingDirection_ = 1;
    int curAnimation_ = kAnimationNone;
    bool isPsychoRemoved_ = false;
    b2Body* bodyBounds_ = nullptr;
    std::string runVoiceSound_, biteVoiceSound_;
    Ptr<QKNode> psycho_, upperBody_, leftShoulder_;
    Ptr<QKSprite> body_, head_, jaw_, pupil_, shoulderR_, forearmR_, shoulderL_, forearmL_, thighR_, shinR_, thighL_, shinL_;
    std::vector<Ptr<HXItemTail>> axeTails_;
    float changeHeadPos_ = 0;
    float shakeScreenAmplitude_ = 0;
    unsigned bites_ = 0, swings_ = 0;
    float paid_ = 0;
    std::vector<int> bittenParts_;
};
