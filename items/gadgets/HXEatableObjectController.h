// The food items: a throw controller whose pieces (HXEatableObject) the doll swallows
// when they reach its head. Each piece fattens the trunk (sprite scale 1 + 0.4 n/N wide,
// 1 + 0.1 n/N high; the arms rejoined further out); the N-th fills the doll: it stands
// still and trembles, farts 2 s later and bursts 0.5 s after that (the trunk vanishes in
// a splash, the limbs fly apart, food pours out, the bonus is paid), and 10 s later it
// is put together again.
//
// Controller keys besides the throw's: "ObjectsCountToExplode" (10; below 1 is read as
// 1), "EmittedExplodeObjects" (what the burst throws out), "ExplodeMoney" (0 bucks),
// "SplashParticleSystem" (the splash at the trunk). Dump section "feeding".
#pragma once

#include <string>

#include "engine/QKParticleSystem.h"
#include "engine/QKSprite.h"
#include "items/framework/HXEmissionComponent.h"
#include "items/framework/HXTrajectoryObjectController.h"
#include "items/gadgets/HXEatableObjectDelegate.h"

class NewGrumbo;

class HXEatableObjectController : public HXTrajectoryObjectController, public HXEatableObjectDelegate {
public:
    enum HungerState { kHungerEating = 0, kHungerFull = 1, kHungerBurst = 2 };
    static constexpr int kDefaultObjectsCountToExplode = 10;
    static constexpr float kFatWidth = 0.4f, kFatHeight = 0.1f, kArmScaleShare = 0.3f;
    static constexpr float kFatScaleTime = 0.1f;
    static constexpr float kFartDelay = 2.0f, kExplodeDelay = 2.5f, kRestoreDelay = 10.0f;
    static constexpr float kFullLegFriction = 10.0f, kLegFriction = 1.1f;
    static constexpr float kFullLegDamping = 70.0f, kLowLegHeight = 5.0f;
    static constexpr int kShakes = 500, kShakeDelimiter = 2;
    static constexpr float kShakeImpulse = 0.3f;
    static constexpr float kFartImpulse = 30000.0f;
    static constexpr float kHeadThrow = 5000.0f, kLimbThrow = 900.0f;
    static constexpr float kBurstKnockOut = 15.0f, kSwitchKnockOut = 5.0f;
    static constexpr float kTornTrunkHeight = 45.0f, kRestoreHeight = 10.0f;
    static constexpr float kFeedExperience = 1.0f;  // reported for each piece eaten

    // The selected feeding controller, or null.
    static HXEatableObjectController* current();

    HXEatableObjectController();
    ~HXEatableObjectController() override;
    bool initWithDictionary(const Dictionary* dict) override;

    Ptr<HXGameObject> createObjectAtPosAngleWithVelocity(Point pos, float angle, Point velocity) override;

    // ---- the doll eats -------------------------------------------------------------
    void objectEaten(HXEatableObject* piece) override;
    bool grumboCanEat() override { return hungerState_ == kHungerEating; }
    void updateGrumboFatAfterEatObject(HXEatableObject* piece);
    void grumboFart();
    void explodeGrumbo();
    void throwGrumboParts();
    void meltAllGrumboParts(NewGrumbo* grumbo);
    void restoreGrumbo();
    void gameDidResetObjects() override;

    // ---- state for the dump and tests ------------------------------------------------
    int eatedObjectsCount() const { return eatedObjectsCount_; }
    int objectsCountToExplode() const { return objectsCountToExplode_; }
    int hungerState() const { return hungerState_; }
    float money() const { return money_; }
    unsigned lastEatObjectGradelevel() const { return lastEatObjectGradelevel_; }
    QKSprite* bodySprite() const { return bodySprite_.get(); }
    QKParticleSystem* splash() const { return splashMustard_.get(); }
    HXEmissionComponent* emittedObjectsComponent() const { return emittedObjectsComponent_.get(); }
    // The trunk sprite's scale after n of N pieces.
    static Point fatScaleFor(int n, int N);
    // The arms' joint scale after n of N pieces.
    static float armScaleFor(int n, int N);

    std::string className() const override { return "HXEatableObjectController"; }

private:
    // The restore without touching the schedulers (the controller's end calls it).
    void putGrumboTogether();
    void setLegsFriction(NewGrumbo* grumbo, float friction);
    void setLegsDamping(NewGrumbo* grumbo, float damping, bool onlyLowLegs);

    int eatedObjectsCount_ = 0;
    int objectsCountToExplode_ = kDefaultObjectsCountToExplode;
    int hungerState_ = kHungerEating;
    WeakPtr<QKSprite> bodySprite_;
    Ptr<HXEmissionComponent> emittedObjectsComponent_;
    Ptr<QKParticleSystem> splashMustard_;
    float money_ = 0;
    unsigned lastEatObjectGradelevel_ = 0;
    std::string foodItemID_;  // the item id of the last piece eaten (the burst's mission message)
};
