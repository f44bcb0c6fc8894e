// The companion of every black widow on the stage (one for the whole process). It counts
// the live spiders and those clinging to the doll and carries out their bites; when a bite
// finds the doll near death it shakes the doll (a torso-weighted impulse flipping twenty
// times a second) until every spider has let go or gone, knocks the doll out for 15 s,
// flings it sideways and 2 s later melts all six parts round a bursting nest of spiders.
// The melted doll waits out of sight until the recycle bin brings it back; another item
// chosen before the melt cancels it (the doll stays knocked out, whole), and one chosen
// after it puts the doll back on the stage at once.
#pragma once

#include <box2d/box2d.h>

#include "character/HXFlagsHandler.h"
#include "damage/HXMeltedGrumboPart.h"
#include "engine/QKScheduler.h"
#include "items/creatures/HXSpiderSystem.h"
#include "platform/Object.h"

class NewGrumbo;

// Set by the kill, cleared when the melt starts or the item changes: no widow clings meanwhile.
inline bool HXBlackWidowKillPending = false;

class HXBlackWidowIteractionController : public Object, public QKUpdatable, public HXMeltedGrumboPartDelegate {
public:
    static constexpr float kDoomHealth = 100.0f;
    static constexpr float kShakeFlip = 0.05f;       // s between the impulse's flips
    static constexpr float kShakeScale = 15.0f;      // times the torso's mass
    static constexpr float kKnockOut = 15.0f;        // s
    static constexpr float kMeltDelay = 2.0f;        // s after the kill
    static constexpr float kFlingSpeed = 10.0f;      // m/s sideways
    static constexpr float kHideHeight = 50.0f;      // m: where the melted doll waits
    static constexpr int kNestZ = 760;
    static constexpr int kMeltedParts = 6;
    static constexpr const char* kNestFile = "FX_BlackWidow_NEST-explode.plist";
    static constexpr const char* kDamageCategory = "Objects";

    static HXBlackWidowIteractionController* sharedController();
    // Forgets the shared controller (tests): its observers and schedule go with it.
    static void purgeSharedController();

    HXBlackWidowIteractionController();
    ~HXBlackWidowIteractionController() override;
    bool init();

    void addBlackWidow();
    void removeBlackWidow();
    void addToGrumbo();
    void removeFromGrumbo();
    void applyDamage(float damage);
    void update(float dt) override;
    void meltFinished() override;

    void controllerWillChange();
    void restoreMeltedGrumbo();

    // The share of the shake impulse each part takes, by part index (torso, head, right
    // arm, left arm, right leg, left leg).
    static float shakeFactorForPart(int index);
    // The first impulse for the torso's mass, two signs (+1/−1) and two uniforms in [0, 1).
    static b2Vec2 shakeImpulseFor(float mass, float s1, float s2, float u1, float u2);

    unsigned blackWidowCount() const { return blackWidowCount_; }
    unsigned blackWidowOnGrumbo() const { return blackWidowOnGrumbo_; }
    unsigned meltingParts() const { return meltingParts_; }
    bool isShake() const { return isShake_; }
    bool isGrumboReadyToDie() const { return isGrumboReadyToDie_; }
    b2Vec2 shakeImpulse() const { return shakeImpulse_; }
    unsigned shakeFlips() const { return shakeFlips_; }
    unsigned kills() const { return kills_; }
    bool isMeltPending();
    bool isUpdateScheduled() const { return scheduled_; }
    HXSpiderSystem* widowExplode() const { return widowExplode_.get(); }
    HXFlagsHandler& flags() { return flagsHandler_; }
    std::string className() const override { return "HXBlackWidowIteractionController"; }

private:
    NewGrumbo* grumbo() const;
    void shake();
    void killGrumbo();
    void melt();
    void reset();

    unsigned blackWidowCount_ = 0;
    unsigned blackWidowOnGrumbo_ = 0;
    unsigned meltingParts_ = 0;
    float shakeTime_ = 0;
    b2Vec2 shakeImpulse_{0, 0};
    bool isShake_ = false;
    bool isGrumboReadyToDie_ = false;
    bool scheduled_ = false;
    bool observing_ = false;
    unsigned shakeFlips_ = 0, kills_ = 0;
    HXFlagsHandler flagsHandler_;
    Ptr<HXSpiderSystem> widowExplode_;
};
