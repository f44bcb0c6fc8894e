// The nuclear bomb: it falls from 10 m above the top of the world straight down at 100 m/s,
// through every dynamic body and the top edge, and explodes on the first static fixture
// below 7 m. The blast knocks the doll out, lifts it far above the screen and leaves six
// burnt bone pieces (HXBones) at its parts; a mushroom cloud (stem "NuclearLeg.png", cap
// "NuclearHead.png") rises with smoke ("NuclearSmoke.plist") and a red light while the
// world runs at 5 % and speeds up, a shock-wave ring (HXNuclearWave) runs over the field and
// every dynamic body within 15 m is pushed away every 0.2 s. At 2.1 s the cap sways, at
// 4.5 s the cloud fades, the bones go, the doll is rebuilt at its start and normal speed
// comes back; a second later (once the doll is awake) the bomb removes itself.
#pragma once

#include <memory>
#include <vector>

#include "economy/progression/HXPowerUpImmortalityFlag.h"
#include "items/framework/HXExplosiveObject.h"

class HXBones;
class HXNuclearDelegate;
class NewGrumbo;

class HXNuclearBomb : public HXExplosiveObject {
public:
    static constexpr float kDropHeight = 10.0f;   // metres above the world
    static constexpr float kFallSpeed = 100.0f;   // m/s
    static constexpr float kExplodeBelow = 7.0f;  // metres
    static constexpr float kPushRadius = 15.0f;
    static constexpr float kPushPower = 20000.0f;
    static constexpr float kSlowFactor = 0.05f;
    static constexpr float kSlowRecovery = 0.08f;  // per second of the tick
    static constexpr float kExplodeTick = 0.02f;
    static constexpr float kPushTick = 0.2f;
    static constexpr float kSwayTime = 2.1f;
    static constexpr float kDestroyTime = 4.5f;
    static constexpr float kKnockOutTime = 15.0f;
    static constexpr int kCapBatchZ = 601;
    static constexpr int kLightZ = 400;
    static constexpr const char* kFlySound = "tomahawk_fly.wav";

    // Where the bomb is between its drop and its leaving (the dump's "phase").
    enum Phase { kFalling = 0, kExploded = 1, kSwaying = 2, kFading = 3, kRemoved = 4 };

    HXNuclearBomb();
    ~HXNuclearBomb() override;

    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    void handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) override;
    void handleBeginContact(b2Contact* contact) override {}
    void update(float dt) override;
    void explode() override;
    void explosionAction() override;
    void updateExplode(float dt);
    void applyForces(float dt);
    void shakyHead();
    void destroyNuclearBomb();
    void checkGrumbo(Object* grumbo);
    void resetGrumboWithPositionReset(NewGrumbo* grumbo, bool positionReset);
    void initSkeletFromGrumbo(NewGrumbo* grumbo);
    static void meltAllGrumboParts(NewGrumbo* grumbo);
    // The bomb leaves the registry only through checkGrumbo.
    void objectWillRemoveFromCache() override {}

    // The push on a body at the position from the blast's centre (metres).
    static b2Vec2 blastForceAt(const b2Vec2& centre, const b2Vec2& position);

    HXNuclearDelegate* delegate() const { return delegate_; }
    void setDelegate(HXNuclearDelegate* d) { delegate_ = d; }
    Phase phase() const { return phase_; }
    bool isUpdateRect() const { return isUpdateRect_; }
    Point explosionCenter() const { return explosionCenter_; }
    const std::vector<Ptr<HXBones>>* bones() const { return bones_.get(); }
    QKSprite* explosionSpriteLeg() const { return explosionSpriteLeg_.get(); }
    QKSprite* explosionSpriteHead() const { return explosionSpriteHead_.get(); }
    QKSprite* light() const { return light_.get(); }
    unsigned pushesApplied() const { return pushesApplied_; }

    std::string className() const override { return "HXNuclearBomb"; }

private:
    void setWorldSlow(float factor);
    void removeBones();

    bool isUpdateRect_ = false;
    bool needDestroyBody_ = false;
    Ptr<QKSprite> explosionSpriteLeg_, explosionSpriteHead_, light_;
    HXPowerUpImmortalityFlag immortalityFlag_;  // raised from the blast on: the bomb kills
    HXNuclearDelegate* delegate_ = nullptr;  // the controller; it clears this before it goes
    Point explosionCenter_{0, 0};
    std::unique_ptr<std::vector<Ptr<HXBones>>> bones_;
    Phase phase_ = kFalling;
    unsigned pushesApplied_ = 0;
};
