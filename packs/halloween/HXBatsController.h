// The bat swarm ("Bats"): the first touch starts it: for 4 s slow bats grow out of the depth
// while the screen trembles and the swarm hums; then a dense stream of fast bats (one every
// 0.01 s, 0.05 s on the slowest devices) bites the doll; after a knock-out they carry its parts
// off, the trunk last, and the doll is out of the screen until it wakes. Eight seconds after the
// knock-out the stream stops and the next touch starts a new swarm. A swarm holds the stage (no
// hint comes over it). Dump section "bats".
#pragma once

#include <vector>

#include <box2d/box2d.h>

#include "core/HXGameItemController.h"
#include "core/HXStageHold.h"
#include "packs/halloween/HXBats.h"

class HXBatsController : public HXGameItemController, public HXBatsDelegate {
public:
    static constexpr float kHumTime = 4.0f, kStopAfterKnockOut = 8.0f;
    static constexpr const char* kHumSound = "bats_hum.wav";
    static constexpr const char* kAttackSound = "bats_attack.wav";

    ~HXBatsController() override;
    bool initWithDictionary(const Dictionary* dict) override;
    void onExit() override;
    std::string className() const override { return "HXBatsController"; }
    void touchesBegin(const QKTouchSet& touches) override;
    void touchesMoved(const QKTouchSet&) override {}
    void touchesEnded(const QKTouchSet&) override {}
    void objectDidSuicide(Notification* n) override;
    void gameWillResetObjects() override;
    void controllerWillChangedTo(const std::string* itemID) override;

    void createSlowBat(float dt = 0);
    void createBat(float dt = 0);
    void startBatFlake();
    void stopBatFlake();
    void setOutOfScreenState(bool out) override;
    void checkGrumboState(float dt = 0);
    bool isNonAllGrumboPartsInScreen() const;

    // 0.05 s between fast bats on performance class 0, else 0.01 s.
    static float intervalForPerformanceClass(int performanceClass) { return performanceClass == 0 ? 0.05f : 0.01f; }

    // ---- state for the dump and tests ---------------------------------------------------
    bool isBatsStarted() const { return swarm_.isHeld(); }
    bool isStopScheduled() const { return stopBats_; }
    bool isAttacking() const { return attacking_; }
    float interval() const { return interval_; }
    const std::vector<Ptr<HXBats>>& bats() const { return batsArray_; }
    unsigned batsMade() const { return made_; }
    unsigned batsRefused() const { return refused_; }
    bool outOfScreen() const { return outOfScreen_; }
    static HXBatsController* liveController();

private:
    Ptr<HXBats> makeBat(const b2Vec2& at, const char* type);
    void stopShake();

    std::vector<Ptr<HXBats>> batsArray_;
    float interval_ = 0.01f;
    bool stopBats_ = false, attacking_ = false, outOfScreen_ = false;
    HXStageHold swarm_{"bat swarm"};  // held from the first touch of a swarm until it stops
    unsigned made_ = 0, refused_ = 0;
};
