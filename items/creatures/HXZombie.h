// The zombie horde: six bone-animated figures (scene nodes only, no bodies) that climb out
// of the ground (even figures) or drop in from the top (odd ones), one every 2.5 s, totter
// and walk to the doll, which trembles with fear meanwhile. The first to arrive starts the
// brawl: a spinning cloud and dust over the doll, held by a mouse joint and yanked about,
// 25 damage and 7 bucks every 0.8 s, torso debris every second, the camera closing in;
// after 15 s the doll is cut apart ("HXLaser") and the horde goes. Picked while the doll is
// knocked out, one figure checks it for 5 s and leaves.
//
// "ZombieType.plist": "Zombie_1" .. "Zombie_4", each a map part name -> {"sprite", "zOrder",
// "flip"} laid over the figure's parts. Dump section "zombies".
#pragma once

#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "core/HXDecorItemProtocol.h"
#include "core/HXGameObject.h"
#include "core/HXGameObjectProtocolDefault.h"
#include "engine/QKAnimatedNode.h"
#include "engine/QKParticleSystem.h"
#include "engine/QKSprite.h"
#include "items/creatures/HXFearShake.h"

class NewGrumbo;

class HXZombie : public HXGameObject, public HXGameObjectProtocolDefault, public HXDecorItemProtocol {
public:
    static constexpr int kFigures = 6;
    static constexpr int kFigureZ = 701, kArrivedZ = 600, kFogZ = 601, kPartZ = 600;
    static constexpr float kFirstDelay = 3.0f, kNextFigure = 2.5f;
    static constexpr float kClimbTime = 6.0f, kFallWait = 5.0f, kTotterTime = 4.0f, kMoveTime = 1.5f;
    static constexpr float kDustInterval = 0.8f, kDebrisInterval = 1.0f, kVoiceInterval = 1.2f;
    static constexpr float kBrawlTime = 15.0f, kZoomOutAfter = 14.3f, kZoomStep = 0.0009f;
    static constexpr float kDamage = 25.0f, kMoney = 7.0f;
    static constexpr float kHoldForcePerMass = 3000000.0f, kHoldFrequency = 20.0f, kHoldDamping = 0.7f;
    static constexpr float kFearImpulse = 6000.0f;
    static constexpr float kCheckTime = 5.0f;
    static constexpr const char* kTypesFile = "ZombieType.plist";
    static constexpr const char* kFogFrame = "fog_clouds.png";
    static constexpr const char* kDustFile = "Zombies_DUST_1.plist";
    static constexpr const char* kBurstFile = "Zombies_DUST_0.plist";
    static constexpr const char* kEscapeSound = "tomb_escape.wav";
    static constexpr const char* kSmashSound = "zombie_smash.wav";
    static constexpr const char* kCutKey = "HXLaser";

    HXZombie();
    ~HXZombie() override;
    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    std::string className() const override { return "HXZombie"; }

    void update(float dt) override;
    std::string getItemID() const override { return itemID_; }
    bool shouldReleaseOnSwitchItem() const override { return true; }
    bool shouldRemoveOnOverload(const std::string&) override { return shouldRemoveOnOverload_; }
    void objectWillRemoveFromCache() override;

    // The type (1 to 4) of figure n for a random number r, and its start (points) for the
    // window size and a uniform u; the scale is 1 - 0.1 u.
    static int typeForFigure(uint32_t r, int n) { return static_cast<int>(((r | 2u) + static_cast<uint32_t>(n)) % 4u) + 1; }
    static Point startForFigure(int n, Size win, float u);
    static const char* entryAnimationForFigure(int n) { return n % 2 ? "ZombieFallenAnimation" : "ZombieClimbAnimation"; }

    Ptr<QKAnimatedNode> addZombieNumber(int n);
    void runClimbAnimation(QKAnimatedNode* figure);
    void runFallenAnimation(QKAnimatedNode* figure);
    void moveToGrumbo(QKAnimatedNode* figure);
    void arrive(QKAnimatedNode* figure);
    void addZombiePart(QKAnimatedNode* figure);
    void holdGrumbo();
    void startFightSystem();
    void showZombiePartInDust(float dt);
    void zoomFight(float dt);
    void stopFighting();
    void checkKnockedOutGrumbo();
    bool checkGrumboPosition() const;
    void updateGrumboFear(float dt);
    void setGrumboIsFear();
    void raiseFlags();
    void dropFlags();
    void removeZombie();

    // ---- state for the dump and tests ------------------------------------------
    int zombieNumber() const { return zombieNumber_; }
    float brawlTime() const { return particleSystemLive_; }
    bool brawling() const { return zombieFightSystem_ && zombieFightSystem_->active(); }
    bool checking() const { return checking_; }
    b2MouseJoint* holdJoint() const { return holdGrumboJoint_; }
    const std::vector<Ptr<QKAnimatedNode>>& figures() const { return zombieArray_; }
    const std::vector<int>& figureTypes() const { return types_; }
    const std::vector<Point>& figureStarts() const { return starts_; }
    unsigned dustTicks() const { return dustTicks_; }
    unsigned debris() const { return debris_; }
    unsigned arrivals() const { return arrivals_; }
    bool cut() const { return cut_; }
    float zoomStep() const { return zoomStep_; }
    static HXZombie* liveZombie();

private:
    bool jointAlive() const;
    void destroyHoldJoint();
    void setHoldTarget(const b2Vec2& t);
    Point fightPoint() const;
    Point torsoSpritePosition() const;

    float zombieDelay_ = kFirstDelay;
    float voiceDelay_ = 0;
    float particleDelay_ = 0;
    float particleSystemLive_ = 0;
    std::vector<b2Body*> grumboParts_;
    Ptr<QKParticleSystem> zombieFightSystem_, zombieFightSystem2_;
    std::string itemID_;
    int zombieNumber_ = 0;
    float zoomStep_ = 0;
    std::vector<Ptr<QKAnimatedNode>> zombieArray_;
    std::vector<Ptr<QKSprite>> zombiePart_;
    WeakPtr<NewGrumbo> grumbo_;
    b2MouseJoint* holdGrumboJoint_ = nullptr;
    Ptr<QKSprite> fog_;
    HXFearShake fear_{kFearImpulse};
    bool shouldRemoveOnOverload_ = true;
    bool flagsRaised_ = false;
    bool checking_ = false;
    bool cut_ = false;
    bool stopped_ = false;
    std::vector<int> types_;
    std::vector<Point> starts_;
    unsigned dustTicks_ = 0, debris_ = 0, arrivals_ = 0;
};
